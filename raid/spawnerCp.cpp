// The captain spawner: its place and its captain.
#include "raid/spawnerCp.h"

#include <stdexcept>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/dialoguesDeath.h"

using namespace zd;

// Counts one place with the raid, then loads the captain asynchronously and ties him to this
// spawner's post, view and dialogue. Until that load completes, stats stays empty.
ZD_REGISTER(spawnerCp) {
    ZD_FIELD(capitanAd);
    ZD_FIELD(numbre);
    ZD_FIELD(view);
    ZD_FIELD(dialogue);
}

void spawnerCp::Start() {
    // Counted before the load begins, so the number of places does not depend on how long the
    // captain takes.
    AdministratorRansak::admin->addPlaces();
    StartCoroutine(spawn());
}

Routine spawnerCp::spawn() {
    // The wait is drawn in tenths and whole seconds are kept, so it is always none.
    co_await wait(double(Random::Range(0, 9) / 10));
    // The callback holds a Ref instead of a bare this, so it can tell when the spawner went away
    // during the load.
    const Ref<spawnerCp> self = this;
    capitanAd.InstantiateAsync(transform()->position(), transform()->rotation())
        .onCompleted([self](const AsyncHandle<GameObject*>& op) {
            if (!self || !op.succeeded()) return;
            GameObject* go = op.result();
            Stats* captain = go->GetComponent<Stats>();
            if (!captain) throw std::logic_error("the captain '" + go->name + "' has no Stats");
            go->transform()->SetParent(self->transform());
            self->stats = captain;
            captain->number = self->numbre;
            captain->view = self->view;
            // Without a dialogue here, the captain keeps whatever his own template has.
            if (self->dialogue) captain->dialogue = self->dialogue;
        });
}
