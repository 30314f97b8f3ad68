// The mission spawners' shared steps.
#include "raid/MissionSpawner.h"

#include <stdexcept>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Draws a template, places it under its spawner and, for a fighter, hands over the post and facing
// and remembers it in `stats`. spawnChild uses the spawner's rotation as it stands, so
// turnAtRandom has to run before it to have an effect. An empty list, an unset template or a
// fighter without Stats throws.
ZD_REGISTER(MissionFighterSpawner) {
    ZD_FIELD(numbre);
    ZD_FIELD(view);
    ZD_FIELD(npcs);
    ZD_FIELD(stats);
    ZD_FIELD(done);
}

void turnAtRandom(Component& spawner) {
    spawner.transform()->setRotation(Quaternion::Euler(0, float(Random::Range(0, 359)), 0));
}

GameObject* spawnChild(Component& spawner, const std::vector<Ref<Template>>& list) {
    // With no entries the draw would run from 0 to -1.
    if (list.empty()) throw std::logic_error("the spawner '" + spawner.name() + "' has nothing to place");
    const Ref<Template>& drawn = list[std::size_t(Random::Range(0, int(list.size()) - 1))];
    if (!drawn) throw std::logic_error("the spawner '" + spawner.name() + "' lists no template");
    Transform& at = *spawner.transform();
    return Instantiate(*drawn, at.position(), at.rotation(), &at);
}

Stats& MissionFighterSpawner::placeFighter() {
    GameObject* go = spawnChild(*this, npcs);
    Stats* fighter = go->GetComponent<Stats>();
    if (!fighter) throw std::logic_error("the mission's fighter '" + go->name + "' has no Stats");
    // Set right after the placing, so the fighter has its post before it starts.
    fighter->number = numbre;
    fighter->view = view;
    stats = fighter;
    return *fighter;
}
