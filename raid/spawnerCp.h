// A captain spawner of a raid map: counts one place and places its captain, whose death gives that place
// (through the captain's death dialogue when it has one).
#pragma once

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class Stats;
class dialoguesDeath;

class spawnerCp : public zd::Behaviour {
public:
    zd::AssetReference capitanAd;
    zd::Ref<zd::Transform> numbre, view;  // the captain's post and facing
    zd::Ref<dialoguesDeath> dialogue;     // may be none
    zd::Ref<Stats> stats;                 // the captain, once placed

    void Start() override;
    zd::Routine spawn();
};
