// A house of a town: its fire, which the town takes under its own so the house burns when the town is taken.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class Burn : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> fire;
};
