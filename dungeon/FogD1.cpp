// The fog that closes behind the hero.
#include "dungeon/FogD1.h"

#include "dungeon/isHeroD.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(FogD1) {
    ZD_FIELD(level);
    ZD_FIELD(fog);
}

// Red, green and blue are written as 0 each time, so alpha alone decides what is seen. A missing
// object or renderer is skipped.
void setFog(const Ref<GameObject>& fog, int alpha) {
    if (!fog) return;
    if (auto* renderer = fog->GetComponent<Renderer>()) renderer->material()->color = Color::bytes(0, 0, 0, alpha);
}

void FogD1::OnTriggerEnter(Collider& other) {
    if (!isHeroD(other)) return;
    // The fog turns opaque before the level goes, which hides the disappearance.
    setFog(fog, 255);
    if (level) level->SetActive(false);
}
