// The third tutorial ("tutorial2"), a small raid map taught in stages: the mission panel, the sword taken from
// the rock, six troops recruited in a building, the way out of it and the first place taken. The win writes
// the city's first phase after the lessons, the hero's level and experience and a first troop of six, and
// loads the city; a fall starts the lesson again. The scene counts one place more than it holds, so the raid's
// own win never starts here. `tutorial2a` is the trigger at the sword.
#pragma once

#include <string>

#include "combat/WinPanel.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/Transform.h"

class Stats;
class dialogues;
class CameraCollision;

class tutorial2 : public zd::Behaviour {
public:
    static constexpr int kTroops = 6;  // the recruits that end the third stage
    static constexpr float kExpPerRansak = 160;  // the experience of the lesson's win

    zd::Ref<zd::GameObject> part1, part2, part3;  // each stage's parts, hidden as it ends
    zd::Ref<dialogues> dialogue2, dialogue3, dialogue4;
    zd::Ref<zd::GameObject> cameraPl;        // the hero's camera pivot
    zd::Ref<CameraCollision> cameraColider;  // taken at run time
    zd::Ref<zd::Transform> point1, point2;   // the pivot's spots: normal, and for the sword
    zd::Ref<zd::GameObject> black;
    zd::Ref<zd::GameObject> guiMain, guiMainB;
    zd::Ref<zd::GameObject> player2;  // the figure that raises the sword
    zd::Ref<zd::GameObject> player1Model, player1Root;
    zd::Ref<zd::GameObject> rock, sword, weapon1;
    zd::Ref<zd::AudioClip> rockSound;
    zd::Ref<zd::GameObject> buttonEnter, buttonAdd, buttonReady;  // pulsed while their stage waits
    zd::Ref<zd::GameObject> buttonSkip1, buttonSkip2, buttonSkip3;
    zd::Ref<Stats> playerStats;
    zd::Ref<zd::GameObject> guiMission;
    zd::Ref<zd::Text> textMission;
    // Stages: the sword taken; six troops awaited; the way out awaited; the first place awaited.
    bool tuto2 = false, tuto3 = false, tuto4 = false, tuto5 = false;
    bool lostB = false;  // the fall is handled
    float exp = 0;       // this lesson's experience, not the saved one
    zd::Ref<zd::Text> textLevel, textHeal, textEnergy, textAttack, textDefense;  // the win panel's stats
    float percentageExp = 0, percentageTime = 0, expPerRansak = kExpPerRansak;

    void Start() override;
    void Update() override;

    void ok2();
    void ok3();
    zd::Routine takeSword();
    void EndTutorial3();
    zd::Routine EndTutorial4();
    zd::Routine win();
    zd::Routine lost();
    void levelUp();
    zd::Routine changeLevel();
    zd::Routine loadLevel(std::string levelString);
    // The pulses: the enter and recruit buttons while six troops are awaited, the ready button while the way
    // out is.
    void Move1();
    void Move2();
    void Move3();
    void Move4();

    // The lesson's start: the city's troops emptied for the recruits to come.
    static void saveStart();
    // The win's save: the city's first phase, a first troop of six, and the hero's level and experience after
    // this lesson's `gained` experience from `exp` at `level`; returns the gain for the panel.
    static ExperienceGain saveWin(int level, float exp, float gained);

private:
    WinPanel panel();
    void mission(const std::string& key);
    ExperienceGain gain_;  // the win's experience
};

// The trigger at the sword: the hero's own walk into it starts the sword scene, once.
class tutorial2a : public zd::Behaviour {
public:
    zd::Ref<tutorial2> tutorial;

    void OnTriggerEnter(zd::Collider& other) override;
};
