// The attack column: its muster, march, hunt, entry into the target castle, losses and the victory's stop.
#include "raid/Army.h"

#include <algorithm>
#include <stdexcept>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Castel.h"
#include "raid/Posts.h"
#include "raid/Warriors.h"
#include "raid/spawnerMissionKorlan.h"

using namespace zd;

// Runs a column as a chain of timed steps. launchColumn fills the fields and calls Create, which
// lists the column and starts the units coming out; once they are out, move checks itself every
// second until the column stands at destination1, then enter passes the units to the castle at
// destination2. A chasing column also runs hunt beside that chain. Losses come in through reorder,
// which ends the column with its last unit.
ZD_REGISTER(Army) {
    ZD_FIELD(numbers);
    ZD_FIELD(views);
    ZD_METHOD(move);
    ZD_METHOD(hunt);
    ZD_METHOD(enter);
    ZD_METHOD(destroy);
}

namespace {

void unlistColumn(const Army* a) {
    std::erase_if(AdministratorRansak::Armies, [a](const Ref<Army>& e) { return e.get() == a; });
}

}  // namespace

// `none` is also a ceiling: with 50, columns at 80 and 30 give 30, but one at 80 alone gives 50.
float nearestColumn(Vector3 from, float none) {
    float best = none;
    for (const Ref<Army>& a : AdministratorRansak::Armies)
        if (a) best = std::min(best, Vector3::Distance(from, a->transform()->position()));
    return best;
}

// Create comes last because it reads Chase, and the units it brings out need the door and the
// templates.
Army& launchColumn(const Template& prefab, const Castel& from, Transform* destination1, Transform* destination2,
                   const std::vector<AssetReference>& warriorsType, bool Chase, bool Mission) {
    GameObject* go = Instantiate(prefab, from.Army->position(), from.Army->rotation());
    Army* column = go->GetComponent<Army>();
    if (!column) throw std::logic_error("the attack column '" + go->name + "' has no Army");
    column->destination1 = destination1;
    column->destination2 = destination2;
    column->door = from.door;
    column->warriorsType = warriorsType;
    column->Chase = Chase;
    column->Mission = Mission;
    column->Create();
    return *column;
}

void Army::Create() {
    AdministratorRansak::Armies.push_back(this);
    agent = gameObject()->GetComponent<NavMeshAgent>();
    size = float(Warriors::armySize);
    StartCoroutine(warriorsComoOut());
    if (Chase) invoke(&Army::hunt, 10);
}

Routine Army::warriorsComoOut() {
    int j = 0;
    for (int i = 0; i < int(size); ++i) {
        createWarrior(i, j);
        // Six views are shared in turn, so unit 7 takes view 1, while each unit needs its own
        // entry in `numbers`; a list too short throws in createWarrior.
        j = (j + 1) % 6;
        co_await wait(0.5);
    }
    co_await wait(5);
    if (destination1) agent->SetDestination(destination1->position());
    move();
}

void Army::createWarrior(int i, int j) {
    if (warriorsType.empty()) throw std::logic_error("the attack column '" + name() + "' has no templates");
    const AssetReference& ref = warriorsType[std::size_t(Random::Range(0, int(warriorsType.size()) - 1))];
    const Ref<Army> self = this;
    const Ref<Transform> from = door;
    // The load may finish after the column is gone, hence the held references and the test of
    // `self`. Units join `warriors` in the order their loads complete, yet keep the posts of their
    // own i and j.
    ref.InstantiateAsync(door->position(), door->rotation())
        .onCompleted([self, from, i, j](const AsyncHandle<GameObject*>& op) {
            if (!self || !op.succeeded()) return;
            GameObject* go = op.result();
            Stats* unit = go->GetComponent<Stats>();
            if (!unit) throw std::logic_error("the column's unit '" + go->name + "' has no Stats");
            if (from) go->transform()->SetParent(from.get());
            self->warriors.push_back(unit);
            unit->command = self->gameObject();
            unit->Commander = Stats::Command::army;
            unit->number = self->numbers.at(std::size_t(i));
            unit->view = self->views.at(std::size_t(j));
        });
}

void Army::move() {
    // The column waits for units that fight or are still coming out.
    const bool ready = !warriors.empty() && std::all_of(warriors.begin(), warriors.end(), [](const Ref<Stats>& w) {
        // A unit that no longer exists counts as ready, so it cannot hold up the march.
        return !w || w->state == Stats::State::Idle || w->state == Stats::State::Follow;
    });
    agent->speed = ready ? marchSpeed : 0;
    const Vector3 at = transform()->position();
    const Vector3 to = destination1 ? destination1->position() : at;
    // Height is ignored and each axis is tested alone: offsets 0.1 and 0.1 arrive, 0.05 and 0.2 do
    // not. Without destination1 the column counts as arrived at once.
    if (std::abs(at.x - to.x) <= 0.1f && std::abs(at.z - to.z) <= 0.1f) {
        enter();
        return;
    }
    invoke(&Army::move, 1);
}

void Army::hunt() {
    // The position is read afresh each second, so the route follows a target that moves.
    if (destination1) agent->SetDestination(destination1->position());
    invoke(&Army::hunt, 1);
}

void Army::enter() {
    if (!destination2) return;
    Castel* target = destination2->gameObject()->GetComponent<Castel>();
    if (!target)
        throw std::logic_error("the attack column's target '" + destination2->gameObject()->name + "' is no castle");
    // Only an Idle castle takes the units in; until then the column stays listed and asks again
    // every 2 seconds.
    if (target->state != Castel::State::Idle) {
        invoke(&Army::enter, 2);
        return;
    }
    for (const Ref<Stats>& w : warriors) {
        if (!w) continue;
        w->Commander = Stats::Command::retreat;
        w->number = w->view = target->door;
    }
    unlistColumn(this);
    Destroy(gameObject());
}

void Army::reorder(Stats* warriorDeath) {
    leave(warriors, warriorDeath);
    if (warriors.empty()) {
        // Unlisted at once, so nearestColumn stops counting it during the 12 seconds its object
        // remains.
        unlistColumn(this);
        if (Mission && spawnerMissionKorlan::mission4) spawnerMissionKorlan::mission4->reward();
        Destroy(gameObject(), 12);
        return;
    }
    for (const Ref<Stats>& w : warriors)
        if (w && w->state == Stats::State::Idle) w->state = Stats::State::Combat;
    takePosts(warriors, numbers, views);
}

// Stops the column without removing it or its units. With its own transform as destination1, the
// next move counts as arrived and calls enter, which returns on the null destination2, so the
// checks end there.
void Army::destroy() {
    for (const Ref<Stats>& w : warriors)
        if (w) w->Foes = "";
    destination1 = transform();
    destination2 = nullptr;
}
