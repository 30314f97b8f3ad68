// Places, the win trigger, the raid's gold, the HUD counters and the army anchor that follows the hero.
#include "core/Variables.h"
#include "platform/Text.h"
#include "raid/AdministratorRansak.h"
#include "raid/Castel.h"
#include "raid/Warriors.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;
using ransak::show;

// Keeps the raid's counters, writes them to the HUD and starts the win once the places taken equal
// the places there are. addPlaces leaves that test to updatePlaces, so registering a place cannot
// end the raid. The army anchor is moved here too.
void AdministratorRansak::addPlaces() {
    places += 1;
    show(textPlaces, toText(placesB) + "/" + toText(places));
}

void AdministratorRansak::updatePlaces() {
    show(textPlaces, toText(placesB) + "/" + toText(places));
    // At 4 of 5 nothing happens, at 5 of 5 the win starts; the two flags bar it once either ending
    // has begun.
    if (places == placesB && !winStarted && !lostStarted) {
        StartCoroutine(hideMainUI());
        StartCoroutine(win());
    }
}

void AdministratorRansak::addGold(int amount) {
    gold += float(amount);
    show(textGold, toText(gold));
}

void AdministratorRansak::updateAttackers() {
    if (Variables::difficulty > 1)
        show(textAttackers, toText(Warriors::army));
    else
        show(textAttackers, toText(Warriors::army) + "/" + toText(Warriors::armySize));
}

void AdministratorRansak::updateDeffenders(int amount) {
    defenders += amount;
    // Recomputed on each call: 3 castles with armyCatelB at 4 give 12.
    defendersMax = int(CastelB.size()) * Warriors::armyCatelB;
    show(textDefenders, toText(defenders) + "/" + toText(defendersMax));
}

void AdministratorRansak::updateCastels() {
    for (const Ref<Castel>& c : CastelB)
        if (c) c->updateCastel();
}

void AdministratorRansak::UpdateArmyPosition() {
    if (!ArmyZidadoz || !ArmyZidadozCenter || !PlayerBCracter) return;
    // With distance at 5, a gap of exactly 5 leaves the anchor alone and 5.1 snaps it to the
    // hero's position and rotation.
    if (Vector3::Distance(ArmyZidadozCenter->position(), PlayerBCracter->position()) > distance) {
        ArmyZidadoz->setPosition(PlayerBCracter->position());
        ArmyZidadoz->setRotation(PlayerBCracter->rotation());
    }
}
