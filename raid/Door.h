// The entry trigger of a castle or tavern. Here: what the raid controller calls when the hero comes out; the
// trigger itself is added with the castles.
#pragma once

#include "platform/Component.h"

class Door : public zd::Behaviour {
public:
    void exit();
};
