// The second tutorial ("tutorial1"), a city scene under the city controller: the hero walks to the guide, who
// keeps facing him until he arrives, hears the guide and then the talk at the port, and the second skip button
// saves the step and leads on to the third tutorial.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class Animator;
class Collider;
}  // namespace zd

class dialoguesC;

class tutorial1 : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> dialog;  // the dialogue panel
    zd::Ref<zd::GameObject> Npc;     // the guide
    zd::Ref<dialoguesC> dialogueC1;  // the guide's talk
    zd::Ref<zd::GameObject> skip1, skip2;
    bool talk = false;  // the hero has reached the guide

    void Start() override;
    void Update() override;
    void OnTriggerEnter(zd::Collider& other) override;

    void ok1();
    void ok2();
    zd::Routine loadLevel(std::string levelString);

    // What the end of the talk saves: the third tutorial's phase.
    static void saveStep();

private:
    zd::Ref<zd::Animator> animator_;
};
