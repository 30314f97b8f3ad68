// The hero's equipment on the first map as the game ships it: the totals the saved items add, the hands'
// power flags, the parts shown, and the hero's statistics that start from them.
#include <gmock/gmock.h>

#include <set>

#include "EngineTest.h"
#include "GameStatics.h"
#include "PowerFlags.h"
#include "combat/Powers.h"
#include "combat/Stats.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "raid/AdministratorRansak.h"
#include "raid/Inventory.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// Each test writes items into the save, then calls load(), which makes the hero's Inventory read
// them and fill its static totals. Those totals outlive a scene, so the statics are reset before
// and after every test.
class RaidEquipment : public EngineTest {
protected:
    RaidEquipment() {
        zd::testing::resetGameStatics();
        // The new game's save is the starting point. It has to come before the tests' own
        // settings, which overwrite parts of it.
        MenuAdmin::newGame();
        PlayerData::SetBool("sound", false);
    }
    ~RaidEquipment() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
    }
    // Each text is a kind letter, a model number, a further number and a bonus name, as in
    // h,3,10,attack; void means that nothing is worn. Call it before load(), since the equipment
    // makes its pass while the scene loads.
    void wear(const char* helmet, const char* armor, const char* weapon, const char* shild) {
        PlayerData::SetString("helmet", helmet);
        PlayerData::SetString("armor", armor);
        PlayerData::SetString("weapon", weapon);
        PlayerData::SetString("shild", shild);
    }
    // The map loaded, nothing of it started yet: the equipment has had its one pass.
    Inventory& load() {
        t.engine().loadScene("Amap0");
        GameObject* hero = AdministratorRansak::admin->PlayerB.get();
        // It throws because a fatal gtest assertion can't be used in a function that returns a
        // value.
        if (!hero || !hero->GetComponent<Inventory>()) throw std::logic_error("the map's hero has no equipment");
        return *hero->GetComponent<Inventory>();
    }
    // The order is that of Case::totals. The values are static, so they describe the latest load
    // whatever hero is at hand.
    static std::vector<float> totals() {
        return {Inventory::itemsHeal,   Inventory::itemsDamage,  Inventory::itemsDefense,
                Inventory::itemsEnergy, Inventory::itemsRegLife, Inventory::itemsRegEnergy};
    }
    // Every object of the hero's model that is shown, by name.
    static std::set<std::string> shownParts(const Inventory& inv) {
        std::set<std::string> shown;
        std::vector<std::string> names;
// The part lists are macros that apply their argument to each name, so turning the names into
// strings here keeps this check in step with the lists.
#define ZD_NAME(n) names.push_back(#n);
        ZD_HELMET_PARTS(ZD_NAME)
        ZD_ARMOUR_PARTS(ZD_NAME)
        ZD_WEAPON_PARTS(ZD_NAME) ZD_SHIELD_PARTS(ZD_NAME)
#undef ZD_NAME
            for (const std::string& n : names) {
            GameObject* go = inv.part(n);
            // A missing part is an error and not just hidden, or a misspelt name would pass
            // wherever the part is expected to be off.
            if (!go) throw std::logic_error("the hero has no part " + n);
            if (go->activeSelf()) shown.insert(n);
        }
        // The head, the eyebrows and the styles are not looked up by part name, so they are added
        // from the Inventory's own references.
        for (const auto& go : {inv.head, inv.eyebrows})
            if (go->activeSelf()) shown.insert(go->name);
        for (const auto* styles : {&inv.hairs, &inv.beards})
            for (const auto& go : *styles)
                if (go->activeSelf()) shown.insert(go->name);
        return shown;
    }
};

using Parts = std::set<std::string>;
// What armour a,1 shows, shared by the cases that wear it.
const Parts kModel1 = {"Torso28", "ArmUpperR0", "ArmUpperL0", "ArmLowerR1", "ArmLowerL1",
                       "HandR0",  "HandL0",     "Hips14",     "LegR19",     "LegL19"};

// The first set is taken by value, so the shared constants stay unchanged and calls can be nested.
Parts with(Parts a, const Parts& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST_F(RaidEquipment, EachSetOfItemsGivesItsTotalsFlagsAndParts) {
    struct Case {
        const char* name;
        const char *helmet, *armor, *weapon, *shild;
        int helmetSetting;
        int hair, beard;            // saved; -1 reads as absent
        std::vector<float> totals;  // life, damage, defence, energy, life and energy regeneration
        std::vector<std::string> flags;
        Parts shown;
    };
    const Parts bare = {"Head", "Eyebrows", "Hair0", "Beard0"};
    // In the new game the a,1 armour gives the 50 life, w,1 the 20 damage and s,5 the 10 defence.
    // With weapon and shield void, damage and defence are 0, yet Weapon1 and Shild5 are still
    // shown.
    const Case cases[] = {
        {"the new game",
         "void",
         "a,1,0,na",
         "w,1,0,na",
         "s,5,0,na",
         1,
         -1,
         -1,
         {50, 20, 10, 0, 0, 0},
         {},
         with(with(bare, kModel1), {"Weapon1", "Shild5"})},
        {"the strong set",
         "h,3,10,attack",
         "a,8,5,life",
         "w,7,4,vampirism",
         "s,13,0,immunity",
         1,
         2,
         3,
         {205, 38, 10, 0, 0, 0},
         {"immunity", "vampirism"},
         {"Helmet2", "HelmetAtachH1", "Back4", "ShoulderR8", "ShoulderL8", "Torso17", "ArmUpperR19", "ArmUpperL19",
          "ArmLowerR15", "ArmLowerL15", "HandR1", "HandL1", "Hips25B", "KneeR8", "KneeL8", "LegR7", "LegL7", "Weapon7",
          "Shild13"}},
        // A bonus name on a weapon: no flag, only its base damage; the helmet still counts with its setting off.
        {"helmet setting off",
         "h,1,0,energy",
         "void",
         "w,2,0,life",
         "s,1,0,attack",
         0,
         4,
         1,
         {50, 20, 10, 4, 0, 0},
         {},
         {"Head", "Eyebrows", "Hair4", "Beard1", "Torso0", "ArmUpperR0", "ArmUpperL0", "ArmLowerR0", "ArmLowerL0",
          "HandR0", "HandL0", "Hips14", "LegR0", "LegL0", "Weapon2", "Shild1"}},
        {"regenerations, styles below 0",
         "h,2,0,lifeReg",
         "a,1,0,energyReg",
         "void",
         "void",
         0,
         -2,
         -1,
         {100, 0, 0, 0, 1, 1},
         {},
         with(with(bare, kModel1), {"Weapon1", "Shild5"})},
        {"a cover keeps the beard",
         "h,2,0,defense",
         "a,1,0,na",
         "void",
         "s,3,10,fury",
         1,
         1,
         2,
         {100, 0, 25, 0, 0, 0},
         {"fury"},
         with(kModel1, {"Head", "Eyebrows", "HelmetCov10", "Beard2", "Weapon1", "Shild3"})},
        // Another kind or a model it does not have shows nothing and adds nothing; its power sets no flag.
        {"unknown models",
         "h,7,0,life",
         "a,14,0,na",
         "w,0,0,triple",
         "x,3,0,doble",
         1,
         0,
         0,
         {0, 0, 0, 0, 0, 0},
         {"triple", "doble"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zd::testing::resetGameStatics();
        wear(c.helmet, c.armor, c.weapon, c.shild);
        // The bool shares its key with the helmet's text. They don't clash, because texts and
        // bools are kept in separate files.
        PlayerData::SetBool("helmet", c.helmetSetting == 1);
        PlayerData::SetInt("hair", c.hair);
        PlayerData::SetInt("beard", c.beard);
        const Inventory& inv = load();
        // Exact comparison of floats works here because all the expected totals are small whole
        // numbers.
        EXPECT_EQ(totals(), c.totals);
        EXPECT_THAT(zd::testing::flagsSet(*inv.playerPowers), ::testing::UnorderedElementsAreArray(c.flags));
        EXPECT_EQ(shownParts(inv), c.shown);
        // A style below 0 falls back to 0: the saved -2 and -1 both give style 0, which is why
        // those cases show Hair0 and Beard0.
        EXPECT_EQ(inv.hairInt, std::max(0, c.hair));
        EXPECT_EQ(inv.beardInt, std::max(0, c.beard));
    }
}

TEST_F(RaidEquipment, TheHeroStartsWithTheTotalsAndASecondRaidSumsThemAnew) {
    wear("h,3,10,attack", "a,8,5,life", "w,7,4,vampirism", "s,13,0,immunity");
    load();
    // The equipment is summed during the load, but the hero's Stats take the totals in only when
    // they start, which needs the engine to step.
    t.step(2);
    const Stats& hero = *AdministratorRansak::admin->PlayerB->GetComponent<Stats>();
    // Level 1: base x 1.1 plus the totals.
    EXPECT_FLOAT_EQ(hero.heal, 100 * 1.1f + 205);
    // Damage goes from 10 to 11 and then to 49, defence from 5 to 5.5 and then to 15.5: the level
    // scales the base alone, not the items.
    EXPECT_FLOAT_EQ(hero.damage, 10 * 1.1f + 38);
    EXPECT_FLOAT_EQ(hero.defense, 5 * 1.1f + 10);
    EXPECT_TRUE(hero.gameObject()->GetComponent<Powers>()->vampirism);

    wear("void", "a,1,0,na", "w,1,0,na", "s,5,0,na");
    load();
    // Life is 50 and not 205 + 50 = 255, so a load replaces the totals of the one before.
    EXPECT_EQ(totals(), (std::vector<float>{50, 20, 10, 0, 0, 0}));
    t.step(2);
    // The hero is fetched again after the second load, and the reference from the first raid is
    // not used any more.
    const Stats& again = *AdministratorRansak::admin->PlayerB->GetComponent<Stats>();
    EXPECT_FLOAT_EQ(again.heal, 160);
    EXPECT_FALSE(again.gameObject()->GetComponent<Powers>()->vampirism);
}

// No game made yet (a map tried on its own): no texts, no settings, no styles.
TEST_F(RaidEquipment, ASaveWithoutEquipmentWearsNothing) {
    // The fixture's constructor has made a new game, so its files are removed before the map reads
    // them.
    for (const char* file : {"/strings.ply", "/bools.ply", "/ints.ply"})
        services().files->remove(services().dataPath + file);
    const Inventory& inv = load();
    // A missing text counts as void: no totals, the armour parts numbered for no armour, and the
    // same default weapon and shield.
    EXPECT_EQ(totals(), (std::vector<float>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(shownParts(inv), with({"Head", "Eyebrows", "Hair0", "Beard0", "Torso0", "ArmUpperR0", "ArmUpperL0",
                                     "ArmLowerR0", "ArmLowerL0", "HandR0", "HandL0", "Hips14", "LegR0", "LegL0"},
                                    {"Weapon1", "Shild5"}));
    t.step(2);
    EXPECT_FLOAT_EQ(AdministratorRansak::admin->PlayerB->GetComponent<Stats>()->heal, 100);  // level 0
}

}  // namespace
