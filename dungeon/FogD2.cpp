// The fog that lifts before the hero.
#include "dungeon/FogD2.h"

#include "dungeon/FogD1.h"
#include "dungeon/isHeroD.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(FogD2) {
    ZD_FIELD(level1);
    ZD_FIELD(level2);
    ZD_FIELD(fog1);
    ZD_FIELD(fog2);
}

void FogD2::OnTriggerEnter(Collider& other) {
    if (!isHeroD(other)) return;
    // Both fogs are made opaque before the levels come on, so the new parts are not seen popping
    // in.
    setFog(fog1, 255);
    setFog(fog2, 255);
    if (level1) level1->SetActive(true);
    if (level2) level2->SetActive(true);
    StartCoroutine(show());
}

Routine FogD2::show() {
    // The 255 waits of 0.01 s make the fade last at least 2.55 s, and the last write is alpha 0.
    for (int a = 255; a > 0;) {
        co_await wait(0.01);
        --a;
        setFog(fog1, a);
        setFog(fog2, a);
    }
}
