// The troops and companions: the tavern's recruits and refunds, the values the panels show, the arena's
// training with its limits, the squadron panel's order as the raid reads it, and the companions ticked.
#include "CityFixture.h"
#include "city/bottonPriorty.h"
#include "city/buttonArena.h"
#include "city/buttonCompanion.h"
#include "city/buttonTavern.h"
#include "core/CommaList.h"
#include "platform/Image.h"
#include "raid/Warriors.h"

using namespace zd;
using ::testing::ElementsAre;
using zd::testing::CityScene;

namespace {

// Drives the city's troop and companion panels through their real buttons and compares the
// resulting statics, panel texts and saved values. A test writes its save keys first, because
// open() brings up the city from them; statics assigned after open() then override what was
// loaded. A panel is opened, given a moment to settle, and worked through its row or slot
// components, and the save is read once the panel has been hidden. The squadron tests build on the
// same fixture and carry the saved order on into the raid's roster.
class Troops : public CityScene {
protected:
    Troops() { PlayerData::SetInt("Asmithy", 7); }
    template <class B>
    static B& row(const std::string& path) {
        // A row that cannot be found throws with its path, so the test stops with a readable
        // message instead of dereferencing null. B has to be a component that the row object
        // itself carries.
        GameObject* go = UI::find(path.c_str());
        if (!go) throw std::logic_error("no active " + path);
        return *go->GetComponent<B>();
    }
    static buttonTavern& tavernRow(int type) { return row<buttonTavern>("Canvas/Tavern/Row" + toText(type)); }
    static buttonArena& arenaRow(int type) { return row<buttonArena>("Canvas/Arena/Training/Row" + toText(type)); }
};

TEST_F(Troops, TheShownValuesRoundHalvesToEvenInSinglePrecision) {
    struct Case {
        int type, level, life, attack, defense, price;
    };
    // The prices in the table lie on straight lines: types 1 and 2 cost 480 + 48 per level (level
    // 5: 480 + 240 = 720), type 4 costs 560 + 56 per level (level 11: 560 + 616 = 1176). Life,
    // attack and defense are rounded to whole numbers, so a changed order of multiplication or a
    // switch to double can shift one of them by 1.
    for (const Case& c : {Case{2, 1, 82, 30, 15, 528}, Case{2, 3, 98, 35, 17, 624}, Case{2, 5, 112, 40, 19, 720},
                          Case{2, 11, 158, 57, 25, 1008}, Case{4, 1, 94, 29, 15, 616}, Case{4, 11, 178, 55, 25, 1176},
                          Case{1, 12, 374, 26, 32, 1056}}) {
        SCOPED_TRACE(toText(c.type) + " L" + toText(c.level));
        EXPECT_EQ(AdministratorCity::troopLife(c.type, c.level), c.life);
        EXPECT_EQ(AdministratorCity::troopAttack(c.type, c.level), c.attack);
        EXPECT_EQ(AdministratorCity::troopDefense(c.type, c.level), c.defense);
        EXPECT_EQ(AdministratorCity::trainingPrice(c.type, c.level), c.price);
    }
    // Checks the step between neighbouring levels at both ends of the type range, so a rounding
    // slip at a level missing from the table above still shows up.
    for (int level = 2; level <= 11; ++level) {
        EXPECT_EQ(AdministratorCity::trainingPrice(0, level) - AdministratorCity::trainingPrice(0, level - 1), 48);
        EXPECT_EQ(AdministratorCity::trainingPrice(6, level) - AdministratorCity::trainingPrice(6, level - 1), 56);
    }
}

TEST_F(Troops, TheTavernRecruitsFromTheWholeGoldShownAndRefundsHalf) {
    // The half coin matters: the panel shows 300, and recruiting for 240 must leave 60, not 60.5,
    // so the fraction is dropped from the purse and not merely from the text.
    PlayerData::SetFloat("Agold", 300.5f);
    PlayerData::SetString("AkorlansLevels", "1,1,1,1,1,1,1");
    // Two of type 0 and one of type 4 make the 3 in "3/4". With an army size of 4 there is room
    // for exactly one more, which the first add() takes.
    PlayerData::SetString("AkorlansWarriors", "2,0,0,0,1,0,0");
    PlayerData::SetInt("AarmySize", 4);
    AdministratorCity& a = open();
    a.showCanvTavern();
    pass(0.3);
    EXPECT_EQ(text("Canvas/Tavern/Army"), "3/4");
    EXPECT_EQ(text("Canvas/Tavern/Gold"), "300");
    tavernRow(2).add();
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 60);
    EXPECT_EQ(text("Canvas/Tavern/Row2/Count"), "1");
    EXPECT_EQ(text("Canvas/Tavern/Army"), "4/4");
    EXPECT_EQ(text("Canvas/Tavern/Values/Life"), "82");
    // The counts and values above are read straight after add(), while the cost is read only after
    // some frames have run.
    pass(0.1);
    EXPECT_EQ(text("Canvas/Tavern/Cost"), "Cost: 240");
    // Full: the army text turns red, nothing changes.
    tavernRow(0).add();
    EXPECT_EQ(textOf("Canvas/Tavern/Army").color, AdministratorCity::kRed);
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 60);
    // The refund is 140, taking the purse from 60 to 200. It also frees a place, so the next
    // refusal can only come from the price and not from a full army.
    tavernRow(4).remove();
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 200);
    EXPECT_EQ(text("Canvas/Tavern/Row4/Count"), "0");
    tavernRow(4).remove();  // none left: nothing
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 200);
    // Room again, but too little gold: the price turns red.
    tavernRow(5).add();
    EXPECT_EQ(textOf("Canvas/Tavern/Cost").color, AdministratorCity::kRed);
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 200);
    // Closing the panel comes before the save is read: the list below holds the recruit of type 2
    // and no longer the dismissed type 4, and the refused clicks have left no trace in it.
    a.hideCanvTavern();
    EXPECT_EQ(saved("AkorlansWarriors"), "2,0,1,0,0,0,0");
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 200);
}

TEST_F(Troops, TrainingIsRefusedAtTwelveAndAtTheHerosLevelAndRaisesTheKnights) {
    PlayerData::SetInt("playerLevel", 5);
    PlayerData::SetInt("AknightsLevel", 4);
    PlayerData::SetFloat("Agold", 100000);
    PlayerData::SetFloat("Asplendor", 10);
    // Each entry sets up one situation: 11 can rise once to the cap, 5 equals the hero's level, 4
    // is one below it, and 1 is there for the lack of gold. The zeros are types without a training
    // row, which is why Row5 must not show.
    PlayerData::SetString("AkorlansLevels", "11,5,4,12,1,0,0");
    AdministratorCity& a = open();
    a.showCanvArena();
    pass(0.3);
    a.optionArenaTrain();
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/Arena/Training/Row5"));
    EXPECT_EQ(text("Canvas/Arena/Training/Row0/Level"), "11");
    // 11 -> 12 allowed even above the hero's level? No: the hero's level bounds it too.
    AdministratorCity::playerLevel = 20;
    arenaRow(0).add();
    EXPECT_EQ(AdministratorCity::zidadozLevels[0], "12");
    // The price charged is that of the level being left: 480 + 48 * 11 = 1008 for 11 to 12. Each
    // check of gold here depends on this, since the cost shown afterwards already belongs to the
    // new level.
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 100000 - 1008);
    EXPECT_FLOAT_EQ(AdministratorCity::splendor, 15);
    // The knights take over the level just reached, here 12, rather than going up by one.
    EXPECT_EQ(AdministratorCity::knightsLevel, 12);
    pass(0.1);
    // At level 12 there is no next level to pay for, so the label stands without a number and the
    // badge is hidden.
    EXPECT_EQ(text("Canvas/Arena/Training/Cost"), "Cost:");
    EXPECT_FALSE(shown("Canvas/Arena/Training/Badge"));
    // The hero's level is 20 at this point, so this refusal comes from the cap of 12 alone.
    arenaRow(0).add();
    EXPECT_EQ(AdministratorCity::zidadozLevels[0], "12");
    EXPECT_EQ(textOf("Canvas/Arena/Training/Row0/Level").color, AdministratorCity::kRed);

    // Both statics are put back by hand. With the hero at 20 the next row would be allowed to
    // train, and with the knights left at 12 the rise to 5 further down could not be seen.
    AdministratorCity::playerLevel = 5;
    AdministratorCity::knightsLevel = 4;
    arenaRow(1).add();  // at the hero's level
    EXPECT_EQ(AdministratorCity::zidadozLevels[1], "5");
    EXPECT_EQ(textOf("Canvas/Arena/Training/Row1/Level").color, AdministratorCity::kRed);
    arenaRow(2).add();  // 4 -> 5
    EXPECT_EQ(AdministratorCity::zidadozLevels[2], "5");
    // Type 0 already stands at 12, yet the knights go to 5: they follow the level of the row just
    // trained, not the highest level in the list.
    EXPECT_EQ(AdministratorCity::knightsLevel, 5);
    // The row now holds the price of the following step, 480 + 48 * 5 = 720, not the 672 that was
    // just paid.
    EXPECT_EQ(arenaRow(2).cost, 720);
    pass(0.1);
    EXPECT_EQ(text("Canvas/Arena/Training/Cost"), "Cost: 720");
    EXPECT_TRUE(shown("Canvas/Arena/Training/Badge"));
    EXPECT_EQ(text("Canvas/Arena/Training/Values/Attack"), "40");
    // Type 4 at level 1 costs 560 + 56 = 616. Its level is below both limits, so only the missing
    // gold can refuse it, and the cost turns red instead of the level.
    AdministratorCity::gold = 500;
    arenaRow(4).add();  // 616 with 500
    EXPECT_EQ(textOf("Canvas/Arena/Training/Cost").color, AdministratorCity::kRed);
    EXPECT_EQ(AdministratorCity::zidadozLevels[4], "1");
    a.hideCanvArena();
    EXPECT_EQ(saved("AkorlansLevels"), "12,5,5,12,1,0,0");
    EXPECT_EQ(PlayerData::GetInt("AknightsLevel"), 5);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 500);
}

TEST_F(Troops, TrainingToSixRaisesTheKnightsFromFour) {
    PlayerData::SetInt("playerLevel", 10);
    PlayerData::SetInt("AknightsLevel", 4);
    PlayerData::SetFloat("Agold", 100000);
    PlayerData::SetString("AkorlansLevels", "5,1,1,1,1,1,1");
    AdministratorCity& a = open();
    AdministratorCity::knightsLevel = 4;  // the start raises it to half the hero's level
    a.showCanvArena();
    pass(0.3);
    a.optionArenaTrain();
    pass(0.5);
    // Training goes from 5 to 6 while the knights stand at 4. Without the reset to 4 above they
    // would start at 5, and a rule that merely adds one would pass as well.
    arenaRow(0).add();
    EXPECT_EQ(AdministratorCity::knightsLevel, 6);
}

TEST_F(Troops, TheSquadronMarkersFollowTheSmithy) {
    for (int smithy : {1, 4, 7}) {
        SCOPED_TRACE(smithy);
        AdministratorCity& a = open();
        // Set after open(), so it replaces the 7 that the fixture wrote to the save. The panel
        // must therefore take the smithy's level when it is shown.
        AdministratorCity::smithy = smithy;
        a.showCanvTavern();
        pass(0.3);
        a.showSquadrons();
        pass(0.5);
        int markers = 0;
        // Counts whichever of the six markers are visible; a smithy of 1, 4 or 7 gives 0, 3 or 6.
        for (int m = 0; m < 6; ++m) markers += shown(("Canvas/Squadrons/Marker" + toText(m)).c_str()) ? 1 : 0;
        EXPECT_EQ(markers, smithy - 1);
        // Leaves the city so that the next round opens it afresh instead of on top of panels still
        // showing.
        t.engine().loadScene("Menu");
        t.step();
    }
}

// Adds access to the seven squadron slots. Slots are numbered from 0 on screen while the troop
// types they picture are numbered from 1, so the expected lists and the arguments of choose()
// differ by one.
class Squadrons : public Troops {
protected:
    static Image& slot(int s) {
        return *UI::find(("Canvas/Squadrons/Slot" + toText(s)).c_str())->GetComponent<Image>();
    }
    static void choose(int s) {
        UI::find(("Canvas/Squadrons/Slot" + toText(s)).c_str())->GetComponent<bottonPriorty>()->select();
    }
    // The troop type (1-based) each slot pictures.
    static std::vector<std::string> pictured() {
        std::vector<std::string> types;
        // The type is read from the sprite's name after a prefix of five characters. Sprites named
        // with a prefix of another length would break every order checked here.
        for (int s = 0; s < 7; ++s) types.push_back(slot(s).sprite->name.substr(5));
        return types;
    }
    // The squadron panel is reached through the tavern, and the passes let each panel come up
    // before its slots are looked up.
    AdministratorCity& openSquadrons() {
        AdministratorCity& a = open();
        a.showCanvTavern();
        pass(0.3);
        a.showSquadrons();
        pass(0.5);
        return a;
    }
};

TEST_F(Squadrons, OneSwapExchangesTheRanksOfTheTwoTypesPictured) {
    AdministratorCity& a = openSquadrons();
    choose(0);
    EXPECT_EQ(slot(0).color, AdministratorCity::kYellow);
    // The first choice only marks a slot; the second performs the swap, clears both highlights and
    // ends the selection, so choices always have to be made in pairs.
    choose(3);
    EXPECT_EQ(slot(0).color, Color());
    EXPECT_EQ(slot(3).color, Color());
    EXPECT_FALSE(AdministratorCity::selectPriority);
    // A single swap is its own inverse, so the rank of each type and the type in each slot read
    // the same here. Only the test with three swaps can tell the two lists apart.
    EXPECT_THAT(AdministratorCity::zidadozPriority, ElementsAre("4", "2", "3", "1", "5", "6", "7"));
    EXPECT_THAT(pictured(), ElementsAre("4", "2", "3", "1", "5", "6", "7"));
    // The same slot twice only unhighlights it.
    choose(5);
    choose(5);
    EXPECT_THAT(AdministratorCity::zidadozPriority, ElementsAre("4", "2", "3", "1", "5", "6", "7"));
    a.hideCanvSquadrons();
    EXPECT_EQ(saved("AkorlansPriority"), "4,2,3,1,5,6,7");
}

TEST_F(Squadrons, AfterThreeSwapsTheRaidSpawnsTheTypesInThePanelsOrder) {
    AdministratorCity& a = openSquadrons();
    // The swaps share slots, so the order is no longer its own inverse: 4,2,3,1,5,6,7, then
    // 4,2,3,6,5,1,7, then 4,1,3,6,5,2,7.
    for (auto [first, second] : {std::pair{0, 3}, std::pair{3, 5}, std::pair{1, 5}}) {
        choose(first);
        choose(second);
    }
    // Slot by slot 4, 1, 3, 6, 5, 2, 7; as ranks per type the same panel reads 2, 6, 3, 1, 5, 4, 7.
    const std::vector<std::string> shownOrder = pictured();
    EXPECT_THAT(shownOrder, ElementsAre("4", "1", "3", "6", "5", "2", "7"));
    EXPECT_THAT(AdministratorCity::zidadozPriority, ElementsAre("2", "6", "3", "1", "5", "4", "7"));
    a.hideCanvSquadrons();
    // In memory the list holds a rank per type, but the save holds a type per slot. Saving the
    // ranks unchanged would make the raid spawn 2, 6, 3 first instead of 4, 1, 3.
    EXPECT_EQ(saved("AkorlansPriority"), CommaList::join(shownOrder));

    // The raid's roster reads the saved list as the spawn order.
    t.engine().loadScene("Menu");
    t.step();
    // Selects the city whose saved keys begin with A, the same prefix under which the panel has
    // just saved its order.
    Variables::cityD = "A";
    t.create("Roster")->AddComponent<Warriors>();
    EXPECT_THAT(Warriors::zidadozPriority, ::testing::ElementsAreArray(shownOrder));

    // And the city, opened again, shows the same slots.
    t.engine().loadScene("Menu");
    t.step();
    openSquadrons();
    // Loading has to turn the saved slot order back into ranks. If only one direction were
    // converted, the slots would change each time the city is opened.
    EXPECT_EQ(pictured(), shownOrder);
}

TEST_F(Troops, TwoCompanionsAtMostAndTheirFactsByTheHerosLevel) {
    PlayerData::SetInt("playerLevel", 3);
    // Owned companions are the positions holding 1, here 0, 6 and 7. The value -1 below stands for
    // no companion, because 0 is a valid number.
    PlayerData::SetString("companions", "1,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0");
    PlayerData::SetInt("companion1", -1);
    PlayerData::SetInt("companion2", -1);
    AdministratorCity& a = open();
    EXPECT_EQ(AdministratorCity::companionsAmount, 3);
    a.showCanvCastle();
    pass(0.3);
    a.optionCompanions();
    pass(0.5);
    EXPECT_TRUE(shown("Canvas/Castle/Companions/Ready"));
    EXPECT_EQ(text("Canvas/Castle/Companions/Level"), "3");
    auto button = [](int i) -> buttonCompanion& {
        return *UI::find(("Canvas/Castle/Companions/Ready/B" + toText(i)).c_str())->GetComponent<buttonCompanion>();
    };
    EXPECT_EQ(button(0).number, 0);
    EXPECT_EQ(button(1).number, 6);
    EXPECT_EQ(button(2).number, 7);
    // The buttons are packed: the owned numbers fill them from the front without gaps, and a
    // button left over holds -1.
    EXPECT_EQ(button(3).number, -1);
    button(1).select();
    EXPECT_EQ(text("Canvas/Castle/Companions/Ready/Facts/Life"), "467");
    EXPECT_EQ(text("Canvas/Castle/Companions/Ready/Facts/Defense"), "27");
    button(0).select();
    EXPECT_EQ(text("Canvas/Castle/Companions/Ready/Facts/Life"), "233");
    EXPECT_EQ(text("Canvas/Castle/Companions/Ready/Facts/Energy"), "10");
    button(2).select();  // a third is refused
    EXPECT_FALSE(button(2).selected);
    // The refused companion still becomes the highlighted one, so its facts can be looked at
    // without ticking it; highlight and tick are separate states.
    EXPECT_EQ(button(2).button->color, AdministratorCity::kYellow);
    EXPECT_EQ(button(0).button->color, Color());
    EXPECT_THAT(AdministratorCity::companionsActive, ElementsAre(6, 0));
    // Removing 6 leaves 0 in front, and 7 is added behind it. This order decides which one is
    // saved as companion1 and which as companion2.
    button(1).select();  // unticking frees a place
    button(2).select();
    EXPECT_THAT(AdministratorCity::companionsActive, ElementsAre(0, 7));
    EXPECT_TRUE(button(2).check->activeSelf());
    a.hideCanvCastel();
    EXPECT_EQ(PlayerData::GetInt("companion1"), 0);
    EXPECT_EQ(PlayerData::GetInt("companion2"), 7);
}

// One companion chosen, however the save held it, is saved back as the first with no second.
TEST_F(Troops, OneChosenCompanionIsSavedWithNoSecond) {
    struct Case {
        const char* how;
        int companion1, companion2;
        bool tickFirstButton;
    };
    // The three ways lead to the same single entry: a fresh tick, the same number in both places,
    // which must count once, and a number in the second place only, which must move to the first.
    const Case cases[] = {{"ticked now", -1, -1, true}, {"saved twice", 6, 6, false}, {"saved second", -1, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The cases share one test body, so statics left by the case before, such as the active
        // list, are cleared before the new save values are written.
        zd::testing::resetGameStatics();
        PlayerData::SetString("companions", "0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
        PlayerData::SetInt("companion1", c.companion1);
        PlayerData::SetInt("companion2", c.companion2);
        AdministratorCity& a = open();
        a.showCanvCastle();
        pass(0.3);
        a.optionCompanions();
        pass(0.5);
        if (c.tickFirstButton) UI::find("Canvas/Castle/Companions/Ready/B0")->GetComponent<buttonCompanion>()->select();
        EXPECT_THAT(AdministratorCity::companionsActive, ElementsAre(6));
        a.hideCanvCastel();
        pass(0.3);
        EXPECT_EQ(PlayerData::GetInt("companion1"), 6);
        // The second place is written as -1 even where the save held 6 there; a stale 6 would
        // bring the duplicate back on the next load.
        EXPECT_EQ(PlayerData::GetInt("companion2"), -1);
    }
}

TEST_F(Troops, WithoutCompanionsThePageSaysSo) {
    PlayerData::SetString("companions", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    AdministratorCity& a = open();
    a.showCanvCastle();
    pass(0.3);
    a.optionCompanions();
    pass(0.5);
    EXPECT_TRUE(shown("Canvas/Castle/Companions/Unready"));
    EXPECT_FALSE(shown("Canvas/Castle/Companions/Ready"));
}

}  // namespace
