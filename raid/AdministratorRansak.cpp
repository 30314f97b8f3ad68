// The raid controller's shared state, team registries and the operations fighters call.
#include "raid/AdministratorRansak.h"

#include <algorithm>

#include "combat/Stats.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/GuardsArmy.h"
#include "raid/MainArmy.h"

using namespace zd;

ZD_REGISTER(AdministratorRansak) {
    ZD_FIELD(PlayerB);
    ZD_FIELD(eye);
}

void AdministratorRansak::Awake() {
    // The statics this controller owns start afresh with each raid scene; the save-store reads come with the
    // scene core.
    TeamA.clear();
    TeamB.clear();
    GuardArmys.clear();
    Armies.clear();
    admin = this;
    places = placesB = 0;
    defendersMax = defenders = 0;
    gold = 0;
    powerPlague = false;
    movePlayer = false;
}

AdministratorRansak::TeamList* AdministratorRansak::team(const std::string& tag) {
    if (tag == "TeamA") return &TeamA;
    if (tag == "TeamB") return &TeamB;
    return nullptr;
}

void AdministratorRansak::addEnemy(Transform* enemy, const std::string& team) {
    if (!enemy) return;
    enemyStats = enemy->gameObject()->GetComponent<Stats>();
    if (!enemyStats || !(enemyStats->heal > 0)) return;
    TeamList* list = AdministratorRansak::team(team);
    if (!list) return;
    if (std::none_of(list->begin(), list->end(), [&](const Ref<Transform>& t) { return t.get() == enemy; }))
        list->push_back(enemy);
}

void AdministratorRansak::removeEnemy(Transform* enemy, const std::string& team) {
    TeamList* list = AdministratorRansak::team(team);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](const Ref<Transform>& t) { return t.get() == enemy; });
    if (it != list->end()) list->erase(it);
}

void AdministratorRansak::addGold(int amount) {
    gold += float(amount);
}

void AdministratorRansak::updatePlaces() {
    // The places text and the win start come with the scene core and the victory panel.
}

void AdministratorRansak::updateAttackers() {
    // The attackers text comes with the scene core's HUD.
}

void AdministratorRansak::updateDeffenders(int amount) {
    defenders += amount;
    // The defenders maximum and its text come with the castles and the HUD.
}

Routine AdministratorRansak::lost() {
    strCamera = false;
    movePlayer = false;
    // The HUD slide and the return to the city come with the defeat panel.
    co_return;
}

Routine AdministratorRansak::showCanvAddGems(float time) {
    mission = 0;
    gems += 50;
    // The saved gems and mission keys and the panel come with the mission reward itself.
    (void)time;
    co_return;
}

void AdministratorRansak::build() {
    // The buildings and the mission object come with the scene core.
}
