// The first tutorial ("tutorial0"): the hero in his own plain parts under third-person control, one place to
// take. Taking it prepares the city's first visit and leads to the second tutorial; a fall starts the lesson
// again. The scene counts one place more than it holds, so the raid's own win never starts here.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class Stats;
class playerController;

// The lesson's parts of the hero: the new-game equipment's, hidden, and the tutorial's own, shown.
#define ZD_TUTORIAL0_HIDDEN(X)                                                                                \
    X(Torso28)                                                                                                \
    X(ArmUpperR0) X(ArmUpperL0) X(ArmLowerR1) X(ArmLowerL1) X(HandR0) X(HandL0) X(Hips14) X(LegR19) X(LegL19) \
        X(shild5) X(weapon1)
#define ZD_TUTORIAL0_SHOWN(X) \
    X(Torso) X(ArmUpperR) X(ArmUpperL) X(ArmLowerR) X(ArmLowerL) X(HandR) X(HandL) X(Hips) X(LegR) X(LegL) X(weapon)

class tutorial0 : public zd::Behaviour {
public:
    zd::Ref<Stats> player;
    zd::Ref<playerController> playerControl;
    zd::Ref<zd::GameObject> menu, menuB;
#define ZD_TUTORIAL0_PART(name) zd::Ref<zd::GameObject> name;
    ZD_TUTORIAL0_HIDDEN(ZD_TUTORIAL0_PART)
    ZD_TUTORIAL0_SHOWN(ZD_TUTORIAL0_PART)
#undef ZD_TUTORIAL0_PART
    zd::Ref<zd::AudioClip> battleCry;
    bool change = false;  // the lesson has ended, won or lost: one end a lesson

    void Start() override;
    void Update() override;
    void Reload();
    zd::Routine Next();
    zd::Routine StartE();
    zd::Routine loadLevel(std::string levelString);

    // What the lesson's end saves for the city's first visit: the second phase, no troops, an army of six.
    static void saveLesson();
};
