// A companion to be found on a raid map: gone when the player has it already or raids at difficulty 1 (or the
// save keeps no companions); the hero walking up to it makes it the player's at once, saved whatever becomes of
// the raid.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

class newCompanion : public zd::Behaviour {
public:
    int companion = 0;  // the companion's index in "companions"
    std::vector<std::string> companoins;
    bool change = false;  // found

    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;

private:
    std::string& entry();
};
