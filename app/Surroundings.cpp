// The hero is found through the scene family's own controller; fighters by their combat model and team tag.
#include "app/Surroundings.h"

#include <algorithm>

#include "city/AdministratorCity.h"
#include "city/playerControllerC.h"
#include "combat/Battle.h"
#include "combat/Fighter.h"
#include "combat/HeroControl.h"
#include "platform/Engine.h"
#include "platform/Transform.h"

namespace zd::app {

// A battle's hero comes before the city's; one that is missing or inactive falls through to the
// city check, and null means neither is active.
GameObject* sceneHero() {
    if (Battle* battle = Battle::current())
        if (GameObject* hero = battle->hero(); hero && hero->activeInHierarchy()) return hero;
    if (AdministratorCity::admin && AdministratorCity::Player && AdministratorCity::Player->activeInHierarchy())
        return AdministratorCity::Player.get();
    return nullptr;
}

// A controller counts only when its character is set, so the hero's own transform is the last
// resort.
const Transform& heroBody(const GameObject& hero) {
    if (const auto* c = hero.GetComponent<HeroControl>(); c && c->character) return *c->character;
    if (const auto* c = hero.GetComponent<playerControllerC>(); c && c->character) return *c->character;
    return *hero.transform();
}

std::vector<NearFighter> nearestFighters(const GameObject& hero, std::size_t each) {
    const Vector3 at = hero.transform()->position();
    // Any tag but TeamA, not just TeamB, makes TeamA the foes.
    const std::string foes = hero.tag == "TeamA" ? "TeamB" : "TeamA";
    std::vector<NearFighter> all;
    for (auto& go : Engine::current().objects()) {
        if (go.get() == &hero || !go->activeInHierarchy()) continue;
        const auto* f = go->GetComponent<Fighter>();
        if (!f || f->heal <= 0) continue;
        const bool foe = go->CompareTag(foes);
        if (!foe && !go->CompareTag(hero.tag)) continue;
        // Life above the maximum shows as 1, and a maximum of zero gives 0 instead of a division
        // by zero.
        all.push_back({go.get(), foe, Vector3::Distance(at, go->transform()->position()),
                       f->healMax > 0 ? std::min(1.f, f->heal / f->healMax) : 0.f});
    }
    // Stable, so fighters at equal distances keep the engine's object order.
    std::stable_sort(all.begin(), all.end(), [](const NearFighter& a, const NearFighter& b) {
        return a.distance < b.distance;
    });
    std::vector<NearFighter> near;
    std::size_t foesTaken = 0, friendsTaken = 0;
    // The sides fill separately, so a full one doesn't end the walk: with each = 1, foes at 2 and
    // 3 and an ally at 5 give the foe at 2 and the ally.
    for (const NearFighter& n : all) {
        std::size_t& taken = n.foe ? foesTaken : friendsTaken;
        if (taken < each) {
            ++taken;
            near.push_back(n);
        }
    }
    return near;
}

}  // namespace zd::app
