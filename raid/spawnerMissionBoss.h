// The boss of a boss mission: placed once, its life grown with the army it faces; its death pays the mission
// through the combat model.
#pragma once

#include "platform/Routine.h"
#include "raid/MissionSpawner.h"

class spawnerMissionBoss : public MissionFighterSpawner {
public:
    void OnEnable() override;
    zd::Routine create();
};
