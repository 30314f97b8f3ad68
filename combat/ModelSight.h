// On the hero's model: tells the hero's AI when the model comes into or leaves the cameras' view, since
// those notices reach only the object that is drawn.
#pragma once

#include "platform/Component.h"

class ModelSight : public zd::Behaviour {
public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};
