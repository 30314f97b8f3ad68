// The on-screen countdown: its text once a second in hours of the day, its end method run once by name, and
// one countdown at a time, ended by the panel that showed it closing.
#include "CityFixture.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

class Countdown : public CityScene {
protected:
    Countdown() {
        PlayerData::SetBool("sound", true);
        a = &open();
    }
    // The coins clip stands for the end method: its one-shots count the ends.
    void start(const char* path, double hours, const std::string& end = "coinsSound") {
        a->timer = true;
        a->updateTime(UI::find(path)->GetComponent<Text>(), now().AddHours(hours), end);
    }
    AdministratorCity* a = nullptr;
};

TEST_F(Countdown, ShowsTheTimeLeftOnceASecondInHoursOfTheDay) {
    struct Case {
        double hours;
        const char* first;
        const char* afterThree;
    };
    for (const Case& c : {Case{12, "12:00:00", "11:59:57"}, Case{25, "01:00:00", "00:59:57"},
                          Case{1.0 / 3600, "00:00:01", "00:00:00"}}) {
        SCOPED_TRACE(c.first);
        start("Canvas/Top/Potions", c.hours, "");
        EXPECT_EQ(text("Canvas/Top/Potions"), c.first);  // the first step runs at once
        pass(0.5);
        EXPECT_EQ(text("Canvas/Top/Potions"), c.first);
        pass(3);
        EXPECT_EQ(text("Canvas/Top/Potions"), c.afterThree);
        a->showMainUI();
    }
}

TEST_F(Countdown, RunsItsEndMethodOnceWhenTheMomentHasPassed) {
    start("Canvas/Top/Potions", 2.0 / 3600);
    EXPECT_EQ(text("Canvas/Top/Potions"), "00:00:02");
    pass(2.5);
    EXPECT_EQ(text("Canvas/Top/Potions"), "00:00:00");
    EXPECT_EQ(oneShots("CityCoins"), 0);
    EXPECT_TRUE(a->timer);
    pass(1);
    EXPECT_EQ(oneShots("CityCoins"), 1);
    EXPECT_FALSE(a->timer);
    pass(5);
    EXPECT_EQ(oneShots("CityCoins"), 1);
    EXPECT_EQ(text("Canvas/Top/Potions"), "00:00:00");
}

TEST_F(Countdown, ClosingThePanelEndsItsCountdownEvenWhenAnotherOpensWithinASecond) {
    start("Canvas/Top/Potions", 2.0 / 3600);
    pass(0.5);
    a->showMainUI();  // its panel closes
    EXPECT_FALSE(a->timer);
    start("Canvas/Top/Gems", 10);  // another panel's, within the second
    pass(5.7);
    EXPECT_EQ(text("Canvas/Top/Potions"), "00:00:02");
    EXPECT_EQ(text("Canvas/Top/Gems"), "09:59:55");
    EXPECT_EQ(oneShots("CityCoins"), 0);

    // A countdown started over a running one replaces it.
    start("Canvas/Top/Potions", 1.0 / 3600);
    pass(3);
    EXPECT_EQ(oneShots("CityCoins"), 1);
    EXPECT_EQ(text("Canvas/Top/Gems"), "09:59:55");
}

}  // namespace
