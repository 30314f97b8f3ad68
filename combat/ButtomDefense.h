// The block's hold button: the hero blocks again and again while it is held.
#pragma once

#include "combat/HoldButton.h"

class ButtomDefense : public HoldButton {
public:
    bool defense = false;  // held

protected:
    bool& held() override { return defense; }
    zd::Routine action(HeroControl& hero) override;
};
