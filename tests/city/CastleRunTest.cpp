// The castle panel through the player: it opens on its options (or, from the bottom bar, on its buildings)
// whatever page it was closed on, with no companion's facts left over; one companion ticked saves no second;
// the construction page shows the finish price and gems only while a step is under way, and its reminder
// reads the game's own text in any language.
#include <sstream>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "Screens.h"
#include "app/Player.h"
#include "core/PlayerData.h"
#include "platform/DateTime.h"
#include "platform/FileSystem.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::screenAt;
using zd::testing::TempDir;

namespace {

// From the menu into the city's top view and the castle's options.
const char* const kToTheCastle =
    "tap Canvas/Menu/Play\n"
    "wait 0.5\n"
    "tap Canvas/Chapters/Chapter1\n"
    "wait 3\n"
    "tap Canvas/Third/CityView\n"
    "wait 0.5\n"
    "tap Castle\n"
    "wait 0.5\n";

// Every test drives the app through this helper: the script is written into the temporary folder,
// run against the save in `data`, and the whole transcript comes back. A non-zero exit is reported
// with EXPECT, because gtest's ASSERT macros need a function returning void, so the caller still
// goes on to check the transcript it got.
std::string play(const TempDir& dir, const std::string& data, const std::string& script, const char* language) {
    dir.write("script.txt", script);
    std::ostringstream out, err;
    // The run's clock starts at 18:00, and a test that saves an end time must count from this
    // moment: 02:00 on the next day is eight hours ahead.
    EXPECT_EQ(zd::app::run({"--data", data, "--language", language, "--now", "2026-12-25T18:00:00", "--script",
                            dir.path() + "/script.txt"},
                           out, err),
              0)
        << err.str();
    return out.str();
}

// Reads the folder back through the player's own `saves` command, one "int name = value" text per
// number, so the checks look at what the run stored and not only at what it showed.
std::string saves(const std::string& data) {
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"saves", "--data", data}, out, err), 0) << err.str();
    return out.str();
}

TEST(CastleRun, ReopenedAfterTheCompanionsItShowsItsOptionsAloneAndOneCompanionSavesNoSecond) {
    // Each language gets its own folder and a new save; otherwise the companion ticked in the
    // first pass would already be chosen in the second.
    for (const char* language : {"English", "Spanish"}) {
        SCOPED_TRACE(language);
        TempDir dir;
        const std::string data = dir.path() + "/data";
        // The list holds one flag per companion, counted from 0: entries 0 and 6 are set. Ticking
        // B1 below picks the second of them, which is why the save must end with companion 6.
        zd::testing::newGameSave(data, [] {
            PlayerData::SetInt("game", 4);
            PlayerData::SetString("companions", "1,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
        });
        // Both times the castle is closed while its companions page is showing, since that is the
        // state a later opening could wrongly bring back. The first reopening goes through the
        // castle itself and must land on the options; the second goes through the bottom bar and
        // must land on the buildings.
        const std::string run = play(dir, data,
                                     std::string(kToTheCastle) +
                                         "tap Canvas/Castle/Options/Companions\n"
                                         "wait 0.5\n"
                                         "tap Canvas/Castle/Companions/Ready/B1\n"
                                         "wait 0.5\n"
                                         "screen\n"
                                         "tap Canvas/Castle/Close\n"
                                         "wait 0.5\n"
                                         "tap Castle\n"
                                         "wait 0.5\n"
                                         "screen\n"
                                         "# Closed on the companions again, then opened by the bottom bar's button.\n"
                                         "tap Canvas/Castle/Options/Companions\n"
                                         "wait 0.5\n"
                                         "tap Canvas/Castle/Close\n"
                                         "wait 0.5\n"
                                         "tap Canvas/CityView/Walk\n"
                                         "wait 0.5\n"
                                         "tap Canvas/Bottom/Buildings\n"
                                         "wait 0.5\n"
                                         "screen\n",
                                     language);
        // The index counts the script's `screen` commands from 0: the companions page after the
        // tick, the castle reopened by a tap on it, then the castle opened from the bottom bar.
        const std::string companions = screenAt(run, 0), reopened = screenAt(run, 1), direct = screenAt(run, 2);
        // Companion 6 at level 1: 1.1 x 360 life.
        EXPECT_THAT(companions, HasSubstr("text Canvas/Castle/Companions/Ready/Facts/Life = \"396\""));
        EXPECT_THAT(companions, HasSubstr("control Canvas/Castle/Companions/Ready/B1: button"));
        EXPECT_THAT(reopened, HasSubstr("control Canvas/Castle/Options/Companions: button"));
        // The path matches only what lies under the companions page. The options' own button is
        // Canvas/Castle/Options/Companions, which does not contain it, so that button may stay on
        // the screen.
        EXPECT_THAT(reopened, Not(HasSubstr("Canvas/Castle/Companions/")));
        // The quotes make this match a text that is exactly 396, wherever on the screen it stands,
        // so the life figure may not survive under another path either.
        EXPECT_THAT(reopened, Not(HasSubstr("\"396\"")));
        EXPECT_THAT(direct, HasSubstr("control Canvas/Castle/Buildings/Build: button"));
        EXPECT_THAT(direct, Not(HasSubstr("Canvas/Castle/Companions/"))) << direct;
        EXPECT_THAT(run, Not(HasSubstr("fault")));

        // One tick fills the first place with 6 and leaves the second at -1, the value for no
        // companion chosen.
        const std::string saved = saves(data);
        EXPECT_THAT(saved, HasSubstr("int companion1 = 6"));
        EXPECT_THAT(saved, HasSubstr("int companion2 = -1"));
    }
}

// The last step under way, finished for gems, and the page opened again: "Complete" alone.
TEST(CastleRun, TheFinishPriceAndGemsShowOnlyWhileAStepIsUnderWay) {
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        TempDir dir;
        const std::string data = dir.path() + "/data";
        // Step 11 is the last of the twelve, saved as already running and due eight hours after
        // the run's start. The 75 gems cover the price of 60 and leave 15, a number that differs
        // from both and can be looked for on its own.
        zd::testing::newGameSave(data, [] {
            PlayerData::SetInt("game", 4);
            PlayerData::SetInt("Acastel", 11);
            PlayerData::SetBool("Abuilding", true);
            PlayerData::SetString("ATimeBuild", zd::DateTime(2026, 12, 26, 2, 0, 0).ToString());
            PlayerData::SetInt("gems", 75);
        });
        // Finishing closes the castle panel, so the script has to tap the castle and choose the
        // buildings again before the second screen.
        const std::string run = play(dir, data,
                                     std::string(kToTheCastle) +
                                         "tap Canvas/Castle/Options/Buildings\n"
                                         "wait 0.5\n"
                                         "screen\n"
                                         "tap Canvas/Castle/Full/Finish\n"
                                         "wait 1\n"
                                         "tap Castle\n"
                                         "wait 0.5\n"
                                         "tap Canvas/Castle/Options/Buildings\n"
                                         "wait 0.5\n"
                                         "screen\n",
                                     language);
        const std::string underWay = screenAt(run, 0), complete = screenAt(run, 1);
        EXPECT_THAT(underWay, HasSubstr("text Canvas/Castle/Full/Finish/Gems = \"75\""));
        EXPECT_THAT(underWay, HasSubstr("control Canvas/Castle/Full/Finish: button"));
        // The waits up to this screen add up to about five seconds, so the countdown stands just
        // under eight hours. The seconds are left out of the match, so the test does not depend on
        // the exact frame.
        EXPECT_THAT(underWay, HasSubstr("text Canvas/Castle/Full/Info = \"07:59:"));
        // Words are compared in English only; the paths, the gems and the countdown are checked in
        // both languages.
        if (std::string(language) == "English") {
            EXPECT_THAT(underWay, HasSubstr("text Canvas/Castle/Full/Finish/Cost = \"Cost: 60\""));
            EXPECT_THAT(complete, HasSubstr("text Canvas/Castle/Full/Info = \"Complete\""));
        }
        // The info text alone on the page: no price, no gems, no button.
        std::size_t texts = 0;
        // Counts each mention of anything below the Full page, moving one character past a hit to
        // find the next. A price, a gem count or a button left showing would each add to the
        // count, whatever its text says.
        for (std::size_t at = complete.find("Canvas/Castle/Full/"); at != std::string::npos;
             at = complete.find("Canvas/Castle/Full/", at + 1))
            ++texts;
        EXPECT_EQ(texts, 1u) << complete;
        EXPECT_THAT(complete, Not(HasSubstr("\"15\""))) << "the gems left";
        EXPECT_THAT(run, Not(HasSubstr("fault")));
        EXPECT_THAT(saves(data), HasSubstr("int Acastel = 12"));
    }
}

// The save stands at step 1 because the first construction, step 0, schedules no reminder. The
// house costs 2500, so 3000 gold is enough to start it.
TEST(CastleRun, TheBuildingReminderReadsTheGamesOwnTextInEveryLanguage) {
    for (const char* language : {"English", "Turkish", "Japanese"}) {
        SCOPED_TRACE(language);
        TempDir dir;
        const std::string data = dir.path() + "/data";
        zd::testing::newGameSave(data, [] {
            PlayerData::SetInt("game", 4);
            PlayerData::SetInt("Acastel", 1);
            PlayerData::SetFloat("Agold", 3000);
        });
        const std::string run =
            play(dir, data,
                 std::string(kToTheCastle) +
                     "tap Canvas/Castle/Options/Buildings\nwait 0.5\ntap Canvas/Castle/Buildings/Build\nwait 1\n",
                 language);
        // 43200 s is twelve hours. The same English sentence is expected under Turkish and
        // Japanese, so the reminder must not pass through the locale.
        EXPECT_THAT(run, HasSubstr("notification in 43200 s: Zidadoz: You have a new building."));
        EXPECT_THAT(run, Not(HasSubstr("fault")));
    }
}

}  // namespace
