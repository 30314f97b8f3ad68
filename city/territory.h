// A territory of the map around the city: what it takes to attack it, what it pays, and whether it burns.
// A still tap on it in the top view offers the attack, or says why it cannot be attacked.
#pragma once

#include <string>

#include "city/CityTap.h"
#include "platform/GameObject.h"

class territory : public CityTap {
public:
    int number = 0;                // the map number its raid loads
    std::string name;              // as shown
    int splendor = 0;              // the splendour the city needs to attack it
    int reward = 0;                // its gold reward
    bool burning = false;          // set by the city while it recovers from a won raid
    zd::Ref<zd::GameObject> fire;  // shown while it burns

    // Marks it burning and lights its fire.
    void burn();

protected:
    void tapped() override;
};
