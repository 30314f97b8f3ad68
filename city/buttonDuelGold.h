// The duel page's stake control: the stake starts at 100 whenever the page shows and moves by hundreds.
#pragma once

#include "platform/Component.h"

namespace zd {
class Text;
}

class buttonDuelGold : public zd::Behaviour {
public:
    static constexpr float kMinStake = 100, kMaxStake = 1000;
    zd::Ref<zd::Text> textGoldDuel;

    void OnEnable() override;
    // n hundreds more (fewer when negative), kept within 100..1000.
    void changeReward(int n);
};
