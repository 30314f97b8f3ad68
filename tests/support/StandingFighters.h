// The fighters a loaded scene places itself, before anything of it spawns more, and what each lacks of its
// AI and its sight: a field fighter (`Stats`) and a dungeon creature (`StatsD`) are weighed alike, by their
// stats type, against the sight layer their templates use.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "combat/FighterAI.h"
#include "platform/Collider.h"
#include "platform/Content.h"
#include "platform/GameObject.h"
#include "platform/TestEngine.h"

namespace zd::testing {

// The layers of an object's detection zones: children that are a trigger collider and nothing else, whose
// contacts the fighter's own components hear (a hit box carries its weapon beside its collider).
inline std::set<int> sightLayers(const GameObject& fighter) {
    std::set<int> layers;
    for (const Transform* child : fighter.transform()->children()) {
        const GameObject& go = *child->gameObject();
        const Collider* trigger = nullptr;
        int others = 0;
        for (const auto& c : go.components()) {
            if (dynamic_cast<const Transform*>(c.get())) continue;
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (collider && collider->isTrigger && !trigger)
                trigger = collider;
            else
                ++others;
        }
        if (trigger && others == 0) layers.insert(go.layer);
    }
    return layers;
}

// The sight layers of every template that makes a fighter of this stats type with an AI; one layer when the
// templates agree. Read before a scene loads: the copies are gone after the frame this steps.
template <class StatsT>
std::set<int> templatesSightLayers(TestEngine& t, const std::vector<std::string>& templates) {
    GameObject* holder = t.create("Templates");
    holder->SetActive(false);  // nothing of them wakes: only their shapes are read
    std::set<int> layers;
    for (const std::string& name : templates) {
        GameObject* go = t.engine().instantiate(*t.engine().assets().get<Template>(name), Vector3{},
                                                Quaternion::identity(), holder->transform());
        if (!go->GetComponent<StatsT>() || !go->GetComponent<FighterAI>()) continue;
        const std::set<int> own = sightLayers(*go);
        layers.insert(own.begin(), own.end());
    }
    t.engine().destroy(holder);
    t.step();
    return layers;
}

// "Knight (no AI)", "Knight (no sight)" for every fighter of the loaded scene of this stats type that lacks
// them; those carrying `PlayerT`, the player's own controls, are left out.
template <class StatsT, class PlayerT>
std::vector<std::string> standingFightersLacking(TestEngine& t, int sightLayer) {
    std::vector<std::string> out;
    for (const auto& go : t.engine().objects()) {
        if (!go->template GetComponent<StatsT>() || go->template GetComponent<PlayerT>()) continue;
        if (!go->template GetComponent<FighterAI>()) out.push_back(go->name + " (no AI)");
        if (!sightLayers(*go).count(sightLayer)) out.push_back(go->name + " (no sight)");
    }
    return out;
}

}  // namespace zd::testing
