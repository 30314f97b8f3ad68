// The mission board: what each phase shows, the 12-hour draw with its reminders and rune, the kinds and places a
// draw can take, the market re-armed at every look, the banner's slide, and the city steps that look again.
#include <set>

#include "CityFixture.h"
#include "city/Mission.h"
#include "platform/Device.h"
#include "platform/Transform.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

// Puts the mission board into a chosen state through the save and checks what it makes of it. A
// test writes the phase, castle, gold and mission moment with save(), then reopen() builds the
// city, whose board reads them, decides on text and banner and draws a new mission if the moment
// has passed. Results are read back from three places that must agree: the board's own fields, the
// saved keys and the reminders scheduled on the device. Values written after reopen() count from
// the next look, which calculate() or another reopen() brings.
class Missions : public CityScene {
protected:
    // A save in `game` with the castle at `castel`, `gold`, and the mission moment `hours` from now.
    void save(int game, int castel, float gold, double hours) {
        PlayerData::SetInt("game", game);
        PlayerData::SetInt("Acastel", castel);
        PlayerData::SetFloat("Agold", gold);
        moment(hours);
    }
    // Writes the save and nothing else, so the board's static TimeMission is untouched until the
    // board looks again. Negative hours give a moment already passed. The key belongs to city A,
    // so a test about another city has to write its own.
    static void moment(double hours) { PlayerData::SetString("ATimeMission", now().AddHours(hours).ToString()); }
    // The city opened (again) and its lookups done.
    Mission& reopen() {
        // Statics outlive the scene, so they are reset first; otherwise the second opening could
        // go on with values of the first instead of those in the save.
        AdministratorCity::resetStatics();
        open();
        t.step(3);
        return *Mission::mission;
    }
    // Looks the board up at each call, so it follows a reopen(), where a reference taken earlier
    // would still name the previous board.
    Mission& board() { return *Mission::mission; }
    // Another draw: the moment put behind and the board asked.
    void drawAgain() {
        // A draw moves the moment 12 hours ahead, so it has to be put behind again before each
        // further draw, or calculate() would find nothing due.
        moment(-1);
        board().calculate();
    }
    static const std::vector<ScheduledNotification>& scheduled() { return Device::get().scheduled(); }
    static bool bannerShown() { return shown("Canvas/Mission"); }
    static bool gemsShown() { return shown("Canvas/Mission/Gems"); }
};

TEST_F(Missions, EachPhaseShowsItsTextAndEveryLookRearmsTheMarket) {
    struct Case {
        const char* what;
        int game, castel;
        float gold;
        double hours;  // the mission moment from now
        int savedType;
        // Null where a draw decides the text, since its kind is random and cannot be written in
        // the table.
        const char* text;
        // A drawn mission shows in two ways: two reminders on the device, and a saved kind that
        // may differ from savedType. The gems are compared for a shown banner and left out for a
        // hidden one.
        bool banner, gems, ready, drawn;
    };
    // The rows sit on the edges of each choice. 1999.5 gold still asks to gather and exactly 2000
    // offers the smithy. A moment 20 hours past draws nothing in the rows before the castle stands
    // or in phase 2, while one hour past is enough in phase 6 with castle 3.
    const Case cases[] = {
        {"tutorial mission", 3, 0, 0, -20, -1, "Speak with your adviser to learn about your city", true, false, true,
         false},
        {"no castle, little gold", 4, 0, 1999.5f, 5, -1, "Gather 2000 gold to build the smithy", true, false, true,
         false},
        {"no castle, the smithy's price", 4, 0, 2000, -20, -1, "Build the smithy from your castle", true, false, true,
         false},
        {"before the tutorials' end", 2, 1, 5000, -20, -1, "", false, false, false, false},
        {"castle built, moment ahead", 4, 1, 0, 5, 1, "Buy gems from the trader: Ennae.", false, true, true, false},
        {"later phase, moment passed", 6, 3, 0, -1, -1, nullptr, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save(c.game, c.castel, c.gold, c.hours);
        PlayerData::SetInt("missionTypeA", c.savedType);
        PlayerData::SetInt("missionPlaceA", 0);
        // Starts at a value other than the expected 0, so the check below proves that the look
        // wrote it.
        PlayerData::SetInt("market", 2);
        // Clears the reminders of earlier rows, so the count below belongs to this row alone.
        Device::get().cancelAllNotifications();
        Mission& m = reopen();
        pass(0.5);  // the slide away of a later phase is done
        EXPECT_EQ(PlayerData::GetInt("market"), 0);
        EXPECT_EQ(Mission::game, c.game);
        EXPECT_EQ(m.ready, c.ready);
        EXPECT_EQ(bannerShown(), c.banner);
        if (c.banner) {
            EXPECT_EQ(gemsShown(), c.gems);
        }
        if (c.text) {
            EXPECT_EQ(std::string(m.textMission->text), c.text);
        }
        EXPECT_EQ(scheduled().size(), c.drawn ? 2u : 0u);
        if (!c.drawn) {
            EXPECT_EQ(PlayerData::GetInt("missionTypeA"), c.savedType);
        }
    }
}

TEST_F(Missions, ANewMissionComesTwelveHoursAfterTheLastWithBothReminders) {
    save(5, 1, 0, 12);  // as a draw just now left it
    PlayerData::SetInt("missionTypeA", 2);
    PlayerData::SetInt("missionPlaceA", 0);
    // Kept as text to show later that a look before the moment leaves the saved value exactly as
    // it was.
    const std::string drawnAt = saved("ATimeMission");
    t.clock().advance(11 * 3600);
    Mission& m = reopen();
    EXPECT_EQ(saved("ATimeMission"), drawnAt);
    EXPECT_TRUE(scheduled().empty());
    EXPECT_EQ(std::string(m.textMission->text), "Mine the gem ore: Ennae.");
    // hoursMission is now minus the moment, so it is negative while the mission lies ahead: 11
    // hours gone of 12 gives -1, and the two hours added below give 13 - 12 = 1, which makes the
    // draw due.
    EXPECT_NEAR(Mission::hoursMission, -1, 0.01);

    t.clock().advance(2 * 3600);
    reopen();
    EXPECT_NEAR(Mission::hoursMission, 1, 0.01);
    EXPECT_EQ(saved("ATimeMission"), now().AddHours(12).ToString());
    // The static keeps the old moment until the next look.
    EXPECT_EQ(Mission::TimeMission.ToString(), drawnAt);
    // Stops the test here if the count is wrong, because the next lines index both entries. The
    // mission's reminder is scheduled before the ship's.
    ASSERT_EQ(scheduled().size(), 2u);
    const LocalNotification& mission = scheduled()[0].notification;
    const LocalNotification& ship = scheduled()[1].notification;
    EXPECT_EQ(mission.text, "You have a new mission.");
    EXPECT_DOUBLE_EQ(mission.delaySeconds, 12 * 3600);
    EXPECT_EQ(ship.text, "Your ship is ready.");
    EXPECT_DOUBLE_EQ(ship.delaySeconds, 4 * 3600);
    for (const LocalNotification* n : {&mission, &ship}) {
        EXPECT_EQ(n->title, "Zidadoz");
        EXPECT_EQ(n->color, (Color{0, 0, 1, 1}));
        EXPECT_EQ(n->smallIcon, "icon_message");
        EXPECT_EQ(n->largeIcon, "icon_app");
    }
    const int kind = PlayerData::GetInt("missionTypeA");
    EXPECT_EQ(board().missionN, kind);
    EXPECT_EQ(board().placeN, PlayerData::GetInt("missionPlaceA"));
    const std::vector<std::string> kinds = {"Defeat the boss of this land", "Buy gems from the trader",
                                            "Mine the gem ore"};
    // The kind is random but the place has to be Ennae. City A draws kinds 0 to 2, the three names
    // listed, and at() throws on a larger one instead of reading past the list.
    EXPECT_EQ(std::string(board().textMission->text), kinds.at(std::size_t(kind)) + ": Ennae.");
}

TEST_F(Missions, ADrawGivesARuneOnlyToAPlayerWithout) {
    // Holding none, the player gets one rune; holding two, the count stays at 2, so a draw does
    // not add up. The saved key and the static have to agree in both rounds.
    for (const auto& [held, after] : {std::pair{0, 1}, std::pair{2, 2}}) {
        SCOPED_TRACE(held);
        save(5, 1, 0, -1);
        PlayerData::SetInt("runes", held);
        reopen();
        EXPECT_EQ(PlayerData::GetInt("runes"), after);
        EXPECT_EQ(Mission::runes, after);
    }
}

TEST_F(Missions, TheDrawTakesTheCitysKindsAndTheHarderTerritories) {
    save(5, 1, 0, -1);
    PlayerData::SetInt("runes", 0);
    PlayerData::SetString("Adifficulties", "1,2,1,3,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    reopen();
    // This list gives 3, and the places drawn below are then the numbers under it: 0, 1 and 2.
    EXPECT_EQ(AdministratorCity::difficulties2, 3);
    EXPECT_EQ(saved("ATimeMission"), now().AddHours(12).ToString());
    EXPECT_EQ(PlayerData::GetInt("runes"), 1);
    EXPECT_EQ(PlayerData::GetInt("market"), 0);

    std::set<int> kinds, places;
    // Uses the real random draw, so it needs enough rounds to see every value. With equal chances,
    // one given kind out of five stays away for 200 rounds with odds of (4/5)^200, about 4e-20.
    // Comparing whole sets also catches a value outside the range.
    for (int i = 0; i < 200; ++i) {
        drawAgain();
        kinds.insert(PlayerData::GetInt("missionTypeA"));
        places.insert(PlayerData::GetInt("missionPlaceA"));
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(places, (std::set<int>{0, 1, 2}));

    // Another city draws from all five kinds; with no harder territory the place is always the first.
    AdministratorCity::difficulties2 = 0;
    // The city's letter is part of the keys, so from here the board reads BTimeMission and writes
    // missionTypeB and missionPlaceB.
    AdministratorCity::admin->City = "B";
    kinds.clear();
    places.clear();
    for (int i = 0; i < 200; ++i) {
        // drawAgain() would move city A's moment, which the board no longer looks at.
        PlayerData::SetString("BTimeMission", now().AddHours(-1).ToString());
        board().calculate();
        kinds.insert(PlayerData::GetInt("missionTypeB"));
        places.insert(PlayerData::GetInt("missionPlaceB"));
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(places, (std::set<int>{0}));
}

TEST_F(Missions, AMissionDoneInARaidLeavesNothingToShow) {
    save(5, 1, 0, 6);
    // A kind of -1 with the moment still six hours ahead means no mission is current and none is
    // due, so even a direct show() has to leave the banner hidden.
    PlayerData::SetInt("missionTypeA", -1);
    Mission& m = reopen();
    EXPECT_FALSE(m.ready);
    EXPECT_EQ(std::string(m.textMission->text), "");
    m.show();
    pass(0.5);
    EXPECT_FALSE(bannerShown());
}

TEST_F(Missions, TheBannerSlidesInAndAwayFromWhereItRests) {
    save(5, 1, 0, 6);
    PlayerData::SetInt("missionTypeA", 0);
    PlayerData::SetInt("missionPlaceA", 4);
    Mission& m = reopen();
    EXPECT_EQ(std::string(m.textMission->text), "Defeat the boss of this land: Mannach.");
    Transform& banner = *m.guiMission->transform();
    // The resting x is the board's stored value rather than the banner's present one, which is
    // already changing because the look starts a slide away.
    const float rest = m.positionMission;
    pass(0.5);  // the look's own slide away
    EXPECT_FALSE(bannerShown());
    EXPECT_FLOAT_EQ(banner.localPosition.x, rest - 300);

    // Looked at again while slid away, the banner still comes back to its rest.
    m.calculate();
    // Lets the slide started by calculate() finish before show(). If the look took the present
    // position as the rest, the banner would now come back 300 too far left.
    pass(0.5);
    m.show();
    EXPECT_TRUE(bannerShown());
    pass(0.2);
    EXPECT_GT(banner.localPosition.x, rest - 300);
    EXPECT_LT(banner.localPosition.x, rest);
    // 0.45 s after show() the banner has arrived, while at 0.2 s it was still between the two
    // ends.
    pass(0.25);
    EXPECT_FLOAT_EQ(banner.localPosition.x, rest);

    m.hide();
    pass(0.3);
    // The banner stays active while it slides out and is switched off once the slide is over,
    // between 0.3 and 0.45 s after hide().
    EXPECT_TRUE(bannerShown());
    pass(0.15);
    EXPECT_FALSE(bannerShown());

    m.show();
    pass(0.1);
    // The raid is launched 0.1 s into the slide in, and no time passes before the check, so the
    // banner has to go without a slide of its own.
    AdministratorCity::admin->levelAttack = 0;
    AdministratorCity::admin->attack();  // the raid's launch closes it at once
    EXPECT_FALSE(bannerShown());
}

TEST_F(Missions, TheCastlesFirstStepAndTheTempleCountWithTheBoard) {
    save(4, 0, 2500, -1);
    PlayerData::SetInt("runes", 0);
    reopen();
    AdministratorCity& a = *AdministratorCity::admin;
    EXPECT_EQ(std::string(board().textMission->text), "Build the smithy from your castle");
    // The moment is an hour past, so the missing castle alone holds the draw back.
    EXPECT_EQ(PlayerData::GetInt("missionTypeA"), -1);  // no draw without a castle

    a.build();  // the smithy stands: the board looks again and draws
    t.step(3);
    EXPECT_EQ(AdministratorCity::castel, 1);
    EXPECT_TRUE(board().ready);
    EXPECT_GE(PlayerData::GetInt("missionTypeA"), 0);
    EXPECT_EQ(PlayerData::GetInt("runes"), 1);
    EXPECT_EQ(scheduled().size(), 2u);

    // A temple level brings a rune.
    PlayerData::SetInt("playerLevel", 10);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Agold", 10000);
    reopen();
    // Fetched through admin again, because the reference a belongs to the city before this
    // reopening.
    AdministratorCity::admin->showCanvTemple();
    AdministratorCity::admin->updateLevelTemple();
    EXPECT_EQ(PlayerData::GetInt("Adungeon"), 7);
    // A draw gives no rune to a player who holds one, so the step from 1 to 2 can come from the
    // temple alone.
    EXPECT_EQ(PlayerData::GetInt("runes"), 2);
    EXPECT_EQ(Mission::runes, 2);
}

}  // namespace
