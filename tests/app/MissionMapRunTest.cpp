// The city's missions on the first map through the player: 12 s into an escort the mission panel says the
// column sets out; and each kind city "A" draws is paid to a player who plays it with the army the road has
// brought there, wherever on the map it stands.
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "MissionOnMap.h"
#include "NewGameSave.h"
#include "Typist.h"
#include "app/Player.h"
#include "core/PlayerData.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;
using zd::testing::Typist;

namespace {

TEST(MissionMapRun, TwelveSecondsIntoAnEscortTheMissionPanelSaysTheColumnSetsOut) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    // A new game's save with the city's escort mission on its first territory.
    zd::testing::newGameSave(data, [] {
        PlayerData::SetInt("missionTypeA", 3);
        PlayerData::SetInt("missionPlaceA", 0);
    });
    dir.write("escort.txt", "wait 12\nscreen\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "Amap0", "--script", dir.path() + "/escort.txt"}, out, err), 0)
        << out.str() << err.str();
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("(no listener)")));
    const std::size_t screen = transcript.find("] screen Amap0");
    ASSERT_NE(screen, std::string::npos) << transcript;
    EXPECT_THAT(transcript.substr(screen),
                HasSubstr("text MissionEscort/Canvas/Mission/Text = \"An enemy column has set out from its castle to "
                          "seize the caravan! Defend it.\""));
    EXPECT_THAT(transcript.substr(screen), HasSubstr("control MissionEscort/Canvas/Mission/Ok: button"));
    EXPECT_THAT(transcript.substr(screen), HasSubstr("text Canvas/Top/Mission/Text = \"Escort the caravan.\""));
    EXPECT_THAT(transcript, Not(HasSubstr("fault")));
}

struct Kind {
    int type;
    const char* object;  // what the map places for it at a mission spot
};

class MissionPaidRun : public ::testing::TestWithParam<Kind> {};

// The save is written as the road leaves it, not played to: the road draws one kind by the player's luck and
// plays that one; here each kind is played. Seeds 1 and 2 place the mission at each of the map's two spots.
TEST_P(MissionPaidRun, EachKindIsPaidWhereverTheMapPlacesIt) {
    const Kind& kind = GetParam();
    std::set<std::pair<int, int>> spots;
    for (const int seed : {1, 2}) {
        SCOPED_TRACE(seed);
        TempDir dir;
        const std::string data = dir.path() + "/data";
        zd::testing::mission::roadSave(data, kind.type);
        std::vector<Typist::Line> lines = {{nullptr, "wait 1"}};
        lines.push_back({[&] {
                             if (const zd::GameObject* placed = zd::Engine::current().find(kind.object)) {
                                 const zd::Vector3 at = placed->transform()->position();
                                 spots.insert({int(at.x), int(at.z)});
                             }
                         },
                         "screen"});
        std::istringstream script(zd::testing::mission::script(kind.type) + "screen\n");
        for (std::string line; std::getline(script, line);) lines.push_back({nullptr, line});
        Typist typist(std::move(lines));
        std::istream terminal(&typist);
        std::ostringstream out, err;
        EXPECT_EQ(zd::app::run({"--data", data, "--scene", "Amap0", "--seed", std::to_string(seed)}, out, err,
                               &terminal),
                  0)
            << err.str();
        const std::string transcript = out.str();
        EXPECT_THAT(transcript, HasSubstr(std::string("text Canvas/Top/Mission/Text = \"") +
                                          zd::testing::mission::kKinds[kind.type] + ".\""));
        EXPECT_THAT(transcript, HasSubstr("text Canvas/Top/Gems = \"+50\""));
        EXPECT_THAT(transcript, HasSubstr("text Canvas/AddGems/Text = \"Mission complete! +50 gems\""));
        EXPECT_THAT(transcript, Not(HasSubstr("scene CityA requested")));  // the hero stands
        EXPECT_THAT(transcript, Not(HasSubstr("fault")));

        std::ostringstream saved;
        EXPECT_EQ(zd::app::run({"saves", "--data", data}, saved, err), 0);
        EXPECT_THAT(saved.str(), HasSubstr("int gems = 96469042"));  // the new game's, and 50
        EXPECT_THAT(saved.str(), HasSubstr("int missionTypeA = -1"));
        EXPECT_THAT(saved.str(), HasSubstr("int missionPlaceA = -1"));
    }
    EXPECT_EQ(spots, (std::set<std::pair<int, int>>{{45, 0}, {-40, -40}}));
}

INSTANTIATE_TEST_SUITE_P(CityA, MissionPaidRun,
                         ::testing::Values(Kind{0, "MissionBoss"}, Kind{1, "RaidMission"}, Kind{2, "MissionOre"}),
                         [](const ::testing::TestParamInfo<Kind>& kind) { return std::string(kind.param.object); });

}  // namespace
