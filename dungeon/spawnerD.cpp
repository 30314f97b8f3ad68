// The spawners' one creation.
#include "dungeon/spawnerD.h"

#include "dungeon/StatsD.h"
#include "dungeon/creaturesD.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Creates at most one creature in the spawner's lifetime. `OnEnable` starts `create`, which asks
// the virtual `plain`, `templates` and `choices` how to behave and what to draw from, and `place`
// finishes the job once the asynchronous load succeeds.
ZD_REGISTER(spawnerD) {
    ZD_FIELD(numbre);
    ZD_FIELD(view);
}

const std::vector<AssetReference>* spawnerD::templates() const {
    return creaturesD::crt ? &creaturesD::crt->creaturesAd : nullptr;
}

int spawnerD::choices() const {
    return creaturesD::limit;
}

void spawnerD::OnEnable() {
    // Enabling can happen repeatedly; the flag is set before the routine starts, so later ones do
    // nothing, even if the first created no creature.
    if (done) return;
    done = true;
    StartCoroutine(create());
}

Routine spawnerD::create() {
    // Whole tenths with the fraction dropped: a plain spawner always waits 1 s, the boss's 0 s.
    const int wait10 = Random::Range(0, 9) / 10;
    co_await wait(plain() ? wait10 + 1 : wait10);
    if (plain()) {
        if (Random::Range(0, 1) == 0) co_return;
        const Quaternion q = transform()->rotation();
        transform()->setRotation(Quaternion::Euler(q.x, float(Random::Range(0, 359)), q.z));
    }
    const std::vector<AssetReference>* list = templates();
    const int n = choices();
    if (!list || n < 1) co_return;
    // With a limit of 5 and 3 templates, indexes 3 and 4 create nothing.
    const int index = Random::Range(0, n - 1);
    // A limit beyond the list draws past its end: no creature.
    if (index >= int(list->size())) co_return;
    (*list)[std::size_t(index)]
        .InstantiateAsync(transform()->position(), transform()->rotation())
        .onCompleted([self = Ref<spawnerD>(this)](auto& op) {
            // The load may finish after the spawner is gone, so the `Ref` is tested before use.
            if (op.succeeded() && self) self->place(op.result());
        });
}

void spawnerD::place(GameObject* creature) {
    creature->transform()->SetParent(transform(), true);
    stats = creature->GetComponent<StatsD>();
    if (!stats) return;
    stats->number = numbre;
    stats->view = view;
}
