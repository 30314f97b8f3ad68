// A raid scene in miniature for the combat benchmarks: the raid controller, a blood effect, sounds, and
// fighters built as their templates build them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "tests/combat/FighterBody.h"
#include "combat/FighterAI.h"
#include "combat/Powers.h"
#include "combat/Stats.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/NavMeshAgent.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Rigidbody.h"
#include "platform/TestEngine.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

namespace bench {

inline const zd::testing::TempDir& content() {
    static zd::testing::TempDir dir;
    [[maybe_unused]] static bool written = [] {
        dir.write("templates/Blood.json", R"j({"object": {"name": "Blood", "components": [{"type": "Blood"}]}})j");
        return true;
    }();
    return dir;
}

class CombatScene {
public:
    explicit CombatScene(std::uint64_t seed = 7) : t(options(seed)) {
        zd::testing::resetGameStatics();
        AdministratorRansak::sound = true;
        AdministratorRansak::gui = true;
        admin = t.add<AdministratorRansak>("Admin");
        admin->eye = t.create("Eye")->transform();
        for (const char* n : {"hit", "hurt", "death", "block", "slash"}) {
            auto c = std::make_unique<zd::AudioClip>();
            c->name = n;
            clips.push_back(std::move(c));
        }
        blood = t.engine().assets().get<zd::Template>("Blood");
    }
    ~CombatScene() { zd::testing::resetGameStatics(); }

    static zd::TestOptions options(std::uint64_t seed) {
        zd::TestOptions o;
        o.seed = seed;
        o.contentPath = content().path();
        return o;
    }

    Stats& fighter(const std::string& name, const std::string& tag, zd::Vector3 at) {
        using namespace zd;
        GameObject* go = t.create(name);
        go->tag = tag;
        go->transform()->setPosition(at);
        auto* bar = addFighterBody(t, *go);
        auto* s = go->AddComponent<Stats>();
        go->AddComponent<Powers>();
        s->Foes = tag == "TeamA" ? "TeamB" : "TeamA";
        s->heal = 100;
        s->damage = 10;
        s->defense = 5;
        s->height = 2;
        s->blood = blood;
        s->lifeBar = bar;
        s->hits = {clips[0].get()};
        s->hurted = {clips[1].get()};
        s->deaths = {clips[2].get()};
        s->block = clips[3].get();
        s->volume = {1, 1, 1};
        return *s;
    }

    zd::TestEngine t;
    AdministratorRansak* admin = nullptr;
    std::vector<std::unique_ptr<zd::AudioClip>> clips;
    zd::Ref<zd::Template> blood;
};

}  // namespace bench
