// The boss room's volleys: its four bow traps shoot together after a random wait, again and again, until the
// dungeon is won.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class GameObject;
}

class BowsBoss : public zd::Behaviour {
public:
    std::vector<zd::Ref<zd::GameObject>> bowsTraps = std::vector<zd::Ref<zd::GameObject>>(4);

    void OnEnable() override;
    zd::Routine active();
};
