// The raid controller's side of the castles: the enemy's offensive schedule and the castle lists after a
// capture.
#include <array>
#include <stdexcept>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "raid/AdministratorRansak.h"
#include "raid/Castel.h"
#include "raid/Warriors.h"

using namespace zd;

namespace {

// Runs the enemy's offensive as one looping coroutine: it waits a random time, picks a launching
// castle from CastelA and sends it at a castle of CastelB or at the hero. Adding a castle through
// updateCastels starts the loop once CastelA holds one. The shared flag preparingAttack marks the
// loop as running, so later additions do not start another, and the loop clears it on finding
// CastelA empty.
float apart(const Castel& a, const Castel& b) {
    return Vector3::Distance(a.transform()->position(), b.transform()->position());
}

// The player's castles nearest to the launcher, three entries seeded with the first castle; a castle farther
// than the first never enters.
Castel* nearOne(const Castel& launcher, const std::vector<Ref<Castel>>& castles) {
    struct Entry {
        Castel* castel;
        float distance;
    };
    // The list must not be empty; attacks() comes here with more than two castles.
    Castel* first = castles.front();
    std::array<Entry, 3> near;
    near.fill({first, apart(*first, launcher)});
    for (const Ref<Castel>& c : castles) {
        const float d = apart(*c, launcher);
        for (std::size_t k = 0; k < near.size(); ++k) {
            // Distances 10, 4, 7, 12 turn the seeds 10, 10, 10 into 4, 10, 10, then 4, 7, 10; 12
            // never enters.
            if (d < near[k].distance) {
                for (std::size_t m = near.size() - 1; m > k; --m) near[m] = near[m - 1];
                near[k] = {c, d};
                break;
            }
        }
    }
    return near[std::size_t(Random::Range(0, 2))].castel;
}

}  // namespace

Routine AdministratorRansak::attacks() {
    for (;;) {
        if (!preparingAttack) co_return;
        co_await wait(Random::Range(Warriors::timeAtmin, Warriors::timeAtmax - 1));
        // Checked after the wait, because the list can change while the coroutine sleeps.
        if (CastelA.empty()) {
            preparingAttack = false;
            co_return;
        }
        Castel& launcher = *CastelA[std::size_t(Random::Range(0, int(CastelA.size()) - 1))];
        Castel* target = nullptr;
        if (CastelB.size() > 2) {
            target = nearOne(launcher, CastelB);
        } else {
            const int a = Random::Range(0, int(CastelB.size()));
            // A draw equal to the size leaves no target, so the hero is hunted; an empty CastelB
            // ends there too.
            if (a < int(CastelB.size())) target = CastelB[std::size_t(a)];
        }
        if (target) {
            launcher.attack(target->Army, target->transform(), false);
        } else {
            if (!PlayerB) throw std::logic_error("the raid controller has no hero to hunt");
            launcher.attack(PlayerB->transform(), nullptr, true);
        }
    }
}

void AdministratorRansak::updateCastels(const std::string& team, Castel* castel) {
    if (team == "TeamA") {
        CastelA.push_back(castel);
    } else if (team == "TeamB") {
        // Added before updateDeffenders, which works out the maximum from the size of CastelB.
        CastelB.push_back(castel);
        updateDeffenders(2);
    }
    if (!CastelA.empty() && !preparingAttack) {
        // Set before the start, since attacks() ends at once when it finds the flag false.
        preparingAttack = true;
        StartCoroutine(attacks());
    }
}
