// The city's sparring figures: each replays a field fighter's combo timelines on its own animation controller
// and does nothing else (no walk, no foe, no sound, no blow). One loop; the three kinds differ only in the
// field fighter whose timelines they borrow.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class Animator;
}

struct FighterStyle;

class DisplayFighter : public zd::Behaviour {
public:
    zd::Ref<zd::Animator> animator;
    float cooldown = 0;  // whole seconds before the next combo

    // A reactivated figure starts over from its first wait.
    void OnEnable() override;

    zd::Routine attack();
    // Switches `animation` on and the other poses off, even when it is on already.
    void changeAnimation(const std::string& animation);

protected:
    explicit DisplayFighter(const FighterStyle& style) : style_(&style) {}

private:
    const FighterStyle* style_;
};

class OneHandCAI : public DisplayFighter {
public:
    OneHandCAI();
};

class ShildCAI : public DisplayFighter {
public:
    ShildCAI();
};

class TowHandsCAI : public DisplayFighter {
public:
    TowHandsCAI();
};
