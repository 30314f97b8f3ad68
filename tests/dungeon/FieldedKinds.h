// The creature templates a loaded dungeon scene can field: its plain spawners' and its bosses' tiers, and
// the lists of its own-list spawners.
#pragma once

#include <set>
#include <string>

#include "dungeon/creaturesD.h"
#include "dungeon/spawnerDS.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace zd::testing {

inline std::set<std::string> fieldedKinds() {
    std::set<std::string> out;
    for (auto& go : Engine::current().objects()) {
        if (auto* c = go->GetComponent<creaturesD>())
            for (const auto* list : {&c->creaturesAd, &c->bosses1Ad, &c->bosses2Ad, &c->bosses3Ad, &c->bosses4Ad})
                for (const AssetReference& r : *list) out.insert(r.name);
        if (auto* s = go->GetComponent<spawnerDS>())
            for (const AssetReference& r : s->creaturesAd) out.insert(r.name);
    }
    return out;
}

}  // namespace zd::testing
