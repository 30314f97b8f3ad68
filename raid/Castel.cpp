// A castle: start, the idle and refill loops, the sortie and recall, arrows, replacements and the capture.
#include "raid/Castel.h"

#include <algorithm>
#include <stdexcept>

#include "combat/Arrow.h"
#include "combat/Stats.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/Door.h"
#include "raid/Posts.h"
#include "raid/Warriors.h"

using namespace zd;

ZD_REGISTER(Castel) {
    ZD_FIELD(Foes);
    ZD_FIELD(Team);
    ZD_FIELD(cooldown);
    ZD_FIELD(damage);
    ZD_FIELD(zidadoz);
    ZD_FIELD(dispenser);
    ZD_FIELD(arrows);
    ZD_FIELD(ArmyPrefab);
    ZD_FIELD(BannerA);
    ZD_FIELD(BannerB);
    ZD_FIELD(Fire);
    ZD_FIELD(fireAudio);
    ZD_FIELD(slash);
    ZD_FIELD(horn);
    ZD_FIELD(door);
    ZD_FIELD(Army);
    ZD_FIELD(numbers);
    ZD_FIELD(views);
    ZD_METHOD(idle);
    ZD_METHOD(replenish);
    ZD_METHOD(help);
    ZD_METHOD(recall);
    ZD_METHOD(updateCastel);
}

namespace {

AdministratorRansak& admin() {
    return *AdministratorRansak::admin;
}

// Every matching entry goes, and a castle that is not in the list leaves it unchanged, so the
// capture need not check first.
void drop(std::vector<Ref<Castel>>& list, const Castel* c) {
    std::erase_if(list, [c](const Ref<Castel>& e) { return e.get() == c; });
}

}  // namespace

// Each castle starts with side A's counts and troops and in CastelA; only changeTeam() moves it to
// the other side. The idle and refill loops then keep themselves going by invoking themselves
// again.
void Castel::Start() {
    maxWarriors = warriorsIn = Warriors::armyCatelA;
    warriorsOut = Warriors::armyCatelOutA;
    AdministratorRansak::CastelA.push_back(this);
    time = distance = 0;
    warriorsTypeA =
        Warriors::knightsTypesAd.at(std::size_t(Random::Range(Warriors::minKnigtsCastel, Warriors::maxKnigtsArmy - 1)));
    // Both troop lists are fixed here, so a later capture only switches warriorsType between them;
    // at() throws on an index outside the table.
    warriorsTypeB = Warriors::zidadozTypesAd.at(std::size_t(zidadoz));
    warriorsType = warriorsTypeA;
    warriors.clear();
    foes.clear();
    candidates.clear();
    state = State::Idle;
    audio_ = gameObject()->GetComponent<AudioSource>();
    invoke(&Castel::idle, 0.5);
    invoke(&Castel::replenish, 10);
    // The cast keeps the division fractional: level 5 gives 5 / 10 + 1 = 1.5 times the damage. It
    // multiplies the field in place, so it must run once only.
    damage *= float(Warriors::knightsLevel) / 10 + 1;
    admin().addPlaces();
}

void Castel::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(Foes)) AdministratorRansak::addEnemy(other.transform(), Foes);
}

float Castel::threat() const {
    const Vector3 at = transform()->position();
    if (Team == "TeamA") {
        const GameObject* hero = admin().PlayerB;
        // With no hero on the map the result is 40, beyond the threat range of 30, so the castle
        // stays idle.
        return hero ? Vector3::Distance(at, hero->transform()->position()) : noThreat;
    }
    return nearestColumn(at);
}

// ---- loops ----

void Castel::idle() {
    distance = threat();
    if (distance <= threatRange && state != State::Changing) {
        // Combat must be set before the two coroutines start, since both go on only in that state.
        // The idle loop is not invoked again on this path; combat() or changeTeam() restarts it,
        // which keeps a single loop running.
        state = State::Combat;
        StartCoroutine(warriorsComoOut());
        StartCoroutine(combat());
        return;
    }
    candidates.clear();
    invoke(&Castel::idle, 0.5);
}

void Castel::replenish() {
    // Units outside count towards the cap: with a cap of 10, 6 inside and 3 outside make 9, so one
    // more is added. Nothing is refilled during a fight or a capture.
    if (warriorsIn + int(warriors.size()) < maxWarriors && state == State::Idle) {
        ++warriorsIn;
        refreshPanel();
        if (Team == "TeamB") admin().updateDeffenders(1);
    }
    invoke(&Castel::replenish, 10);
}

void Castel::refreshPanel() {
    // Only this castle's own open panel shows its garrison.
    if (AdministratorRansak::clickedCastel.get() == this) admin().updateTextCastel();
}

// ---- the sortie ----

Routine Castel::warriorsComoOut() {
    if (In) admin().exit();
    admin().makeSound(horn, 8);
    i = j = 0;
    // Units still outside from an earlier sortie get the first posts again, and an empty entry
    // still uses up its post. Newcomers go on from there: after 3 entries the next takes number 3
    // and view 3, while the eighth unit (i = 7) wraps round to view 1.
    for (const Ref<Stats>& w : warriors) {
        if (w) {
            w->number = numbers.at(std::size_t(i));
            w->view = views.at(std::size_t(j));
        }
        ++i;
        j = (j + 1) % 6;
    }
    // The state is tested again after each 0.8 s pause, so a recall or capture stops the sortie
    // midway. The loop counts with i because a unit joins the warriors list only once its load
    // completes.
    while (i < warriorsOut && warriorsIn > 0 && state == State::Combat) {
        --warriorsIn;
        createWarrior(numbers.at(std::size_t(i)), views.at(std::size_t(j)));
        ++i;
        j = (j + 1) % 6;
        co_await wait(0.8);
    }
}

void Castel::createWarrior(Ref<Transform> number, Ref<Transform> view) {
    if (warriorsType.empty()) throw std::logic_error("the castle '" + name() + "' has no templates to muster");
    const AssetReference& ref = warriorsType[std::size_t(Random::Range(0, int(warriorsType.size()) - 1))];
    // A korlan of the player's castle is levelled and counted as a troop of its type.
    const int type = warriorsType == warriorsTypeB ? zidadoz + 1 : 0;
    // The load may finish after the castle is gone, so the callback holds a Ref and tests it
    // before use.
    const Ref<Castel> self = this;
    ref.InstantiateAsync(door->position(), door->rotation())
        .onCompleted([self, number, view, type](const AsyncHandle<GameObject*>& op) {
            if (!self || !op.succeeded()) return;
            GameObject* go = op.result();
            Stats* unit = go->GetComponent<Stats>();
            if (!unit) throw std::logic_error("the castle's unit '" + go->name + "' has no Stats");
            go->tag = self->Team;
            if (type > 0) unit->type = type;
            self->warriors.push_back(unit);
            // The door compares command and Commander to let a unit home only into the castle that
            // sent it out.
            unit->command = self->gameObject();
            unit->Commander = Stats::Command::castel;
            unit->number = number;
            unit->view = view;
        });
}

void Castel::recall() {
    // This only redirects the units to the door; they leave the list and count as garrison again
    // when they touch it while the castle is idle.
    for (const Ref<Stats>& w : warriors)
        if (w) w->number = w->view = door;
}

void Castel::help() {
    for (const Ref<Stats>& w : warriors)
        if (w && w->state == Stats::State::Idle) w->state = Stats::State::Combat;
}

void Castel::recallSoldier(Stats* soldier, bool add) {
    // The unit must leave the list before takeIn() releases its object. With add false it goes
    // without joining the garrison, as the door does for the player's retreating troops.
    leave(warriors, soldier);
    if (add) ++warriorsIn;
    Door::takeIn(*soldier, Team);
}

// ---- arrows ----

Routine Castel::combat() {
    for (;;) {
        distance = threat();
        // A capture under way restarts the idle loop itself when it ends.
        if (state == State::Changing) co_return;
        if (distance > threatRange || state != State::Combat) {
            recall();
            state = State::Idle;
            invoke(&Castel::idle, 0.5);
            co_return;
        }
        candidates.clear();
        // The side's list covers the whole map, so the targets in range are picked afresh on each
        // pass.
        if (const AdministratorRansak::TeamList* list = AdministratorRansak::team(Foes)) {
            const Vector3 at = transform()->position();
            for (const Ref<Transform>& f : *list)
                if (f && Vector3::Distance(at, f->position()) <= arrowRange) candidates.push_back(f);
        }
        // A castle with zero damage never shoots but still checks the threat every 0.5 s.
        if (!candidates.empty() && damage > 0) {
            shoot(candidates[std::size_t(Random::Range(0, int(candidates.size()) - 1))]);
            co_await wait(cooldown);
        } else {
            co_await wait(0.5);
        }
    }
}

void Castel::shoot(Transform* target) {
    if (!arrows || !dispenser) throw std::logic_error("the castle '" + name() + "' has no arrow to shoot");
    GameObject* go = Instantiate(*arrows, dispenser->position(), dispenser->rotation());
    playSound(slash, 1);
    Arrow* arrow = go->GetComponent<Arrow>();
    if (!arrow) throw std::logic_error("the castle's arrow '" + go->name + "' has no Arrow");
    arrow->damage = damage;
    arrow->target = target;
    arrow->origin = transform();
    arrow->archer = false;
}

void Castel::playSound(const Ref<AudioClip>& clip, float volume) {
    if (AdministratorRansak::sound && audio_) audio_->PlayOneShot(clip, volume);
}

// ---- deaths and the capture ----

Routine Castel::replace(Ref<Stats> warriorDeath, Ref<Transform> number, Ref<Transform> view) {
    // Taking the fallen unit out first makes the size test after the wait count survivors only.
    leave(warriors, warriorDeath.get());
    if (Team == "TeamB") admin().updateDeffenders(-1);
    help();
    refreshPanel();
    // Replacements under way queue up: each waits 0.5 s longer than the one before.
    time += 0.5f;
    // Three defenders falling together wait 0.5, 1 and 1.5 s; each gives its 0.5 s back at the
    // end.
    co_await wait(time);
    // A reserve fills the post if there is one and room outside; otherwise the survivors are
    // spread over the posts. With nobody left the castle falls, and the Combat test keeps a second
    // pending replacement from starting another capture.
    if (warriorsIn > 0 && int(warriors.size()) < warriorsOut) {
        --warriorsIn;
        createWarrior(number, view);
    } else if (!warriors.empty()) {
        takePosts(warriors, numbers, views);
    } else if (state == State::Combat) {
        StartCoroutine(changeTeam());
    }
    time -= 0.5f;
}

Routine Castel::changeTeam() {
    candidates.clear();
    // Changing ends the combat loop and holds off refills and sorties until the capture is over.
    state = State::Changing;
    Foes = "";
    // Remembered before Team flips, because the steps after the waits still depend on who took the
    // castle.
    const bool byPlayer = Team == "TeamA";
    if (byPlayer) {
        Team = "TeamB";
        drop(AdministratorRansak::CastelA, this);
    } else {
        Team = "TeamA";
        drop(AdministratorRansak::CastelB, this);
    }
    playSound(fireAudio, 3);
    if (Fire) Fire->SetActive(true);
    co_await wait(4);
    if (BannerA) BannerA->SetActive(!byPlayer);
    if (BannerB) BannerB->SetActive(byPlayer);
    co_await wait(3);
    if (Fire) Fire->SetActive(false);
    // Counted from the fire, the banners change at 4 s and the fire goes out at 7 s; the castle
    // works again at 7.5 s for the player, at 12 s for the foes.
    co_await wait(byPlayer ? 0.5 : 5);
    if (byPlayer) {
        warriorsType = warriorsTypeB;
        Foes = "TeamA";
        maxWarriors = Warriors::armyCatelB;
        warriorsOut = Warriors::armyCatelOutB;
        AdministratorRansak::placesB += 1;
        admin().updatePlaces();
    } else {
        warriorsType = warriorsTypeA;
        Foes = "TeamB";
        maxWarriors = Warriors::armyCatelA;
        warriorsOut = Warriors::armyCatelOutA;
        AdministratorRansak::placesB -= 1;
        admin().updatePlaces();
        admin().updateDeffenders(0);
    }
    admin().updateCastels(Team, this);
    warriorsIn = 2;
    // Idle must come first, as idle() starts no sortie while the state is Changing. The direct
    // call checks for a threat at once and restarts the loop that stopped when the fight began.
    state = State::Idle;
    idle();
}

void Castel::updateCastel() {
    // Only the limits change; the refill loop fills the new room one unit at a time.
    maxWarriors = Warriors::armyCatelB;
    warriorsOut = Warriors::armyCatelOutB;
}

// ---- offensives ----

void Castel::attack(Transform* destination1, Transform* destination2, bool Chase) {
    if (!ArmyPrefab) throw std::logic_error("the castle '" + name() + "' has no attack column");
    // The column is drawn from the troops of the castle's current side.
    launchColumn(*ArmyPrefab, *this, destination1, destination2, warriorsType, Chase, false);
}
