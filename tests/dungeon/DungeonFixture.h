// A dungeon in miniature: the controller with its HUD, pause, loading and win panels, the hero, and creatures
// with every component a creature template carries. The dungeon's statics start as a new run has them.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/FighterBody.h"
#include "core/LoadingPanel.h"
#include "core/Music.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/InventoryD.h"
#include "dungeon/PowersD.h"
#include "dungeon/StatsD.h"
#include "dungeon/barLifeD.h"
#include "dungeon/ghost.h"
#include "dungeon/playerControllerD.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/LocalizedText.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace zd::testing {

// Builds the content folder on the first call and returns the same one afterwards, so the tests of
// one process share it. The folder is declared before the flag whose initialiser writes into it,
// so it exists by the time the first file is written. It is handed out const: a file added by one
// test would be seen by those after it.
inline const TempDir& dungeonContent() {
    static TempDir dir;
    // A static's initialiser runs once, which is what keeps the files from being rewritten for
    // each test. The flag's value is not read anywhere.
    [[maybe_unused]] static bool written = [] {
        dir.write("templates/Blood.json", R"j({"object": {"name": "Blood", "components": [{"type": "Blood"}]}})j");
        // The clips are found by these names: scene() and fighter() ask for "Song", "Hit", "Clang"
        // and the like through asset(), so a clip newly used there needs its entry here too.
        dir.write("assets/AudioClip.json", R"j({"Hit": {"length": 0.3}, "Cry": {"length": 0.5},
            "Fall": {"length": 1}, "Clang": {"length": 0.2}, "Click": {"length": 0.2}, "Teleport": {"length": 1},
            "Gems": {"length": 1}, "Exp": {"length": 1}, "ExpBoom": {"length": 1}, "Song": {"length": 60},
            "Drips": {"length": 20}, "FireBallBurst": {"length": 1.4}, "Swing": {"length": 0.2},
            "Throw": {"length": 0.3}, "Door": {"length": 2}})j");
        // Copies character by character through stream buffer iterators, which skip no whitespace,
        // so the line breaks of the CSV survive.
        const auto shipped = [&](const std::string& file) {
            std::ifstream in(std::string(ZD_CONTENT_DIR) + "/" + file);
            dir.write(file, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        };
        // The projectiles as the game ships them, the field's beside the dungeon's, and the dungeon's words.
        for (const char* name : {"Arrow", "ArrowD", "FireBall", "FireBallD"})
            shipped(std::string("templates/") + name + ".json");
        // The stat labels that scene() builds are bound to keys of this table.
        shipped("locale/Dungeon.csv");
        // Spawnable creatures and bosses: only what a spawner hands on and the counter reads.
        auto creature = [&](const std::string& name, int type) {
            // The name serves as both file name and object name, and the type goes in as a bare
            // number: creature("SpawnGhost", 1) writes templates/SpawnGhost.json with "Type": 1.
            // Each of them is tagged TeamA with TeamB as its foes, the side scene() puts the hero
            // on.
            dir.write("templates/" + name + ".json",
                      R"j({"object": {"name": ")j" + name + R"j(", "tag": "TeamA", "components": [{"type": "StatsD",
                          "Type": )j" + std::to_string(type) + R"j(, "heal": 100, "Foes": "TeamB"},
                          {"type": "PowersD"}]}})j");
        };
        for (const char* name : {"SpawnA", "SpawnB", "SpawnC", "SpawnD", "SpawnE"}) creature(name, 0);
        creature("SpawnGhost", 1);
        for (const char* name : {"Boss1", "Boss2", "Boss3", "Boss4"}) creature(name, 2);
        dir.write("templates/DoorBurst.json", R"j({"object": {"name": "DoorBurst"}})j");
        dir.write("assets/Sprite.json", R"j({"On": {}, "Off": {}, "Loading": {}})j");
        dir.write("scenes/CityA.json", R"j({"objects": []})j");
        dir.write("scenes/Menu.json", R"j({"objects": []})j");
        return true;
    }();
    return dir;
}

// A test calls scene() for the whole dungeon with its hero, then fighter() for each opponent.
// Until scene() has run, a and hero are null.
class DungeonTest : public EngineTest {
protected:
    static constexpr float kTopRest = 480, kBottomRest = -480;

    // options(seed) is evaluated before the base class is built, so the content is on disk by the
    // time EngineTest receives its options. The statics are reset after that, in the body.
    explicit DungeonTest(std::uint64_t seed = 1) : EngineTest(options(seed)) {
        resetGameStatics();
        // requested() reads this static; left uncleared, it would report a scene asked for by an
        // earlier test.
        LoadingPanel::lastLoad = nullptr;
        PlayerData::SetBool("gui", true);
        PlayerData::SetBool("sound", true);
    }
    // The time scale is static and outlives the test, so one that ends while paused or slowed
    // would otherwise pass its pace on to the next.
    ~DungeonTest() override {
        Time::timeScale = 1;
        resetGameStatics();
    }

    // Static, because it runs while the base class is still unbuilt. The seed is set on a copy, so
    // the shared content's own options stay as they are.
    static TestOptions options(std::uint64_t seed) {
        TestOptions o = dungeonContent().options();
        o.seed = seed;
        return o;
    }

    template <class T>
    T* asset(const std::string& name) {
        return t.engine().assets().get<T>(name);
    }

    // The controller, created when its fields are in; the scene starts at the next frame.
    AdministratorDungeon& scene() {
        GameObject* go = t.create("DungeonAdmin");
        // Kept inactive while the fields are filled in; the SetActive(true) near the end must stay
        // after the last of them, the hero included.
        go->SetActive(false);
        a = go->AddComponent<AdministratorDungeon>();
        go->AddComponent<AudioSource>();
        auto* music = go->AddComponent<Music>();
        music->songs = {asset<AudioClip>("Song")};
        music->volumes = {0.5f};
        music->nature = asset<AudioClip>("Drips");
        music->natureVol = 0.3f;
        music->music = t.create("MusicSource", go->transform())->AddComponent<AudioSource>();
        music->sound = t.create("NatureSource", go->transform())->AddComponent<AudioSource>();
        a->clic = asset<AudioClip>("Click");
        a->teleportSound = asset<AudioClip>("Teleport");
        a->gemsSound = asset<AudioClip>("Gems");
        a->expSound = asset<AudioClip>("Exp");
        a->expExplosionSound = asset<AudioClip>("ExpBoom");
        a->SoundOn = asset<Sprite>("On");
        a->SoundOff = asset<Sprite>("Off");
        a->imgsLoad = {asset<Sprite>("Loading")};

        GameObject* canvas = t.create("Canvas");
        canvas->AddComponent<Canvas>();
        // Adds the RectTransform itself, which is why Life and Energy below can fetch theirs with
        // GetComponent.
        auto child = [&](const std::string& name, GameObject* parent) {
            GameObject* c = t.create(name, parent->transform());
            c->AddComponent<RectTransform>();
            return c;
        };
        auto text = [&](const std::string& name, GameObject* parent) {
            return child(name, parent)->AddComponent<Text>();
        };
        a->guiMain = child("Top", canvas);
        a->guiMain->transform()->localPosition = {0, kTopRest, 0};
        a->guiMainB = child("Bottom", canvas);
        a->guiMainB->transform()->localPosition = {0, kBottomRest, 0};
        a->Life = child("Life", a->guiMain)->GetComponent<RectTransform>();
        a->Energy = child("Energy", a->guiMain)->GetComponent<RectTransform>();
        a->enemies = text("Enemies", a->guiMain);
        a->guiPause = child("Pause", canvas);
        a->guiPause->transform()->localScale = Vector3::zero();
        a->guiPause->SetActive(false);
        a->btSound = child("Sound", a->guiPause)->AddComponent<Image>();
        a->guiLoad = child("Loading", canvas);
        a->guiLoad->AddComponent<Image>();
        a->guiLoad->SetActive(false);
        a->textLoading = text("Percent", a->guiLoad);

        a->guiWin = child("Win", canvas);
        a->guiWin->transform()->localScale = Vector3::zero();
        a->panelExperience = child("Experience", a->guiWin);
        a->panelResources = child("Resources", a->guiWin);
        // The experience panel stays on beneath the inactive win panel, so that is the one showing
        // when the win panel is first switched on.
        a->panelResources->SetActive(false);
        // Each stat as the dungeons ship it: its word, bound to its locale entry, then its value.
        std::vector<Ref<GameObject>*> stats = {&a->UiLevel, &a->UiHeal, &a->UiEnergy, &a->UiAttack, &a->UiDefense};
        // Paired by index with the list above, so both must keep the same order: index 1 binds
        // UiHeal to the key "life".
        const char* words[] = {"level", "life", "energy", "attack", "defense"};
        for (std::size_t i = 0; i < stats.size(); ++i) {
            *stats[i] = child("Stat" + std::to_string(i), a->panelExperience);
            Text* label = text("Label", stats[i]->get());
            auto* binding = label->gameObject()->AddComponent<LocalizedText>();
            binding->table = "Dungeon";
            binding->key = words[i];
            text("Value", stats[i]->get())->text = "0";
        }
        a->Exp = child("Gauge", a->panelExperience);
        a->expFlame = child("Flame", a->panelExperience);
        a->expFlame->SetActive(false);
        a->expExplosion = child("Explosion", a->panelExperience);
        a->expExplosion->SetActive(false);
        a->textReward = text("Reward", a->panelResources);
        a->guiWin->SetActive(false);

        a->teleporEffect = t.create("Teleport");
        a->teleporEffect->SetActive(false);
        a->eye = t.create("Eye")->transform();
        a->Camera = t.create("CameraPivot")->transform();
        a->pointCamera = t.create("PointCamera")->transform();
        a->pointCamera->setPosition({5, 3, -5});
        a->pointPlayer = t.create("PointPlayer")->transform();
        a->pointPlayer->setPosition({5, 0, 0});

        // On TeamB, so fighter() makes TeamA his foes, and creatures built with the default tag
        // are his enemies.
        hero = &fighter("Hero", StatsD::Type::player, "TeamB");
        hero->gameObject()->AddComponent<playerControllerD>();
        hero->character = hero->transform();
        hero->heal = 100;
        hero->damage = 10;
        hero->defense = 5;
        a->Player = hero->gameObject();

        go->SetActive(true);
        t.step();  // the scene starts
        return *a;
    }

    // Every object goes, as when the next scene loads.
    void clearScene() {
        // Only the roots are destroyed, as children go with their parent. Afterwards a and hero
        // still hold their old addresses, so scene() must run again before either is used.
        for (auto& go : t.engine().objects())
            if (!go->transform()->parent()) Destroy(go.get());
        t.step();
    }

    // A fighter as a dungeon template makes one; its start-up runs at the next frame.
    StatsD& fighter(const std::string& name, StatsD::Type type, const std::string& tag = "TeamA", Vector3 at = {}) {
        GameObject* go = t.create(name);
        go->tag = tag;
        go->transform()->setPosition(at);
        SpriteRenderer* bar = addFighterBody(t, *go);
        bar->gameObject()->AddComponent<barLifeD>();
        auto* s = go->AddComponent<StatsD>();
        go->AddComponent<PowersD>();
        s->type = type;
        // Any tag other than TeamA gets TeamA as its foes.
        s->Foes = tag == "TeamA" ? "TeamB" : "TeamA";
        s->heal = 100;
        s->damage = 10;
        s->defense = 5;
        s->regLife = 0;
        s->regEnergy = 0;
        s->height = 2;
        s->lifeBar = bar;
        s->blood = asset<Template>("Blood");
        // With a single clip in each list, a random pick can give only one result, so a test can
        // expect an exact name from sounds().
        s->hits = {asset<AudioClip>("Hit")};
        s->hurted = {asset<AudioClip>("Cry")};
        s->deaths = {asset<AudioClip>("Fall")};
        s->block = asset<AudioClip>("Clang");
        // Three different values, so the scale printed by sounds() can show which entry was
        // played.
        s->volume = {1, 2, 3};
        s->probability = 0;
        // Only a boss gets an energy bar of its own; for the other types the field is left as
        // StatsD sets it.
        if (type == StatsD::Type::boss) {
            auto* energyBar = t.create(name + "Energy", go->transform())->AddComponent<SpriteRenderer>();
            s->energyBar = energyBar;
        }
        return *s;
    }

    // The fighter must carry PowersD, as those from fighter() do; the pointer is dereferenced
    // unchecked.
    static PowersD& powers(StatsD& s) { return *s.gameObject()->GetComponent<PowersD>(); }

    // A blow of `attacker` as its AI deals one: its powers, then the victim's defence.
    static void strike(StatsD& attacker, StatsD& victim) {
        PowersD& p = *attacker.gameObject()->GetComponent<PowersD>();
        victim.takeDamage(p.attackPowers(), 1, 0, attacker.transform(), p.powers);
    }

    // The one-shots played since the test began: "clip xscale".
    std::vector<std::string> sounds() const {
        // Keeps the order of the record and leaves out events of other kinds. A clip played twice
        // is listed twice.
        std::vector<std::string> out;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::OneShot) out.push_back(e.clip + " x" + toText(e.volumeScale));
        return out;
    }
    // Empty when no load has been requested since the test began.
    std::string requested() const {
        return LoadingPanel::lastLoad ? LoadingPanel::lastLoad->scene : std::string();
    }

    // Plain pointers to components that belong to their game objects; the fixture frees neither.
    AdministratorDungeon* a = nullptr;
    StatsD* hero = nullptr;
};

}  // namespace zd::testing
