// The territory map through the port, the attack panel's difficulties and rewards, the duel's stake, and the
// black market's potions, advert rewards, 20-second wait and wait for the next mission; every territory the
// city offers, and every place a mission is drawn at, has its raid map and its place's name.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "CityFixture.h"
#include "city/Mission.h"
#include "city/Shop.h"
#include "city/buttonDifficulty.h"
#include "city/buttonDuelGold.h"
#include "city/territory.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Transform.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

// Plays the port, the attack panel, the duel's stake and the black market through the controller,
// and compares what the panels show with the statics, the save and the clips played. Panels open
// and close over time, so a short `pass` stands between a call and the reading of its result.
// Whether an object can be found tells whether it is active, and the tests read a panel's state
// from that. The last tests hold the city's territories, the mission's places and the raid scenes
// in the content against each other by number and name.
class Territories : public CityScene {
protected:
    // Runs after the base constructor, which saved the sound as off, and before a test opens the
    // scene, which reads the setting. The counts of coin clips depend on it.
    Territories() { PlayerData::SetBool("sound", true); }
    static buttonDifficulty& difficulty(const char* name) {
        // The joined path lives until the end of this statement, which is as long as `find` needs
        // it. The button has to be active, so the attack panel must be open.
        return *UI::find((std::string("Canvas/Attack/") + name).c_str())->GetComponent<buttonDifficulty>();
    }
    static buttonDuelGold& stake() { return *UI::find("Canvas/Arena/Duel")->GetComponent<buttonDuelGold>(); }
    static const Color& colorOf(const char* path) { return UI::find(path)->GetComponent<Image>()->color; }
};

TEST_F(Territories, TheDifficultiesRaiseTheRewardShownAndKeptAndReopeningResets) {
    // The panel is opened for map 1, whose step 3 offers all three difficulties.
    PlayerData::SetString("Adifficulties", "3,3,3,3,3,3,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    AdministratorCity& a = open();
    struct Case {
        int reward;
        const char* button;
        const char* shown;
        const char* name;
        float kept;
    };
    // No recruits multiplies the reward by 1.2 and no army by 1.4: 500 gives 600 and 700, 350
    // gives 420 and 490. The base reward is the same whichever button is pressed.
    for (const Case& c :
         {Case{500, "Normal", "Reward: 500", "Normal", 500}, Case{500, "NoRecruits", "Reward: 600", "No recruits", 600},
          Case{500, "NoArmy", "Reward: 700", "No army", 700}, Case{350, "NoArmy", "Reward: 490", "No army", 350 * 1.4f},
          Case{350, "NoRecruits", "Reward: 420", "No recruits", 350 * 1.2f}}) {
        SCOPED_TRACE(std::string(c.button) + " " + toText(c.reward));
        a.showCanvAttack(1, "Conaill", toText(c.reward));
        pass(0.3);
        // Reopened: difficulty 1, the first button highlighted.
        EXPECT_EQ(Variables::difficulty, 1);
        EXPECT_FLOAT_EQ(Variables::reward, float(c.reward));
        EXPECT_EQ(colorOf("Canvas/Attack/Normal"), AdministratorCity::kYellow);
        EXPECT_EQ(text("Canvas/Attack/Difficulty"), "Normal");
        difficulty(c.button).select();
        // The texts come through lookups that take a few frames, so they are read a little after
        // the press.
        pass(0.1);
        EXPECT_EQ(text("Canvas/Attack/Reward"), c.shown);
        EXPECT_EQ(text("Canvas/Attack/Difficulty"), c.name);
        // Compared exactly, without a tolerance: the kept reward has to be the base times the
        // float factor in one product, as the table computes it.
        EXPECT_EQ(Variables::reward, c.kept);
        EXPECT_EQ(colorOf((std::string("Canvas/Attack/") + c.button).c_str()), AdministratorCity::kYellow);
        // When the first button is the one chosen it stays yellow, so the return to the default
        // colour is checked for the other two.
        if (std::string(c.button) != "Normal") {
            EXPECT_EQ(colorOf("Canvas/Attack/Normal"), Color());
        }
        // Closed with the raised difficulty still set, so that the next opening has something to
        // reset.
        a.hideCanvAttack();
        pass(0.3);
    }
}

TEST_F(Territories, TheHigherDifficultiesShowByTheMapsStep) {
    PlayerData::SetString("Adifficulties", "1,2,3,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    AdministratorCity& a = open();
    // Maps 0, 1 and 2 stand at steps 1, 2 and 3. Step 2 adds the second button and step 3 the
    // third, which is why the map number can serve as the limit below.
    for (int number : {0, 1, 2}) {
        SCOPED_TRACE(number);
        a.showCanvAttack(number, "T", "500");
        pass(0.3);
        EXPECT_TRUE(shown("Canvas/Attack/Normal"));
        EXPECT_EQ(shown("Canvas/Attack/NoRecruits"), number >= 1);
        EXPECT_EQ(shown("Canvas/Attack/NoArmy"), number >= 2);
        a.hideCanvAttack();
        pass(0.3);
    }
}

TEST_F(Territories, ThePortSailsToTheMapAndTheWayBackReturnsTheCamera) {
    PlayerData::SetInt("Aport", 1);
    PlayerData::SetFloat("Asplendor", 75);
    AdministratorCity& a = open();
    a.ModeCity();
    a.showCanvPort();
    pass(0.3);
    a.optionAttackPort();
    pass(0.1);
    // The port panel is still there at 0.1 s. By 0.25 s it has gone, the sail panel is up and the
    // camera is at the map.
    EXPECT_TRUE(shown("Canvas/Port"));
    pass(0.15);
    EXPECT_FALSE(shown("Canvas/Port"));
    EXPECT_TRUE(shown("Canvas/Sail"));
    EXPECT_EQ(text("Canvas/Sail/Splendor"), "75");
    EXPECT_EQ(text("Canvas/Sail/Ships"), "∞");
    GameObject& camera = *a.CameraCity;
    EXPECT_EQ(camera.transform()->position(), a.MapPoint->position());
    // The map is seen at half the city's size: 4 here, 8 again after the way back.
    EXPECT_FLOAT_EQ(camera.GetComponent<Camera>()->orthographicSize, 4);
    pass(0.5);
    EXPECT_FLOAT_EQ(a.guiSail->transform()->localPosition.y, a.sailGui);

    a.hideSail();
    pass(0.3);
    // The way back takes longer: the sail panel is still up after 0.3 s and gone after 0.5 s, and
    // the top strip is checked another 0.3 s later.
    EXPECT_TRUE(shown("Canvas/Sail"));
    pass(0.2);
    EXPECT_FALSE(shown("Canvas/Sail"));
    EXPECT_EQ(camera.transform()->position(), a.CameraPoint->position());
    // The position alone would not show a turn left over from the map, so the rotation is checked
    // to be zero as well.
    EXPECT_EQ(camera.transform()->eulerAngles(), Vector3::zero());
    EXPECT_FLOAT_EQ(camera.GetComponent<Camera>()->orthographicSize, 8);
    pass(0.3);
    EXPECT_TRUE(shown("Canvas/Top"));
}

TEST_F(Territories, TheStakeStartsAt100AndStaysWithin100And1000WithoutCoinsAtABound) {
    PlayerData::SetInt("Aarena", 1);
    AdministratorCity& a = open();
    a.showCanvArena();
    pass(0.3);
    a.optionArenaDuel();
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/Arena/Options"));
    EXPECT_EQ(text("Canvas/Arena/Duel/Stake"), "100");
    EXPECT_EQ(textOf("Canvas/Arena/Duel/Stake").color, AdministratorCity::kYellow);
    EXPECT_FLOAT_EQ(Variables::reward, 100);
    struct Step {
        int n;
        const char* shown;
        int coins;  // after the step, in all
    };
    // The steps build on each other and their order matters. A step moves the stake by 100 times
    // n: 200 and 5 give 700, then 3 gives 1000. From 1000 both 1 and 4 change nothing, and -9
    // leads back to 100. The coins sound just when the stake changes, so their running total
    // stands still at a bound.
    const Step steps[] = {{-1, "100", 0}, {1, "200", 1},  {5, "700", 2},  {3, "1000", 3},
                          {1, "1000", 3}, {4, "1000", 3}, {-9, "100", 4}, {-1, "100", 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.n);
        stake().changeReward(s.n);
        EXPECT_EQ(text("Canvas/Arena/Duel/Stake"), s.shown);
        EXPECT_FLOAT_EQ(Variables::reward, float(std::stoi(s.shown)));
        EXPECT_EQ(oneShots("CityCoins"), s.coins);
    }
}

// Opens the market over a chosen phase, gold and potions, and reads its groups as one text.
class BlackMarket : public Territories {
protected:
    AdministratorCity& openMarket(int game, float goldHeld, int potionsHeld) {
        // The phase, the gold and the potions go into the save first, because the scene takes them
        // from there when it is created.
        PlayerData::SetInt("game", game);
        PlayerData::SetFloat("Agold", goldHeld);
        PlayerData::SetInt("potions", potionsHeld);
        AdministratorCity& a = open();
        a.showCanvBalckMarket();
        pass(0.3);
        return a;
    }
    static std::string groups() {
        std::string s;
        // The order is fixed, so one comparison covers both a missing group and an extra one: the
        // first reward on offer reads "Reward1+Ready".
        for (const char* g : {"Reward1", "Reward2", "Ready", "NotReady"})
            if (shown((std::string("Canvas/BlackMarket/") + g).c_str())) s += std::string(s.empty() ? "" : "+") + g;
        return s.empty() ? "none" : s;
    }
};

TEST_F(BlackMarket, APotionCostsMoreThan100GoldAndFourAreTheMost) {
    struct Case {
        float gold;
        int potions;
        bool sold;
        const char* price;
    };
    // The price is 100, yet exactly 100 gold is refused, while 101 buys and leaves 1. The third
    // case buys the fourth potion and turns the price into "4 / 4"; with four held, even 5000 gold
    // buys nothing.
    for (const Case& c : {Case{100, 1, false, "100"}, Case{101, 1, true, "100"}, Case{5000, 3, true, "4 / 4"},
                          Case{5000, 4, false, "4 / 4"}}) {
        SCOPED_TRACE(toText(c.gold) + " " + toText(c.potions));
        AdministratorCity& a = openMarket(4, c.gold, c.potions);
        a.buyPotion();
        // This local hides the fixture's `now()` for the rest of the loop body.
        const int now = c.potions + (c.sold ? 1 : 0);
        EXPECT_EQ(a.potions, now);
        EXPECT_EQ(PlayerData::GetInt("potions"), now);
        // Gold and potions are read from the save right after the purchase, so the sale has to be
        // written at once and not when the panel closes.
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), c.gold - (c.sold ? 100 : 0));
        EXPECT_EQ(text("Canvas/BlackMarket/Potions"), toText(now));
        EXPECT_EQ(text("Canvas/BlackMarket/Price"), c.price);
        EXPECT_EQ(textOf("Canvas/BlackMarket/Price").color,
                  c.sold ? AdministratorCity::kGrey : AdministratorCity::kRed);
        EXPECT_EQ(oneShots("CityCoins"), c.sold ? 1 : 0);
        // The record runs on across the rounds, so a sale counted here would be counted again in
        // the next one.
        AudioRecord::get().clear();
    }
}

TEST_F(BlackMarket, BelowPhase4OnlyPotionsAreSold) {
    // Phase 3 is the last one below the limit; with 4 the same opening shows the first reward.
    openMarket(3, 1000, 1);
    EXPECT_EQ(groups(), "none");
}

TEST_F(BlackMarket, TheFirstAdvertGivesGemsThenTwentySecondsPassBeforeTheSecondGivesTheWaitForTheMission) {
    AdministratorCity& a = openMarket(4, 1000, 1);
    EXPECT_EQ(groups(), "Reward1+Ready");
    // The gems are a static whose starting value does not matter here, so the test keeps it and
    // checks the difference.
    const int gems = Shop::gems;
    a.rewardBMarket();
    EXPECT_EQ(Shop::gems, gems + 5);
    // The saved step of the market: 0 offers the first reward, 1 leads to the second after the
    // wait, and 2 means that both are taken.
    EXPECT_EQ(PlayerData::GetInt("market"), 1);
    EXPECT_EQ(groups(), "NotReady");
    std::vector<std::string> seen{text("Canvas/BlackMarket/NotReady/Time")};
    for (int s = 1; s <= 19; ++s) {
        pass(1);
        seen.push_back(text("Canvas/BlackMarket/NotReady/Time"));
        EXPECT_EQ(groups(), "NotReady");
    }
    // The first reading comes straight after the reward and the second one second later, and both
    // show 20. From then on the count falls by one a second, so 19 seconds in it shows 2. That
    // makes 20 readings in all.
    std::vector<std::string> expected{"20", "20"};
    for (int n = 19; n >= 2; --n) expected.push_back(toText(n));
    EXPECT_EQ(seen, expected);
    // The twentieth second ends the wait, without a count of 1 having to be seen.
    pass(1);
    EXPECT_EQ(groups(), "Reward2+Ready");
    // Reopened during or after the wait, the panel shows the same.
    a.hideCanvBMarket();
    pass(0.3);
    a.showCanvBalckMarket();
    pass(0.3);
    EXPECT_EQ(groups(), "Reward2+Ready");

    // Has to be set before the second reward is taken, since the wait that follows runs to this
    // moment and shows what is left of it.
    PlayerData::SetString("ATimeMission", now().AddSeconds(3).ToString());
    a.rewardBMarket();
    EXPECT_EQ(PlayerData::GetInt("market"), 2);
    EXPECT_EQ(groups(), "NotReady");
    EXPECT_EQ(text("Canvas/BlackMarket/NotReady/Time"), "00:00:03");
    // The chest is saved as the player's level in text form.
    EXPECT_EQ(saved("chest1"), toText(AdministratorCity::playerLevel));  // a chest of the first kind
    a.rewardBMarket();  // a third reward gives nothing
    EXPECT_EQ(PlayerData::GetInt("market"), 2);
    EXPECT_EQ(saved("chest1"), toText(AdministratorCity::playerLevel));
    EXPECT_EQ(Shop::gems, gems + 5);
    // Runs past the 3 seconds with some to spare. When the mission's moment has come, the step
    // returns to 0 and the first reward is on offer again.
    pass(4.5);
    EXPECT_EQ(groups(), "Reward1+Ready");
    EXPECT_EQ(PlayerData::GetInt("market"), 0);
}

TEST_F(BlackMarket, TheWaitForTheMissionShowsWhenReopenedAtStep2) {
    PlayerData::SetString("ATimeMission", DateTime::now().AddHours(2).ToString());
    AdministratorCity& a = openMarket(5, 1000, 1);
    // The city's start re-arms the market (the mission board's look): both rewards are taken after it.
    a.hideCanvBMarket();
    pass(0.3);
    PlayerData::SetInt("market", 2);
    a.showCanvBalckMarket();
    pass(0.3);
    EXPECT_EQ(groups(), "NotReady");
    // Lets the countdown tick at least once. About two seconds of the two hours have gone by then,
    // so the text begins with "01:".
    pass(1.1);
    EXPECT_EQ(text("Canvas/BlackMarket/NotReady/Time").substr(0, 3), "01:");
}

// The raid controller of the scene `scene` in content: the number of the map it plays, -1 for no file, -2 for a
// scene of no or several controllers.
int levelOfScene(const std::string& scene) {
    std::ifstream file(std::filesystem::path(ZD_CONTENT_DIR) / "scenes" / (scene + ".json"));
    if (!file) return -1;
    std::vector<int> levels;
    // A lambda cannot name itself, so it is handed itself as the first argument in order to go
    // down into the children.
    const auto walk = [&](const auto& self, const nlohmann::json& object) -> void {
        // An object without components or without children falls back to an empty array and is
        // simply passed over.
        for (const nlohmann::json& c : object.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "AdministratorRansak") levels.push_back(c.value("level", -1));
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) self(self, child);
    };
    const nlohmann::json content = nlohmann::json::parse(file);
    for (const nlohmann::json& object : content.at("objects")) walk(walk, object);
    // Exactly one controller is asked for; with two it would be unclear which map the scene plays.
    return levels.size() == 1 ? levels.front() : -2;
}

TEST_F(Territories, EveryTerritoryLeadsToARaidMapOfItsNumberAndIsNamedByItsPlace) {
    AdministratorCity& a = open();
    const std::vector<std::string>& places = Mission::mission->places;
    // Asserted rather than expected, because the loop below indexes the places and the scenes by
    // this count.
    ASSERT_EQ(a.territories.size(), 6u);
    for (std::size_t n = 0; n < a.territories.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(a.territories[n]);
        EXPECT_EQ(a.territories[n]->number, int(n));
        EXPECT_EQ(a.territories[n]->name, places.at(n));
        // Its raid controller plays the map of that number: `level` picks its entry of the difficulties.
        EXPECT_EQ(levelOfScene("Amap" + toText(int(n))), int(n));
    }
}

// Whatever the number of harder territories, the mission's place is a territory of the city, whose map holds
// it and whose name the banner gives.
TEST_F(Territories, EveryPlaceTheMissionDrawGivesIsATerritoryWithItsMapAndName) {
    PlayerData::SetInt("game", 5);
    PlayerData::SetInt("Acastel", 1);
    for (int harder = 0; harder <= 6; ++harder) {
        SCOPED_TRACE(harder);
        std::string steps;
        // For `harder` = 2 this gives "2,2,1,1,..." with 20 entries; the raised ones stand first,
        // so they are the maps 0 and 1.
        for (int n = 0; n < 20; ++n) steps += std::string(n ? "," : "") + (n < harder ? "2" : "1");
        PlayerData::SetString("Adifficulties", steps);
        AdministratorCity::resetStatics();
        AdministratorCity& a = open();
        // The draw depends on this count, so a wrong one ends the test before 60 draws are judged
        // against it.
        ASSERT_EQ(AdministratorCity::difficulties2, harder);
        Mission& board = *Mission::mission;
        std::set<int> drawn;
        // Sixty draws are meant to show each possible place at least once. With six places and
        // even draws, one would be missing about once in ten thousand tries.
        for (int i = 0; i < 60; ++i) {
            // A moment already past makes the board draw a new mission; it is set again before
            // each draw.
            PlayerData::SetString("ATimeMission", now().AddHours(-1).ToString());
            board.calculate();
            // The banner's text comes through a lookup, so it needs a few frames before it is
            // read.
            t.step(3);
            const int place = PlayerData::GetInt("missionPlaceA");
            drawn.insert(place);
            // Both bounds are asserted before the number is used as an index into the territories
            // and the places.
            ASSERT_GE(place, 0);
            ASSERT_LT(std::size_t(place), a.territories.size());
            const territory& land = *a.territories[std::size_t(place)];
            EXPECT_EQ(land.number, place);
            EXPECT_EQ(levelOfScene("Amap" + toText(place)), place);
            const std::string banner = board.textMission->text;
            // The last colon is searched for, since the wording before it may hold others. From
            // there the banner has to end in the place's name and a full stop.
            EXPECT_EQ(banner.substr(banner.rfind(": ")), ": " + board.places.at(std::size_t(place)) + ".");
            EXPECT_EQ(land.name, board.places.at(std::size_t(place)));
        }
        std::set<int> every;
        // With no harder territory place 0 is still drawn, hence the 1; with three the places are
        // 0, 1 and 2. Comparing the sets shows both that none was left out and that no other came
        // up.
        for (int place = 0; place < std::max(harder, 1); ++place) every.insert(place);
        EXPECT_EQ(drawn, every);
    }
}

}  // namespace
