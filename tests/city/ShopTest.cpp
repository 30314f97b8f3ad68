// The shop in the city scene: the item generator's draws and ranges, the pending chests and their opening,
// what gems buy, the three-tap chest and its new-item panel, the badges, the smithy's offers and the rating
// prompt.
#include <set>

#include "CityFixture.h"
#include "ScriptedDraws.h"
#include "city/Chest.h"
#include "city/InventoryC.h"
#include "city/Shop.h"
#include "city/buttonShop.h"
#include "combat/Item.h"
#include "core/CommaList.h"
#include "platform/Device.h"
#include "platform/Image.h"

using namespace zd;
using ::testing::ElementsAre;
using zd::testing::CityScene;
using zd::testing::ScriptedDraws;

namespace {

// Drives the shop through the taps a player makes and checks the save, the shop's fields and the
// screen after each step. Tests write their starting values to PlayerData before openShop(), since
// the scene takes them up as it opens. Where chance matters, shop.draw is replaced by a
// ScriptedDraws that gives prepared answers in order and records each range asked for, so a test
// pins both the item made and the order of the draws. The pass() calls between taps give panels,
// camera and chest time to move.
class ShopTest : public CityScene {
protected:
    // Runs before each test body, so the hero is level 10 at the first opening. Magic chests, the
    // smithy's offers and the rating gift take that number as their level.
    ShopTest() { PlayerData::SetInt("playerLevel", 10); }

    Shop& openShop() {
        a = &open();
        return *Shop::shop;
    }
    // Returns void because ASSERT macros need it. A failed ASSERT leaves this helper but not the
    // calling test, which goes on with its next line; the path in the message tells which tap
    // failed.
    void tap(const std::string& path) {
        GameObject* go = UI::find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(UI::tap(*go)) << path;
    }
    // The shop open on its chests page.
    void toChests() {
        tap("Canvas/Top/Shop");
        pass(0.3);
        tap("Canvas/Shop/Main/Chests");
        pass(0.5);
    }
    // An empty slot is saved as the word void. Dropping those keeps the order of the slots but
    // loses their positions.
    static std::vector<std::string> filled(const std::vector<std::string>& bag) {
        std::vector<std::string> out;
        for (const std::string& s : bag)
            if (s != "void") out.push_back(s);
        return out;
    }
    // Set by openShop() and null before it. Each further openShop() points it at the newly opened
    // city.
    AdministratorCity* a = nullptr;
};

// ---- the item generator ----

TEST_F(ShopTest, ANormalItemDrawsKindLevelAndModelInThatOrderBelowTheChestLevel) {
    // The answers are given in the order of the draws: kind, level, model. The item string has
    // another order: kind, model, level, power. So the answers 1, 11, 3 become a,3,11,na, where na
    // stands in the place of a power.
    struct Case {
        int chestLevel, chapter;
        std::vector<int> answers;
        std::vector<std::string> asked;
        std::string item;
    };
    // The level range runs from ten below the chest's level to one below it, and neither end drops
    // under 1: 12 gives 2..11, 30 gives 20..29 and 1 gives 1..1. The model range follows from the
    // level drawn, not the chest's: in chapter 2, level 17 widens armour to 2..7 while level 16
    // leaves it at 2..3.
    const Case cases[] = {
        {12, -1, {1, 11, 3}, {"1..3", "2..11", "2..3"}, "a,3,11,na"},
        {1, -1, {2, 1, 3}, {"1..3", "1..1", "1..3"}, "w,3,1,na"},
        {30, -1, {3, 25, 7}, {"1..3", "20..29", "1..7"}, "s,7,25,na"},
        // From level 17 a later chapter widens armour and weapons, never shields.
        {30, 2, {1, 17, 7}, {"1..3", "20..29", "2..7"}, "a,7,17,na"},
        {30, 2, {2, 20, 5}, {"1..3", "20..29", "1..5"}, "w,5,20,na"},
        {30, 2, {3, 20, 7}, {"1..3", "20..29", "1..7"}, "s,7,20,na"},
        {26, 2, {1, 16, 3}, {"1..3", "16..25", "2..3"}, "a,3,16,na"},
        {30, 1, {2, 29, 3}, {"1..3", "20..29", "1..3"}, "w,3,29,na"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each row needs its own chapter and a newly opened shop, so the previous row's state is
        // dropped before the chapter is written.
        zd::testing::resetGameStatics();
        PlayerData::SetInt("chapter", c.chapter);
        Shop& shop = openShop();
        ScriptedDraws script(c.answers);
        // The shop's draws are recorded in script.asked, so script has to live until the last draw
        // made through it. It is put in after opening, which keeps draws made while the scene
        // opens out of the record.
        shop.draw = script.draw();
        EXPECT_EQ(shop.normalItem(c.chestLevel), c.item);
        EXPECT_EQ(script.asked, c.asked);
    }
}

TEST_F(ShopTest, AMagicItemKeepsItsLevelAndDrawsItsModelByKindLevelAndChapter) {
    // The design picks the kind: 1 a helmet, 2 armour, 3 and 4 weapons, 5 and 6 shields. The last
    // row passes 9 and expects a shield too.
    struct Case {
        int level, design, chapter;
        const char* modelRange;
        bool combat;  // its power from the sixteen combat powers, else from the six bonuses
    };
    // Level and chapter both have to be reached for a wider range. A helmet of level 17 goes up to
    // model 4 in chapter 2 but stays at 2 in chapter 1, and level 27 reaches model 6 in chapter 3
    // but stops at 4 in chapter 2. Level 16 gets the first range even in chapter 3.
    const Case cases[] = {
        {16, 1, 3, "1..2", false},  {17, 1, 2, "1..4", false},  {17, 1, 1, "1..2", false}, {27, 1, 3, "1..6", false},
        {27, 1, 2, "1..4", false},  {40, 1, -1, "1..2", false}, {16, 2, 3, "4..7", false}, {20, 2, 2, "8..10", false},
        {27, 2, 3, "8..13", false}, {27, 2, 2, "8..10", false}, {27, 2, 1, "4..7", false}, {16, 3, 3, "4..7", true},
        {20, 4, 2, "6..10", true},  {27, 3, 3, "6..13", true},  {27, 4, 2, "6..10", true}, {26, 3, 1, "4..7", true},
        {16, 5, 3, "1..7", true},   {17, 6, 2, "8..13", true},  {27, 5, 2, "8..13", true}, {27, 6, 1, "1..7", true},
        {27, 9, 3, "8..13", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " design " + std::to_string(c.design) + " chapter " +
                     std::to_string(c.chapter));
        zd::testing::resetGameStatics();
        PlayerData::SetInt("chapter", c.chapter);
        Shop& shop = openShop();
        // stoi stops at the first character that is not a digit, so "8..13" gives 8. The scripted
        // model is thus the lowest of its range, which keeps the answer valid in every row.
        const int low = std::stoi(std::string(c.modelRange));
        ScriptedDraws script({low, 1});
        shop.draw = script.draw();
        const ItemFields made = item::split(shop.magicItem(c.level, c.design));
        // Exactly two draws, model then power: the level passed in is used as it is, and a design
        // other than 0 needs no draw for the kind.
        EXPECT_EQ(script.asked, (std::vector<std::string>{c.modelRange, c.combat ? "1..16" : "1..6"}));
        const char* kinds[] = {"h", "a", "w", "w", "s", "s"};
        EXPECT_EQ(made.at(0), c.design <= 6 ? kinds[c.design - 1] : "s");
        EXPECT_EQ(made.at(1), std::to_string(low));
        EXPECT_EQ(made.at(2), std::to_string(c.level));
        // The second answer is 1, so this is the first entry of each power list: ferocity for
        // weapons and shields, life for helmets and armour.
        EXPECT_EQ(made.at(3), c.combat ? "ferocity" : "life");
    }
}

TEST_F(ShopTest, WithoutAChapterMagicAndNormalModelsStayInTheirFirstRanges) {
    Shop& shop = openShop();  // no "chapter" saved: it reads -1
    std::map<std::string, std::set<int>> magic, normal;
    // Uses the shop's own random draw. The levels run through 1 to 40 fifteen times, well past the
    // 17 and 27 at which chapters widen the ranges, so the missing chapter is what holds the
    // models back. Design 0 leaves the kind to chance.
    for (int i = 0; i < 600; ++i) {
        const ItemFields m = item::split(shop.magicItem(1 + i % 40, 0));
        magic[m.at(0)].insert(std::stoi(m.at(1)));
        const ItemFields n = item::split(shop.normalItem(1 + i % 40));
        normal[n.at(0)].insert(std::stoi(n.at(1)));
    }
    EXPECT_EQ(magic["h"], (std::set<int>{1, 2}));
    EXPECT_EQ(magic["a"], (std::set<int>{4, 5, 6, 7}));
    EXPECT_EQ(magic["w"], (std::set<int>{4, 5, 6, 7}));
    EXPECT_EQ(magic["s"], (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(normal["a"], (std::set<int>{2, 3}));
    EXPECT_EQ(normal["w"], (std::set<int>{1, 2, 3}));
    // A normal item comes as armour, weapon or shield, so no helmet may turn up in 600 draws.
    EXPECT_EQ(normal.count("h"), 0u);
}

TEST_F(ShopTest, PowerRollsNeverGiveImmunityNorACombatPowerToHelmetsAndArmour) {
    Shop& shop = openShop();
    std::vector<std::string> ws, ha;
    // Answers every number of the range once, so ws ends up holding each power in the order of its
    // number.
    for (int n = 1; n <= 16; ++n) {
        ScriptedDraws script({n});
        shop.draw = script.draw();
        ws.push_back(shop.randomPowerWS());
        EXPECT_EQ(script.asked, std::vector<std::string>{"1..16"});
    }
    for (int n = 1; n <= 6; ++n) {
        ScriptedDraws script({n});
        shop.draw = script.draw();
        ha.push_back(shop.randomPowerHA());
    }
    // Built from the shared list instead of written out, so the comparison also fixes the order:
    // the draw's numbers follow combatPowers with immunity skipped, and the powers after it move
    // up by one.
    std::vector<std::string> expected;
    for (std::string_view p : item::combatPowers)
        if (p != "immunity") expected.emplace_back(p);
    EXPECT_EQ(ws, expected);
    EXPECT_THAT(ha, ElementsAre("life", "energy", "attack", "defense", "lifeReg", "energyReg"));
    for (const std::string& p : ha) EXPECT_FALSE(item::isCombatPower(p)) << p;
}

// ---- pending chests ----

TEST_F(ShopTest, PendingChestsAreReadWithoutEmptyEntriesAndCountedOnTheMainScreen) {
    // The first three chest types are saved as lists with one level for each pending chest, while
    // the last two are plain counts because those chests take the hero's level.
    PlayerData::SetString("chest1", "5,8");
    PlayerData::SetString("chest2", "");
    // The empty entry before the comma must not count as a chest, so one is pending here and not
    // two.
    PlayerData::SetString("chest3", ",7");
    PlayerData::SetInt("chest4", 0);
    PlayerData::SetInt("chest5", 2);
    Shop& shop = openShop();
    EXPECT_THAT(shop.chestType[0], ElementsAre("5", "8"));
    EXPECT_TRUE(shop.chestType[1].empty());
    EXPECT_THAT(shop.chestType[2], ElementsAre("7"));
    // The shop numbers the types from 0 and the save from 1, so chestType4 holds the count of
    // chest5.
    EXPECT_EQ(Shop::chestType4, 2);
    // The badge adds up all five types: 2 + 0 + 1 + 0 + 2.
    EXPECT_EQ(text("Canvas/Top/Chests"), "5");
    toChests();
    // A type with nothing pending shows an empty count, not a zero, and its gem price in place of
    // it.
    const std::vector<std::string> counts = {"2", "", "1", "", "2"};
    for (std::size_t type = 0; type < 5; ++type) {
        const std::string path = "Canvas/Shop/Chests/Chest" + std::to_string(type + 1);
        EXPECT_EQ(text((path + "/Count").c_str()), counts[type]) << type;
        EXPECT_EQ(shown((path + "/Gems").c_str()), counts[type].empty()) << type;
    }
    EXPECT_TRUE(shown("Canvas/Shop/GemsBar"));
}

TEST_F(ShopTest, TheOldestPendingChestOpensForFreeAndLeavesTheRest) {
    // New chests go to the end of the list, so the first entry, level 5, is the one to open and 8
    // is left.
    PlayerData::SetString("chest1", "5,8");
    Shop& shop = openShop();
    toChests();
    // Normal item (not 1): kind armour, level 1..4, model.
    ScriptedDraws script({2, 1, 4, 3});
    shop.draw = script.draw();
    const int gems = Shop::gems;
    tap("Canvas/Shop/Chests/Chest1");
    // The first draw decides between magic, on a 1, and normal, on anything else. The answer 2
    // makes it normal, and the level range then ends one below the chest's 5.
    EXPECT_EQ(script.asked, (std::vector<std::string>{"1..6", "1..3", "1..4", "2..3"}));
    EXPECT_EQ(saved("chest1"), "8");
    EXPECT_EQ(Shop::gems, gems);
    EXPECT_EQ(filled(savedBag()), std::vector<std::string>{"a,3,4,na"});
    EXPECT_EQ(shop.textChests->text, "1");
    // -1 means that no chest is on offer. A pending chest opens at the tap without going through
    // the price panel.
    EXPECT_EQ(shop.chest, -1);
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/Shop"));
    EXPECT_TRUE(shown("ChestObjects/Chest1"));
    // The one left opens next; then the type is offered for gems.
    ScriptedDraws next({1, 3, 2, 4, 3});  // magic: level 1..7, design 2 (armour), model, power
    shop.draw = next.draw();
    // Calls the button's handler directly, because the shop's page is hidden while the opened
    // chest is on view.
    shop.buttonChest1();
    EXPECT_EQ(next.asked, (std::vector<std::string>{"1..6", "1..7", "1..6", "4..7", "1..6"}));
    EXPECT_EQ(saved("chest1"), "");
    EXPECT_EQ(filled(savedBag()), (std::vector<std::string>{"a,3,4,na", "a,4,3,attack"}));
    EXPECT_EQ(shop.textChests->text, "");
    // Nothing is pending now, so the same button makes an offer: the shop notes what is being
    // bought and its price, and waits for the purchase.
    shop.buttonChest1();
    EXPECT_EQ(shop.item, Shop::Item::Chest);
    EXPECT_EQ(shop.amount, 40);
    EXPECT_EQ(shop.infoMtext->text, "1 item.");
}

TEST_F(ShopTest, EachChestTypeIsOfferedWithItsPriceAndText) {
    struct Case {
        int type, price;
        const char* offer;
    };
    // The types cost more as they go up, and the level 10 in the last three texts is the hero's,
    // set by the fixture.
    const Case cases[] = {
        {0, 40, "1 item."},
        {1, 70, "2 items."},
        {2, 180, "1 magic item.\nLevel 10."},
        {3, 320, "2 magic items.\nLevel 10."},
        {4, 500, "4 magic items.\nLevel 10.\nFull set."},
    };
    Shop& shop = openShop();
    toChests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        tap("Canvas/Shop/Chests/Chest" + std::to_string(c.type + 1));
        pass(0.3);
        EXPECT_EQ(shop.chest, c.type);
        EXPECT_EQ(text("Canvas/Shop/InfoM/Price"), std::to_string(c.price));
        EXPECT_EQ(textOf("Canvas/Shop/InfoM/Price").color, AdministratorCity::kYellow);
        EXPECT_EQ(text("Canvas/Shop/InfoM/Info"), c.offer);
        EXPECT_EQ(UI::find("Canvas/Shop/InfoM/Picture")->GetComponent<Image>()->sprite,
                  shop.chests[std::size_t(c.type)]);
        tap("Canvas/Shop/InfoM/Close");
        pass(0.3);
        EXPECT_FALSE(shown("Canvas/Shop/InfoM"));
        // Closing has to forget the chosen chest as well as hide the panel, or the next step would
        // still find the old type selected.
        EXPECT_EQ(shop.chest, -1);
    }
}

TEST_F(ShopTest, AFullSetChestNeedsFourFreeSlotsAndGivesTheFourKindsAtTheHeroLevel) {
    // The set is four items, so three free slots are one too few and four are just enough.
    for (int free : {3, 4}) {
        SCOPED_TRACE(free);
        zd::testing::resetGameStatics();
        PlayerData::SetInt("playerLevel", 10);
        PlayerData::SetInt("gems", 600);
        PlayerData::SetInt("chest5", 0);
        // Fills all slots but the free ones with a plain weapon, so new items can go nowhere but
        // the end of the bag.
        setBag(std::vector<std::string>(std::size_t(InventoryC::kSlots - free), "w,1,1,na"));
        Shop& shop = openShop();
        toChests();
        tap("Canvas/Shop/Chests/Chest5");
        pass(0.3);
        // Two answers for each item, its model and then its power: 2 and 1 give h,2,10,life, 4 and
        // 5 give a,4,10,lifeReg. Kinds and level are fixed, so they take no draws.
        ScriptedDraws script({2, 1, 4, 5, 5, 5, 7, 7});
        shop.draw = script.draw();
        tap("Canvas/Shop/InfoM/Buy");
        const std::vector<std::string> bag = savedBag();
        // The room is checked before anything is paid or drawn: gems, chest count and bag stay as
        // they were, the script was not asked, and the offer remains open under the notice.
        if (free == 3) {
            EXPECT_EQ(Shop::gems, 600);
            EXPECT_EQ(PlayerData::GetInt("gems"), 600);
            EXPECT_EQ(Shop::chestType4, 0);
            EXPECT_EQ(PlayerData::GetInt("chest5"), 0);
            EXPECT_TRUE(script.asked.empty());
            EXPECT_EQ(std::count(bag.begin(), bag.end(), "void"), 3);
            pass(0.3);
            EXPECT_TRUE(shown("Canvas/InventoryFull"));
            EXPECT_TRUE(shown("Canvas/Shop/InfoM"));
        } else {
            EXPECT_EQ(Shop::gems, 100);
            EXPECT_EQ(PlayerData::GetInt("gems"), 100);
            // The chest bought is opened at once, so the saved count is back at 0 rather than left
            // at 1.
            EXPECT_EQ(PlayerData::GetInt("chest5"), 0);
            EXPECT_EQ(script.asked,
                      (std::vector<std::string>{"1..2", "1..6", "4..7", "1..6", "4..7", "1..16", "1..7", "1..16"}));
            // With four slots free of sixteen, the first twelve hold the old weapons and the set
            // follows in the order helmet, armour, weapon, shield.
            EXPECT_THAT(std::vector<std::string>(bag.begin() + 12, bag.end()),
                        ElementsAre("h,2,10,life", "a,4,10,lifeReg", "w,5,10,penetration", "s,7,10,mortal"));
            // The same four strings also wait in shop.items, from which the new-item panel shows
            // them one after another.
            EXPECT_THAT(shop.items,
                        ElementsAre("h,2,10,life", "a,4,10,lifeReg", "w,5,10,penetration", "s,7,10,mortal"));
        }
    }
}

TEST_F(ShopTest, BuyingAChestShortOfGemsTurnsThePriceRedAndBuysNothing) {
    // One gem short of the first chest's price of 40.
    PlayerData::SetInt("gems", 39);
    Shop& shop = openShop();
    toChests();
    tap("Canvas/Shop/Chests/Chest1");
    pass(0.3);
    tap("Canvas/Shop/InfoM/Buy");
    EXPECT_EQ(textOf("Canvas/Shop/InfoM/Price").color, AdministratorCity::kRed);
    EXPECT_EQ(Shop::gems, 39);
    // A refused purchase must not leave a pending chest behind, which could then be opened for
    // free.
    EXPECT_TRUE(shop.chestType[0].empty());
    EXPECT_EQ(filled(savedBag()).size(), 0u);
    // The next offer shows the price yellow again.
    tap("Canvas/Shop/InfoM/Close");
    pass(0.3);
    tap("Canvas/Shop/Chests/Chest2");
    pass(0.3);
    // The 39 gems are too few for this chest as well, at 70, so red marks a refused purchase and
    // not an offer out of reach.
    EXPECT_EQ(textOf("Canvas/Shop/InfoM/Price").color, AdministratorCity::kYellow);
}

TEST_F(ShopTest, AChestWithNoRoomInTheBagStaysPending) {
    PlayerData::SetString("chest2", "6");
    // One slot of the sixteen is left, and this chest gives two items.
    setBag(std::vector<std::string>(15, "w,1,1,na"));
    Shop& shop = openShop();
    toChests();
    tap("Canvas/Shop/Chests/Chest2");
    // The chest leaves the list after its items have found room. Were it taken out first, the
    // player would lose it here, so both the save and the shop's own list must still hold it.
    EXPECT_EQ(saved("chest2"), "6");
    EXPECT_THAT(shop.chestType[1], ElementsAre("6"));
    EXPECT_EQ(filled(savedBag()).size(), 15u);
    pass(0.3);
    EXPECT_TRUE(shown("Canvas/InventoryFull"));
    EXPECT_TRUE(shown("Canvas/Shop"));
}

// ---- gold and companions ----

TEST_F(ShopTest, AGoldPackCostsItsGemsAndAddsItsGold) {
    struct Case {
        int gems;
        bool bought;
    };
    // The pack costs 60 gems, so the two rounds have exactly enough and one too few.
    for (const Case& c : {Case{60, true}, Case{59, false}}) {
        SCOPED_TRACE(c.gems);
        zd::testing::resetGameStatics();
        PlayerData::SetInt("gems", c.gems);
        PlayerData::SetFloat("Agold", 250);
        Shop& shop = openShop();
        tap("Canvas/Top/Shop");
        pass(0.3);
        tap("Canvas/Shop/Main/Resources");
        pass(0.5);
        tap("Canvas/Shop/Resources/Gold1");
        pass(0.3);
        EXPECT_EQ(text("Canvas/Shop/InfoS/Price"), "60");
        EXPECT_EQ(UI::find("Canvas/Shop/InfoS/Picture")->GetComponent<Image>()->sprite, shop.resources[0]);
        tap("Canvas/Shop/InfoS/Buy");
        EXPECT_EQ(Shop::gems, c.bought ? 0 : 59);
        // The pack adds 1000 to the 250 held. Saved and live gold are compared separately, because
        // the purchase has to change both.
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), c.bought ? 1250 : 250);
        EXPECT_FLOAT_EQ(AdministratorCity::gold, c.bought ? 1250 : 250);
        EXPECT_EQ(shop.priceStext->color == AdministratorCity::kRed, !c.bought);
        // After a purchase the shop goes back to its main page and puts the gems bar away; after a
        // refusal the offer stays open with its price in red.
        pass(0.5);
        EXPECT_EQ(shown("Canvas/Shop/Main"), c.bought);
        EXPECT_EQ(shown("Canvas/Shop/InfoS"), !c.bought);
        if (c.bought) {
            EXPECT_EQ(shop.textGems->text, "0");
            EXPECT_FALSE(shown("Canvas/Shop/GemsBar"));
        }
    }
}

TEST_F(ShopTest, ACompanionIsShownWithItsValuesAndBoughtOnce) {
    PlayerData::SetInt("gems", 1000);
    Shop& shop = openShop();
    tap("Canvas/Top/Shop");
    pass(0.3);
    tap("Canvas/Shop/Main/Heroes");
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/Shop/Heroes/Heroe3/Owned"));
    tap("Canvas/Shop/Heroes/Heroe3");
    pass(0.3);
    // Level 10: x = 2.
    EXPECT_EQ(std::vector<std::string>({text("Canvas/Shop/InfoB/Price"), text("Canvas/Shop/InfoB/Life"),
                                        text("Canvas/Shop/InfoB/Energy"), text("Canvas/Shop/InfoB/Attack"),
                                        text("Canvas/Shop/InfoB/Defense")}),
              std::vector<std::string>({"500", "320", "10", "64", "26"}));
    // The third entry of the shop is companion number 9. Companions count from 1 while the saved
    // list counts from 0, which is why index 8 is checked below.
    EXPECT_EQ(shop.hero, 9);
    tap("Canvas/Shop/InfoB/Buy");
    EXPECT_EQ(Shop::gems, 500);
    EXPECT_EQ(CommaList::split(saved("companions")).at(8), "1");
    EXPECT_EQ(AdministratorCity::companionsAmount, 1);
    pass(0.5);
    EXPECT_TRUE(shown("Canvas/Shop/Main"));
    tap("Canvas/Shop/Main/Heroes");
    pass(0.5);
    EXPECT_TRUE(shown("Canvas/Shop/Heroes/Heroe3/Owned"));
    tap("Canvas/Shop/Heroes/Heroe3");
    pass(0.3);
    EXPECT_FALSE(shown("Canvas/Shop/InfoB/Buy"));
    shop.buttonBuyB();  // a tap left over from before
    // The 500 gems left would just cover the price again, so it is the ownership that stops this
    // second purchase and not a lack of gems.
    EXPECT_EQ(Shop::gems, 500);
    EXPECT_EQ(AdministratorCity::companionsAmount, 1);
}

// ---- the three-tap chest and the new items ----

TEST_F(ShopTest, ThreeTapsOpenTheChestAndTakingShowsEachItemThenTheShopAgain) {
    // Sound is switched on before the city opens, since the test counts the clips played.
    PlayerData::SetBool("sound", true);
    PlayerData::SetString("chest2", "3");
    Shop& shop = openShop();
    toChests();
    // Four answers for each item: normal or magic, kind, level, model. 2, 1, 1, 2 gives armour of
    // model 2, and 2, 2, 1, 3 gives the weapon w,3,1,na.
    ScriptedDraws script({2, 1, 1, 2, 2, 2, 1, 3});  // two normal items: an armour, a weapon
    shop.draw = script.draw();
    tap("Canvas/Shop/Chests/Chest2");
    pass(0.5);
    const Transform& camera = *a->CameraPlayer->transform();
    EXPECT_EQ(camera.position(), shop.chestPoint->position());
    GameObject& chest = *UI::find("ChestObjects/Chest2");
    // A copy and not a reference, because the taps move the chest and the end of the test compares
    // it with this place.
    const Vector3 rest = chest.transform()->position();
    Chest& c = *chest.GetComponent<Chest>();
    // Counted from here, so hits played earlier do not matter.
    const int hits = oneShots("ChestHit");
    tap("ChestObjects/Chest2");
    pass(0.3);
    tap("ChestObjects/Chest2");
    pass(0.3);
    EXPECT_EQ(c.moves, 2);
    EXPECT_EQ(oneShots("ChestHit"), hits + 2);
    // The two taps together shift the chest by 0.2 along x, and the shift stays until the chest is
    // put away.
    EXPECT_NEAR(chest.transform()->position().x, rest.x + 0.2f, 1e-4);
    EXPECT_EQ(shop.chestClass.get(), &c);
    tap("ChestObjects/Chest2");
    EXPECT_EQ(oneShots("ChestOpen"), 1);
    // The panel waits for the lid: it is still hidden 0.5 s after the third tap and is there by
    // 1.1 s.
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/NewItem"));
    pass(0.6);
    EXPECT_TRUE(shown("Canvas/NewItem"));
    // Models count from 1 and the pictures from 0, so armour of model 2 has picture 1. The weapon
    // of model 3 below has picture 2 for the same reason.
    EXPECT_EQ(UI::find("Canvas/NewItem/Picture")->GetComponent<Image>()->sprite, InventoryC::invt->armors[1]);
    EXPECT_EQ(text("Canvas/NewItem/Text"), "Health: 55\n");
    tap("ChestObjects/Chest2");  // a fourth tap does nothing
    EXPECT_EQ(c.moves, 3);
    tap("Canvas/NewItem/Take");
    pass(0.5);
    // Taking removes the item just shown from the front of the list, and the panel then shows the
    // next one.
    EXPECT_THAT(shop.items, ElementsAre("w,3,1,na"));
    EXPECT_EQ(UI::find("Canvas/NewItem/Picture")->GetComponent<Image>()->sprite, InventoryC::invt->weapons[2]);
    EXPECT_TRUE(shown("Canvas/NewItem"));
    tap("Canvas/NewItem/Take");
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/NewItem"));
    EXPECT_FALSE(shown("ChestObjects/Chest2"));
    // Taking the last item puts the chest back for its next use: taps at zero, place restored and
    // the shop's pointer to it cleared. Without this, a later chest of this type would start
    // shifted and with its taps used up.
    EXPECT_EQ(c.moves, 0);
    EXPECT_EQ(chest.transform()->position(), rest);
    EXPECT_EQ(shop.chestClass.get(), nullptr);
    // Back at its rest point, where the boom eases it out to its full length (a millimetre).
    EXPECT_LT((camera.position() - a->CameraPosition->position()).magnitude(), 0.01f);
    EXPECT_TRUE(shown("Canvas/Shop/Chests"));
    EXPECT_TRUE(shown("Canvas/Shop/Chests/Chest2/Gems"));
    EXPECT_EQ(text("Canvas/Shop/Chests/Chest2/Count"), "");
    EXPECT_EQ(shop.item, Shop::Item::Void);
}

// ---- the smithy's offers ----

TEST_F(ShopTest, TheSmithysOffersAreDrawnOnceAtTheHeroLevel) {
    PlayerData::SetInt("Asmithy", 1);
    openShop();
    // Opening the smithy and then its shop page is what fills the offers, so they are read after
    // both steps.
    a->showCanvSmithy();
    pass(0.5);
    a->showShop();
    pass(0.5);
    std::map<std::string, std::string> offers;
    for (const char* type : {"W1", "W2", "W3", "A1", "S1"})
        offers[type] = UI::find(std::string("Canvas/Smithy/Items/") + type)->GetComponent<buttonShop>()->itemS;
    EXPECT_EQ(offers["W1"], "w,1,10,na");
    EXPECT_EQ(offers["W3"], "w,3,10,na");
    const ItemFields armour = item::split(offers["A1"]), shield = item::split(offers["S1"]);
    // The weapon offers have the fixed models 1 to 3, but the models of armour and shield are
    // drawn, so the test can check just their ranges.
    EXPECT_THAT(armour.at(1), ::testing::AnyOf("2", "3"));
    EXPECT_EQ(armour.at(2), "10");
    EXPECT_GE(std::stoi(shield.at(1)), 1);
    EXPECT_LE(std::stoi(shield.at(1)), 7);
    EXPECT_EQ(UI::find("Canvas/Smithy/Items/W2")->GetComponent<Image>()->sprite, InventoryC::invt->weapons[1]);
    tap("Canvas/Smithy/Items/A1");
    pass(0.3);
    EXPECT_EQ(a->itemShopAux, offers["A1"]);
    // Health and cost are the same for either armour model the draw may have picked, so fixed
    // texts can be expected here.
    EXPECT_EQ(text("Canvas/Smithy/Item/Info"), "Health: 100\n");
    EXPECT_EQ(text("Canvas/Smithy/Cost"), "Cost: 1000");
    a->buySmithy();
    // The slot still carries the same string after buySmithy(): nothing is drawn anew by it.
    EXPECT_EQ(UI::find("Canvas/Smithy/Items/A1")->GetComponent<buttonShop>()->itemS, offers["A1"]);
}

// ---- the rating prompt ----

TEST_F(ShopTest, TheRatingPromptOpensAfterTwoDaysUntilThePlayerAccepts) {
    openShop();
    EXPECT_EQ(PlayerData::GetBool("rate"), 0);
    const DateTime offer = DateTime::Parse(saved("timeOffers"));
    // The first opening saves the moment of the prompt, 48 hours ahead, and the later openings
    // measure against it.
    EXPECT_EQ(offer, now().AddHours(48));
    EXPECT_FALSE(shown("Canvas/Rate"));
    // Before the moment: nothing; after it, the gift first.
    t.clock().advance(47 * 3600);
    openShop();
    pass(0.3);
    EXPECT_FALSE(shown("Canvas/Rate"));
    // Together 49 hours, one past the moment; the opening at 47 hours was one short of it.
    t.clock().advance(2 * 3600);
    openShop();
    pass(0.3);
    EXPECT_TRUE(shown("Canvas/Rate/Gift"));
    EXPECT_FALSE(shown("Canvas/Rate/Question"));
    tap("Canvas/Rate/Gift/Get");
    // The gift is a pending chest of the first type at the hero's level, so the badge on the main
    // screen has to count it straight away.
    EXPECT_EQ(saved("chest1"), "10");
    EXPECT_EQ(PlayerData::GetBool("gift"), 1);
    EXPECT_TRUE(shown("Canvas/Rate/Question"));
    EXPECT_EQ(text("Canvas/Top/Chests"), "1");
    tap("Canvas/Rate/Question/No");
    pass(0.3);
    EXPECT_FALSE(shown("Canvas/Rate"));
    EXPECT_EQ(PlayerData::GetBool("rate"), 0);
    // Declining leaves rate at 0 and the moment where it was, already passed, so the next opening
    // asks again without any further wait.
    EXPECT_EQ(saved("timeOffers"), offer.ToString());
    // Declined: back at the next start, with the question, the gift taken.
    openShop();
    pass(0.3);
    EXPECT_TRUE(shown("Canvas/Rate/Question"));
    EXPECT_FALSE(shown("Canvas/Rate/Gift"));
    tap("Canvas/Rate/Question/Yes");
    pass(0.3);
    // The store page opens with a delay: not yet 0.3 s after the tap, but by 0.5 s.
    EXPECT_TRUE(Device::get().openedUrls().empty());
    pass(0.2);
    EXPECT_EQ(PlayerData::GetBool("rate"), 1);
    EXPECT_EQ(Device::get().openedUrls(), std::vector<std::string>{Shop::shop->storeURL});
    // The moment is still in the past here, so the saved rate alone keeps the prompt away.
    openShop();
    pass(0.3);
    EXPECT_FALSE(shown("Canvas/Rate"));
}

}  // namespace
