// A prop of the mission object: one template drawn from a list, placed once at a random heading.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Object.h"

class spawnerMissionObj : public zd::Behaviour {
public:
    std::vector<zd::Ref<zd::Template>> objects;
    bool done = false;

    void OnEnable() override;
};
