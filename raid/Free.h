// A unit of a raid map that belongs to nobody: placed when the map starts, and its death tells no owner.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class Free : public zd::Behaviour {
public:
    zd::Ref<zd::Template> unit;
    zd::Ref<zd::Transform> number, view;  // its post and facing

    void Start() override;
};
