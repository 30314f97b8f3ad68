// The boss room's poison waves: eight pools drawn from its set are switched on together after a random wait,
// for 4.5 s, again and again until the dungeon is won.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class GameObject;
}

class PosionBoss : public zd::Behaviour {
public:
    static constexpr int kWave = 8;

    std::vector<zd::Ref<zd::GameObject>> poisons;  // the pools not switched on

    void OnEnable() override;
    zd::Routine active();

    const std::vector<zd::Ref<zd::GameObject>>& wave() const { return poisonsActive; }

private:
    std::vector<zd::Ref<zd::GameObject>> poisonsActive;
};
