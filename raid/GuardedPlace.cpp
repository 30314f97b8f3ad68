// The taking of a guarded place, its tap, and the market's and forge's hero presence.
#include "raid/GuardedPlace.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Presence.h"

using namespace zd;

// Runs the taking of a place as a timed sequence and routes its taps. The sequence lights the
// fire, swaps the banners after one delay, and after a second puts the fire out, gives the reward
// and counts the place. A trading place combines the defeated flag with the hero's presence, kept
// by its trigger, to choose between its panel and a walk prompt.
ZD_REGISTER(GuardedPlace) {
    ZD_FIELD(Fire);
    ZD_FIELD(BannerA);
    ZD_FIELD(BannerB);
    ZD_FIELD(fireAudio);
}

ZD_REGISTER(TradingPlace) {
    ZD_BASE(GuardedPlace);
    ZD_FIELD(Point);
}

namespace {

void activate(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void GuardedPlace::Awake() {
    audioSource = gameObject()->GetComponent<AudioSource>();
}

void GuardedPlace::OnPointerUp() {
    if (tap.released()) tapped();
}

Routine GuardedPlace::destroy() {
    if (AdministratorRansak::sound && audioSource) audioSource->PlayOneShot(fireAudio, 3);
    activate(Fire, true);
    if (takenAtOnce_) defeated = true;
    co_await wait(bannerDelay);
    activate(BannerA, false);
    activate(BannerB, true);
    // From here a trading place can open its panel, 4 s before it is counted at 8 s.
    defeated = true;
    co_await wait(bannerDelay);
    activate(Fire, false);
    rewarded();
    AdministratorRansak::placesB += 1;
    AdministratorRansak::admin->updatePlaces();
}

void TradingPlace::Start() {
    defeated = player = false;
}

void TradingPlace::OnTriggerEnter(Collider& other) {
    if (isHero(other)) player = true;
}

void TradingPlace::OnTriggerExit(Collider& other) {
    if (isHero(other)) player = false;
}

void TradingPlace::tapped() {
    AdministratorRansak& admin = *AdministratorRansak::admin;
    // Presence matters only once the place is taken: before that, even a hero inside the trigger
    // gets the attack prompt.
    if (defeated && player)
        openPanel();
    else if (defeated)
        admin.showCanvPlaces(Point, titleTable_, titleKey_, "Ransak", "Travel");
    else
        admin.showCanvPlaces(Point, titleTable_, titleKey_, "Common", "Attack");
}
