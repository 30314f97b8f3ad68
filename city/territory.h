// A territory of the map around the city: what it takes to attack it, what it pays, and whether it burns.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

class territory : public zd::Behaviour {
public:
    int number = 0;                // the map number its raid loads
    std::string name;              // as shown
    int splendor = 0;              // the splendour the city needs to attack it
    int reward = 0;                // its gold reward
    bool burning = false;          // set by the city while it recovers from a won raid
    zd::Ref<zd::GameObject> fire;  // shown while it burns
    float p0 = 0, pf = 0;          // the city camera's place when a tap began and ended

    // Marks it burning and lights its fire.
    void burn();
};
