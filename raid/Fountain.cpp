// The fountain's candidates and its healing passes.
#include "raid/Fountain.h"

#include <algorithm>

#include "combat/Stats.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

// Heals wounded TeamB units inside the trigger one at a time. Entering queues a unit in candidates
// and starts a healing pass if none is running; leaving takes it out again. The pass waits, draws
// a random candidate, removes it from the queue and heals it. The healing flag marks a running
// pass, which clears it before ending so that the next arrival can start another.
ZD_REGISTER(Fountain) {
    ZD_FIELD(Point);
    ZD_FIELD(healingParticles);
}

namespace {

Stats* unitOf(Transform* t) {
    return t ? t->gameObject()->GetComponent<Stats>() : nullptr;
}

// A fallen unit is not healed: its life would come back to a body that stays dead.
bool wounded(const Stats& s) {
    return s.heal > 0 && s.heal < s.healMax;
}

}  // namespace

void Fountain::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("TeamB")) return;
    Transform* unit = other.transform();
    const Stats* s = unitOf(unit);
    if (!s || !wounded(*s)) return;
    // A second enter of a unit still queued would otherwise give it two places in the draw.
    if (std::find(candidates.begin(), candidates.end(), Ref<Transform>(unit)) != candidates.end()) return;
    candidates.push_back(unit);
    if (!healing) StartCoroutine(healingPass());
}

void Fountain::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("TeamB")) return;
    Transform* unit = other.transform();
    std::erase_if(candidates, [unit](const Ref<Transform>& c) { return c.get() == unit; });
}

Routine Fountain::healingPass() {
    healing = true;
    for (;;) {
        co_await wait(pass);
        // Repeats without waiting until one unit is healed, so a unit that fell or recovered
        // meanwhile costs no pass. Each round removes a candidate, so the loop ends.
        for (;;) {
            std::erase_if(candidates, [](const Ref<Transform>& c) { return !c; });
            if (candidates.empty()) {
                healing = false;
                co_return;
            }
            // Both ends can be drawn, hence the - 1: three candidates give 0 to 2.
            const std::size_t k = std::size_t(Random::Range(0, int(candidates.size()) - 1));
            Transform* unit = candidates[k];
            candidates.erase(candidates.begin() + std::ptrdiff_t(k));
            Stats* s = unitOf(unit);
            if (!s || !wounded(*s)) continue;
            if (healingParticles) Instantiate(*healingParticles, unit->position(), unit->rotation(), unit);
            s->healing(points);
            break;
        }
        // Ends at once on an empty queue, so the next arrival starts a new pass and waits its full
        // 2 s.
        if (candidates.empty()) {
            healing = false;
            co_return;
        }
    }
}

void Fountain::OnPointerUp() {
    if (tap.released()) AdministratorRansak::admin->showCanvPlaces(Point, "Ransak", "Fountain", "Ransak", "Travel");
}
