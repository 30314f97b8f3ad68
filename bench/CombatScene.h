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

// A scene resets the game statics, points its engine at a scratch content folder holding one
// template, and gathers the controller, the clips and the blood template. Later calls to fighter()
// hand those same assets to each fighter they add. The folder is a function static, made on first
// use and shared by every scene in the process, so its template is written once however many
// scenes are built.
inline const zd::testing::TempDir& content() {
    static zd::testing::TempDir dir;
    // The lambda initialises a static, so it runs on the first call alone; it writes through dir,
    // which must therefore stay declared above it.
    [[maybe_unused]] static bool written = [] {
        dir.write("templates/Blood.json", R"j({"object": {"name": "Blood", "components": [{"type": "Blood"}]}})j");
        return true;
    }();
    return dir;
}

class CombatScene {
public:
    explicit CombatScene(std::uint64_t seed = 7) : t(options(seed)) {
        // Reset before the controller is added: a later reset would wipe what is set below.
        zd::testing::resetGameStatics();
        AdministratorRansak::sound = true;
        AdministratorRansak::gui = true;
        admin = t.add<AdministratorRansak>("Admin");
        admin->eye = t.create("Eye")->transform();
        // The order is a contract: fighter() takes clips 0 to 3 by index, and the armies benchmark
        // takes the slash as 4.
        for (const char* n : {"hit", "hurt", "death", "block", "slash"}) {
            auto c = std::make_unique<zd::AudioClip>();
            c->name = n;
            clips.push_back(std::move(c));
        }
        blood = t.engine().assets().get<zd::Template>("Blood");
    }
    // Leaves no statics from this scene behind for the next.
    ~CombatScene() { zd::testing::resetGameStatics(); }

    static zd::TestOptions options(std::uint64_t seed) {
        zd::TestOptions o;
        o.seed = seed;
        o.contentPath = content().path();
        return o;
    }

    Stats& fighter(const std::string& name, const std::string& tag, zd::Vector3 at) {
        FighterValues v;
        v.defense = 5;
        v.blood = blood;
        v.hits = {clips[0].get()};
        v.hurted = {clips[1].get()};
        v.deaths = {clips[2].get()};
        v.block = clips[3].get();
        v.volume = {1, 1, 1};
        return addFighter(t, name, tag, at, v);
    }

    zd::TestEngine t;
    AdministratorRansak* admin = nullptr;
    std::vector<std::unique_ptr<zd::AudioClip>> clips;
    zd::Ref<zd::Template> blood;
};

}  // namespace bench
