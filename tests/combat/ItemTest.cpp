// The item text and the bonus rule every equipment shares: fields, level factor, what each kind and power
// adds, and the combat power flags.
#include <set>
#include <stdexcept>

#include "EngineTest.h"
#include "combat/Item.h"
#include "combat/ItemLook.h"
#include "combat/Powers.h"
#include "platform/GameObject.h"

using namespace zd;
using ::testing::ElementsAre;
using zd::testing::EngineTest;

namespace {

TEST(ItemText, SplitsRebuildsAndReadsItsFields) {
    EXPECT_THAT(item::split("void"), ElementsAre("void"));
    EXPECT_THAT(item::split("a,8,5,life"), ElementsAre("a", "8", "5", "life"));
    // There is always one field more than there are commas, so empty text gives a single empty
    // field rather than none, and the trailing commas of "w,1,," still count, keeping the field
    // positions fixed.
    EXPECT_THAT(item::split(""), ElementsAre(""));
    EXPECT_THAT(item::split("w,1,,"), ElementsAre("w", "1", "", ""));

    // Stored back as exactly four fields, whatever else the text held.
    EXPECT_EQ(item::rebuild(item::split("s,13,0,immunity,extra")), "s,13,0,immunity");
    // A lone "void" field and an empty list both store as "void", but a list that is neither void
    // nor four fields long throws instead of writing a shortened item.
    EXPECT_EQ(item::rebuild(item::split("void")), "void");
    EXPECT_EQ(item::rebuild({}), "void");
    EXPECT_THROW(item::rebuild(item::split("h,3")), std::out_of_range);

    EXPECT_TRUE(item::isVoid(item::split("void")));
    EXPECT_TRUE(item::isVoid({}));
    EXPECT_FALSE(item::isVoid(item::split("h,1,0,na")));
    EXPECT_EQ(item::kind(item::split("h,4,0,na")), "h");
    EXPECT_EQ(item::model(item::split("h,04,0,na")), "04");  // as written: compared as text
    // A void item has no second field, yet asking for its model gives empty text instead of
    // throwing, so callers can ask before checking for void.
    EXPECT_EQ(item::model(item::split("void")), "");
}

// The factor is read from the third field alone. Level 23 gives 23 / 10 + 1 = 3.3, so nothing caps
// it at level 10 or 20.
TEST(ItemText, LevelFactorIsLevelOverTenPlusOne) {
    const struct {
        const char* text;
        float f;
    } cases[] = {{"a,1,0,na", 1}, {"a,1,5,na", 1.5f}, {"a,1,10,na", 2}, {"a,1,7,na", 1.7f}, {"w,1,23,na", 3.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(item::levelFactor(item::split(c.text)), c.f);
    }
    // The whole level field must be a number: a bare std::stof would read "5x" as 5, but here it
    // must throw. The exception's type is left open, since a bad number and a missing third field
    // need not fail alike.
    for (const char* bad : {"a,1,x,na", "a,1,,na", "a,1,5x,na", "a,1"}) {
        SCOPED_TRACE(bad);
        EXPECT_ANY_THROW(item::levelFactor(item::split(bad)));
    }
}

// Each case: the items worn (helmet and armour, then weapon and shield) and the totals they add.
TEST(ItemBonus, EachKindAndPowerAddsItsShare) {
    struct Case {
        const char* name;
        std::vector<const char*> headAndBody;
        std::vector<const char*> hands;
        ItemTotals want;  // damage, defence, life, energy, life and energy regeneration
    };
    // At level 0 a helmet or armour gives 50 life, a weapon 20 damage and a shield 10 defence,
    // each multiplied by the level factor. The level 5 armour of life gives 50 x 1.5 = 75 for its
    // level, and its power brings the total to 105. Energy does not scale: levels 3 and 12 give 4
    // each, 8 together. In the strong set the weapon gives 20 x 1.4 = 28 and the attack helmet 10
    // more, hence 38.
    const Case cases[] = {
        {"level 5 armour of life", {"a,3,5,life"}, {}, {0, 0, 105, 0, 0, 0}},
        {"level 10 helmet of attack", {"h,2,10,attack"}, {}, {10, 0, 100, 0, 0, 0}},
        {"helmet of defence", {"h,1,0,defense"}, {}, {0, 5, 50, 0, 0, 0}},
        {"two of energy, any levels", {"h,1,3,energy", "a,2,12,energy"}, {}, {0, 0, 50 * 1.3f + 50 * 2.2f, 8, 0, 0}},
        {"regenerations", {"h,1,0,lifeReg", "a,1,10,energyReg"}, {}, {0, 0, 150, 0, 1, 1}},
        {"a combat power on a helmet", {"h,5,0,vampirism"}, {}, {0, 0, 50, 0, 0, 0}},
        {"no power", {"a,1,0,na"}, {}, {0, 0, 50, 0, 0, 0}},
        {"weapon and shield", {}, {"w,7,4,vampirism", "s,13,0,immunity"}, {28, 10, 0, 0, 0, 0}},
        {"a bonus name on a weapon", {}, {"w,2,0,life", "s,1,10,attack"}, {20, 20, 0, 0, 0, 0}},
        // An item of another kind adds nothing where it stands.
        {"weapon in the helmet's place", {"w,1,0,life"}, {}, {0, 0, 0, 0, 0, 0}},
        {"helmet in the weapon's place", {}, {"h,1,0,na", "x,1,0,na"}, {0, 0, 0, 0, 0, 0}},
        // So does a model its kind does not have.
        {"helmet model 7", {"h,7,0,life", "h,6,0,na"}, {}, {0, 0, 50, 0, 0, 0}},
        {"armour model 14 and 01", {"a,14,0,na", "a,01,0,energy", "a,13,0,na"}, {}, {0, 0, 50, 0, 0, 0}},
        {"hands of models 0 and 14", {}, {"w,0,0,na", "s,14,0,na", "w,13,0,na"}, {20, 0, 0, 0, 0, 0}},
        {"the new game", {"a,1,0,na"}, {"w,1,0,na", "s,5,0,na"}, {20, 10, 50, 0, 0, 0}},
        {"the strong set",
         {"h,3,10,attack", "a,8,5,life"},
         {"w,7,4,vampirism", "s,13,0,immunity"},
         {38, 10, 205, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The totals start at zero for each case and every call adds to them, so a case may list
        // several items. In "helmet model 7" the 50 life comes from model 6 alone, which shows
        // that an unknown model loses its power along with its base value.
        ItemTotals t;
        for (const char* i : c.headAndBody) item::addHelmetOrArmour(t, item::split(i));
        for (const char* i : c.hands) item::addWeaponOrShield(t, item::split(i));
        EXPECT_FLOAT_EQ(t.itemsDamage, c.want.itemsDamage);
        EXPECT_FLOAT_EQ(t.itemsDefense, c.want.itemsDefense);
        EXPECT_FLOAT_EQ(t.itemsHeal, c.want.itemsHeal);
        EXPECT_FLOAT_EQ(t.itemsEnergy, c.want.itemsEnergy);
        EXPECT_FLOAT_EQ(t.itemsRegLife, c.want.itemsRegLife);
        EXPECT_FLOAT_EQ(t.itemsRegEnergy, c.want.itemsRegEnergy);
    }
}

class ItemPowers : public EngineTest {};

TEST_F(ItemPowers, EachCombatPowerSetsItsOwnFlagOnly) {
    // This order must match item::combatPowers entry by entry, because the loop pairs flag i with
    // name i. A new power has to be put at the same position in both lists.
    const std::vector<bool FighterPowers::*> flags = {
        &FighterPowers::ferocity,       &FighterPowers::triumph,     &FighterPowers::soulsA,
        &FighterPowers::soulsD,         &FighterPowers::penetration, &FighterPowers::obstinacy,
        &FighterPowers::mortal,         &FighterPowers::lethal,      &FighterPowers::reflection,
        &FighterPowers::specialDefense, &FighterPowers::immunity,    &FighterPowers::triple,
        &FighterPowers::doble,          &FighterPowers::vampirism,   &FighterPowers::restoration,
        &FighterPowers::specialAttack,  &FighterPowers::fury};
    // This has to stop the test on failure, since the loops below index combatPowers up to the
    // size of flags and would read past the end of a shorter list.
    ASSERT_EQ(flags.size(), item::combatPowers.size());
    for (std::size_t i = 0; i < flags.size(); ++i) {
        SCOPED_TRACE(std::string(item::combatPowers[i]));
        // Each power gets a new object, because setPower only turns flags on and one left from an
        // earlier round would break the check that a single flag is set.
        Powers& p = *t.create("Hero")->AddComponent<Powers>();
        EXPECT_TRUE(item::isCombatPower(item::combatPowers[i]));
        EXPECT_TRUE(item::setPower(p, item::combatPowers[i]));
        // All 17 flags are read, not just the expected one, so a name wired to a neighbour's flag,
        // such as soulsA to soulsD, fails on both.
        for (std::size_t j = 0; j < flags.size(); ++j) EXPECT_EQ(p.*flags[j], i == j) << item::combatPowers[j];
    }
    // Bonus names, "na" and unknown names set nothing; a flag already set stays.
    Powers& p = *t.create("Hero")->AddComponent<Powers>();
    // One flag is on before the refused names are tried, so the last loop catches a call that
    // clears flags as well as one that sets them. "Fury" is among the names because matching is
    // case-sensitive.
    p.fury = true;
    for (const char* name : {"na", "life", "energy", "attack", "defense", "lifeReg", "energyReg", "Fury", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(item::isCombatPower(name));
        EXPECT_FALSE(item::setPower(p, name));
    }
    for (bool FighterPowers::*f : flags) EXPECT_EQ(p.*f, f == &FighterPowers::fury);
}

}  // namespace

namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

TEST(ItemLook, TheHeadFollowsTheHelmetAndTheSetting) {
    struct Case {
        const char* helmet;
        bool shown;
        bool head, hair, beard;
        std::vector<std::string> parts;
    };
    // Helmet models 1 and 2 hide only the hair, while 3 to 6 replace the whole head with a helmet
    // and its attachment. An unknown model, including "01", still hides the head but names no
    // part, so nothing is shown there. Part numbers do not follow the model: model 6 shows
    // Helmet8.
    const Case cases[] = {
        {"void", true, true, true, true, {}},
        {"h,4,0,na", false, true, true, true, {}},  // the setting off: as bare, whatever is worn
        {"h,1,0,na", true, true, false, true, {"HelmetCov9"}},
        {"h,2,3,life", true, true, false, true, {"HelmetCov10"}},
        {"h,3,0,na", true, false, false, false, {"Helmet2", "HelmetAtachH1"}},
        {"h,4,0,na", true, false, false, false, {"Helmet3", "HelmetAtach4"}},
        {"h,5,0,na", true, false, false, false, {"Helmet5", "HelmetAtachH2"}},
        {"h,6,0,na", true, false, false, false, {"Helmet8", "HelmetAtach6"}},
        {"h,7,0,na", true, false, false, false, {}},
        {"h,01,0,na", true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.helmet) + (c.shown ? "" : " hidden"));
        const item::HeadLook look = item::headLook(item::split(c.helmet), c.shown);
        EXPECT_EQ(look.head, c.head);
        EXPECT_EQ(look.hair, c.hair);
        EXPECT_EQ(look.beard, c.beard);
        EXPECT_EQ(look.parts, c.parts);
    }
}

TEST(ItemLook, TheBodyShowsItsArmoursRowRightAndLeft) {
    const struct {
        const char* armour;
        std::vector<std::string> parts;
    } cases[] = {
        {"void",
         {"Torso0", "ArmUpperR0", "ArmUpperL0", "ArmLowerR0", "ArmLowerL0", "HandR0", "HandL0", "Hips14", "LegR0",
          "LegL0"}},
        {"a,1,0,na",
         {"Torso28", "ArmUpperR0", "ArmUpperL0", "ArmLowerR1", "ArmLowerL1", "HandR0", "HandL0", "Hips14", "LegR19",
          "LegL19"}},
        {"a,4,0,na",
         {"Back4", "Torso12", "ArmUpperR16", "ArmUpperL16", "ArmLowerR10", "ArmLowerL10", "HandR0", "HandL0", "Hips25A",
          "LegR19", "LegL19"}},
        {"a,5,2,life",
         {"ShoulderR9", "ShoulderL9", "Torso2", "ArmUpperR11", "ArmUpperL11", "ArmLowerR1", "ArmLowerL1", "HandR0",
          "HandL0", "Hips1", "LegR9", "LegL9"}},
        {"a,8,0,na",
         {"Back4", "ShoulderR8", "ShoulderL8", "Torso17", "ArmUpperR19", "ArmUpperL19", "ArmLowerR15", "ArmLowerL15",
          "HandR1", "HandL1", "Hips25B", "KneeR8", "KneeL8", "LegR7", "LegL7"}},
        {"a,10,0,na",
         {"Back4", "ShoulderR11", "ShoulderL11", "Torso19", "ArmUpperR4", "ArmUpperL4", "ArmLowerR15", "ArmLowerL15",
          "HandR1", "HandL1", "Hips10", "KneeR8", "LegR7", "LegL7"}},
        {"a,13,0,na",
         {"Back4", "ShoulderR20", "ShoulderL20", "Torso25", "ArmUpperR12", "ArmUpperL12", "ArmLowerR7", "ArmLowerL7",
          "HandR1", "HandL1", "Hips12", "LegR16", "LegL16"}},
        {"a,14,0,na", {}},
        {"a,0,0,na", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armour);
        // The order of the parts is free, but an extra, missing or repeated one fails. Note that
        // "void" gives the ten parts of a bare body, whereas an unknown model gives no parts at
        // all.
        EXPECT_THAT(item::bodyParts(item::split(c.armour)), UnorderedElementsAreArray(c.parts));
    }
    // Every row names parts the body has, each once.
    std::vector<std::string> known;
// ZD_ARMOUR_PARTS applies the macro it is handed to each part name, and this one turns the name
// into text. The known names therefore come from the shared list and need no second copy here.
#define ZD_NAME(n) known.push_back(#n);
    ZD_ARMOUR_PARTS(ZD_NAME)
#undef ZD_NAME
    for (int m = 1; m <= 13; ++m) {
        SCOPED_TRACE(m);
        const auto parts = item::bodyParts(item::split("a," + std::to_string(m) + ",0,na"));
        // A set drops repeats, so equal sizes mean that the row names no part twice. This loop
        // also reaches the models the table above leaves out, such as 2, 3 and 6.
        EXPECT_EQ(std::set<std::string>(parts.begin(), parts.end()).size(), parts.size());
        for (const std::string& p : parts) EXPECT_THAT(known, ::testing::Contains(p));
    }
}

TEST(ItemLook, TheHandsAlwaysHoldAWeaponAndAShieldOfAKnownModel) {
    // Only "void" falls back to a default, weapon 1 and shield 5, the same pair as in the new
    // game's bonus case. An unknown model or another kind gives an empty name instead, and "05" is
    // unknown because models are compared as text.
    const struct {
        const char *weapon, *shield;
        std::string weaponPart, shieldPart;
    } cases[] = {
        {"void", "void", "Weapon1", "Shild5"},
        {"w,1,0,na", "s,1,0,na", "Weapon1", "Shild1"},
        {"w,7,0,na", "s,7,0,na", "Weapon7", "Shild7"},
        {"w,13,0,na", "s,13,0,na", "Weapon13", "Shild13"},
        {"w,14,0,na", "s,0,0,na", "", ""},
        {"w,x,0,na", "s,05,0,na", "", ""},
        {"s,2,0,na", "w,2,0,na", "", ""},  // another kind in the hand
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        EXPECT_EQ(item::weaponPart(item::split(c.weapon)), c.weaponPart);
        EXPECT_EQ(item::shieldPart(item::split(c.shield)), c.shieldPart);
    }
    // Another kind on the head or the body shows nothing there.
    EXPECT_EQ(item::headLook(item::split("a,1,0,na"), true).parts, std::vector<std::string>{});
    // An armour in the helmet's place is treated like an unknown helmet, not like "void": the bare
    // head does not come back.
    EXPECT_FALSE(item::headLook(item::split("a,1,0,na"), true).head);
    EXPECT_THAT(item::bodyParts(item::split("h,1,0,na")), IsEmpty());
}

}  // namespace
