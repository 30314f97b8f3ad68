// The first tutorial's two hints, each on a control of the scene's interface: after 2 s a pointer slides
// (`tutorial0M`) or pulses (`Totorial0E`) until that control is first pressed, and is then gone for good.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class TutorialHint : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> pointerGui;
    bool start = false;  // the pointer is on and may be dismissed

    void Start() override;
    void OnPointerDown() override;
    zd::Routine StartE();
    virtual void Move1() = 0;
    virtual void Move2() = 0;
};

class tutorial0M : public TutorialHint {
public:
    void Move1() override;  // 120 to the right in 0.8 s
    void Move2() override;  // and back
};

class Totorial0E : public TutorialHint {
public:
    void Move1() override;  // grows to 1.2 in 0.4 s
    void Move2() override;  // shrinks to 0.8
};
