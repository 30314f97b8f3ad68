// What the places a guard troop holds share: a town, market or forge burns when its troop is wiped out,
// changes its banner 4 s later and counts as taken 4 s after that; a tap on it in the strategic view opens
// its panel. The market and the forge also know whether the hero stands at them.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "raid/StrategicTap.h"

class GuardedPlace : public zd::Behaviour {
public:
    static constexpr double bannerDelay = 4;  // from the fire to the banner, and from the banner to the count

    zd::Ref<zd::GameObject> Fire, BannerA, BannerB;
    zd::Ref<zd::AudioClip> fireAudio;
    zd::Ref<zd::AudioSource> audioSource;
    bool defeated = false;
    StrategicTap tap;

    void Awake() override;
    void OnPointerDown() override { tap.pressed(); }
    void OnPointerUp() override;

    // The place is taken; runs on its guard troop's object.
    zd::Routine destroy();

protected:
    // A town is taken the moment it starts burning; a market or forge once its banner changes.
    explicit GuardedPlace(bool takenAtOnce) : takenAtOnce_(takenAtOnce) {}
    virtual void tapped() = 0;
    virtual void rewarded() {}

private:
    bool takenAtOnce_;
};

// The market and the forge: a tap offers their panel once taken and with the hero there, else a walk there.
class TradingPlace : public GuardedPlace {
public:
    zd::Ref<zd::Transform> Point;  // where the hero walks to
    bool player = false;           // the hero stands in its trigger

    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;
    void OnTriggerExit(zd::Collider& other) override;

protected:
    TradingPlace(std::string titleTable, std::string titleKey)
        : GuardedPlace(false), titleTable_(std::move(titleTable)), titleKey_(std::move(titleKey)) {}
    void tapped() override;
    virtual void openPanel() = 0;

private:
    std::string titleTable_, titleKey_;
};
