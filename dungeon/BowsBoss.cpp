// The volley cycle.
#include "dungeon/BowsBoss.h"

#include <string>

#include "dungeon/AdministratorDungeon.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(BowsBoss) {
    ZD_FIELD(bowsTraps);
}

void BowsBoss::OnEnable() {
    StartCoroutine(active());
}

Routine BowsBoss::active() {
    constexpr std::size_t kTraps = 4;
    for (;;) {
        const int n = Random::Range(5, 10);
        Debug::Log(std::to_string(n));
        co_await wait(n);
        if (AdministratorDungeon::won) co_return;
        // The scene gives four traps; a shorter list ends the cycle where it runs out.
        for (std::size_t i = 0; i < kTraps; ++i) {
            if (i >= bowsTraps.size() || !bowsTraps[i]) co_return;
            bowsTraps[i]->SetActive(true);
        }
        co_await wait(4);
        for (std::size_t i = 0; i < kTraps; ++i) bowsTraps[i]->SetActive(false);
    }
}
