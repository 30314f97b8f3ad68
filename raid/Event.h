// A part of a raid map shown only at a given difficulty: "d1" on a map at step 1 raided at difficulty 1,
// "d2" on one at step 2 raided at difficulty 2.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class Event : public zd::Behaviour {
public:
    bool start = false;  // kept for the scenes; nothing reads it
    std::string condition;
    zd::Ref<zd::GameObject> eventObj;  // hidden in the scene

    void Start() override;
};
