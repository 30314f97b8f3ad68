// What the mission object's spawners share: a random heading, a template drawn from a list and placed as the
// spawner's child, and for a fighter its post and facing.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class Stats;

// Turns the spawner to a whole number of degrees from 0 to 359 about the vertical axis.
void turnAtRandom(zd::Component& spawner);
// A template drawn uniformly from `list`, placed at the spawner's position and rotation as its child.
zd::GameObject* spawnChild(zd::Component& spawner, const std::vector<zd::Ref<zd::Template>>& list);

// A spawner of one fighter of the mission: the escorted unit or the boss.
class MissionFighterSpawner : public zd::Behaviour {
public:
    zd::Ref<zd::Transform> numbre, view;  // the fighter's post and facing
    std::vector<zd::Ref<zd::Template>> npcs;
    zd::Ref<Stats> stats;  // the fighter, once placed
    bool done = false;     // the spawn has been started

protected:
    // Draws the fighter from `npcs`, places it and gives it its post; it starts on the next frame.
    Stats& placeFighter();
};
