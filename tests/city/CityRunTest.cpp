// The city through the player: from the menu of a save after the tutorials into CityA, its top strip, and a
// wall clock moved on while it is open.
#include <sstream>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "app/Player.h"
#include "core/PlayerData.h"
#include "platform/FileSystem.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

// A data folder holding a new game's save with the tutorials done and some gold.
void tutorialsDone(const std::string& data) {
    // The callback sets these keys on top of the new game's save, so each test starts past the
    // tutorials with a castle step of 1. The gold carries a fraction on purpose: the top strip
    // shows whole coins, and the first test expects 1500.5 to read as 1500.
    zd::testing::newGameSave(data, [] {
        PlayerData::SetInt("game", 3);
        PlayerData::SetFloat("Agold", 1500.5f);
        PlayerData::SetInt("Acastel", 1);  // the smithy stands
    });
}

// From the menu into the city, ready for the script's own lines.
const char* const kIntoTheCity =
    "tap Canvas/Menu/Play\n"
    "wait 0.5\n"
    "tap Canvas/Chapters/Chapter1\n"
    "wait 3\n";

// The start time is fixed with --now and the script then moves the clock eight hours on with the
// city open. Nothing is compared between the two screen dumps; what the jump must not do is end
// the run with another code or print a fault.
TEST(CityRun, TheChapterButtonLeadsIntoTheCityAfterTheTutorials) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    tutorialsDone(data);
    // The wait after the chapter button covers the load of the city, and the one after the clock
    // line gives the city time to react to the jump before the second dump.
    dir.write("city.txt",
              "tap Canvas/Menu/Play\n"
              "wait 0.5\n"
              "tap Canvas/Chapters/Chapter1\n"
              "wait 5\n"
              "screen\n"
              "clock +8h\n"
              "wait 2\n"
              "screen\n"
              "quit\n");
    std::ostringstream out, err;
    const int code =
        zd::app::run({"--data", data, "--now", "2026-12-25T18:00:00", "--script", dir.path() + "/city.txt"}, out, err);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("scene CityA loaded"));
    // The fraction is cut off: 1500.5 in the save becomes 1500 on the strip.
    EXPECT_THAT(out.str(), HasSubstr("text Canvas/Top/Gold = \"1500\""));
    EXPECT_THAT(out.str(), HasSubstr("sound CityNature on Nature: play"));
    // The line break and the indentation belong to the expected text, so the level has to be the
    // first entry right under the dump's heading. A change in the dump's order or layout breaks
    // this check even if the level is right.
    EXPECT_THAT(out.str(), HasSubstr("screen CityA\n           text Canvas/Top/Level = \"1\""));
    // Checked apart from the exit code, so a printed fault fails the test even when the run ends
    // with 0.
    EXPECT_THAT(out.str(), Not(HasSubstr("fault")));
}

// Unlike the script before it, this one has no quit line: the run has to end by itself with code 0
// once the lines are used up.
TEST(CityRun, ThePausePanelsButtonsWorkTheirHandlers) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    tutorialsDone(data);
    // The panel is opened twice because Resume and Menu both leave it, so one opening can't reach
    // both handlers. Sound is tapped in the first opening, and Menu comes last since it leads out
    // of the city.
    dir.write("pause.txt",
              "tap Canvas/Menu/Play\n"
              "wait 0.5\n"
              "tap Canvas/Chapters/Chapter1\n"
              "wait 2\n"
              "tap Canvas/Top/Pause\n"
              "wait 1\n"
              "tap Canvas/Pause/Sound\n"
              "tap Canvas/Pause/Resume\n"
              "wait 1\n"
              "tap Canvas/Top/Pause\n"
              "wait 1\n"
              "tap Canvas/Pause/Menu\n"
              "wait 2\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--script", dir.path() + "/pause.txt"}, out, err), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("sound CitySong"));
    EXPECT_THAT(out.str(), HasSubstr("text Canvas/Pause/Resume/Label = \"Resume\""));
    EXPECT_THAT(out.str(), HasSubstr("scene Menu requested"));
    EXPECT_THAT(out.str(), Not(HasSubstr("fault")));

    std::ostringstream saves, saveErr;
    // A second run with the saves command lists what the data folder holds, so the check below
    // sees the stored value and not one left in the first run's memory.
    EXPECT_EQ(zd::app::run({"saves", "--data", data}, saves, saveErr), 0) << saveErr.str();
    EXPECT_THAT(saves.str(), HasSubstr("bool sound = false"));  // switched off, saved as the panel closed
}

// One script makes both gestures at the same city view and dumps the screen after each. The panel
// is closed in between, otherwise the second dump would still show it from the first touch.
TEST(CityRun, AStillTouchOnTheSmithyOpensItsPanelAndATouchThatPannedOpensNothing) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    tutorialsDone(data);
    // The lead-in is turned into a std::string first because two character pointers can't be
    // joined with a plus.
    dir.write("taps.txt", std::string(kIntoTheCity) +
                              "tap Canvas/Third/CityView\n"
                              "wait 0.5\n"
                              "touch 960 540\n"
                              "wait 0.5\n"
                              "screen\n"
                              "tap Canvas/Smithy/Close\n"
                              "wait 1\n"
                              "drag 40 0\n"
                              "wait 0.5\n"
                              "screen\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--script", dir.path() + "/taps.txt"}, out, err), 0) << err.str();
    const std::string run = out.str();
    // The second search starts one past the first hit. If there is no first hit, npos + 1 wraps
    // round to 0 and the second search fails as well, so the one assertion below covers both
    // dumps.
    const std::size_t first = run.find("screen CityA"), second = run.find("screen CityA", first + 1);
    // This has to stop the test: substr with npos as its start would throw.
    ASSERT_NE(second, std::string::npos) << run;
    // The slice ends where the second dump begins, so a button listed only later can't satisfy
    // this.
    EXPECT_THAT(run.substr(first, second - first), HasSubstr("Canvas/Smithy/Close"));
    EXPECT_THAT(run.substr(second), Not(HasSubstr("Canvas/Smithy/Close")));
    // Shows that the panel is missing while the city view is still up, and not because some other
    // screen was dumped.
    EXPECT_THAT(run.substr(second), HasSubstr("Canvas/CityView/Walk"));
    EXPECT_THAT(run, Not(HasSubstr("fault")));
}

TEST(CityRun, TheStickHeldBackWalksTheHeroWithFootsteps) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    tutorialsDone(data);
    // The stick stays at its last value until the next stick line, so the hero walks through the
    // two-second wait and is let go before the dump.
    dir.write("walk.txt", std::string(kIntoTheCity) +
                              "stick 0 -1\n"
                              "wait 2\n"
                              "stick 0 0\n"
                              "screen\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--script", dir.path() + "/walk.txt"}, out, err), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("HeroStep"));
    EXPECT_THAT(out.str(), HasSubstr("Canvas/Third/Joystick"));
    EXPECT_THAT(out.str(), Not(HasSubstr("fault")));
}

}  // namespace

// This test stands after the unnamed namespace has closed, yet it can still use tutorialsDone and
// kIntoTheCity, whose names stay visible to the end of the same source file.
TEST(CityRun, TheCastlesEquipmentPanelUnequipsTheArmourAndSavesTheBagWhenItCloses) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    tutorialsDone(data);
    // The taps on the worn armour and then on the bag's first slot move the armour from the hero
    // into slot 0. The panel must be closed before the script ends, since the bag is saved on
    // closing.
    dir.write("equip.txt", std::string(kIntoTheCity) +
                               "tap Canvas/Third/CityView\n"
                               "wait 0.5\n"
                               "tap Castle\n"
                               "wait 0.5\n"
                               "tap Canvas/Castle/Options/Equipment\n"
                               "wait 0.5\n"
                               "tap Canvas/Inventory/Equipped/Armor/Item\n"
                               "wait 0.5\n"
                               "tap Canvas/Inventory/Bag/Slot0\n"
                               "wait 0.5\n"
                               "screen\n"
                               "tap Canvas/Inventory/Close\n"
                               "wait 0.5\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--script", dir.path() + "/equip.txt"}, out, err), 0) << err.str();
    const std::string run = out.str();
    // The life before and after ties the three texts together: 160 with the armour, less its 50
    // health, leaves 110.
    EXPECT_THAT(run, HasSubstr("text Canvas/Inventory/Stats/Life = \"160\""));
    EXPECT_THAT(run, HasSubstr("text Canvas/Inventory/Item/Text = \"Health: 50\\n\""));
    EXPECT_THAT(run, HasSubstr("text Canvas/Inventory/Stats/Life = \"110\""));
    EXPECT_THAT(run, HasSubstr("control Canvas/Inventory/Bag/Slot0: button, picture Armor1"));
    EXPECT_THAT(run, HasSubstr("control Canvas/Inventory/Equipped/Armor/Item: button, picture SlotVoid"));
    EXPECT_THAT(run, Not(HasSubstr("fault")));

    std::ostringstream saves, saveErr;
    EXPECT_EQ(zd::app::run({"saves", "--data", data}, saves, saveErr), 0) << saveErr.str();
    // The save has to agree on both sides of the move: the armour's entry is in bag slot 0 and the
    // worn armour is void. Checking only one side would miss an item that was doubled or lost.
    EXPECT_THAT(saves.str(), HasSubstr("bag 0 = \"a,1,0,na\""));
    EXPECT_THAT(saves.str(), HasSubstr("text armor = \"void\""));
}
