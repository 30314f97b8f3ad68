// The lightning and the healing sparkle.
#include "raid/ShortEffect.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

// Plays the clip supplied by the derived effect as the object awakes, then schedules the object's
// removal after the lifetime given to the constructor.
ZD_REGISTER(ShortEffect) {
    ZD_FIELD(audioSource);
}

ZD_REGISTER(Thunder) {
    ZD_BASE(ShortEffect);
    ZD_FIELD(thunderSound);
}

ZD_REGISTER(Heal) {
    ZD_BASE(ShortEffect);
    ZD_FIELD(healSound);
}

void ShortEffect::Awake() {
    if (!audioSource) audioSource = gameObject()->GetComponent<AudioSource>();
    if (AdministratorRansak::sound && audioSource) audioSource->PlayOneShot(sound(), volumeScale_);
    // Runs with the sound off too, so a silent effect is also removed.
    Destroy(gameObject(), life_);
}
