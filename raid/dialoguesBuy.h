// A toll on a raid map: the hero walking through it pays 40 of the raid's gold once, never below none.
#pragma once

#include "platform/Component.h"

class dialoguesBuy : public zd::Behaviour {
public:
    static constexpr float toll = 40;
    bool done = false;

    void OnTriggerEnter(zd::Collider& other) override;
};
