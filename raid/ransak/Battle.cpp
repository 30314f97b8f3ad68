// The raid controller as the battle its fighters stand in: their levels and the hero's items, the hero's
// HUD bars, and where a death goes (its owner by command, else by rank; the hero's loses the raid).
#include <stdexcept>
#include <string>

#include "combat/Stats.h"
#include "platform/RectTransform.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/GuardsArmy.h"
#include "raid/Inventory.h"
#include "raid/MainArmy.h"
#include "raid/Warriors.h"
#include "raid/dialoguesDeath.h"
#include "raid/ransak/Controller.h"

using ransak::wholeNumber;

using namespace zd;

int AdministratorRansak::heroLevel() const { return Warriors::playerLevel; }

int AdministratorRansak::troopLevel(int type) const {
    return wholeNumber(Warriors::zidadozLevels.at(std::size_t(type - 1)));
}

int AdministratorRansak::knightsLevel() const { return Warriors::knightsLevel; }

ItemTotals AdministratorRansak::heroItems() const {
    return Inventory::totals();
}

void AdministratorRansak::heroReported(const Stats& hero) {
    playerHeal = hero.heal;
    playerEnergy = hero.energy;
    playerAttack = hero.damage;
    playerDefense = hero.defense;
}

void AdministratorRansak::heroLife(float fill) { Life->sizeDelta = {340 * fill, 50}; }

void AdministratorRansak::heroEnergy(float fill) { Energy->sizeDelta = {270 * fill, 50}; }

void AdministratorRansak::heroFell(Stats& hero) {
    // The hero's body stays on the map; the defeat runs on it.
    hero.StartCoroutine(lost());
}

void AdministratorRansak::placeTaken() {
    placesB += 1;
    updatePlaces();
}

void AdministratorRansak::fell(Stats& fighter) {
    // The sequences a death starts run on the fallen fighter's object.
    switch (fighter.Commander) {
        case Stats::Command::guards:
            fighter.guards = fighter.command->GetComponent<GuardsArmy>();
            fighter.guards->reorder(&fighter);
            return;
        case Stats::Command::army:
            fighter.army = fighter.command->GetComponent<Army>();
            fighter.army->reorder(&fighter);
            return;
        case Stats::Command::castel:
            fighter.castel = fighter.command->GetComponent<Castel>();
            // Runs on the castle: the fallen unit goes after 10 s, and a replacement waiting longer would die
            // with it and leave the castle's delay raised for good.
            fighter.castel->StartCoroutine(fighter.castel->replace(&fighter, fighter.number, fighter.view));
            return;
        case Stats::Command::player:
            if (fighter.rank == Stats::Rank::hero)
                mainArmy->removeHero(&fighter);
            else
                mainArmy->reorder(&fighter);
            return;
        case Stats::Command::retreat:
        case Stats::Command::free:
        case Stats::Command::main:
            if (fighter.rank == Stats::Rank::boss) {
                if (mission == 0 || mission == 4) fighter.StartCoroutine(showCanvAddGems(2.5f));
            } else if (fighter.rank == Stats::Rank::captain) {
                if (fighter.dialogue)
                    fighter.dialogue->show();
                else
                    fighter.StartCoroutine(fighter.updatePlaces());
            }
            return;
    }
}
