// The order banner: it goes a second after the hero has come near it.
#pragma once

#include "platform/Component.h"

class Banner : public zd::Behaviour {
public:
    static constexpr float kNear = 5;
    static constexpr double kPeriod = 0.5, kLinger = 1;

    void Start() override;
    void check();
};
