// The door of a castle or tavern: units walk into it to leave the map, and the hero walks into it to enter
// the building. While the hero is inside, the find-the-hero button hides as long as the door is in view.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class Castel;
class Tavern;
class Stats;

class Door : public zd::Behaviour {
public:
    enum class Owner { Castel, Taver };

    zd::Ref<::Castel> castel;
    zd::Ref<::Tavern> tavern;
    Owner owner = Owner::Castel;

    void OnCollisionEnter(zd::Collision& collision) override;
    void OnBecameVisible() override { gps(false); }
    void OnBecameInvisible() override { gps(true); }
    void exit();

    // What the door does with a body of the player's or the foes' that touches it.
    void touched(Stats& unit);
    // A unit that walked in leaves the map: out of its side's list and released.
    static void takeIn(Stats& unit, const std::string& team);

private:
    bool heroInside() const;
    void gps(bool shown);
};
