// The hero's third-person control. Here: the shield flag that the hero's defence reads; the controls
// themselves are added with the hero's control.
#pragma once

#include "platform/Component.h"

class playerController : public zd::Behaviour {
public:
    bool shild = false;  // the shield is raised
};
