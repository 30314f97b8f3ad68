// The raid controller's two team registries of noticed living fighters, and the pointer test of the taps.

#include "combat/Stats.h"
#include "platform/EventSystem.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

AdministratorRansak::TeamList* AdministratorRansak::team(const std::string& tag) {
    if (tag == "TeamA") return &TeamA;
    if (tag == "TeamB") return &TeamB;
    return nullptr;
}

void AdministratorRansak::addEnemy(Transform* enemy, const std::string& team) {
    if (!enemy) return;
    enemyStats = enemy->gameObject()->GetComponent<Stats>();
    if (!enemyStats || !(enemyStats->heal > 0)) return;
    listOnce(AdministratorRansak::team(team), enemy);
}

void AdministratorRansak::removeEnemy(Transform* enemy, const std::string& team) {
    unlistFrom(AdministratorRansak::team(team), enemy);
}

bool AdministratorRansak::IsPointerOverUIOject() { return EventSystem::IsPointerOverGameObject(); }
