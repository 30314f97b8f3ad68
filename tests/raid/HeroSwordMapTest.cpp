// The raid hero's sword and shield played on the shipped scenes, from behind the hero: each kind of foe he
// meets walks up to him on the scene's baked mesh and stops where its AI stops, and every swing of the held
// attack lands on it; one press of the defence raises the shield for a parry and lowers it again, so the
// champion's later blows hurt.
#include <gmock/gmock.h>

#include <filesystem>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidControls.h"
#include "combat/FighterAI.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

struct Meeting {
    const char* scene;
    const char* foe;  // a template, or the name of a fighter the scene places
};

void PrintTo(const Meeting& m, std::ostream* os) {
    *os << m.scene << " " << m.foe;
}

class HeroOnShippedScene : public EngineTest {
protected:
    HeroOnShippedScene() { zd::testing::resetGameStatics(); }
    ~HeroOnShippedScene() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
    }

    // A new game's hero without his band, so only the foe under test meets him.
    void load(const std::string& scene) {
        Variables::cityD = "A";
        PlayerData::SetInt("AarmySize", 0);
        PlayerData::SetBool("sound", true);
        PlayerData::SetInt("game", 2);
        t.engine().loadScene(scene);
        // The first tutorial hands the hero to the player after 0.2 s; the duel's start moves both sides to
        // the fight after 13 s.
        t.run(scene == "Duel" ? 13.1 : 0.3);
        admin = AdministratorRansak::admin;
        hero = admin->PlayerB->GetComponent<playerController>();
        stats = admin->PlayerB->GetComponent<Stats>();
        if (AdministratorRansak::strCamera) {
            ASSERT_TRUE(UI::tap(control("Canvas/Bottom/Str/ToThird")));
        }
        t.step();
        ASSERT_TRUE(hero->enabled());
        stats->heal = stats->healMax = 1e6f;
    }

    // A control of the bottom bar, also while the bar is slid away.
    GameObject& control(const std::string& path) const { return zd::testing::raidControl(*admin, path); }

    // The foe comes from 5 ahead of the hero, from a post of its own there, and lives through the test.
    Stats& meet(const std::string& foe) {
        Transform* body = hero->character.get();
        const Vector3 from = admin->PlayerB->transform()->position() + body->forward() * 5;
        GameObject* post = t.create("Post");
        post->transform()->setPosition(from);
        post->transform()->setRotation(Quaternion::LookRotation(-body->forward()));
        const bool isTemplate =
            std::filesystem::exists(std::filesystem::path(ZD_CONTENT_DIR) / "templates" / (foe + ".json"));
        GameObject* go = isTemplate ? t.engine().instantiate(*t.engine().assets().get<Template>(foe), from,
                                                             post->transform()->rotation())
                                    : GameObject::Find(foe);
        if (!go) throw std::runtime_error("no " + foe);
        if (auto* agent = go->GetComponent<NavMeshAgent>(); agent && agent->enabled())
            agent->Warp(from);
        else
            go->transform()->setPosition(from);
        Stats& s = *go->GetComponent<Stats>();
        s.number = post->transform();
        s.view = post->transform();
        s.Commander = Stats::Command::free;
        t.step();
        s.heal = s.healMax = 1e6f;
        return s;
    }

    AdministratorRansak* admin = nullptr;
    playerController* hero = nullptr;
    Stats* stats = nullptr;
};

class HeroSword : public HeroOnShippedScene, public ::testing::WithParamInterface<Meeting> {};

TEST_P(HeroSword, EverySwingLandsOnAFoeStandingWhereItStops) {
    load(GetParam().scene);
    Stats& foe = meet(GetParam().foe);
    ASSERT_TRUE(t.runUntil([&] { return foe.state == Stats::State::Attack; }, 8)) << "the foe never came";
    const float stop = foe.gameObject()->GetComponent<FighterAI>()->style().heroStopDistance;
    const float apart = Vector3::Distance(foe.transform()->position(), admin->PlayerB->transform()->position());
    EXPECT_LE(apart, stop + 0.05f);

    ASSERT_TRUE(UI::press(control("Canvas/Bottom/Third/Attack")));
    int swings = 0, landed = 0;
    float lowest = foe.heal;
    bool open = false, struck = false;
    const double end = Time::time + 6;
    while (Time::time < end) {
        t.step();
        if (hero->attack && !open) ++swings, struck = false;
        if (hero->attack && !struck &&
            std::find(hero->hits.begin(), hero->hits.end(), Ref<Transform>(foe.transform())) != hero->hits.end())
            ++landed, struck = true;
        open = hero->attack;
        lowest = std::min(lowest, foe.heal);
    }
    UI::release(control("Canvas/Bottom/Third/Attack"));
    EXPECT_GE(swings, 4);
    EXPECT_EQ(landed, swings) << "at " << apart << " from the hero";
    EXPECT_LT(lowest, foe.healMax);  // the life bar dips, though regeneration may fill it again
}

INSTANTIATE_TEST_SUITE_P(Foes, HeroSword,
                         ::testing::Values(Meeting{"Duel", "Champion"}, Meeting{"Amap0", "Knight1a"},
                                           Meeting{"Amap0", "Knight1b"}, Meeting{"Amap0", "Knight1c"},
                                           Meeting{"Amap0", "Knight1d"}, Meeting{"Amap0", "Giant1"},
                                           Meeting{"Amap0", "BossButcher1"}, Meeting{"Amap0", "BossBeast1"},
                                           Meeting{"Amap3", "Knight9b"}, Meeting{"tutorial0", "Recruit1a"},
                                           Meeting{"tutorial0", "Recruit1b"}, Meeting{"tutorial0", "Recruit1c"},
                                           Meeting{"tutorial2", "Captain1"}, Meeting{"tutorial2", "Knight2b"}));

using HeroShield = HeroOnShippedScene;

TEST_F(HeroShield, OnePressParriesAndTheShieldComesDownWithinTheBlock) {
    load("Duel");
    Stats& champion = meet("Champion");
    ASSERT_TRUE(t.runUntil([&] { return champion.state == Stats::State::Attack; }, 8));

    ASSERT_TRUE(UI::press(control("Canvas/Bottom/Third/Defense")));
    t.step();
    ASSERT_TRUE(UI::release(control("Canvas/Bottom/Third/Defense")));
    bool raised = false;
    while (hero->animator->currentState() == "Block" || !raised) {
        raised = raised || hero->shild;
        t.step();
        ASSERT_LT(Time::time, 60);
    }
    EXPECT_TRUE(raised);
    EXPECT_FALSE(hero->shild) << "the shield stayed up when the block ended";

    // The champion's blows from in front, after the parry: each one hurts.
    int blows = 0, hurt = 0;
    float life = stats->heal;
    const int blocks = int(std::count_if(AudioRecord::get().events().begin(), AudioRecord::get().events().end(),
                                         [](const AudioEvent& e) { return e.clip == "FighterBlock"; }));
    const double end = Time::time + 12;
    while (Time::time < end) {
        t.step();
        if (stats->heal < life) ++hurt;
        life = stats->heal;
    }
    for (const AudioEvent& e : AudioRecord::get().events()) blows += e.clip == "FighterBlock";
    blows -= blocks;
    EXPECT_GE(hurt, 3);
    EXPECT_EQ(blows, 0) << "blows blocked with no block pressed";
}

}  // namespace
