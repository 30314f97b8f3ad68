// The game after the tutorials through the player, from an empty data folder by taps alone, over several
// sessions of the app: the menu and the three tutorials to the city's first visit (the tutorial mission and
// the adviser); a first raid map entered from the city and won, which ends the tutorial phase; the smithy's
// missions by the city's gold; the castle's first step, which draws the first raid mission; the next one drawn
// on the wall clock 12 hours later; and that mission attacked on its territory's map and paid, whichever kind
// the draw gave. The save holds each step's keys.
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "FirstMapWin.h"
#include "MissionOnMap.h"
#include "Screens.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using zd::testing::screenAt;
using zd::testing::TempDir;

namespace {

struct Road {
    const char* language;
    const char* t4;       // the tutorial mission
    const char* adviser;  // the adviser's first page
    const char* t5;       // gather the smithy's gold
    const char* t6;       // build it
    const char* kinds[3];  // the raid missions of city "A" as a map's banner names them
    const char* paid;      // the notice of a mission paid
};

class RoadLongRun : public ::testing::TestWithParam<Road> {
protected:
    // One session of the app from its menu, started at `now` on the wall clock.
    std::string play(const std::string& now, const std::string& script) {
        dir.write("session.txt", script);
        std::ostringstream out, err;
        EXPECT_EQ(zd::app::run({"--data", data, "--language", GetParam().language, "--now", now, "--script",
                                dir.path() + "/session.txt"},
                               out, err),
                  0)
            << err.str() << out.str().substr(out.str().size() > 3000 ? out.str().size() - 3000 : 0);
        return out.str();
    }
    std::string saves() const {
        std::ostringstream out, err;
        EXPECT_EQ(zd::app::run({"saves", "--data", data}, out, err), 0) << err.str();
        return out.str();
    }
    static std::string text(const char* path, const std::string& value) {
        return std::string("text ") + path + " = \"" + value + "\"";
    }
    // An int key's value as `saves` prints it.
    static int savedInt(const std::string& saved, const std::string& key) {
        const std::string line = "int " + key + " = ";
        const std::size_t at = saved.find(line);
        EXPECT_NE(at, std::string::npos) << key;
        return at == std::string::npos ? -2 : std::stoi(saved.substr(at + line.size()));
    }

    TempDir dir;
    const std::string data = dir.path() + "/data";
};

// From the menu's chapter button into the city, and back out to the menu and in again (a new city start).
const char* const kIntoTheCity = "tap Canvas/Menu/Play\nwait 0.5\ntap Canvas/Chapters/Chapter1\nwait 3\n";
const char* const kCityAgain =
    "tap Canvas/Top/Pause\nwait 0.5\ntap Canvas/Pause/Menu\nwait 3\n"
    "tap Canvas/Menu/Play\nwait 0.5\ntap Canvas/Chapters/Chapter1\nwait 3\n";
// From the walking view to the port's territory map, where the mission banner slides in.
const char* const kSail = "tap Canvas/Third/CityView\nwait 0.5\ntap Port\nwait 0.5\ntap Canvas/Port/Sail\nwait 1\n";
// A walk up to the black market's merchant, his market opened and closed again.
const char* const kMarket =
    "stick 0 1\nwait 2\nstick 0 0\ntap Canvas/Bottom/Talk\nwait 0.5\ntap Canvas/TalkOptions/BlackMarket\nwait 1\n"
    "screen\ntap Canvas/BlackMarket/Close\nwait 0.5\n";
// The adviser's two pages read.
const char* const kAdviser = "tap Canvas/Dialogue/Next\nwait 0.3\ntap Canvas/Dialogue/Ok\nwait 0.5\n";

TEST_P(RoadLongRun, FromTheMenuThroughTheTutorialsToTheCitysMissions) {
    const Road& road = GetParam();

    // The first session: the menu's first run, the three tutorials as a new player plays them, the city.
    const std::string tutorials = play("2026-12-25T18:00:00",
                                       "wait 1\n"
                                       "tap Canvas/Welcome/Continue\n"
                                       "wait 0.5\n"
                                       "tap Canvas/Menu/Play\n"
                                       "wait 0.5\n"
                                       "tap Canvas/Chapters/Chapter1\n"
                                       "# The first tutorial: the band walked to the castle, the hero fighting.\n"
                                       "wait 5\n"
                                       "stick 0 1\n"
                                       "wait 12\n"
                                       "stick 0 0\n"
                                       "press Canvas/Bottom/Third/Attack\n"
                                       "wait 100\n"
                                       "# The second: to the guide and on to the port.\n"
                                       "stick 0 1\n"
                                       "wait 5\n"
                                       "tap Canvas/Dialogue/Skip1\n"
                                       "wait 5\n"
                                       "stick 0 0\n"
                                       "tap Canvas/PortDialogue/Next\n"
                                       "tap Canvas/PortDialogue/Skip2\n"
                                       "# The third: the sword, six recruits, the way out and the camp.\n"
                                       "wait 3.5\n"
                                       "tap Canvas/Dialogue2/Next\n"
                                       "tap Canvas/Dialogue2/Ok\n"
                                       "wait 0.5\n"
                                       "stick 0 1\n"
                                       "wait 2.5\n"
                                       "stick 0 0\n"
                                       "wait 4\n"
                                       "tap Canvas/Dialogue3/Next\n"
                                       "tap Canvas/Dialogue3/Ok\n"
                                       "wait 0.5\n"
                                       "stick 0 1\n"
                                       "wait 3\n"
                                       "stick 0 0\n"
                                       "wait 0.5\n"
                                       "tap Canvas/Recruit/Row0/Add\ntap Canvas/Recruit/Row0/Add\n"
                                       "tap Canvas/Recruit/Row0/Add\ntap Canvas/Recruit/Row0/Add\n"
                                       "tap Canvas/Recruit/Row0/Add\ntap Canvas/Recruit/Row0/Add\n"
                                       "tap Canvas/Recruit/Ready\n"
                                       "wait 1.5\n"
                                       "tap Canvas/Dialogue4/Ok\n"
                                       "wait 30\n"
                                       "# The city's first visit.\n"
                                       "screen\n" +
                                           std::string(kAdviser));
    for (const char* scene : {"tutorial0", "tutorial1", "tutorial2", "CityA"})
        EXPECT_THAT(tutorials, HasSubstr(std::string("scene ") + scene + " loaded")) << scene;
    const std::string firstVisit = screenAt(tutorials, 0);
    EXPECT_THAT(firstVisit, HasSubstr("screen CityA"));
    EXPECT_THAT(firstVisit, HasSubstr(text("Canvas/Mission/Text", road.t4)));
    EXPECT_THAT(firstVisit, HasSubstr(text("Canvas/Dialogue/Text", road.adviser)));
    EXPECT_THAT(tutorials, Not(HasSubstr("fault")));
    std::string saved = saves();
    EXPECT_THAT(saved, HasSubstr("int game = 3"));
    EXPECT_THAT(saved, HasSubstr("int playerLevel = 2"));
    EXPECT_THAT(saved, HasSubstr("float exp = 60"));
    EXPECT_THAT(saved, HasSubstr("text AkorlansWarriors = \"6,0,0,0,0,0,0\""));
    EXPECT_THAT(saved, HasSubstr("int AarmySize = 6"));
    EXPECT_THAT(saved, HasSubstr("int missionTypeA = -1"));

    // The second: the city again in the tutorial phase, then the first territory's raid map, won by the army
    // the lessons left and the win panel's way home; the map's start ends the tutorial phase, so the city now
    // asks for the smithy's gold.
    const std::string raid = play(
        "2026-12-25T19:00:00", std::string(kIntoTheCity) + "screen\n" + kAdviser + kMarket + kSail +
                                   "tap Territories/T0\nwait 0.5\ntap Canvas/Attack/Go\nwait 3\n" +
                                   zd::testing::firstmap::script() + "tap Canvas/Win/Resources/Home\nwait 3\nscreen\n");
    EXPECT_THAT(screenAt(raid, 0), HasSubstr(text("Canvas/Mission/Text", road.t4)));
    EXPECT_THAT(screenAt(raid, 0), HasSubstr(text("Canvas/Dialogue/Text", road.adviser)));
    // Before the tutorial phase ends the market sells potions only.
    EXPECT_THAT(screenAt(raid, 1), HasSubstr("control Canvas/BlackMarket/Potion: button"));
    EXPECT_THAT(screenAt(raid, 1), Not(HasSubstr("Canvas/BlackMarket/Ready")));
    EXPECT_THAT(raid, HasSubstr("scene Amap0 loaded"));
    EXPECT_THAT(raid, HasSubstr(text("Canvas/Win/Resources/Reward", "500")));
    const std::string afterRaid = screenAt(raid, 2);
    EXPECT_THAT(afterRaid, HasSubstr("screen CityA"));
    EXPECT_THAT(afterRaid, HasSubstr(text("Canvas/Top/Gold", "500")));
    EXPECT_THAT(afterRaid, HasSubstr(text("Canvas/Top/Level", "3")));
    EXPECT_THAT(afterRaid, HasSubstr(text("Canvas/Top/Chests", "1")));
    EXPECT_THAT(afterRaid, HasSubstr(text("Canvas/Mission/Text", road.t5)));
    EXPECT_THAT(afterRaid, Not(HasSubstr("Canvas/Dialogue/")));
    EXPECT_THAT(raid.substr(raid.rfind("scene CityA loaded")), Not(HasSubstr("Canvas/Dialogue/Text"))) << "no adviser";
    EXPECT_THAT(raid, Not(HasSubstr("fault")));
    saved = saves();
    EXPECT_THAT(saved, HasSubstr("int game = 4"));
    EXPECT_THAT(saved, HasSubstr("int market = 0"));
    EXPECT_THAT(saved, HasSubstr("int missionTypeA = -1"));
    // The win's keys: the first map's step, the level the raid's experience reached, the territory's gold, a
    // chest of that level; its burning ended as the city started, the only territory its splendour unlocks.
    for (const char* key : {"text Adifficulties = \"2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\"", "int playerLevel = 3",
                            "float exp = 0", "float Agold = 500", "text chest1 = \"3\"", "text Aburning = \"\"",
                            "int gems = 96468992" /* the new game's: none spent */})
        EXPECT_THAT(saved, HasSubstr(key));

    // The third: 2000 gold bought at the shop beside the raid's 500, which the board sees at the city's next
    // start; then the castle's first step, finished at once for nothing, draws the first raid mission: its moment has
    // long passed (the new game's).
    const std::string smithy =
        play("2026-12-25T19:30:00", std::string(kIntoTheCity) +
                                        "tap Canvas/Top/Shop\nwait 0.5\n"
                                        "tap Canvas/Shop/Main/Resources\nwait 0.5\ntap Canvas/Shop/Resources/Gold1\n"
                                        "wait 0.5\ntap Canvas/Shop/InfoS/Buy\nwait 0.5\n"
                                        "tap Canvas/Shop/Main/Resources\nwait 0.5\ntap Canvas/Shop/Resources/Gold1\n"
                                        "wait 0.5\ntap Canvas/Shop/InfoS/Buy\nwait 0.5\n"
                                        "tap Canvas/Shop/Main/Close\nwait 0.5\n"
                                        "screen\n" +
                                        kCityAgain +
                                        "screen\n"
                                        "tap Canvas/Third/CityView\nwait 0.5\ntap Castle\nwait 0.5\n"
                                        "tap Canvas/Castle/Options/Buildings\nwait 0.5\n"
                                        "tap Canvas/Castle/Buildings/Build\nwait 0.5\n"
                                        "tap Canvas/Castle/Full/Finish\nwait 1\n"
                                        "tap Canvas/CityView/Walk\nwait 0.5\n" +
                                        kSail + "screen\n");
    EXPECT_THAT(screenAt(smithy, 0), HasSubstr(text("Canvas/Top/Gold", "2500")));
    EXPECT_THAT(screenAt(smithy, 0), HasSubstr(text("Canvas/Mission/Text", road.t5))) << "seen at the next start";
    EXPECT_THAT(screenAt(smithy, 1), HasSubstr(text("Canvas/Mission/Text", road.t6)));
    EXPECT_THAT(smithy, HasSubstr("notification in 43200 s: Zidadoz: You have a new mission."));
    EXPECT_THAT(smithy, HasSubstr("notification in 14400 s: Zidadoz: Your ship is ready."));
    EXPECT_THAT(screenAt(smithy, 2), MatchesRegex("(.|\n)*text Canvas/Mission/Text = \"[^\"]+: Ennae\\.\"(.|\n)*"));
    EXPECT_THAT(smithy, Not(HasSubstr("fault")));
    saved = saves();
    EXPECT_THAT(saved, HasSubstr("int Acastel = 1"));
    EXPECT_THAT(saved, HasSubstr("int Asmithy = 1"));
    EXPECT_THAT(saved, HasSubstr("float Agold = 500"));
    EXPECT_THAT(saved, HasSubstr("int game = 4"));
    EXPECT_THAT(saved, MatchesRegex("(.|\n)*int missionTypeA = [012]\n(.|\n)*"));
    EXPECT_THAT(saved, HasSubstr("int missionPlaceA = 0"));  // no territory above difficulty 1 yet
    EXPECT_THAT(saved, HasSubstr("int runes = 1"));
    EXPECT_THAT(saved, HasSubstr("text ATimeMission = \"12/26/2026 7:30:"));

    // The fourth: 11 hours on the mission stands; 13 hours on, the city's next start draws the next one.
    const std::string later =
        play("2026-12-25T19:40:00", std::string(kIntoTheCity) + kMarket + "clock +11h\n" + kCityAgain + kSail +
                                        "screen\ntap Canvas/Sail/Back\nwait 1\n" + "clock +2h\n" + kCityAgain + kSail +
                                        "screen\n");
    const std::size_t thirteenHours = later.find("] clock +7200 s");
    ASSERT_NE(thirteenHours, std::string::npos) << later;
    EXPECT_THAT(later, HasSubstr("] clock +39600 s"));
    EXPECT_THAT(later.substr(0, thirteenHours), Not(HasSubstr("notification in"))) << "nothing drawn";
    // Past the tutorial phase the market offers its first advert reward.
    EXPECT_THAT(screenAt(later, 0), HasSubstr("control Canvas/BlackMarket/Ready/Watch: button"));
    EXPECT_THAT(screenAt(later, 0), HasSubstr("text Canvas/BlackMarket/Reward1/Label"));
    EXPECT_THAT(screenAt(later, 1), MatchesRegex("(.|\n)*text Canvas/Mission/Text = \"[^\"]+: Ennae\\.\"(.|\n)*"));
    EXPECT_THAT(later.substr(thirteenHours), HasSubstr("notification in 43200 s: Zidadoz: You have a new mission."));
    EXPECT_THAT(later.substr(thirteenHours), HasSubstr("notification in 14400 s: Zidadoz: Your ship is ready."));
    EXPECT_THAT(screenAt(later, 2), MatchesRegex("(.|\n)*text Canvas/Mission/Text = \"[^\"]+: Ennae\\.\"(.|\n)*"));
    EXPECT_THAT(later, Not(HasSubstr("fault")));
    saved = saves();
    EXPECT_THAT(saved, HasSubstr("text ATimeMission = \"12/26/2026 8:4"));
    EXPECT_THAT(saved, MatchesRegex("(.|\n)*int missionTypeA = [012]\n(.|\n)*"));

    // The fifth: the mission sailed for, on "Amap0", which carries place 0, and played by its kind's script to
    // its payment; the map's banner names it and the gems notice says it is paid.
    const int drawn = savedInt(saved, "missionTypeA");
    const int gems = savedInt(saved, "gems");
    ASSERT_GE(drawn, 0);
    ASSERT_LE(drawn, 2);
    const std::string mission =
        play("2026-12-26T09:00:00", std::string(kIntoTheCity) + kSail + "screen\n" +
                                        "tap Territories/T0\nwait 0.5\ntap Canvas/Attack/Go\nwait 3\nscreen\n" +
                                        zd::testing::mission::script(drawn) + "screen\n");
    EXPECT_THAT(screenAt(mission, 0), MatchesRegex("(.|\n)*text Canvas/Mission/Text = \"[^\"]+: Ennae\\.\"(.|\n)*"));
    ASSERT_THAT(mission, HasSubstr("scene Amap0 loaded"));
    const std::string onTheMap = screenAt(mission, 1);
    EXPECT_THAT(onTheMap, HasSubstr("screen Amap0"));
    EXPECT_THAT(onTheMap, HasSubstr(text("Canvas/Top/Mission/Text", std::string(road.kinds[drawn]) + ".")));
    EXPECT_THAT(onTheMap, HasSubstr(text("Canvas/Top/Gems", "+50")));
    EXPECT_THAT(mission, HasSubstr(text("Canvas/AddGems/Text", road.paid)));
    const std::string afterPaid = screenAt(mission, 2);
    EXPECT_THAT(afterPaid, Not(HasSubstr("Canvas/Top/Mission/Text"))) << "the banner goes with the payment";
    EXPECT_THAT(afterPaid, HasSubstr(text("Canvas/Top/Gems", "+50")));
    EXPECT_THAT(mission.substr(mission.find("scene Amap0 loaded")), Not(HasSubstr("scene CityA requested")))
        << "the hero stands";
    EXPECT_THAT(mission, Not(HasSubstr("fault")));
    saved = saves();
    EXPECT_EQ(savedInt(saved, "gems"), gems + 50);
    EXPECT_EQ(savedInt(saved, "missionTypeA"), -1);
    EXPECT_EQ(savedInt(saved, "missionPlaceA"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RoadLongRun,
    ::testing::Values(Road{"English", "Speak with your adviser to learn about your city",
                           "Welcome back to the city, chief.", "Gather 2000 gold to build the smithy",
                           "Build the smithy from your castle",
                           {"Defeat the boss of this land", "Buy gems from the trader", "Mine the gem ore"},
                           "Mission complete! +50 gems"},
                      Road{"Russian", "Поговорите с советником и узнайте о своём городе",
                           "С возвращением в город, вождь.", "Соберите 2000 золота на постройку кузницы",
                           "Постройте кузницу в своём замке",
                           {"Победите владыку этой земли", "Купите самоцветы у торговца", "Добудьте самоцветную руду"},
                           "Задание выполнено! +50 самоцветов"}),
    [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.language); });

}  // namespace
