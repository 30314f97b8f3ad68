// The talk with a dweller: what each dweller offers and says, the options and speech panels' timings, the way
// into a service's panel and the talk offered again once it closes, and the two closes of the talk.
#include "CityFixture.h"
#include "platform/Transform.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

// Plays a talk through the city's own calls and reads the outcome from the shown objects, the
// hero's camera and the statics talking and npc. enableTalk names the dweller, talk opens the
// options, an option swaps them for the speech or a service's panel, and a close brings hero and
// camera back. talk works on the dweller named before it, so that order must hold. Panels leave
// about 0.2 s after the call: the checks find them shown at 0.1 s and gone at 0.25 s.
class Talk : public CityScene {
protected:
    // The flag is set after open(), so the voices are counted with sound on whatever the opening
    // leaves in it.
    AdministratorCity& start() {
        AdministratorCity& a = open();
        AdministratorCity::sound = true;
        return a;
    }
    static GameObject& dweller(const char* name) { return *UI::find((std::string("Dwellers/") + name).c_str()); }
    static float scaleOf(const char* path) { return UI::find(path)->transform()->localScale.x; }
    static const Transform& heroCamera() { return *AdministratorCity::admin->CameraPlayer->transform(); }
    // Compares positions alone, within a thousandth of a unit, so float rounding in the transforms
    // does not matter.
    static bool cameraAt(const Transform& point) {
        return (heroCamera().position() - point.position()).magnitude() < 1e-3f;
    }
};

TEST_F(Talk, EachDwellerOffersItsOpenServiceAndSaysItsWords) {
    struct Case {
        const char* dweller;
        int open;  // the service's level, for those that have one
        const char* button;
        bool offered;
        const char* words;
    };
    // The tavern, the port and the black market are offered with open at 0: the loop writes no
    // level for them.
    const Case cases[] = {
        {"Mage", 0, "Dungeon", false, "My temple still waits for its walls."},
        {"Mage", 6, "Dungeon", true, "Runes open the way below."},
        {"Innkeeper", 0, "Tavern", true, "Warriors drink here between raids."},
        {"Trainer", 0, "Arena", false, "There is no arena to train in yet."},
        {"Trainer", 1, "Arena", true, "Train your troops here, or face a champion for gold."},
        {"Smith", 0, "Smithy", false, "I have no forge to work at."},
        {"Smith", 3, "Smithy", true, "My forge is hot."},
        {"Captain", 0, "Port", true, "My ships are ready to sail."},
        {"Merchant", 0, "BlackMarket", true, "Potions for the road"},
    };
    AdministratorCity& a = start();
    const char* const buttons[] = {"Dungeon", "Tavern", "Arena", "Smithy", "Port", "BlackMarket"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dweller) + " " + toText(c.open));
        // One city serves all nine rows, so the levels go back to 0 first; otherwise the Mage's 6
        // would still stand in the Trainer's row.
        a.dungeon = a.arena = AdministratorCity::smithy = 0;
        if (std::string(c.button) == "Dungeon") a.dungeon = c.open;
        if (std::string(c.button) == "Arena") a.arena = c.open;
        if (std::string(c.button) == "Smithy") AdministratorCity::smithy = c.open;
        a.enableTalk(&dweller(c.dweller));
        // The count runs on from row to row, so the voice is tested by the difference.
        const int voices = oneShots(a.voice->name);
        a.talk();
        EXPECT_TRUE(AdministratorCity::talking);
        EXPECT_FALSE(shown("Canvas/Bottom/Talk"));
        EXPECT_FALSE(shown("Player/Body"));
        EXPECT_TRUE(cameraAt(*a.positionTalk));
        EXPECT_EQ(oneShots(a.voice->name), voices + 1);
        // Checks the other services' buttons too: at most one may show, and none when offered is
        // false.
        for (const char* b : buttons)
            EXPECT_EQ(shown((std::string("Canvas/TalkOptions/") + b).c_str()), c.offered && b == std::string(c.button))
                << b;
        pass(0.25);
        EXPECT_FLOAT_EQ(scaleOf("Canvas/TalkOptions"), 1);

        a.optionSpeack();
        pass(0.1);
        EXPECT_TRUE(shown("Canvas/TalkOptions"));
        EXPECT_FALSE(shown("Canvas/Talk"));
        pass(0.15);
        EXPECT_FALSE(shown("Canvas/TalkOptions"));
        EXPECT_TRUE(shown("Canvas/Talk"));
        pass(0.2);
        EXPECT_FLOAT_EQ(scaleOf("Canvas/Talk"), 1);
        // The words are a beginning: the Merchant's row stops at "Potions for the road" and the
        // text may go on.
        EXPECT_THAT(text("Canvas/Talk/Text"), ::testing::StartsWith(c.words));

        // Text, hero, camera and talk button change within the call; the panel itself takes until
        // 0.25 s, and talking is read after that.
        a.hideCanvTalk();
        EXPECT_EQ(text("Canvas/Talk/Text"), "");
        EXPECT_TRUE(shown("Player/Body"));
        EXPECT_TRUE(cameraAt(*a.CameraPosition));
        EXPECT_TRUE(shown("Canvas/Bottom/Talk"));
        pass(0.1);
        EXPECT_TRUE(shown("Canvas/Talk"));
        pass(0.15);
        EXPECT_FALSE(shown("Canvas/Talk"));
        EXPECT_FALSE(AdministratorCity::talking);
        a.disableTalk();
    }
}

TEST_F(Talk, AServiceChosenInTheTalkOpensItsPanelAndItsCloseOffersTheTalkAgain) {
    AdministratorCity& a = start();
    a.enableTalk(&dweller("Captain"));
    a.talk();
    pass(0.3);
    a.optionPort();
    EXPECT_TRUE(shown("Player/Body"));  // the hero is back at once, the options go over 0.2 s
    EXPECT_TRUE(cameraAt(*a.CameraPosition));
    pass(0.1);
    EXPECT_TRUE(shown("Canvas/TalkOptions"));
    EXPECT_FALSE(shown("Canvas/Port"));
    pass(0.15);
    EXPECT_FALSE(shown("Canvas/TalkOptions"));
    EXPECT_TRUE(shown("Canvas/Port"));
    // The talk lasts as long as the port's panel is open; hideCanvPort then ends it with no time
    // passing.
    EXPECT_TRUE(AdministratorCity::talking);
    EXPECT_FALSE(shown("Canvas/Bottom/Talk"));
    pass(0.3);
    a.hideCanvPort();
    EXPECT_TRUE(shown("Canvas/Bottom/Talk"));
    EXPECT_FALSE(AdministratorCity::talking);

    // Closed from the options themselves, the talk ends the same way.
    a.talk();
    pass(0.3);
    a.hideCanvOptionsTalk();
    EXPECT_TRUE(shown("Canvas/Bottom/Talk"));
    EXPECT_TRUE(shown("Player/Root"));
    pass(0.25);
    EXPECT_FALSE(shown("Canvas/TalkOptions"));
}

TEST_F(Talk, DuringATalkAnotherDwellerOffersNothing) {
    AdministratorCity& a = start();
    a.enableTalk(&dweller("Smith"));
    a.talk();
    // This call comes while the Smith's talk runs, so npc must keep the first name, held in lower
    // case.
    a.enableTalk(&dweller("Innkeeper"));
    EXPECT_FALSE(shown("Canvas/Bottom/Talk"));
    EXPECT_EQ(AdministratorCity::npc, "smith");
}

TEST_F(Talk, AnItemHiddenLaterGoesAfterAFifthOfASecond) {
    AdministratorCity& a = start();
    // The item outlives the call: still shown at 0.15 s, gone at 0.25 s.
    a.disableItem(a.guiMainB);
    pass(0.15);
    EXPECT_TRUE(shown("Canvas/Bottom"));
    pass(0.1);
    EXPECT_FALSE(shown("Canvas/Bottom"));
}

}  // namespace
