// What makes a castle tappable in the strategic view: a tap opens its panel.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "raid/StrategicTap.h"

class Castel;

class CastelGui : public zd::Behaviour {
public:
    zd::Ref<Castel> castel;
    StrategicTap tap;

    void OnPointerDown() override { tap.pressed(); }
    void OnPointerUp() override;
};
