// The altar on the first map: its panel by difficulty, choosing and paying (gold or a troop struck by
// lightning), the rest after each power, the riot, the bears of nature, the spell against arrows, the plague
// with the fighters it halves and gives back, and the lightning's and the healing sparkle's short lives.
#include <algorithm>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidMaps.h"
#include "RaidSave.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/AssetLoader.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/AltarR.h"
#include "raid/Castel.h"
#include "raid/GuardsArmy.h"
#include "raid/MainArmy.h"
#include "raid/Warriors.h"
#include "raid/buttonAltarP.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

const Color kBlack = Color::bytes(0, 0, 0);
const Color kRed = Color::bytes(255, 0, 42);

enum Power { riot, nature, noArrows, plague };

class AltarPowers : public EngineTest {
protected:
    AltarPowers() {
        zd::testing::resetGameStatics();
        zd::testing::firstMapSave("1,0,0,0,0,0,0");
    }
    ~AltarPowers() override { zd::testing::resetGameStatics(); }

    // The map of every kind of place with `troops` korlans of the first type in the army, once they are all out.
    AdministratorRansak& load(int difficulty, int troops = 0) {
        PlayerData::SetString("AkorlansWarriors", std::to_string(troops) + ",0,0,0,0,0,0");
        Variables::difficulty = difficulty;
        t.engine().loadScene(zd::testing::everyPlaceMap());
        t.step(2);
        a = AdministratorRansak::admin.get();
        // The map's foes would find the hero in the long runs; his defeat would leave the map.
        AdministratorRansak::playerStats->heal = 1e9f;
        EXPECT_TRUE(t.runUntil([&] { return started(AdministratorRansak::mainArmy->warriorsPlayer, troops); }, 5));
        return *a;
    }
    static bool started(const std::vector<Ref<Stats>>& list, int n) {
        if (int(list.size()) != n) return false;
        for (const Ref<Stats>& s : list)
            if (!s || s->energyMax <= 0) return false;
        return true;
    }
    // The hero stands at the altar and it is tapped; the looked-up texts arrive a frame later.
    void open() {
        AdministratorRansak::clickedAltar = t.engine().find("Altar")->transform();
        a->showCanvAltar();
        t.step(2);
    }
    void choose(int power) {
        a->buttonsAltar.at(std::size_t(power))->gameObject()->GetComponent<buttonAltarP>()->clicPower();
        t.step(2);
    }
    // A power chosen and paid on the open panel.
    void call(int power) {
        open();
        choose(power);
        a->buttonAltarGet();
    }
    // The rest cut short, its count's last step run out.
    void rested() {
        AdministratorRansak::timeAltar = 0;
        t.run(1.1);
    }
    const Sprite* picture(int power) const { return a->buttonsAltar.at(std::size_t(power))->sprite.get(); }
    int oneShots(const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            n += e.kind == AudioEvent::Kind::OneShot && e.object == "RaidAdmin" && e.clip == clip;
        return n;
    }
    std::vector<GameObject*> roots(const std::string& name) {
        std::vector<GameObject*> out;
        for (const auto& go : t.engine().objects())
            if (go->name == name && !go->transform()->parent()) out.push_back(go.get());
        return out;
    }
    // A fighter out of every list, at a post of its own far from the fight.
    Stats& spawn(const std::string& templ) {
        GameObject* go =
            Instantiate(*t.engine().assets().get<Template>(templ), Vector3{200, 0, 200}, Quaternion::identity());
        Stats& s = *go->GetComponent<Stats>();
        s.number = s.view = go->transform();
        s.Commander = Stats::Command::free;
        t.step(2);
        return s;
    }
    // The fighters the plague reaches on the first map: the guard troops' knights and the player's army.
    std::vector<Stats*> field() const {
        std::vector<Stats*> out;
        for (const Ref<GuardsArmy>& g : AdministratorRansak::GuardArmys)
            for (const Ref<Stats>& s : g->warriors) out.push_back(s.get());
        for (const Ref<Stats>& s : AdministratorRansak::mainArmy->warriorsPlayer) out.push_back(s.get());
        for (const Ref<Stats>& s : AdministratorRansak::mainArmy->companionsPlayer) out.push_back(s.get());
        return out;
    }

    AdministratorRansak* a = nullptr;
};

TEST_F(AltarPowers, ThePanelAsksATroopAtTheFirstDifficultyAndGoldAboveIt) {
    struct Case {
        int difficulty;
        const char* resource;
        const char* cost;
        const char* pay;
        bool gold, sacrifice;  // the price's picture
    } cases[] = {
        {1, "2", "1", "Sacrifice", false, true},
        {2, "350", "200", "Buy", true, false},
        {3, "350", "200", "Buy", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        const int troops = c.difficulty == 1 ? 2 : 0;
        load(c.difficulty, troops);
        AdministratorRansak::gold = 350;
        const int clicks = oneShots("Click");
        open();
        EXPECT_EQ(oneShots("Click") - clicks, 1);
        EXPECT_TRUE(a->guiAltar->activeSelf());
        EXPECT_FALSE(AdministratorRansak::guiOn);  // the HUD slides away
        EXPECT_EQ(a->textResoAltar->text, c.resource);
        EXPECT_EQ(a->textResoAltar->color, kBlack);
        EXPECT_EQ(a->textCostAltar->text, c.cost);
        EXPECT_EQ(a->textButtonAltar->text, c.pay);
        EXPECT_EQ(a->goldAltar->activeSelf(), c.gold);
        EXPECT_EQ(a->sacrificeAltar->activeSelf(), c.sacrifice);
        EXPECT_EQ(a->textDescriptionAltar->text, "");
        EXPECT_FALSE(AdministratorRansak::powerSelected);
        t.run(0.3);
        EXPECT_EQ(a->guiAltar->transform()->localScale.x, 1);

        // Choosing shows the power chosen and its description, and the last one plain again.
        choose(plague);
        choose(nature);
        EXPECT_TRUE(AdministratorRansak::powerSelected);
        EXPECT_EQ(AdministratorRansak::powerAltar, nature);
        EXPECT_EQ(picture(nature), a->spritePowerSelected.get());
        EXPECT_EQ(picture(plague), a->spritePower.get());
        EXPECT_EQ(a->textDescriptionAltar->text, "Nature: bears of the forest come to attack the guarded places.");

        // Closed, nothing is paid; opened again, the choice is to be made again.
        a->hideCanvAltar();
        t.run(0.3);
        EXPECT_FALSE(a->guiAltar->activeSelf());
        EXPECT_TRUE(AdministratorRansak::guiOn);
        open();
        EXPECT_FALSE(AdministratorRansak::powerSelected);
        EXPECT_EQ(picture(nature), a->spritePower.get());
        a->buttonAltarGet();
        t.run(1.5);
        EXPECT_EQ(AdministratorRansak::gold, 350);
        EXPECT_EQ(Warriors::army, troops);
        EXPECT_EQ(AdministratorRansak::timeAltar, 0);
        zd::testing::resetGameStatics();
    }
}

TEST_F(AltarPowers, GoldPaysOnlyAboveTwoHundredAndCallsTheLightningOnTheAltar) {
    struct Case {
        float gold;
        bool paid;
        const char* left;
    } cases[] = {
        {200, false, "200"},
        {201, true, "1"},
        {300, true, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        load(2);
        AdministratorRansak::gold = c.gold;
        open();
        choose(noArrows);
        const int clicks = oneShots("Click");
        a->buttonAltarGet();
        EXPECT_EQ(oneShots("Click") - clicks, 1);  // the refusal's, or the closing's
        EXPECT_EQ(AdministratorRansak::gold, c.gold - (c.paid ? 200 : 0));
        EXPECT_EQ(a->textResoAltar->text, c.left);
        EXPECT_EQ(a->textResoAltar->color, c.paid ? kBlack : kRed);
        EXPECT_EQ(AdministratorRansak::powerNoArrow, c.paid);
        EXPECT_EQ(AdministratorRansak::timeAltar, c.paid ? 80 : 0);
        EXPECT_FALSE(AdministratorRansak::powerSelected && c.paid);  // the choice is spent with the payment
        if (c.paid) {
            EXPECT_EQ(a->textGold->text, c.left);
        }

        // The panel closes with its payment; the button pressed again while it closes pays nothing more.
        a->buttonAltarGet();
        EXPECT_EQ(AdministratorRansak::gold, c.gold - (c.paid ? 200 : 0));
        t.run(0.95);
        EXPECT_TRUE(roots("Thunder").empty());
        EXPECT_EQ(a->guiAltar->activeSelf(), !c.paid);
        t.run(0.1);
        const std::vector<GameObject*> strikes = roots("Thunder");
        ASSERT_EQ(strikes.size(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_LT(
                Vector3::Distance(strikes[0]->transform()->position(), AdministratorRansak::clickedAltar->position()),
                1e-4f);
        }
        zd::testing::resetGameStatics();
    }
}

TEST_F(AltarPowers, TheSacrificeStrikesATroopASecondLaterAndWithoutTroopsIsRefused) {
    load(1);
    open();
    choose(riot);
    a->buttonAltarGet();
    EXPECT_EQ(a->textResoAltar->color, kRed);
    EXPECT_TRUE(a->guiAltar->activeSelf());
    EXPECT_EQ(AdministratorRansak::timeAltar, 0);
    zd::testing::resetGameStatics();

    load(1, 1);
    Stats& troop = *AdministratorRansak::mainArmy->warriorsPlayer.at(0);
    const float life = troop.heal;
    call(riot);
    EXPECT_EQ(AdministratorRansak::timeAltar, 80);
    for (const Ref<Castel>& c : AdministratorRansak::CastelA) {
        EXPECT_GE(c->warriorsIn, 1);  // the riot leaves one or two inside
        EXPECT_LE(c->warriorsIn, 2);
    }
    t.run(0.95);
    EXPECT_EQ(troop.heal, life);
    EXPECT_TRUE(roots("Thunder").empty());
    t.run(0.1);
    EXPECT_LE(troop.heal, life - 1000);  // 5000 through its defence
    const std::vector<GameObject*> strikes = roots("Thunder");
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_LT(Vector3::Distance(strikes[0]->transform()->position(), troop.transform()->position()), 1e-4f);
}

TEST_F(AltarPowers, TheAltarRestsEightySecondsAndTakesNoChoiceMeanwhile) {
    load(2);
    AdministratorRansak::gold = 1000;
    call(plague);
    const double paid = Time::time;
    t.run(0.3);
    // Opened during the rest: the count, the power in force and its description.
    open();
    EXPECT_EQ(a->textButtonAltar->text, "80");
    EXPECT_EQ(picture(plague), a->spritePowerSelected.get());
    EXPECT_EQ(a->textDescriptionAltar->text,
              "Plague: every fighter on the field loses half his life, your own troops too, but not the hero.");
    t.run(40.5 - (Time::time - paid));
    EXPECT_EQ(a->textButtonAltar->text, "40");
    const int clicks = oneShots("Click");
    choose(riot);
    a->buttonAltarGet();
    EXPECT_EQ(oneShots("Click") - clicks, 1);  // the button's own click, nothing more
    EXPECT_EQ(AdministratorRansak::powerAltar, plague);
    EXPECT_FALSE(AdministratorRansak::powerSelected);
    EXPECT_EQ(picture(riot), a->spritePower.get());
    EXPECT_EQ(AdministratorRansak::gold, 800);
    EXPECT_TRUE(AdministratorRansak::powerPlague);
    t.run(79.9 - (Time::time - paid));
    EXPECT_EQ(AdministratorRansak::timeAltar, 1);
    EXPECT_EQ(a->textButtonAltar->text, "1");
    t.run(0.2);
    EXPECT_EQ(AdministratorRansak::timeAltar, 0);
    EXPECT_EQ(a->textButtonAltar->text, "0");
    choose(riot);
    EXPECT_TRUE(AdministratorRansak::powerSelected);
    EXPECT_EQ(AdministratorRansak::powerAltar, riot);
}

TEST_F(AltarPowers, ARiotWithNoFoeCastleLeftStillRests) {
    load(2);
    AdministratorRansak::gold = 1000;
    std::vector<int> inside;
    for (const Ref<Castel>& c : AdministratorRansak::CastelA) inside.push_back(c->warriorsIn);
    ASSERT_FALSE(inside.empty());
    const std::vector<Ref<Castel>> castles = AdministratorRansak::CastelA;
    AdministratorRansak::CastelA.clear();
    call(riot);
    for (std::size_t i = 0; i < castles.size(); ++i) EXPECT_EQ(castles[i]->warriorsIn, inside[i]);
    EXPECT_EQ(AdministratorRansak::timeAltar, 80);
    EXPECT_EQ(AdministratorRansak::gold, 800);
}

TEST_F(AltarPowers, ThePlagueHalvesTheFieldButTheHeroAndTwiceInARowHalvesOnce) {
    load(2, 3);
    AdministratorRansak::gold = 1000;
    ASSERT_EQ(AdministratorRansak::GuardArmys.size(), 3u);
    for (const Ref<GuardsArmy>& g : AdministratorRansak::GuardArmys)
        ASSERT_TRUE(t.runUntil([&] { return started(g->warriors, 6); }, 2));
    const std::vector<Stats*> fighters = field();
    ASSERT_EQ(fighters.size(), 21u);  // three troops of six knights, three korlans
    std::vector<float> full;
    for (Stats* s : fighters) {
        s->regLife = 0;  // the life the test sees is the plague's alone
        s->heal = s->healMax * 0.8f;
        full.push_back(s->healMax);
    }
    Stats& hero = *AdministratorRansak::playerStats;
    const float heroMax = hero.healMax;

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        call(plague);
        EXPECT_TRUE(AdministratorRansak::powerPlague);
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            EXPECT_FLOAT_EQ(fighters[i]->healMax, full[i] * 0.5f);
            EXPECT_FLOAT_EQ(fighters[i]->heal, full[i] * 0.4f);
        }
        EXPECT_EQ(hero.healMax, heroMax);
        rested();
    }
    // Another power ends it: all of them whole again.
    call(noArrows);
    EXPECT_FALSE(AdministratorRansak::powerPlague);
    EXPECT_TRUE(AdministratorRansak::powerNoArrow);
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        EXPECT_FLOAT_EQ(fighters[i]->healMax, full[i]);
        EXPECT_FLOAT_EQ(fighters[i]->heal, full[i] * 0.8f);
    }
    rested();
    // And the spell against arrows ends with the next power.
    call(riot);
    EXPECT_FALSE(AdministratorRansak::powerNoArrow);
}

TEST_F(AltarPowers, AFighterStartingDuringThePlagueStartsHalvedAndIsGivenBackItsLife) {
    // None of them is in the lists the plague halves: a castle's knight, the altar's bear, a boss.
    load(2);
    for (const char* templ : {"Knight1a", "Bear", "Butcher1"}) {
        SCOPED_TRACE(templ);
        AdministratorRansak::gold = 1000;
        Stats& early = spawn(templ);
        const float whole = early.healMax;
        Destroy(early.gameObject());
        call(plague);
        rested();
        Stats& late = spawn(templ);
        EXPECT_FLOAT_EQ(late.healMax, whole * 0.5f);
        EXPECT_FLOAT_EQ(late.heal, whole * 0.5f);
        late.regLife = 0;
        call(noArrows);
        EXPECT_FLOAT_EQ(late.healMax, whole);
        EXPECT_FLOAT_EQ(late.heal, whole);
        Destroy(late.gameObject());
        rested();
    }
}

TEST_F(AltarPowers, NatureSendsBearsFromTheNearestMissionSpotToTroopsWithoutOne) {
    struct Case {
        const char* what;
        bool oneTroop;      // the draws all fall on the first guard troop
        bool bearsOut;      // every troop already has a living bear
        bool spots;         // the map's mission spots
        bool slowLoad;      // a bear takes longer to load than the tries' second apart
        std::size_t bears;  // sent
    } cases[] = {
        {"one troop: its bear is there for the next tries", true, false, true, false, 1},
        {"one troop whose bear is still loading", true, false, true, true, 3},
        {"every troop with its bear out", false, true, true, false, 0},
        {"no mission spots", false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(2);
        AdministratorRansak::gold = 1000;
        if (c.slowLoad)
            AssetLoader::get().requestFrames = [](const std::string& name) { return name == "Bear" ? 150 : 1; };
        std::vector<Ref<GuardsArmy>>& troops = AdministratorRansak::GuardArmys;
        ASSERT_EQ(troops.size(), 3u);
        if (c.oneTroop) troops.resize(1);
        if (c.bearsOut)
            for (const Ref<GuardsArmy>& g : troops) g->bear = &spawn("Bear");
        if (!c.spots) a->Missions.clear();
        call(nature);
        EXPECT_EQ(AdministratorRansak::timeAltar, 80);
        // Each bear as it comes: where it appears.
        const Vector3 at = troops.at(0)->transform()->position();
        Transform* nearest = a->Missions.empty() ? nullptr : a->Missions.at(0).get();
        for (const Ref<Transform>& m : a->Missions)
            if (Vector3::Distance(m->position(), at) < Vector3::Distance(nearest->position(), at)) nearest = m;
        std::vector<Stats*> bears;
        const double called = Time::time;
        while (Time::time < called + (c.slowLoad ? 8 : 3)) {
            t.step();
            for (Transform* child : a->pointPlayer->children()) {
                Stats* bear = child->gameObject()->GetComponent<Stats>();
                if (child->gameObject()->name != "Bear" || std::find(bears.begin(), bears.end(), bear) != bears.end())
                    continue;
                bears.push_back(bear);
                EXPECT_LT(Vector3::Distance(child->position(), nearest->position()), 0.2f);
            }
        }
        ASSERT_EQ(bears.size(), c.bears);
        for (Stats* bear : bears) {
            GuardsArmy& troop = *troops.at(0);
            EXPECT_EQ(bear->number.get(), troop.transform());
            EXPECT_EQ(bear->view.get(), troop.transform());
            EXPECT_EQ(bear->Tag, "TeamB");
            EXPECT_EQ(bear->Commander, Stats::Command::free);
            EXPECT_EQ(a->bearAux.get(), troop.transform());
        }
        if (!bears.empty()) {
            EXPECT_EQ(troops.at(0)->bear.get(), bears.back());
        }
        zd::testing::resetGameStatics();
    }
}

TEST_F(AltarPowers, TheLightningAndTheSparkleSoundOnceAndGoAfterTheirTime) {
    struct Case {
        const char* templ;
        const char* clip;
        float volumeScale;
        double life;
        bool sound;
    } cases[] = {
        {"Thunder", "AltarThunder", 2, 2, true},
        {"HealingParticles", "FountainHeal", 10, 1.6, true},
        {"Thunder", "AltarThunder", 2, 2, false},
        {"HealingParticles", "FountainHeal", 10, 1.6, false},
    };
    load(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + (c.sound ? " with sound" : " silent"));
        AdministratorRansak::sound = c.sound;
        AudioRecord::get().clear();
        Ref<GameObject> effect =
            Instantiate(*t.engine().assets().get<Template>(c.templ), Vector3{0, 0, 0}, Quaternion::identity());
        const double created = Time::time;
        t.step();
        int plays = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::OneShot && e.clip == c.clip) {
                ++plays;
                EXPECT_EQ(e.volumeScale, c.volumeScale);
            }
        EXPECT_EQ(plays, c.sound ? 1 : 0);
        t.run(c.life - 0.05 - (Time::time - created));
        EXPECT_TRUE(effect);
        t.run(0.1);
        EXPECT_FALSE(effect);
    }
}

}  // namespace
