// The dungeon hero's block on the first dungeon as it ships: he shares the raid hero's block clip, so one
// press of the defence raises the shield for a parry and lowers it before the Block state ends.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/playerControllerD.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UI.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

class DungeonHeroBlock : public EngineTest {
protected:
    DungeonHeroBlock() {
        zd::testing::resetGameStatics();
        PlayerData::SetInt("playerLevel", 1);
    }
    ~DungeonHeroBlock() override { zd::testing::resetGameStatics(); }
};

// At both frame rates the game runs at (30 on phones of little memory): the shield's event falls within the
// Block state's frames either way.
TEST_F(DungeonHeroBlock, OnePressParriesAndTheShieldComesDownWithinTheBlock) {
    for (int fps : {60, 30}) {
        Variables::frames = fps;
        t.engine().loadScene("dungeon1");
        t.run(0.5);
        ASSERT_EQ(Application::targetFrameRate, fps);
        playerControllerD& hero = *AdministratorDungeon::admin->Player->GetComponent<playerControllerD>();
        GameObject& defense = *UI::find("Canvas/Bottom/Defense");
        for (int press = 0; press < 2; ++press) {
            SCOPED_TRACE(std::to_string(fps) + " frames a second, press " + std::to_string(press));
            ASSERT_TRUE(UI::press(defense));
            t.step();
            ASSERT_TRUE(UI::release(defense));
            ASSERT_EQ(hero.animator->currentState(), "Block");
            bool raised = false;
            while (hero.animator->currentState() == "Block") {
                raised = raised || hero.shild;
                t.step();
                ASSERT_LT(Time::time, 30);
            }
            EXPECT_TRUE(raised);
            EXPECT_FALSE(hero.shild) << "the shield stayed up when the block ended";
            t.run(1.2);  // the block's rest
        }
    }
}

}  // namespace
