// The raid controller's two team registries of noticed living fighters, and the pointer test of the taps.
#include <algorithm>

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

bool AdministratorRansak::IsPointerOverUIOject() { return EventSystem::IsPointerOverGameObject(); }
