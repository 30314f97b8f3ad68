// The castle's construction steps: what each step costs and raises, a step started and ended on the wall
// clock, finished at once for gems, the building notification, and taps repeated while the page swaps.
#include "CityFixture.h"
#include "city/Shop.h"
#include "platform/Device.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

// The two colours of a price: red after a purchase was refused, grey when the page is shown
// afresh.
const Color kRed = Color::bytes(255, 0, 42);
const Color kGrey = Color::bytes(34, 34, 34);

class Construction : public CityScene {
protected:
    // The save has to be filled before open(), because the city takes its step, gold and gems from
    // it. The default of 1000 gems pays for a whole run of twelve steps: the first is finished for
    // nothing and the other eleven cost 11 x 60 = 660.
    AdministratorCity& openAt(int castel, float gold, int gems = 1000) {
        PlayerData::SetInt("Acastel", castel);
        PlayerData::SetFloat("Agold", gold);
        PlayerData::SetInt("gems", gems);
        return open();
    }
    // The buildings page from the direct button, its opening done.
    void showPage(AdministratorCity& a) {
        // The half second lets the page finish opening. A test that wants a tap to fall inside a
        // swap passes only 0.1 instead.
        a.buttonBuildings();
        pass(0.5);
    }
    static const std::vector<ScheduledNotification>& scheduled() { return Device::get().scheduled(); }
};

// Each row is one step played alone: the page's offer is read, the step is started, then finished
// for gems. Gold and splendour move at the start, the building's effect and the step number only
// at the finish.
TEST_F(Construction, EachStepHasItsPriceSplendourAndEffect) {
    struct Case {
        int castel;
        const char* name;
        float price;
        // What the save must hold once the step is finished, starting from 0, 0, 0 and 18. A house
        // adds two to the army, 18 to 20; the temple sets the dungeon value to 6, not 1.
        int smithy, arena, dungeon, armySize;  // after the step
    };
    // A new game: army size 18, no smithy, arena or temple.
    const Case cases[] = {
        {0, "Smithy", 2000, 1, 0, 0, 18}, {1, "House", 2500, 0, 0, 0, 20},  {2, "Arena", 3000, 0, 1, 0, 18},
        {3, "House", 2500, 0, 0, 0, 20},  {4, "Temple", 4000, 0, 0, 6, 18}, {5, "House", 2500, 0, 0, 0, 20},
        {11, "House", 2500, 0, 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.castel);
        // The statics outlive the scene and the save keeps the last row's effects, so both are put
        // back first. Without this the smithy raised by row 0 would still read 1 in row 1, which
        // expects 0.
        AdministratorCity::resetStatics();
        PlayerData::SetInt("Asmithy", 0);
        PlayerData::SetInt("Aarena", 0);
        PlayerData::SetInt("Adungeon", 0);
        PlayerData::SetInt("AarmySize", 18);
        PlayerData::SetFloat("Asplendor", 0);
        AdministratorCity& a = openAt(c.castel, 10000);
        showPage(a);
        EXPECT_EQ(text("Canvas/Castle/Buildings/Name"), c.name);
        EXPECT_EQ(text("Canvas/Castle/Buildings/Cost"), "Cost: " + toText(c.price));
        // Splendour is a hundredth of the price: the smithy's 2000 gives 20, a house's 2500 gives
        // 25.
        EXPECT_EQ(text("Canvas/Castle/Buildings/Splendor"), toText(c.price / 100));
        EXPECT_EQ(text("Canvas/Castle/Buildings/Gold"), "10000");
        a.buttonBuild();
        pass(0.5);
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 10000 - c.price);
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("Asplendor"), c.price / 100);
        a.finishBuild();
        pass(0.5);
        EXPECT_EQ(PlayerData::GetInt("Acastel"), c.castel + 1);
        EXPECT_EQ(PlayerData::GetInt("Asmithy"), c.smithy);
        EXPECT_EQ(PlayerData::GetInt("Aarena"), c.arena);
        EXPECT_EQ(PlayerData::GetInt("Adungeon"), c.dungeon);
        EXPECT_EQ(PlayerData::GetInt("AarmySize"), c.armySize);
        EXPECT_EQ(PlayerData::GetBool("Abuilding"), 0);
    }
}

TEST_F(Construction, TheTwelveStepsRaiseNineHousesAndEndInComplete) {
    AdministratorCity& a = openAt(0, 100000);
    // The page is opened anew in each round because finishing a step closes the panel.
    for (int step = 0; step < 12; ++step) {
        showPage(a);
        a.buttonBuild();
        pass(0.5);
        a.finishBuild();
        pass(0.5);
    }
    EXPECT_EQ(AdministratorCity::castel, 12);
    // Twelve steps less the smithy, the arena and the temple leave nine houses, and nine houses at
    // two each add 18 to the starting 18.
    EXPECT_EQ(AdministratorCity::armySize, 18 + 18);
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 100000 - 2000 - 3000 - 4000 - 9 * 2500);
    EXPECT_FLOAT_EQ(AdministratorCity::splendor, 20 + 30 + 40 + 9 * 25);
    for (const char* model : {"Buildings/Smithy/Model", "Buildings/Temple/Model", "Buildings/House12/Model"})
        EXPECT_TRUE(shown(model)) << model;

    showPage(a);
    EXPECT_EQ(text("Canvas/Castle/Full/Info"), "Complete");
    EXPECT_FALSE(shown("Canvas/Castle/Full/Finish"));
    EXPECT_FALSE(shown("Canvas/Castle/Buildings"));
    a.buttonBuild();  // no offer: nothing to buy
    pass(0.5);
    EXPECT_EQ(AdministratorCity::castel, 12);
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 100000 - 2000 - 3000 - 4000 - 9 * 2500);
}

TEST_F(Construction, AStepStartedIsSavedAtOnceAndEndsAtTheNextStartAfterEightHours) {
    AdministratorCity& a = openAt(0, 10000);
    showPage(a);
    // Read before the tap and with no time passed in between, so the saved end can be compared as
    // an exact string, eight hours on.
    const DateTime started = now();
    a.buttonBuild();
    // The gold and splendour are in the save before the panel closes: ending the app now loses nothing.
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 8000);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Asplendor"), 20);
    EXPECT_EQ(PlayerData::GetBool("Abuilding"), 1);
    EXPECT_EQ(saved("ATimeBuild"), started.AddHours(8).ToString());
    pass(1);
    EXPECT_EQ(text("Canvas/Castle/Full/Info"), "07:59:59");
    EXPECT_EQ(text("Canvas/Castle/Full/Finish/Cost"), "Cost: 0");  // the first is finished for nothing
    EXPECT_TRUE(scheduled().empty());                       // the first construction brings no notification
    EXPECT_FALSE(shown("Buildings/Smithy/Model"));

    // The app ends here and starts again eight hours later.
    t.clock().advance(8 * 3600);
    // Clearing the statics stands for the restart: whatever open() shows next can only have come
    // from the save, and a step whose end has passed must be completed there, without the page
    // being opened.
    AdministratorCity::resetStatics();
    open();
    EXPECT_EQ(AdministratorCity::castel, 1);
    EXPECT_EQ(AdministratorCity::smithy, 1);
    EXPECT_EQ(PlayerData::GetBool("Abuilding"), 0);
    EXPECT_TRUE(shown("Buildings/Smithy/Model"));
}

// Here the app stays open with the page showing, so the step is ended by the running countdown and
// not by a new start.
TEST_F(Construction, TheCountdownOnThePageEndsTheStep) {
    AdministratorCity& a = openAt(1, 10000);
    showPage(a);
    a.buttonBuild();
    pass(1);
    // Makes sure a reminder was pending, or the empty list checked after the end would prove
    // nothing.
    ASSERT_EQ(scheduled().size(), 1u);
    t.clock().advance(8 * 3600);
    // The countdown looks at the clock once a second, so some play has to pass after the jump
    // before it sees that the moment is over.
    pass(2);
    EXPECT_EQ(AdministratorCity::castel, 2);
    EXPECT_EQ(AdministratorCity::armySize, 20);
    EXPECT_TRUE(scheduled().empty());
    EXPECT_FALSE(shown("Canvas/Castle"));
    EXPECT_TRUE(shown("Buildings/House2/Model"));
}

TEST_F(Construction, LaterStepsNotifyInTwelveHoursAndFinishForSixtyGems) {
    // The price is 60, so these are the two sides of the limit: 60 gems buy the finish and leave
    // 0, 59 are one short and change nothing but the price's colour.
    for (int gems : {60, 59}) {
        SCOPED_TRACE(gems);
        AdministratorCity::resetStatics();
        Device::get().cancelAllNotifications();
        AdministratorCity& a = openAt(1, 10000, gems);
        // A second reminder, scheduled ahead of the building's own, shows what finishing does to
        // the others. The building's is added later and is therefore the last in the list.
        Notifications::schedule({"Zidadoz", "You have a new mission.", 12 * 3600, Color(), "icon_message", ""});
        showPage(a);
        a.buttonBuild();
        pass(0.5);
        ASSERT_EQ(scheduled().size(), 2u);
        const ScheduledNotification& n = scheduled().back();
        EXPECT_EQ(n.notification.title, "Zidadoz");
        EXPECT_EQ(n.notification.text, "You have a new building.");
        EXPECT_EQ(n.notification.color, Color::bytes(0, 0, 255));
        EXPECT_DOUBLE_EQ(n.notification.delaySeconds, 12 * 3600);
        EXPECT_EQ(text("Canvas/Castle/Full/Finish/Cost"), "Cost: 60");
        EXPECT_EQ(text("Canvas/Castle/Full/Finish/Gems"), toText(gems));

        a.finishBuild();
        pass(0.5);
        if (gems == 60) {
            EXPECT_EQ(Shop::gems, 0);
            EXPECT_EQ(PlayerData::GetInt("gems"), 0);
            EXPECT_EQ(AdministratorCity::castel, 2);
            EXPECT_EQ(PlayerData::GetInt("AarmySize"), 20);
            EXPECT_TRUE(scheduled().empty());  // the mission's reminder goes too
            EXPECT_FALSE(shown("Canvas/Castle"));
        } else {
            EXPECT_EQ(textOf("Canvas/Castle/Full/Finish/Cost").color, kRed);
            EXPECT_EQ(PlayerData::GetInt("gems"), 59);
            EXPECT_EQ(AdministratorCity::castel, 1);
            EXPECT_EQ(PlayerData::GetBool("Abuilding"), 1);
            // A refused finish leaves the step running, so its reminder and the mission's must
            // both still be due.
            EXPECT_EQ(scheduled().size(), 2u);
            // Shown again, the price is grey once more.
            a.hideCanvCastel();
            pass(0.5);
            showPage(a);
            EXPECT_EQ(textOf("Canvas/Castle/Full/Finish/Cost").color, kGrey);
        }
    }
}

// The smithy costs 2000, so 1999 is one gold short: no charge, no step begun, and the offer stays
// on the page.
TEST_F(Construction, TooLittleGoldTurnsThePriceRedAndBuysNothing) {
    AdministratorCity& a = openAt(0, 1999);
    showPage(a);
    a.buttonBuild();
    pass(0.5);
    EXPECT_EQ(textOf("Canvas/Castle/Buildings/Cost").color, kRed);
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 1999);
    EXPECT_FALSE(a.building);
    EXPECT_TRUE(shown("Canvas/Castle/Buildings"));
}

// The step is the last one, 11, so a completion counted twice would run past the end to 13. The
// second tap comes 0.1 s after the first, while the page is still swapping.
TEST_F(Construction, TapsRepeatedWhileThePageSwapsChargeOnceAndCompleteOneStep) {
    AdministratorCity& a = openAt(11, 10000, 1000);
    showPage(a);
    a.buttonBuild();
    pass(0.1);
    a.buttonBuild();
    pass(0.5);
    // One house was paid for, 10000 - 2500; a second charge would leave 5000.
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 7500);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 7500);
    EXPECT_FLOAT_EQ(AdministratorCity::splendor, 25);

    a.finishBuild();
    pass(0.1);
    a.finishBuild();
    a.endTimeBuild();  // a countdown's end arriving late
    pass(0.5);
    EXPECT_EQ(AdministratorCity::castel, 12);
    EXPECT_EQ(PlayerData::GetInt("Acastel"), 12);
    // One finish at 60 gems out of 1000; a second would leave 880, and a second house would put
    // the army at 22.
    EXPECT_EQ(Shop::gems, 940);
    EXPECT_EQ(AdministratorCity::armySize, 20);
}

}  // namespace
