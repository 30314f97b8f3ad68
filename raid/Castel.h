// A castle of a raid map: its garrison, sorties and capture. Here: the members a defender's death uses; the
// castle's loops, arrows and capture are added with the castle itself.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class Stats;

class Castel : public zd::Behaviour {
public:
    enum class State { Idle, Combat, Changing };

    State state = State::Idle;
    std::string Foes;
    std::string Team;
    int warriorsIn = 0;
    int warriorsOut = 0;
    std::vector<zd::Ref<zd::Transform>> numbers;
    std::vector<zd::Ref<zd::Transform>> views;
    std::vector<zd::Ref<Stats>> warriors;
    float time = 0;

    // A defender died: after a short wait another comes out to its post. Runs on the dead unit's object.
    zd::Routine replace(zd::Ref<Stats> warriorDeath, zd::Ref<zd::Transform> number, zd::Ref<zd::Transform> view);
    void help();
    void createWarrior(zd::Ref<zd::Transform> number, zd::Ref<zd::Transform> view);
    zd::Routine changeTeam();
    void updateCastel();  // the garrison after a town's reward
};
