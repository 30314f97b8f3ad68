// The hero's third-person control. Here: the shield flag that the hero's defence reads and the camera
// hand-over the raid controller calls on a view switch; the controls themselves are added with the hero's
// control.
#pragma once

#include "platform/Component.h"

class playerController : public zd::Behaviour {
public:
    bool shild = false;  // the shield is raised

    void changeCameraOn();
    void changeCameraOff();
};
