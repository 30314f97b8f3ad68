// The dungeon's dialogue box as "dungeon1" carries it: open by itself a second after the start, or by the
// dungeon hero's walk when the scene does not start it.
#include "GameStatics.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/dialoguesD.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// Loads "dungeon1" once with the box's own start on and once with it off, and checks that either
// way the panel opens and speaks once. Panel state is read from the scene, and speech from the
// audio record. Game statics are reset before and after the test, and the saved level and sound
// setting are written before the scene loads.
class DungeonDialogue : public EngineTest {
protected:
    DungeonDialogue() {
        zd::testing::resetGameStatics();
        PlayerData::SetInt("playerLevel", 1);
        PlayerData::SetBool("sound", true);
    }
    ~DungeonDialogue() override { zd::testing::resetGameStatics(); }
    static int spoken() {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::Play && e.object == "DialogueDungeon") ++n;
        return n;
    }
};

TEST_F(DungeonDialogue, OpensByItselfASecondAfterTheStartOrByTheHerosWalk) {
    for (bool start : {true, false}) {
        SCOPED_TRACE(start ? "started by the scene" : "by the walk");
        t.engine().loadScene("dungeon1");
        dialoguesD& box = *GameObject::Find("DialogueDungeon")->GetComponent<dialoguesD>();
        box.start = start;
        // Empties the record so that spoken() counts this pass alone.
        AudioRecord::get().clear();
        // The first check falls at 0.9 s, the second at 1.1 s, on either side of the one-second
        // delay.
        t.run(0.9);
        EXPECT_FALSE(box.guiDialigue->activeSelf());
        t.run(0.2);
        EXPECT_EQ(box.guiDialigue->activeSelf(), start);
        if (!start) {
            box.OnTriggerEnter(*AdministratorDungeon::admin->Player->GetComponent<Collider>());
            t.step(2);
            EXPECT_TRUE(box.guiDialigue->activeSelf());
        }
        EXPECT_EQ(box.textDialog->text, "This dungeon is full of creatures; go carefully.");
        EXPECT_EQ(spoken(), 1);
    }
}

}  // namespace
