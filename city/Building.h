// A building that stands once the castle's construction steps reach its number.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

class Building : public zd::Behaviour {
public:
    int number = 0;  // the construction step from which it stands
    zd::Ref<zd::GameObject> building;

    // Shows the building when `castel` steps are done and it is due, hides it otherwise.
    void active();
};
