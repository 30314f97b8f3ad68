// The poison wave cycle.
#include "dungeon/PosionBoss.h"

#include "dungeon/AdministratorDungeon.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(PosionBoss) {
    ZD_FIELD(poisons);
}

void PosionBoss::OnEnable() {
    StartCoroutine(active());
}

Routine PosionBoss::active() {
    for (;;) {
        co_await wait(Random::Range(4, 7));
        // The win is checked only here, between waves, so a wave already started still runs to its
        // end.
        if (AdministratorDungeon::won) co_return;
        // The scene gives at least eight pools; fewer end the cycle where they run out.
        for (int i = 0; i < kWave; ++i) {
            if (poisons.empty()) co_return;
            const std::size_t pick = std::size_t(Random::Range(0, int(poisons.size()) - 1));
            // This is a copy because the erase below removes the list's own entry.
            Ref<GameObject> pool = poisons[pick];
            poisonsActive.push_back(pool);
            if (pool) pool->SetActive(true);
            // Taking the pool out of the list keeps it from being drawn twice in one wave.
            poisons.erase(poisons.begin() + std::ptrdiff_t(pick));
        }
        co_await wait(4.5);
        for (Ref<GameObject>& pool : poisonsActive) {
            if (pool) pool->SetActive(false);
            // The pools go back so that the next wave draws from the full list again.
            poisons.push_back(pool);
        }
        poisonsActive.clear();
    }
}
