// A raid scene in miniature for combat tests: a raid controller with its HUD bars, fighters with every
// component a fighter template carries, and the raid statics set to known values.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FighterBody.h"
#include "GameStatics.h"
#include "combat/Powers.h"
#include "combat/Stats.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/Content.h"
#include "platform/NavMeshAgent.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Rigidbody.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

namespace zd::testing {

// Content every combat test can use: a blood effect.
inline const TempDir& combatContent() {
    static TempDir dir;
    [[maybe_unused]] static bool written = [] {
        dir.write("templates/Blood.json", R"j({"object": {"name": "Blood", "components": [{"type": "Blood"}]}})j");
        dir.write("assets/AudioClip.json", R"j({"Hit": {"length": 0.3}, "Cry": {"length": 0.5},
                                                "Fall": {"length": 1}, "Clang": {"length": 0.2},
                                                "Swing": {"length": 0.2}, "FireBallBurst": {"length": 1.4},
                                                "FireBallWBurst": {"length": 1.2}})j");
        // The city a lost raid goes back to.
        dir.write("scenes/CityA.json", R"j({"objects": []})j");
        // The projectiles as the game ships them.
        for (const char* name : {"Arrow", "FireBall", "FireBallW", "Banner"}) {
            std::ifstream in(std::string(ZD_CONTENT_DIR) + "/templates/" + name + ".json");
            dir.write(std::string("templates/") + name + ".json",
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        // A fighter as the raid maps' templates make one.
        dir.write("templates/Knight.json", R"j({"object": {"name": "Knight", "tag": "TeamA", "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "CapsuleCollider"},
            {"type": "SphereCollider", "isTrigger": true, "radius": 5},
            {"type": "NavMeshAgent"},
            {"type": "Animator"},
            {"type": "AudioSource"},
            {"type": "Stats", "Foes": "TeamB", "heal": 120, "energy": 6, "damage": 12, "defense": 4,
             "Commander": 5, "rank": 4, "blood": "Blood", "height": 1.8, "hits": ["Hit"], "hurted": ["Cry"],
             "deaths": ["Fall"], "block": "Clang", "volume": [1, 2, 3], "probability": 3, "lifeBar": "Knight/Bar"},
            {"type": "Powers", "triple": true, "lethal": true},
            {"type": "shildAI", "slash": "Swing", "volume": 2}],
            "children": [{"name": "Bar", "components": [{"type": "SpriteRenderer", "enabled": false},
                                                          {"type": "BarLife"}]}]}})j");
        return true;
    }();
    return dir;
}

inline TestOptions combatOptions(std::uint64_t seed = 1) {
    TestOptions o;
    o.seed = seed;
    o.contentPath = combatContent().path();
    return o;
}

class CombatTest : public EngineTest {
protected:
    // Without `battle` the scene is bare: no controller, nothing for a fighter to report to.
    explicit CombatTest(std::uint64_t seed = 1, bool battle = true) : EngineTest(combatOptions(seed)) {
        resetGameStatics();
        // A roster with every troop type locked.
        Warriors::zidadozLevels = {"0", "0", "0", "0", "0", "0", "0"};
        Warriors::zidadozWarriors = {"0", "0", "0", "0", "0", "0", "0"};

        for (const char* n : {"hit0", "hit1", "hurt0", "death0", "block", "slash"}) {
            auto clip = std::make_unique<AudioClip>();
            clip->name = n;
            clips.push_back(std::move(clip));
        }
        if (!battle) return;
        admin = t.add<AdministratorRansak>("Admin");
        // The controller reads these from the save when it is created; the fighters' tests set them after.
        AdministratorRansak::sound = true;
        AdministratorRansak::gui = true;
        AdministratorRansak::strCamera = true;
        AdministratorRansak::mission = -1;
        admin->Life = t.create("Life")->AddComponent<RectTransform>();
        admin->Energy = t.create("Energy")->AddComponent<RectTransform>();
        admin->eye = t.create("Eye")->transform();
    }
    ~CombatTest() override { resetGameStatics(); }

    AudioClip* clip(const std::string& n) {
        for (auto& c : clips)
            if (c->name == n) return c.get();
        return nullptr;
    }

    // A fighter as its template makes it: plain values (level 0, no regeneration) unless a test sets others
    // before its start-up, which runs at the next frame.
    Stats& fighter(const std::string& name, const std::string& tag = "TeamA", Vector3 at = {}) {
        FighterValues v;
        v.regLife = v.regEnergy = 0;
        v.command = Stats::Command::free;
        v.blood = t.engine().assets().get<Template>("Blood");
        v.hits = {clip("hit0"), clip("hit1")};
        v.hurted = {clip("hurt0")};
        v.deaths = {clip("death0")};
        v.block = clip("block");
        v.volume = {1, 2, 3, 4};
        return addFighter(t, name, tag, at, v);
    }

    static Powers& powers(Stats& s) { return *s.gameObject()->GetComponent<Powers>(); }

    Transform* post(Vector3 at, const std::string& name = "Post") {
        Transform* p = t.create(name)->transform();
        p->setPosition(at);
        return p;
    }

    // The sounds played since the test began: "clip x scale" for one-shots.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::OneShot) out.push_back(e.clip + " x" + toText(e.volumeScale));
        return out;
    }

    AdministratorRansak* admin = nullptr;
    std::vector<std::unique_ptr<AudioClip>> clips;
};

}  // namespace zd::testing
