// A building's door: who may go in, and the hero's way out.
#include "raid/Door.h"

#include "combat/Stats.h"
#include "platform/AssetLoader.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Castel.h"
#include "raid/MainArmy.h"
#include "raid/Tavern.h"

using namespace zd;

ZD_REGISTER(Door) {
    ZD_FIELD(castel);
    ZD_FIELD(tavern);
    ZD_FIELD(owner);
}

void Door::OnCollisionEnter(Collision& collision) {
    // A fighter's capsule may sit on a child of its body.
    GameObject* body = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject();
    if (!body) return;
    if (Stats* unit = body->GetComponent<Stats>()) touched(*unit);
}

void Door::touched(Stats& unit) {
    AdministratorRansak& admin = *AdministratorRansak::admin;
    if (owner == Owner::Castel) {
        Castel& c = *castel;
        if (!unit.CompareTag(c.Team)) return;
        if (unit.Commander == Stats::Command::castel) {
            // Only its own castle's units come home here; another's stay in their owner's list.
            if (c.state == Castel::State::Idle && unit.command.get() == c.gameObject()) c.recallSoldier(&unit, true);
        } else if (unit.Commander == Stats::Command::retreat) {
            // Enemy attackers stay as garrison; the player's army is rebuilt from its counts at the exit.
            c.recallSoldier(&unit, c.Team == "TeamA");
        } else if (unit.Commander == Stats::Command::main) {
            if (c.state == Castel::State::Idle && !MainArmy::creating && !AdministratorRansak::In) {
                admin.enter(this, c.Army);
                c.In = true;
                AdministratorRansak::clickedCastel = &c;
                admin.showCanvCastel();
            }
        }
        return;
    }
    if (!unit.CompareTag("TeamB")) return;
    Tavern& t = *tavern;
    if (unit.Commander == Stats::Command::main) {
        if (!MainArmy::creating && t.accepted()) {
            admin.enter(this, t.Army);
            t.In = true;
            AdministratorRansak::clickedTavern = &t;
            admin.showCanvTavern();
        }
    } else if (unit.Commander == Stats::Command::retreat) {
        t.enter(&unit);
    }
}

void Door::takeIn(Stats& unit, const std::string& team) {
    unit.state = Stats::State::Void;
    AdministratorRansak::removeEnemy(unit.transform(), team);
    Addressables::ReleaseInstance(unit.gameObject());
}

void Door::exit() {
    if (owner == Owner::Castel) {
        if (castel) castel->In = false;
    } else if (tavern) {
        tavern->In = false;
    }
}

bool Door::heroInside() const {
    return owner == Owner::Castel ? castel && castel->In : tavern && tavern->In;
}

void Door::gps(bool shown) {
    AdministratorRansak* admin = AdministratorRansak::admin;
    if (!admin || !admin->ButtonGps || !AdministratorRansak::strCamera || !heroInside()) return;
    admin->ButtonGps->SetActive(shown);
}
