// The game phase's step: only the exact phase it expects moves, once per scene start.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "core/PlayerData.h"
#include "raid/changeGame.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// Saves a phase, lets a changeGame set to go from 3 to 4 run one frame, then checks the saved
// value, its own copy and the log: 3 becomes 4 with one "3 4" line, while 2, 5 and 4 stay
// unchanged and unlogged.
class PhaseStep : public EngineTest {
protected:
    PhaseStep() { zd::testing::resetGameStatics(); }
    ~PhaseStep() override { zd::testing::resetGameStatics(); }
};

TEST_F(PhaseStep, MovesOnlyTheExactPhaseItExpects) {
    for (const auto& [saved, after] : {std::pair{3, 4}, std::pair{2, 2}, std::pair{5, 5}, std::pair{4, 4}}) {
        SCOPED_TRACE("saved " + std::to_string(saved));
        PlayerData::SetInt("game", saved);
        t.log().lines.clear();
        changeGame* step = t.add<changeGame>("Phase");
        step->oldGame = 3;
        step->newGame = 4;
        t.step();
        EXPECT_EQ(PlayerData::GetInt("game"), after);
        EXPECT_EQ(step->game, after);
        EXPECT_EQ(std::count(t.log().lines.begin(), t.log().lines.end(), "3 4"), saved == 3 ? 1 : 0);
        // The old object must be gone before the next phase is saved, or two steps would run
        // together.
        Destroy(step->gameObject());
        t.step();
    }
}

}  // namespace
