// The section's draw and the hiding of its cover.
#include "dungeon/BuildD.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(BuildD) {
    ZD_FIELD(PartA);
    ZD_FIELD(PartB);
    ZD_FIELD(PartC);
    ZD_FIELD(partA);
    ZD_FIELD(partB);
    ZD_FIELD(partC);
}

void BuildD::Awake() {
    // Each piece draws for itself, and an empty list just leaves its piece out. The chosen variant
    // is switched on but no other is switched off, so the variants have to start inactive for a
    // single one to show.
    for (Variants* part : {&PartA, &PartB, &PartC}) {
        if (part->empty()) continue;
        const Ref<GameObject>& chosen = (*part)[std::size_t(Random::Range(0, int(part->size()) - 1))];
        if (chosen) chosen->SetActive(true);
    }
    StartCoroutine(hide());
}

Routine BuildD::hide() {
    co_await wait(4);
    for (Ref<GameObject>* cover : {&partA, &partB, &partC})
        if (*cover) (*cover)->SetActive(false);
}
