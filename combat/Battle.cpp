// The registry of live battles (the last one created that is still alive is the scene's), and the side
// lists' steps the scenes share.
#include "combat/Battle.h"

#include <algorithm>

namespace {
std::vector<Battle*>& live() {
    static std::vector<Battle*> battles;
    return battles;
}
}  // namespace

Battle* Battle::current() { return live().empty() ? nullptr : live().back(); }

Battle::Battle() { live().push_back(this); }

Battle::~Battle() { std::erase(live(), this); }

namespace {
auto standing(const zd::Transform* fighter) {
    return [fighter](const zd::Ref<zd::Transform>& t) { return t.get() == fighter; };
}
}  // namespace

void Battle::listOnce(TeamList* list, zd::Transform* fighter) {
    if (list && std::none_of(list->begin(), list->end(), standing(fighter))) list->push_back(fighter);
}

void Battle::unlistFrom(TeamList* list, zd::Transform* fighter) {
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), standing(fighter));
    if (it != list->end()) list->erase(it);
}
