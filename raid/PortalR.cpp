// The portal: its skeletons, the army's posts and bonuses they shift, the hero's presence and the tap.
#include "raid/PortalR.h"

#include <stdexcept>

#include "combat/Stats.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/MainArmy.h"
#include "raid/Presence.h"
#include "raid/Warriors.h"

using namespace zd;

// Adds skeletons to the front of the player's army and keeps posts and bonuses in step with the
// list. The trigger keeps `player` current, which decides what a counted tap opens. CreateSkeleton
// first shifts the present members, then InstansiateSkeleton starts an asynchronous load whose
// callback enters the newcomer in the list. Its bonuses follow in addBonus once it has started,
// while coolDown holds `creating` for half a second.
ZD_REGISTER(PortalR) {
    ZD_FIELD(Point);
    ZD_FIELD(PointSk);
    ZD_FIELD(skeleton);
}

void PortalR::Start() {
    portal = this;
    creating = false;
    skeletons = handOut;
    posDificulty = Variables::difficulty == 3 ? 6 : 0;
}

void PortalR::OnTriggerEnter(Collider& other) {
    if (isHero(other)) player = true;
}

void PortalR::OnTriggerExit(Collider& other) {
    if (isHero(other)) player = false;
}

void PortalR::OnPointerUp() {
    if (!tap.released()) return;
    AdministratorRansak& admin = *AdministratorRansak::admin;
    if (player)
        admin.showCanvPortal(this);
    else
        admin.showCanvPlaces(Point, "Ransak", "Portal", "Ransak", "Travel");
}

void PortalR::CreateSkeleton() {
    MainArmy& army = *AdministratorRansak::mainArmy;
    Warriors::army += 1;
    // Every member moves one post back; the one that leaves the last bonus-carrying slot loses that bonus.
    // The bonuses go by list position, not by post: on difficulty 3 the posts start 6 further on, yet the
    // member pushed to position `forge` (`market`) is still the one that gives its bonus back.
    int v = 1;
    for (std::size_t p = 0; p < army.warriorsPlayer.size(); ++p) {
        const std::size_t s = std::size_t(posDificulty) + p;
        Stats* member = army.warriorsPlayer[p].get();
        // A member whose object is gone gets nothing, but its slot still counts, so those behind
        // it keep their order.
        if (member) {
            // Index posDificulty is left for the newcomer: on difficulty 3 member 0 goes to post
            // 7, otherwise to post 1.
            member->number = army.numbers.at(s + 1);
            // Facing 0 is the newcomer's, so member 0 takes view 1 and member 5 wraps round to
            // view 0.
            member->view = army.views.at(std::size_t(v));
            // `forge` counts slots from 1: at 3, the member with p = 2 moves from third to fourth
            // and loses the bonus, which the newcomer gains in addBonus.
            if (int(p) + 1 == army.forge) member->damage -= MainArmy::forgeBonus;
            if (int(p) + 1 == army.market) member->defense -= MainArmy::marketBonus;
        }
        v = (v + 1) % 6;
    }
    InstansiateSkeleton();
}

void PortalR::InstansiateSkeleton() {
    MainArmy& army = *AdministratorRansak::mainArmy;
    skeletons -= 1;
    army.skeletons += 1;
    if (!PointSk) throw std::logic_error("the portal '" + name() + "' has no place for its skeletons");
    // The load may complete after the portal or the army is gone, so the callback holds references
    // it can test.
    const Ref<PortalR> self = this;
    const Ref<MainArmy> owner = &army;
    Transform* parent = AdministratorRansak::admin ? AdministratorRansak::admin->pointPlayer.get() : nullptr;
    skeleton.InstantiateAsync(PointSk->position(), PointSk->rotation(), parent)
        .onCompleted([self, owner](const AsyncHandle<GameObject*>& op) {
            if (!self || !owner || !op.succeeded()) return;
            GameObject* go = op.result();
            Stats* sk = go->GetComponent<Stats>();
            if (!sk) throw std::logic_error("the portal's skeleton '" + go->name + "' has no Stats");
            // The front of the list matches the first post and facing given below, the ones the
            // shift has freed.
            owner->warriorsPlayer.insert(owner->warriorsPlayer.begin(), sk);
            sk->command = owner->gameObject();
            sk->Commander = Stats::Command::player;
            sk->number = owner->numbers.at(std::size_t(self->posDificulty));
            sk->view = owner->views.at(0);
            self->StartCoroutine(self->addBonus(sk));
            self->StartCoroutine(self->coolDown());
        });
}

Routine PortalR::addBonus(Ref<Stats> stats) {
    co_await MainArmy::untilStarted(stats);
    MainArmy* army = AdministratorRansak::mainArmy;
    // Either may have gone during the wait. A bonus count above 0 covers the first slot, which is
    // the newcomer's.
    if (!stats || !army) co_return;
    if (army->forge > 0) stats->damage += MainArmy::forgeBonus;
    if (army->market > 0) stats->defense += MainArmy::marketBonus;
}

Routine PortalR::coolDown() {
    creating = true;
    co_await wait(0.5);
    creating = false;
}
