// The raid's panels and trading on the first map: recruiting and dismissing troops, the forge's and market's
// upgrades, the town panel, the gems trader who pays the city's mission, closing the panels, and the raid's
// music and ambience.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidMaps.h"
#include "RaidSave.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/NavMeshAgent.h"
#include "platform/Physics.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/MainArmy.h"
#include "raid/MusicRansack.h"
#include "raid/PortalR.h"
#include "raid/Tavern.h"
#include "raid/Warriors.h"
#include "raid/buttonRecruit.h"

using namespace zd;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using zd::testing::EngineTest;

namespace {

// The tests compare panel colours for equality. The army count is yellow while there is room and
// red at the limit; a price is grey when the gold covers it and red when it does not.
const Color kGrey = Color::bytes(34, 34, 34);
const Color kRed = Color::bytes(255, 0, 42);
const Color kYellow = Color::bytes(255, 212, 0);

// Raid state sits in statics of AdministratorRansak and Warriors, so a test writes the save first,
// calls load(), and then works through a, the controller of the scene just loaded.
class TradingPanels : public EngineTest {
protected:
    // The statics are cleared before the save is written. The troop string starts at zero, so a
    // test that wants an army out overwrites it before load().
    TradingPanels() {
        zd::testing::resetGameStatics();
        zd::testing::firstMapSave("1,0,0,0,0,1,0");
        PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0");
    }
    // The time scale is static too and would carry over into the next test if a failing one left
    // it changed.
    ~TradingPanels() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
    }

    // Difficulty is set before the scene loads so that the scene starts with it. Calling this
    // again replaces a; references taken from the earlier scene must not be used afterwards.
    AdministratorRansak& load(int difficulty = 1) {
        Variables::difficulty = difficulty;
        t.engine().loadScene(zd::testing::everyPlaceMap());
        t.step(2);
        a = AdministratorRansak::admin.get();
        // The map's foes would find the hero in the long runs; his defeat would leave the map.
        AdministratorRansak::playerStats->heal = 1e9f;
        return *a;
    }
    // An object by its path from an active root.
    Transform& find(const std::string& path) {
        // The part before the first slash names the root and the rest is looked up below it, so
        // "TownMill/Rally" is Rally under TownMill. A path without a slash gives the root itself.
        // Both must exist, as the results are dereferenced directly.
        const std::size_t slash = path.find('/');
        Transform* root = t.engine().find(path.substr(0, slash))->transform();
        return slash == std::string::npos ? *root : *root->Find(path.substr(slash + 1));
    }
    // Rows count from 0, so the type 6 troop is row 5. An index past the list throws from at().
    buttonRecruit& row(int i) { return *a->recruitKorlan.at(std::size_t(i))->GetComponent<buttonRecruit>(); }
    // Counts over the whole audio record, which keeps growing through a test, so callers compare a
    // count from before an action with one from after it.
    int oneShots(const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            n += e.kind == AudioEvent::Kind::OneShot && e.object == "RaidAdmin" && e.clip == clip;
        return n;
    }
    // Clips started with Play on one source, oldest first; one-shots are left out. The list covers
    // everything since the record was last cleared, not just the latest scene.
    std::vector<std::string> played(const std::string& source) const {
        std::vector<std::string> out;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::Play && e.object == source) out.push_back(e.clip);
        return out;
    }
    // The looked-up texts arrive a frame later.
    void settle() { t.step(2); }

    AdministratorRansak* a = nullptr;
};

// Both directions go through the same row. Recruiting in row 0 costs 24; dismissing in row 5 shows
// its price of 28 but returns half, so 100 gold becomes 114 and the army drops from 3 to 2.
TEST_F(TradingPanels, RecruitingAndDismissingMoveGoldArmyAndCounts) {
    struct Case {
        const char* what;
        int type;           // the row
        float gold;         // before
        int army;           // before
        const char* count;  // the row's count before
        bool add;
        float goldAfter;
        int armyAfter;
        const char* countAfter;
        // Also tells whether the trade went through: the checks on the HUD's gold and on the row's
        // count choose their expected value by it.
        int coins;
        // The cost colour is judged on the gold held before paying: with exactly 24 the purchase
        // leaves 0 and the price is still expected grey.
        Color armyColour, costColour;
    } cases[] = {
        {"exactly the price", 0, 24, 0, "0", true, 0, 1, "1", 1, kYellow, kGrey},
        {"a gold short", 0, 23, 0, "0", true, 23, 0, "0", 0, kYellow, kRed},
        {"the army full", 0, 500, 6, "0", true, 500, 6, "0", 0, kRed, kGrey},
        {"full and short", 0, 10, 6, "0", true, 10, 6, "0", 0, kRed, kRed},
        {"dismissing a type 6 troop", 5, 100, 3, "2", false, 114, 2, "1", 1, kYellow, kGrey},
        {"dismissing none", 5, 100, 3, "0", false, 100, 3, "0", 0, kYellow, kGrey},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one loaded scene, so gold, army and row count are all set again, before
        // the panel opens and draws them.
        AdministratorRansak::gold = c.gold;
        Warriors::army = c.army;
        Warriors::zidadozWarriors[std::size_t(c.type)] = c.count;
        a->showCanvRecruit();
        // Read after the panel has opened, so a sound made by opening it is not counted for the
        // button.
        const int clicks = oneShots("Click"), coins = oneShots("RaidCoins");
        if (c.add)
            row(c.type).add();
        else
            row(c.type).remove();
        settle();
        EXPECT_EQ(AdministratorRansak::gold, c.goldAfter);
        EXPECT_EQ(Warriors::army, c.armyAfter);
        EXPECT_EQ(Warriors::zidadozWarriors[std::size_t(c.type)], c.countAfter);
        EXPECT_EQ(oneShots("Click") - clicks, 1);  // the price is shown with its click whatever follows
        EXPECT_EQ(oneShots("RaidCoins") - coins, c.coins);
        EXPECT_EQ(a->textCost->text, c.type == 5 ? "Cost: 28" : "Cost: 24");
        EXPECT_EQ(a->textRecruit->color, c.armyColour);
        EXPECT_EQ(a->textCost->color, c.costColour);
        EXPECT_EQ(a->textRecruit->text, toText(c.armyAfter) + "/6");
        EXPECT_EQ(a->textRecruitGold->text, toText(c.goldAfter));
        // The gold was changed directly in the static, so the HUD is held to the new amount only
        // after a completed trade; otherwise the text is compared with itself.
        EXPECT_EQ(a->textGold->text, c.coins ? toText(c.goldAfter) : a->textGold->text);
        // A refused trade must leave the row's text at the count the panel opened with.
        EXPECT_EQ(a->recruitText.at(std::size_t(c.type))->text, c.coins ? c.countAfter : c.count);
        // Panels take a moment to close; the 0.3 s lets this one finish before the next case opens
        // it again.
        a->hideCanvRecruit();
        t.run(0.3);
    }
}

TEST_F(TradingPanels, TheRecruitPanelShowsTheUnlockedRowsTheArmyAndAnOpenPrice) {
    load();
    AdministratorRansak::gold = 60;
    Warriors::zidadozWarriors[5] = "3";
    Warriors::army = 3;
    a->showCanvRecruit();
    settle();
    EXPECT_TRUE(a->guiRecruit->activeSelf());
    EXPECT_EQ(a->textRecruit->text, "3/6");
    EXPECT_EQ(a->textRecruit->color, kYellow);
    EXPECT_EQ(a->textRecruitGold->text, "60");
    // No row has been pressed yet. The price appears with the first add or remove, as the
    // recruiting test checks.
    EXPECT_EQ(a->textCost->text, "Cost: ?");
    // The visible rows are the positions holding 1 in the fixture's "1,0,0,0,0,1,0", namely 0 and
    // 5.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a->recruitKorlan[std::size_t(i)]->activeSelf(), i == 0 || i == 5) << i;
    EXPECT_EQ(a->recruitText[5]->text, "3");
    // Its close clears the buildings tapped, shows the strategic HUD and closes every panel.
    a->hideCanvRecruit();
    t.run(0.3);
    EXPECT_FALSE(a->guiRecruit->activeSelf());
    EXPECT_TRUE(a->guiStrT->activeSelf());
    EXPECT_FALSE(a->gui3thT->activeSelf());
    EXPECT_TRUE(AdministratorRansak::guiOn);
}

TEST_F(TradingPanels, TheForgeSellsItsFirstUpgradeForThreeHundredThenSlotsForFifty) {
    struct Case {
        int difficulty;
        // Counts troop slots, not the first purchase, which strengthens the hero and his
        // companions.
        int slotsOffered;  // purchases after the first before "done"
    } cases[] = {{1, 6}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        // The save is written inside the loop because the statics are reset at the end of each
        // pass. Two troops and two companions give both kinds of member to compare.
        PlayerData::SetString("AkorlansWarriors", "2,0,0,0,0,0,0");
        PlayerData::SetInt("companion1", 0);
        PlayerData::SetInt("companion2", 1);
        load(c.difficulty);
        t.run(6);  // the army is out
        MainArmy& army = *AdministratorRansak::mainArmy;
        ASSERT_EQ(Warriors::army, 2);
        ASSERT_EQ(army.companionsPlayer.size(), 2u);
        Stats& hero = *AdministratorRansak::playerStats;
        // Taken before any purchase, so the later checks measure the forge's bonus alone, whatever
        // the base values are at this difficulty.
        const float heroDamage = hero.damage, first = army.companionsPlayer[0]->damage,
                    second = army.companionsPlayer[1]->damage, troop = army.warriorsPlayer[0]->damage;

        // Exactly the first price, so the purchase leaves 0 and the next attempt is certain to
        // fall short of 50.
        AdministratorRansak::gold = 300;
        a->showCanvForge();
        settle();
        EXPECT_EQ(a->textCostForge->text, "Cost: 300");
        EXPECT_TRUE(a->buttonBuyForge->activeSelf());
        EXPECT_TRUE(a->playerForge->activeSelf());
        a->buttonForgeBuy();
        settle();
        EXPECT_EQ(AdministratorRansak::gold, 0);
        EXPECT_EQ(a->textGold->text, "0");
        EXPECT_EQ(hero.damage, heroDamage + 5);
        EXPECT_EQ(army.companionsPlayer[0]->damage, first + 5);
        EXPECT_EQ(army.companionsPlayer[1]->damage, second + 5);
        EXPECT_EQ(army.warriorsPlayer[0]->damage, troop);
        // The first purchase gives 5 damage to the hero and both companions but none to the
        // troops, and the counter stays at 0 because it counts troop slots.
        EXPECT_EQ(army.forge, 0);
        EXPECT_EQ(a->textCostForge->text, "Cost: 50");

        // Short of 50: the gold turns red and nothing is bought.
        a->buttonForgeBuy();
        EXPECT_EQ(a->textGoldForge->color, kRed);
        EXPECT_EQ(army.forge, 0);

        AdministratorRansak::gold = 1000;
        const std::string limit = c.difficulty == 1 ? "/6" : "/2";
        // The counter is read before each purchase, so it runs from "0/6" to "5/6" at difficulty 1
        // and from "0/2" to "1/2" at difficulty 2.
        for (int bought = 0; bought < c.slotsOffered; ++bought) {
            a->showCanvForge();
            ASSERT_TRUE(a->buttonBuyForge->activeSelf()) << bought;
            EXPECT_EQ(a->textArmyForge->text, toText(bought) + limit);
            a->buttonForgeBuy();
        }
        // Slots are sold up to the limit even when fewer troops are out: at difficulty 1 six are
        // bought with an army of two.
        EXPECT_EQ(army.forge, c.slotsOffered);
        // Six slots leave 1000 - 300 = 700, two leave 1000 - 100 = 900.
        EXPECT_EQ(AdministratorRansak::gold, 1000 - 50 * c.slotsOffered);
        // One bonus of 5 and no more: later purchases belong to later positions in the list and
        // must not stack on the first troop.
        EXPECT_EQ(army.warriorsPlayer[0]->damage, troop + 5);
        // The panel is not reopened after the last purchase, so buying itself has to swap the
        // button for the done mark and redraw the counter.
        EXPECT_FALSE(a->buttonBuyForge->activeSelf());
        EXPECT_TRUE(a->doneForge->activeSelf());
        EXPECT_EQ(a->playerForge->activeSelf(), c.difficulty > 1);
        EXPECT_EQ(a->textArmyForge->text, toText(c.slotsOffered) + limit);
        a->hideCanvForge();
        t.run(0.3);
        EXPECT_FALSE(a->guiForge->activeSelf());
        zd::testing::resetGameStatics();
        t.engine().loadScene("Menu");
        t.step(2);
    }
}

// The hero walks into the tavern from its panel; put out again by a column coming near, he takes the panel
// of the tavern with him: at difficulty 1 the recruit panel the tavern opened, at 2 the tavern's own.
TEST_F(TradingPanels, PutOutOfTheTavernTheHeroLeavesNoPanelOfItOpen) {
    for (int difficulty : {1, 2}) {
        SCOPED_TRACE(difficulty);
        load(difficulty);
        Tavern& tavern = *t.engine().find("Tavern")->GetComponent<Tavern>();
        Transform& camera = *a->CameraStr->transform();
        // Puts the tavern close to the middle of the view: from 20 along x and 26 up, the line
        // down to it drops about 52 degrees, near the camera's 55, and the yaw of -90 faces it
        // along x.
        camera.setPosition(tavern.transform()->position() + Vector3{20, 26, 0});
        camera.setRotation(Quaternion::Euler(55, -90, 0));
        const Vector3 p = Camera::main()->WorldToScreenPoint(tavern.transform()->position() + Vector3{0, 1, 0});
        // A real tap through the input: the press and the release fall in different frames so that
        // both are seen.
        Input::touchDown(0, {p.x, p.y});
        t.step();
        Input::touchUp(0);
        t.step(3);
        ASSERT_TRUE(a->guiTavern->activeSelf());
        ASSERT_TRUE(UI::tap(*a->bottonEnterTavern));
        // He walks there from his starting place, hence the long limit; In turns true once he is
        // inside.
        ASSERT_TRUE(t.runUntil([&] { return tavern.In; }, 90)) << "the hero never reached the tavern";
        t.run(0.5);
        GameObject& panel = difficulty == 1 ? *a->guiRecruit : *a->guiTavern;
        ASSERT_TRUE(panel.activeSelf());

        GameObject* column = t.create("Raiders");
        column->transform()->setPosition(tavern.transform()->position() + Vector3{0, 0, 20});
        // The column is a bare object with an Army component. It is entered in Armies by hand, as
        // nothing in this test spawned it.
        AdministratorRansak::Armies.push_back(column->AddComponent<Army>());
        // The short limit matters: he has to be put out because the column is near, soon after it
        // appears.
        ASSERT_TRUE(t.runUntil([&] { return !tavern.In; }, 1.5));
        EXPECT_TRUE(a->PlayerB->activeSelf());
        t.run(0.3);
        EXPECT_FALSE(a->guiRecruit->activeSelf());
        EXPECT_FALSE(a->guiTavern->activeSelf());
        // The tapped tavern must be forgotten along with its panels, not just hidden from view.
        EXPECT_EQ(AdministratorRansak::clickedTavern.get(), nullptr);
        EXPECT_TRUE(a->guiStrT->activeSelf());  // the map's HUD is back
        zd::testing::resetGameStatics();
        t.engine().loadScene("Menu");
        t.step(2);
    }
}

// At difficulty 3 the army (the portal's skeletons; no troops march) stands from the seventh post on, but
// the bonuses still belong to list positions below the forge's and the market's counters: the new skeleton
// first in the list takes both, and the member pushed to the position of each counter gives that one back,
// whatever the offset of the posts.
TEST_F(TradingPanels, AtDifficultyThreeAPortalSkeletonLeavesAsManyCarriersAsTheCountersSay) {
    load(3);
    t.run(2);
    MainArmy& army = *AdministratorRansak::mainArmy;
    PortalR& portal = *PortalR::portal;
    // Set directly instead of walking him there.
    portal.player = true;  // the hero stands at it
    const auto take = [&] {
        a->showCanvPortal(&portal);
        a->buttonPortalGet();
        t.run(1.2);  // out, started, and the portal ready again
    };
    for (int i = 0; i < 4; ++i) take();
    ASSERT_EQ(army.warriorsPlayer.size(), 4u);
    // Ample for all seven purchases: 300 + 3 x 50 at the forge and 300 + 2 x 50 at the market come
    // to 850.
    AdministratorRansak::gold = 10000;
    // The button handlers are called without opening the panels; the purchase does not depend on
    // them being shown.
    for (int i = 0; i < 4; ++i) a->buttonForgeBuy();   // the hero, then positions 0 to 2
    for (int i = 0; i < 3; ++i) a->buttonMarketBuy();  // the hero, then positions 0 and 1
    ASSERT_EQ(army.forge, 3);
    ASSERT_EQ(army.market, 2);
    // Keeps the four members in their old order, because the new skeleton goes in at the front and
    // shifts the list by one.
    std::vector<Ref<Stats>> before(army.warriorsPlayer.begin(), army.warriorsPlayer.end());
    std::vector<float> damage, defense;
    for (const Ref<Stats>& m : before) damage.push_back(m->damage), defense.push_back(m->defense);

    a->showCanvPortal(&portal);
    a->buttonPortalGet();
    // A new member is in the list before it has started; energyMax above 0 marks its stats as
    // filled in. Stopping at that moment catches its damage and defense before the bonuses arrive.
    const auto started = [&] { return army.warriorsPlayer.size() == 5 && army.warriorsPlayer[0]->energyMax > 0; };
    ASSERT_TRUE(t.runUntil(started, 2));
    Stats& skeleton = *army.warriorsPlayer[0];
    const float skeletonDamage = skeleton.damage, skeletonDefense = skeleton.defense;
    t.run(1);
    EXPECT_EQ(skeleton.damage, skeletonDamage + 5);
    EXPECT_EQ(skeleton.defense, skeletonDefense + 4);
    for (std::size_t p = 0; p < before.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(army.warriorsPlayer[p + 1], before[p]);
        // With the forge's counter at 3, positions 0 to 2 carry its bonus. The member from
        // position 2 moves to 3 and loses 5; those from 0 and 1 move to 1 and 2 and keep theirs;
        // the last never had one.
        EXPECT_EQ(before[p]->damage, damage[p] - (p + 1 == 3 ? 5 : 0));
        // The market's counter is 2, so here it is the member pushed from position 1 to 2 that
        // gives back 4.
        EXPECT_EQ(before[p]->defense, defense[p] - (p + 1 == 2 ? 4 : 0));
        // Posts are offset by 6 while bonuses are not: list position 1 stands at numbers[7] but is
        // still compared with the counters as 1.
        EXPECT_EQ(before[p]->number, army.numbers[6 + p + 1]);
    }
    EXPECT_EQ(skeleton.number, army.numbers[6]);
}

TEST_F(TradingPanels, TheMarketGivesDefenceAtTheForgesPrices) {
    PlayerData::SetString("AkorlansWarriors", "1,0,0,0,0,0,0");
    load();
    t.run(6);
    MainArmy& army = *AdministratorRansak::mainArmy;
    Stats& hero = *AdministratorRansak::playerStats;
    const float heroDefense = hero.defense, troop = army.warriorsPlayer.at(0)->defense;
    // Pays for exactly two purchases, 300 for the hero and then 50 for the first troop's slot, so
    // the gold must end at 0.
    AdministratorRansak::gold = 350;
    a->showCanvMarket();
    a->buttonMarketBuy();
    a->buttonMarketBuy();
    settle();
    EXPECT_EQ(AdministratorRansak::gold, 0);
    EXPECT_EQ(hero.defense, heroDefense + 4);
    EXPECT_EQ(army.warriorsPlayer[0]->defense, troop + 4);
    EXPECT_EQ(army.market, 1);
    EXPECT_EQ(a->textArmyMarket->text, "1/6");
    EXPECT_EQ(a->textCostMarket->text, "Cost: 50");
}

TEST_F(TradingPanels, TheTownPanelShowsItsRewardAndTheAttackOrItsBanner) {
    load();
    Transform* rally = &find("TownMill/Rally");
    // The first argument picks the reward's picture, 0 for gold and 1 for defense; the second is
    // the amount; true as the third shows the banner in place of the attack button.
    a->showCanvTown(0, 250, false, rally);
    settle();
    EXPECT_TRUE(a->guiTown->activeSelf());
    EXPECT_TRUE(a->imgGoldTown->activeSelf());
    EXPECT_FALSE(a->imgDefenseTown->activeSelf());
    EXPECT_EQ(a->textTown->text, "250");
    EXPECT_TRUE(a->buttonAttackTown->activeSelf());
    EXPECT_FALSE(a->imgBannerTown->activeSelf());
    EXPECT_EQ(a->clikedObjetive.get(), rally);
    // guiOn is false while this panel is open and true again once it has closed.
    EXPECT_FALSE(AdministratorRansak::guiOn);
    // The attack walks the hero there and closes every part of the panel.
    a->buttoTownAttack();
    t.run(0.3);
    EXPECT_FALSE(a->guiTown->activeSelf());
    EXPECT_FALSE(a->imgGoldTown->activeSelf());
    EXPECT_FALSE(a->buttonAttackTown->activeSelf());
    EXPECT_TRUE(AdministratorRansak::guiOn);

    // Opened a second time with the other kind and the banner, so a picture or button left over
    // from the first showing would be caught.
    a->showCanvTown(1, 3, true, rally);
    settle();
    EXPECT_TRUE(a->imgDefenseTown->activeSelf());
    EXPECT_FALSE(a->imgGoldTown->activeSelf());
    EXPECT_TRUE(a->imgBannerTown->activeSelf());
    EXPECT_FALSE(a->buttonAttackTown->activeSelf());
}

TEST_F(TradingPanels, TheGemsTraderPaysAPendingMissionForRaidGold) {
    PlayerData::SetInt("AarmySize", 42);  // three building spots: (3 x 2 - 4) x 42 = 84
    PlayerData::SetInt("gems", 1000);
    struct Case {
        int mission;
        // Only mission type 1 opens the panel; 0, -1 and 2 must leave the trader silent.
        bool opens;
    } cases[] = {{1, true}, {0, false}, {-1, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        // Written before load() so that the raid starts with this mission; the paying case leaves
        // -1 behind, which the next pass overwrites.
        PlayerData::SetInt("missionTypeA", c.mission);
        load();
        Transform& trader = find("GemTrader");
        // Warping skips the walk, and the two steps give the trader time to notice him.
        a->playerAgent->Warp(trader.position());
        t.step(2);
        ASSERT_EQ(a->guiBuyGems->activeSelf(), c.opens);
        if (!c.opens) {
            t.engine().loadScene("Menu");
            t.step(2);
            continue;
        }
        settle();
        EXPECT_EQ(a->costGemsText->text, "Cost:84");
        EXPECT_TRUE(AdministratorRansak::guiOn);  // it leaves the HUD in place
        // Four short of 84: the price turns red and the mission stays open for another try.
        AdministratorRansak::gold = 80;
        a->buttonBuyGems();
        EXPECT_EQ(a->costGemsText->color, kRed);
        EXPECT_EQ(AdministratorRansak::mission, 1);
        // Enough this time: 100 - 84 leaves 16, and the gems go up by 50.
        AdministratorRansak::gold = 100;
        a->buttonBuyGems();
        t.run(0.3);
        EXPECT_EQ(AdministratorRansak::gold, 16);
        EXPECT_EQ(a->textGold->text, "16");
        EXPECT_EQ(PlayerData::GetInt("gems"), 1050);
        EXPECT_EQ(AdministratorRansak::mission, 0);
        // The two records of a finished mission differ: the running raid holds 0, the save -1.
        // Neither value opens the panel, as the other cases show.
        EXPECT_EQ(PlayerData::GetInt("missionTypeA"), -1);
        EXPECT_FALSE(a->guiBuyGems->activeSelf());
        // Paid: walking in again opens nothing.
        a->playerAgent->Warp({0, 0, 0});
        t.step(2);
        a->playerAgent->Warp(trader.position());
        t.step(2);
        EXPECT_FALSE(a->guiBuyGems->activeSelf());
    }
}

TEST_F(TradingPanels, ClosingTheGemsPanelLeavesThePanelItWasOpenedOver) {
    load();
    a->showCanvPlaces(&find("Market/Point"), "Ransak", "Market", "Ransak", "Travel");
    a->showCanvBuyGems();
    t.run(0.3);
    a->hideCanvBuyGems();
    t.run(0.3);
    EXPECT_FALSE(a->guiBuyGems->activeSelf());
    EXPECT_TRUE(a->guiPlaces->activeSelf());
    // The places panel underneath is still open, so closing the gems panel must not hand control
    // back to the map yet.
    EXPECT_FALSE(AdministratorRansak::guiOn);
    a->hideCanvPlace();
    t.run(0.3);
    EXPECT_FALSE(a->guiPlaces->activeSelf());
    EXPECT_TRUE(AdministratorRansak::guiOn);
    EXPECT_TRUE(a->guiMain->activeSelf());
}

TEST_F(TradingPanels, TheFirstSongIsNeverOneOfTheLastThreeAndTheNextIsAnyOne) {
    std::set<std::string> firsts, later;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the scene loads, so the song picks repeat from run to run and a failure
        // can be traced by its seed.
        t.engine().services().random.reseed(seed);
        load();
        MusicRansack& music = *a->music;
        // The ambience at once, the first song 0.5 s in, the next 0.5 s after each ends.
        EXPECT_THAT(played("Nature"), ElementsAre("RaidNature"));
        EXPECT_TRUE(played("Songs").empty());
        t.run(0.5);
        ASSERT_EQ(played("Songs").size(), 1u);
        const std::string first = played("Songs")[0];
        EXPECT_THAT(first, AnyOf("RaidSong1", "RaidSong2"));
        firsts.insert(first);
        // Songs and volumes are parallel lists: the index drawn for the song also selects its
        // volume.
        EXPECT_EQ(music.music->volume, music.volumes[std::size_t(music.random)]);
        // Starts from the moment the first song began, so its length plus the 0.5 s pause ends
        // just as the second one starts.
        t.run(double(music.songs[std::size_t(music.random)]->length) + 0.5);
        ASSERT_EQ(played("Songs").size(), 2u);
        later.insert(played("Songs")[1]);
        // The ambience every 36 s.
        double last = -1;
        // Measures the gap between neighbouring ambience starts; last stays at -1 until the first
        // is found, which has nothing to be compared with.
        for (const AudioEvent& e : AudioRecord::get().events()) {
            if (e.kind != AudioEvent::Kind::Play || e.object != "Nature") continue;
            if (last >= 0) {
                EXPECT_NEAR(e.time - last, 36, 0.02);
            }
            last = e.time;
        }
        // At least three starts, so at least two gaps of 36 s were really measured.
        EXPECT_GT(played("Nature").size(), 2u);
        t.engine().loadScene("Menu");
        t.step(2);
        zd::testing::resetGameStatics();
        // The sound is switched on again after the reset, and the record is cleared so that
        // played() counts from nothing for the next seed.
        PlayerData::SetBool("sound", true);
        AudioRecord::get().clear();
    }
    // Over the twelve seeds both permitted openers must turn up, and more than two different songs
    // must follow them, which shows that the second pick is not held to the opener's range.
    EXPECT_EQ(firsts.size(), 2u);
    EXPECT_GT(later.size(), 2u);
}

TEST_F(TradingPanels, WithThreeSongsOrFewerTheFirstIsTheFirstOfTheList) {
    for (int songs : {1, 3}) {
        SCOPED_TRACE(songs);
        load();
        // Shortened after loading but before the 0.5 s are up, so the first pick already sees the
        // short list. Leaving out the last three would leave nothing to draw from here.
        a->music->songs.resize(std::size_t(songs));
        t.run(0.5);
        EXPECT_THAT(played("Songs"), ElementsAre("RaidSong1"));
        EXPECT_THAT(t.faults(), ::testing::IsEmpty());
        t.engine().loadScene("Menu");
        t.step(2);
        zd::testing::resetGameStatics();
        PlayerData::SetBool("sound", true);
        AudioRecord::get().clear();
    }
}

TEST_F(TradingPanels, MutedTheLoopsEndAndTheSoundSwitchStartsBothAtOnce) {
    load();
    t.run(1);
    a->buttonSound();  // off
    EXPECT_FALSE(a->music->music->isPlaying());
    EXPECT_FALSE(a->music->sound->isPlaying());
    t.run(140);  // past the pending steps of both loops
    // Still one start each: muting ends the loops rather than letting them go on unheard.
    EXPECT_EQ(played("Songs").size(), 1u);
    EXPECT_EQ(played("Nature").size(), 1u);
    a->buttonSound();  // on
    // Checked without a step in between: switching on starts both sources inside the call, with no
    // 0.5 s wait for the song.
    EXPECT_EQ(played("Songs").size(), 2u);
    EXPECT_EQ(played("Nature").size(), 2u);
    EXPECT_TRUE(a->music->music->isPlaying());
}

TEST_F(TradingPanels, SilentFromTheStartNothingPlays) {
    PlayerData::SetBool("sound", false);
    load();
    // Long enough for the first song's 0.5 s and three full ambience periods of 36 s, so a loop
    // that was merely late would show.
    t.run(140);
    EXPECT_TRUE(played("Songs").empty());
    EXPECT_TRUE(played("Nature").empty());
}

}  // namespace
