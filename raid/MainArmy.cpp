// The player's army: the spawn at the start and at a building's door, the formation, the deaths and bonuses.
#include "raid/MainArmy.h"

#include <stdexcept>
#include <string>

#include "combat/Stats.h"
#include "core/Variables.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Door.h"
#include "raid/PortalR.h"
#include "raid/Posts.h"
#include "raid/Warriors.h"

using namespace zd;

// Members all come through spawn, which loads the template asynchronously, files the member in its
// list and starts addBonus for it. createArmy and Exit decide who appears and where; troops walks
// the roster for both. Deaths come back through reorder, which lowers the roster's stored counts,
// so a rebuild at a door brings out only those still alive. Start has to pick the companion posts
// before createArmy runs, because the spawns index them.
ZD_REGISTER(MainArmy) {
    ZD_FIELD(numbers);
    ZD_FIELD(views);
    ZD_FIELD(center);
    ZD_FIELD(companionsNumberD);
    ZD_FIELD(companionsViewD);
    ZD_FIELD(companionsNumberE);
    ZD_FIELD(companionsViewE);
    ZD_METHOD(updateDistance);
    ZD_METHOD(destroy);
}

namespace {

constexpr double kSpawnGap = 0.02;  // between two members at the start
constexpr double kDoorGap = 0.8;    // between two members coming out of a building

bool difficulty3() {
    return Variables::difficulty == 3;
}

// On difficulty 3 the troops' posts start at slot 6, behind the companions' own.
int firstSlot() {
    return difficulty3() ? 6 : 0;
}

void countChanged() {
    if (AdministratorRansak::admin) AdministratorRansak::admin->updateAttackers();
}

}  // namespace

// creating is static and so outlives a scene; Start clears it here in case a scene ended in the
// middle of an Exit.
void MainArmy::resetStatics() {
    creating = false;
}

void MainArmy::Awake() {
    AdministratorRansak::mainArmy = this;
    AdministratorRansak::ArmyZidadoz = transform();
}

void MainArmy::Start() {
    companionsNumber = difficulty3() ? companionsNumberD : companionsNumberE;
    companionsView = difficulty3() ? companionsViewD : companionsViewE;
    StartCoroutine(createArmy());
    updateDistance();
    resetStatics();
    forge = -1;
    market = -1;
    skeletons = 0;
}

// ---- spawning ----

Routine MainArmy::createArmy() {
    // A copy, because the coroutine is suspended between members and the roster's list could
    // change meanwhile.
    const std::vector<int> active = Warriors::companoinsActive;
    for (std::size_t i = 0; i < active.size(); ++i) {
        InstansiateCompanions(active[i], int(i), companionsNumber.at(i));
        co_await wait(kSpawnGap);
    }
    if (difficulty3()) {
        countChanged();
        co_return;
    }
    // With no troops in the roster this reports nothing, so the count is sent once more
    // afterwards.
    co_await troops(0, 0, nullptr, kSpawnGap);
    countChanged();
}

// Slots run on across the types. With priority 3, 1 and counts of four and two, type 3 takes slots
// 0 to 3 and type 1 slots 4 and 5. After two skeletons at a door, s and v both start at 2.
Routine MainArmy::troops(int s, int v, Ref<Transform> place, double gap) {
    // Right after the start each troop appears at its own post and joins the count; at a door the count stands.
    const bool atPosts = place == nullptr;
    int q = s;
    for (const std::string& entry : Warriors::zidadozPriority) {
        const int t = std::stoi(entry);
        // q is the slot just past this type's last one; a count of 0 leaves it equal to s and the
        // type is skipped.
        q += std::stoi(Warriors::zidadozWarriors.at(std::size_t(t - 1)));
        while (s < q) {
            InstansiateKorlan(t - 1, s, v, atPosts ? numbers.at(std::size_t(s)).get() : place.get());
            ++s;
            v = (v + 1) % 6;
            if (atPosts) {
                ++Warriors::army;
                countChanged();
            }
            co_await wait(gap);
        }
    }
}

// type counts from 0 here, as an index into the templates, but is stored on the member as 1 and
// up, which reorder relies on.
void MainArmy::InstansiateKorlan(int type, int slot, int view, Transform* place) {
    const Warriors::Templates& kinds = Warriors::zidadozTypesAd.at(std::size_t(type));
    if (kinds.empty()) throw std::logic_error("the roster has no templates for troop type " + std::to_string(type));
    const AssetReference& ref = kinds[std::size_t(Random::Range(0, int(kinds.size()) - 1))];
    spawn(ref, place, warriorsPlayer, numbers.at(std::size_t(slot)), views.at(std::size_t(view)), slot, type + 1);
}

// index picks the template, i the post. Slot -1 lies below any bonus counter of 0 or more, so a
// companion gets the forge and market bonuses once they are bought.
void MainArmy::InstansiateCompanions(int index, int i, Transform* place) {
    Warriors& roster = *Warriors::warriors;
    spawn(roster.companionsAd.at(std::size_t(index)), place, companionsPlayer, companionsNumber.at(std::size_t(i)),
          companionsView.at(std::size_t(i)), -1, 0);
}

void MainArmy::InstansiateSkeleton(int slot, int view, Transform* place) {
    spawn(PortalR::portal->skeleton, place, warriorsPlayer, numbers.at(std::size_t(slot)), views.at(std::size_t(view)),
          slot, 0);
}

// place is only where the member appears; number is the post it is given, so at a door the two
// differ.
void MainArmy::spawn(const AssetReference& ref, Transform* place, std::vector<Ref<Stats>>& list, Ref<Transform> number,
                     Ref<Transform> view, int slot, int type) {
    if (!place) throw std::logic_error("the army has no place to spawn a member at");
    Transform* parent = AdministratorRansak::admin ? AdministratorRansak::admin->pointPlayer.get() : nullptr;
    const Ref<MainArmy> self = this;
    ref.InstantiateAsync(place->position(), place->rotation(), parent)
        .onCompleted([self, &list, number, view, slot, type](const AsyncHandle<GameObject*>& op) {
            // The load may finish after the army is gone, and list refers to one of its own
            // vectors, so self is checked before list is touched.
            if (!self || !op.succeeded()) return;
            Stats* member = op.result()->GetComponent<Stats>();
            if (!member) throw std::logic_error("the army's member '" + op.result()->name + "' has no Stats");
            list.push_back(member);
            // The troop's type sets its level when it starts, and its count when it dies.
            if (type > 0) member->type = type;
            member->command = self->gameObject();
            member->Commander = Stats::Command::player;
            member->number = number;
            member->view = view;
            self->StartCoroutine(self->addBonus(member, slot));
        });
}

// Waits at least once, and also returns when the member is gone, so callers must test it again.
Routine MainArmy::untilStarted(Ref<Stats> member) {
    // The member's own start sets energyMax.
    do {
        co_await wait(0.5);
    } while (member && member->energyMax <= 0);
}

Routine MainArmy::addBonus(Ref<Stats> stats, int slot) {
    co_await untilStarted(stats);
    if (!stats) co_return;
    // With forge at 5, slots 0 to 4 get the bonus and slot 5 does not; at -1 nobody does.
    if (slot < forge) stats->damage += forgeBonus;
    if (slot < market) stats->defense += marketBonus;
}

// ---- the formation ----

void MainArmy::updateDistance() {
    const int n = Warriors::army;
    std::size_t bracket = 0;
    float d = 2;
    if (!difficulty3()) {
        if (n > 18) {
            bracket = 3;
            d = 3.5f;
        } else if (n > 12) {
            bracket = 2;
            d = 3;
        } else if (n >= 7) {
            bracket = 1;
            d = 2.5f;
        }
    }
    AdministratorRansak::ArmyZidadozCenter = center.at(bracket);
    AdministratorRansak::distance = d;
}

// The dead member must leave the list before posts are dealt out: if position 2 of five falls, the
// last two move up to positions 2 and 3. The distance comes last, as it reads the lowered count.
void MainArmy::reorder(Stats* warriorDeath) {
    if (warriorDeath->rank == Stats::Rank::skeleton) {
        --skeletons;
    } else if (warriorDeath->rank == Stats::Rank::soldier) {
        std::string& count = Warriors::zidadozWarriors.at(std::size_t(warriorDeath->type - 1));
        count = std::to_string(std::stoi(count) - 1);
    }
    --Warriors::army;
    countChanged();
    leave(warriorsPlayer, warriorDeath);
    takePosts(warriorsPlayer, numbers, views, firstSlot());
    updateDistance();
}

// Companions are not part of Warriors::army, so no count changes, and the others keep their posts.
void MainArmy::removeHero(Stats* warriorDeath) {
    leave(companionsPlayer, warriorDeath);
}

// ---- buildings ----

void MainArmy::enter(Transform* door) {
    for (auto* list : {&companionsPlayer, &warriorsPlayer}) {
        for (const Ref<Stats>& m : *list) {
            if (!m) continue;
            m->Commander = Stats::Command::retreat;
            m->number = door;
            m->view = door;
            m->thin();
            entering.push_back(m);
        }
        list->clear();
    }
}

void MainArmy::takeInStragglers() {
    for (const Ref<Stats>& m : entering)
        if (m && m->heal > 0 && m->Commander == Stats::Command::retreat) Door::takeIn(*m, "TeamB");
    entering.clear();
}

// Skeletons come out before the troops and so hold the front slots, as they do when the portal
// hands them out. creating stays true until the last member has been started.
Routine MainArmy::Exit(Ref<Transform> door) {
    creating = true;
    takeInStragglers();
    // Every chosen companion comes out, also one that fell earlier in the raid.
    const std::vector<int> active = Warriors::companoinsActive;
    for (std::size_t i = 0; i < active.size(); ++i) InstansiateCompanions(active[i], int(i), door);
    co_await wait(kDoorGap);
    updateDistance();
    int s = difficulty3() && skeletons > 0 ? 6 : 0;
    int v = 0;
    for (int k = 0; k < skeletons; ++k) {
        InstansiateSkeleton(s, v, door);
        ++s;
        v = (v + 1) % 6;
        co_await wait(kDoorGap);
    }
    if (!difficulty3()) co_await troops(s, v, door, kDoorGap);
    creating = false;
}

void MainArmy::destroy() {
    for (auto* list : {&companionsPlayer, &warriorsPlayer})
        for (const Ref<Stats>& m : *list)
            if (m) Addressables::ReleaseInstance(m->gameObject());
}
