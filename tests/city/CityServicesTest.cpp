// The services the construction steps open: the smithy's levels and items, the temple's levels and chooser,
// the port's ships and the houses' army size.
#include "CityFixture.h"
#include "core/CommaList.h"
#include "platform/Image.h"

using namespace zd;
using ::testing::ElementsAre;
using zd::testing::CityScene;

namespace {

// The empty class adds nothing to the fixture; it gives these tests a suite name of their own
// while they keep the scene and its helpers.
class Services : public CityScene {};

// Six upgrades take the smithy from level 1 to 7. They cost 16500 in all, so 83500 of the 100000
// gold is left, and at 10 splendour each they bring 60.
TEST_F(Services, EachSmithyLevelCostsMoreAndUnlocksItsTroopType) {
    PlayerData::SetInt("Acastel", 1);
    PlayerData::SetInt("Asmithy", 1);
    PlayerData::SetFloat("Agold", 100000);
    PlayerData::SetFloat("Asplendor", 0);
    AdministratorCity& a = open();
    a.showCanvSmithy();
    pass(0.5);
    EXPECT_EQ(text("Canvas/Smithy/Update/Level"), "Level 1");
    EXPECT_TRUE(shown("Canvas/Smithy/Update/Picture1"));
    float spent = 0;
    // The price is 1000 plus 500 for each level already reached: 1500 at level 1, 4000 at level 6.
    // The text is read before each purchase, so from the second round on it also proves that the
    // purchase before it refreshed the panel.
    for (int price : {1500, 2000, 2500, 3000, 3500, 4000}) {
        SCOPED_TRACE(price);
        EXPECT_EQ(text("Canvas/Smithy/Cost"), "Cost: " + toText(price));
        a.updateSmithy();
        pass(0.1);
        spent += float(price);
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 100000 - spent);
    }
    EXPECT_EQ(PlayerData::GetInt("Asmithy"), 7);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Asplendor"), 60);
    // The saved list has seven entries of one digit with commas between them, which puts the last
    // one at index 12. The index holds only while the six levels before it have one digit.
    EXPECT_EQ(saved("AkorlansLevels").substr(12), "1");  // troop type 7
    EXPECT_THAT(CommaList::split(saved("AkorlansLevels")), ::testing::Each(::testing::Ne("0")));
    // Level 7 is the last one, so the upgrade button goes and only the picture of the reached
    // level stays.
    EXPECT_FALSE(shown("Canvas/Smithy/Update/Upgrade"));
    EXPECT_TRUE(shown("Canvas/Smithy/Update/Picture7"));
    EXPECT_FALSE(shown("Canvas/Smithy/Update/Picture6"));
    EXPECT_EQ(text("Canvas/Smithy/Update/Level"), "Level 7");
}

// Level 6 asks for 4000, and 3999 is one coin short. The refusal has to leave both the level and
// the gold as they were and show itself only in the colour of the price.
TEST_F(Services, ASmithyUpgradeShortOfGoldTurnsThePriceRed) {
    PlayerData::SetInt("Asmithy", 6);
    PlayerData::SetFloat("Agold", 3999);
    AdministratorCity& a = open();
    a.showCanvSmithy();
    pass(0.5);
    a.updateSmithy();
    EXPECT_EQ(textOf("Canvas/Smithy/Cost").color, AdministratorCity::kRed);
    EXPECT_EQ(AdministratorCity::smithy, 6);
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 3999);
}

TEST_F(Services, ASmithyItemGoesIntoTheBagForAThousandOrShowsTheBagFull) {
    struct Case {
        float gold;
        bool room;
        float goldAfter;
        bool added, fullNotice, red;
    };
    // The rows are the exact price, one coin less, and plenty of gold with a full bag. The last
    // two refuse for different reasons: lack of gold turns the price red, lack of room brings up
    // the notice, and neither takes any gold.
    const Case cases[] = {
        {1000, true, 0, true, false, false},
        {999, true, 999, false, false, true},
        {5000, false, 5000, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // The controller keeps its state in statics, which outlive the scene of one case and would
        // otherwise be carried into the next.
        AdministratorCity::resetStatics();
        PlayerData::SetInt("Asmithy", 2);
        PlayerData::SetFloat("Agold", c.gold);
        // The bag of the scene, with one free slot at the end or none.
        PlayerData::Slots full(16, std::string("h,1,0,na"));
        // Only the last of the 16 slots is freed, so a bought item has just one place to go and
        // the check can look at back().
        if (c.room) full.back() = "void";
        PlayerData::SetInventory(full);
        AdministratorCity& a = open();
        a.showCanvSmithy();
        pass(0.5);
        a.showShop();
        pass(0.5);
        EXPECT_TRUE(shown("Canvas/Smithy/Items"));
        // Switching to the items clears the upgrade price; a price comes back only when an item is
        // chosen.
        EXPECT_EQ(text("Canvas/Smithy/Cost"), "Cost:");
        Ref<Image> button = UI::find("Canvas/Smithy")->GetComponent<Image>();  // stands for an item button
        // The item is passed in the same text form that the bag stores, so after a purchase the
        // slot must hold this very string. The chosen button turns yellow and gets its plain
        // colour back once the item is bought.
        a.showItemShop("w,3,2,fury", button);
        pass(0.5);
        EXPECT_EQ(button->color, AdministratorCity::kYellow);
        EXPECT_EQ(text("Canvas/Smithy/Cost"), "Cost: 1000");
        a.buySmithy();
        pass(0.1);
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), c.goldAfter);
        // Three outcomes for the last slot: the new item, still void when gold was short, or the
        // old item when the bag was full.
        EXPECT_EQ(PlayerData::GetInventory()->back(), c.added ? "w,3,2,fury" : c.room ? "void" : "h,1,0,na");
        if (c.added) {
            EXPECT_EQ(button->color, Color());
        }
        EXPECT_EQ(shown("Canvas/InventoryFull"), c.fullNotice);
        EXPECT_EQ(textOf("Canvas/Smithy/Cost").color == AdministratorCity::kRed, c.red);
        // The notice goes away without a tap; with the short pass above, 2.6 seconds after the
        // attempt it must be gone.
        pass(2.5);
        EXPECT_FALSE(shown("Canvas/InventoryFull"));
        a.hideCanvSmithy();
        pass(0.5);
    }
}

// The button is hidden only when both levels are equal, but a purchase needs the temple to be
// below the player. The row with player level 4 and temple 6 therefore shows a button that takes
// no gold, and the price doesn't turn red because gold isn't what is missing.
TEST_F(Services, TheTempleSellsLevelsOnlyBelowThePlayersLevel) {
    struct Case {
        int playerLevel;
        float gold;
        bool upgradeShown;
        int dungeonAfter;
        float goldAfter;
        bool red;
    };
    // The temple starts at level 6 in each row, where the price is 1600: 5000 leaves 3400, and
    // 1599 is one coin short.
    const Case cases[] = {
        {6, 5000, false, 6, 5000, false},  // at the player's level: no upgrade
        {4, 5000, true, 6, 5000, false},   // above it: shown, but it buys nothing
        {9, 5000, true, 7, 3400, false},
        {9, 1599, true, 6, 1599, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerLevel);
        AdministratorCity::resetStatics();
        PlayerData::SetInt("playerLevel", c.playerLevel);
        PlayerData::SetInt("Adungeon", 6);
        PlayerData::SetFloat("Agold", c.gold);
        PlayerData::SetFloat("Asplendor", 0);
        AdministratorCity& a = open();
        a.showCanvTemple();
        pass(0.5);
        EXPECT_EQ(text("Canvas/Temple/Cost"), "Cost: 1600");
        EXPECT_EQ(text("Canvas/Temple/Level"), "6");
        EXPECT_EQ(text("Canvas/Temple/Runes"), "∞");
        EXPECT_EQ(shown("Canvas/Temple/Upgrade"), c.upgradeShown);
        // The method is called directly and not through the button, so the first row also proves
        // that it refuses by itself when the button is hidden.
        a.updateLevelTemple();
        pass(0.1);
        EXPECT_EQ(PlayerData::GetInt("Adungeon"), c.dungeonAfter);
        EXPECT_FLOAT_EQ(AdministratorCity::gold, c.goldAfter);
        EXPECT_EQ(textOf("Canvas/Temple/Cost").color == AdministratorCity::kRed, c.red);
        // Only the row that buys checks the save and the refreshed panel: the next price is 100
        // higher and the chooser moves up to the new level.
        if (c.dungeonAfter == 7) {
            EXPECT_EQ(text("Canvas/Temple/Cost"), "Cost: 1700");
            EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 3400);
            EXPECT_FLOAT_EQ(PlayerData::GetFloat("Asplendor"), 10);
            EXPECT_EQ(text("Canvas/Temple/Level"), "7");
        }
        a.hideCanvTemple();
        pass(0.5);
    }
}

// The chooser opens at the temple's own level, 3. Two steps up stay at 3, five steps down stop at
// 1 instead of reaching -2, and one step up gives 2, which shows that steps beyond a limit aren't
// stored up.
TEST_F(Services, TheTemplesLevelChooserStaysWithinOneAndTheTemplesLevel) {
    PlayerData::SetInt("Adungeon", 3);
    AdministratorCity& a = open();
    a.showCanvTemple();
    pass(0.5);
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) a.moreLevelTemple();
    seen.push_back(text("Canvas/Temple/Level"));
    for (int i = 0; i < 5; ++i) a.lessLevelTemple();
    seen.push_back(text("Canvas/Temple/Level"));
    a.moreLevelTemple();
    seen.push_back(text("Canvas/Temple/Level"));
    EXPECT_THAT(seen, ElementsAre("3", "1", "2"));
}

// Two ships at 5000 take 12000 gold down to 2000 and bring 50 splendour each. The port's level and
// the number of ships rise together from 1 to 3.
TEST_F(Services, ThePortSellsShipsUntilItHoldsThree) {
    PlayerData::SetInt("Aport", 1);
    PlayerData::SetInt("Aships", 1);
    PlayerData::SetFloat("Agold", 12000);
    PlayerData::SetFloat("Asplendor", 0);
    AdministratorCity& a = open();
    a.showCanvPort();
    pass(0.5);
    EXPECT_EQ(text("Canvas/Port/Buy/Cost"), "Cost: 5000");
    EXPECT_EQ(text("Canvas/Port/Buy/Ships"), "∞");
    EXPECT_EQ(text("Canvas/Port/Time"), "Ready");
    EXPECT_TRUE(shown("Canvas/Port/Sail"));
    a.buyShip();
    EXPECT_TRUE(shown("Canvas/Port/Buy"));
    EXPECT_EQ(PlayerData::GetInt("Aport"), 2);
    a.buyShip();  // the third
    // No time is passed after the purchase, so the call itself has to swap the buying part for the
    // full one.
    EXPECT_FALSE(shown("Canvas/Port/Buy"));
    EXPECT_EQ(text("Canvas/Port/Full/Ships"), "∞");
    EXPECT_EQ(PlayerData::GetInt("Aport"), 3);
    EXPECT_EQ(PlayerData::GetInt("Aships"), 3);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 2000);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Asplendor"), 100);
}

TEST_F(Services, AShipShortOfGoldTurnsThePriceRed) {
    PlayerData::SetInt("Aport", 1);
    PlayerData::SetFloat("Agold", 4999);
    AdministratorCity& a = open();
    a.showCanvPort();
    pass(0.5);
    a.buyShip();
    EXPECT_EQ(textOf("Canvas/Port/Buy/Cost").color, AdministratorCity::kRed);
    EXPECT_EQ(AdministratorCity::port, 1);
    // Closing and opening again must clear the red left by the refused purchase. The colour is
    // read right after the call, so it has to be reset on opening and not over later frames.
    a.hideCanvPort();
    pass(0.5);
    a.showCanvPort();
    EXPECT_EQ(textOf("Canvas/Port/Buy/Cost").color, AdministratorCity::kGrey);
}

TEST_F(Services, TheHouseShowsTheArmySize) {
    PlayerData::SetInt("AarmySize", 24);
    AdministratorCity& a = open();
    a.showCanvHouse();
    pass(0.5);
    EXPECT_EQ(text("Canvas/House/Army"), "24");
    a.hideCanvHouse();
    // The panel is looked for only after half a second, since hiding it may take time after the
    // call returns.
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/House"));
}

}  // namespace
