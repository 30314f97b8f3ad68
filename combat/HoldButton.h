// What the hero's hold buttons share: a press holds, a release lets go, and every frame while held in the
// third-person view the button starts its action on the living hero anew. An action that finds the hero busy
// ends at once, so holding chains the action back to back. The actions run on the hero, not on the button, so a
// panel that hides the buttons mid-swing does not cut the swing short and leave the hero stuck in it.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

class HeroControl;

class HoldButton : public zd::Behaviour {
public:
    void OnPointerDown() override;
    void OnPointerUp() override;
    void Update() override;

protected:
    virtual bool& held() = 0;
    virtual zd::Routine action(HeroControl& hero) = 0;
};

// The hero's control, when the scene has a battle and a hero that carries one.
HeroControl* heroControl();
// The same, while the hero lives.
HeroControl* livingHero();
