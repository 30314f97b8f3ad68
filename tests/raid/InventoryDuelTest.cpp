// The duel champion's equipment: the magic gate by the player's level, the draws in their order, the level-9
// items and their sums, the power flags, the shown body, and the totals reaching the champion 0.2 s in.
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "ScriptedDraws.h"
#include "combat/ItemRolls.h"
#include "combat/Powers.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "raid/InventoryDuel.h"
#include "raid/Warriors.h"

using namespace zd;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

namespace {

using Script = zd::testing::ScriptedDraws;

}  // namespace

// Runs the duel champion's equip step against scripted random answers and checks what comes out:
// the ranges asked, the four items, their sums, the power flags and the body parts left active.
// The fixture builds a bare champion by hand, so these tests call equip themselves and run no
// frames. A second fixture at the end loads the real duel scene instead, lets its own random rolls
// stand, and checks how the item sums are merged into the champion's stats over time. The player
// level is shared static state, so it must be set before a champion is made and cleared after each
// test.
class InventoryDuelTest : public zd::testing::EngineTest {
protected:
    // A derived destructor runs before the base one, so the statics are reset while the test
    // engine still exists. Without this, the player level set by one test would carry over into
    // the next.
    ~InventoryDuelTest() override { zd::testing::resetGameStatics(); }

    // A champion whose every part, style, head and eyebrows hang hidden under it; nothing has started.
    InventoryDuel& champion(int playerLevel) {
        // The level is a static shared by champions, so the tests equip each one before calling
        // this again with another level.
        Warriors::playerLevel = playerLevel;
        GameObject* go = t.create("Champion");
        go->AddComponent<Stats>();
        go->AddComponent<Powers>();
        auto* inv = go->AddComponent<InventoryDuel>();
        auto hidden = [&](const std::string& name) {
            GameObject* p = t.create(name, go->transform());
            // Parts start inactive so that whatever shown() later reports was switched on by equip
            // and not by this setup.
            p->SetActive(false);
            return Ref<GameObject>(p);
        };
        inv->head = hidden("Head");
        inv->eyebrows = hidden("Eyebrows");
        for (int i = 0; i < 5; ++i) {
            inv->hairs[std::size_t(i)] = hidden("Hair" + std::to_string(i));
            inv->beards[std::size_t(i)] = hidden("Beard" + std::to_string(i));
        }
// The part name serves as both the field and the object's name, so a field such as Torso6 points
// to a child called "Torso6". That lets the tests compare plain strings, and a part added to one
// of the lists is bound here without further edits.
#define ZD_BIND_PART(name) inv->name = hidden(#name);
        ZD_HELMET_PARTS(ZD_BIND_PART)
        ZD_ARMOUR_PARTS(ZD_BIND_PART)
        ZD_WEAPON_PARTS(ZD_BIND_PART)
        ZD_SHIELD_PARTS(ZD_BIND_PART)
#undef ZD_BIND_PART
        return *inv;
    }
    // Looks at direct children only and at their own active flag. The names come back in child
    // order, so callers compare them without regard to order.
    static std::vector<std::string> shown(const InventoryDuel& inv) {
        std::vector<std::string> out;
        for (Transform* c : inv.transform()->children())
            if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->name);
        return out;
    }
};

TEST_F(InventoryDuelTest, TheMagicGateAndTheDrawsInTheirOrder) {
    // Hair and beard are drawn first at any level; 0 to 4 covers the five styles of each that
    // champion() binds.
    const std::vector<std::string> styles = {"0..4", "0..4"};
    // Without magic: helmet shown, then armour, weapon and shield models. The helmet draw is still
    // made although no helmet results, so dropping it would shift the later answers.
    const std::vector<std::string> plain = {"0..2", "4..7", "4..7", "1..7"};
    // With magic: helmet shown, then a model and a power for helmet, armour, weapon and shield in
    // turn. Helmet and armour powers come from 1..6, weapon and shield powers from 1..16.
    const std::vector<std::string> magic = {"0..2", "1..2", "1..6", "4..7", "1..6", "4..7", "1..16", "1..7", "1..16"};
    struct Case {
        int level;
        std::vector<int> answers;  // after the styles
        bool magic;
        std::vector<std::string> asked;  // after the styles
    };
    // Takes the first list by value, so the shared range lists stay unchanged from case to case.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Below level 8 there is no magic and no gate draw, and from 9 up magic comes without one.
    // Only level 8 asks 0..3 first: 0 grants magic, while 1 and 3 are refused.
    const Case cases[] = {
        {7, {1, 4, 4, 1}, false, plain},
        {1, {1, 4, 4, 1}, false, plain},
        {8, {0, 1, 1, 1, 4, 1, 4, 1, 1, 1}, true, with({"0..3"}, magic)},
        {8, {1, 1, 4, 4, 1}, false, with({"0..3"}, plain)},
        {8, {3, 1, 4, 4, 1}, false, with({"0..3"}, plain)},
        {9, {1, 1, 1, 4, 1, 4, 1, 1, 1}, true, magic},
        {30, {1, 1, 1, 4, 1, 4, 1, 1, 1}, true, magic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        InventoryDuel& inv = champion(c.level);
        // The fixed answers 2 and 3 go to hair and beard, which is why Hair2 and Beard3 are looked
        // for below.
        std::vector<int> answers = {2, 3};
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
        Script s(answers);
        inv.equip(s.draw());
        EXPECT_EQ(inv.level, c.level);
        EXPECT_EQ(inv.magic, c.magic);
        EXPECT_EQ(s.asked, with(styles, c.asked));
        // Proves that the whole script was used up; an answer left over would mean equip drew
        // fewer times than expected.
        EXPECT_EQ(s.next, s.answers.size());
        EXPECT_EQ(inv.hairInt, 2);
        EXPECT_EQ(inv.beardInt, 3);
        if (!c.magic) {
            // No helmet, no powers, no flags; the bare head shows its styles.
            EXPECT_THAT(inv.helmet, ElementsAre("void"));
            // An item's fields are its kind, model, level and power. The model 4 is the scripted
            // draw, the level is 9 even for a level-1 player, and "na" stands where a power would
            // be.
            EXPECT_THAT(inv.armor, ElementsAre("a", "4", "9", "na"));
            EXPECT_THAT(inv.weapon, ElementsAre("w", "4", "9", "na"));
            EXPECT_THAT(inv.shild, ElementsAre("s", "1", "9", "na"));
            EXPECT_TRUE(inv.powers->powers.empty());
            for (const char* part : {"Head", "Eyebrows", "Hair2", "Beard3"})
                EXPECT_THAT(shown(inv), ::testing::Contains(part));
        }
    }
}

TEST_F(InventoryDuelTest, LevelNineItemsCountOnePointNineTimes) {
    struct Case {
        const char* what;
        std::vector<int> answers;  // styles, helmet shown, then the items
        std::vector<std::string> helmet, armor, weapon, shild;
        float heal, damage, defense, energy, regLife, regEnergy;
        std::vector<std::string> flags;
    };
    // First case traced: after the two styles, 1 shows the helmet, 1 and 1 give model 1 with life,
    // 6 and 3 armour 6 with attack, 5 and 7 weapon 5 with mortal, 2 and 11 shield 2 with triple.
    // Life sums to 190 without a life roll; the roll adds 38, which is 20 times 1.9. Attack and
    // defense each add 9.5, which is 5 times 1.9.
    const Case cases[] = {
        {"life helmet, attack armour",
         {0, 0, 1, 1, 1, 6, 3, 5, 7, 2, 11},
         {"h", "1", "9", "life"},
         {"a", "6", "9", "attack"},
         {"w", "5", "9", "mortal"},
         {"s", "2", "9", "triple"},
         133 + 95,
         38 + 9.5f,
         19,
         0,
         0,
         0,
         {"mortal", "triple"}},
        {"energy helmet, defense armour",
         {0, 0, 1, 2, 2, 4, 4, 4, 1, 7, 16},
         {"h", "2", "9", "energy"},
         {"a", "4", "9", "defense"},
         {"w", "4", "9", "ferocity"},
         {"s", "7", "9", "fury"},
         95 + 95,
         38,
         19 + 9.5f,
         4,
         0,
         0,
         {"ferocity", "fury"}},
        {"regenerations",
         {0, 0, 1, 1, 5, 7, 6, 7, 10, 3, 13},
         {"h", "1", "9", "lifeReg"},
         {"a", "7", "9", "energyReg"},
         {"w", "7", "9", "specialDefense"},
         {"s", "3", "9", "vampirism"},
         95 + 95,
         38,
         19,
         0,
         1,
         1,
         {"specialDefense", "vampirism"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryDuel& inv = champion(12);
        Script s(c.answers);
        inv.equip(s.draw());
        EXPECT_EQ(inv.helmet, c.helmet);
        EXPECT_EQ(inv.armor, c.armor);
        EXPECT_EQ(inv.weapon, c.weapon);
        EXPECT_EQ(inv.shild, c.shild);
        EXPECT_FLOAT_EQ(inv.items.itemsHeal, c.heal);
        EXPECT_FLOAT_EQ(inv.items.itemsDamage, c.damage);
        EXPECT_FLOAT_EQ(inv.items.itemsDefense, c.defense);
        EXPECT_FLOAT_EQ(inv.items.itemsEnergy, c.energy);
        EXPECT_FLOAT_EQ(inv.items.itemsRegLife, c.regLife);
        EXPECT_FLOAT_EQ(inv.items.itemsRegEnergy, c.regEnergy);
        const Powers& p = *inv.powers;
        const std::vector<std::pair<const char*, bool>> flags = {
            {"ferocity", p.ferocity}, {"mortal", p.mortal},       {"triple", p.triple},
            {"fury", p.fury},         {"vampirism", p.vampirism}, {"specialDefense", p.specialDefense},
            {"immunity", p.immunity}};
        std::vector<std::string> set;
        for (const auto& [name, on] : flags)
            if (on) set.push_back(name);
        // Compares the whole set, so a flag switched on by mistake fails as surely as a missing
        // one.
        EXPECT_THAT(set, UnorderedElementsAreArray(c.flags));
    }
}

// Feeds the two roll functions each value of their range in turn, which pins the number-to-name
// mapping: 3 is attack for helmet and armour, 7 is mortal for weapon and shield. Reordering either
// table would change what the scripted answers in the other tests mean.
TEST_F(InventoryDuelTest, ThePowerRollsNeverGiveImmunity) {
    std::vector<std::string> ha, ws;
    for (int r = 1; r <= 6; ++r)
        ha.push_back(item::randomPowerHA([r](int a, int b) {
            EXPECT_EQ(a, 1);
            EXPECT_EQ(b, 6);
            return r;
        }));
    for (int r = 1; r <= 16; ++r)
        ws.push_back(item::randomPowerWS([r](int, int b) {
            EXPECT_EQ(b, 16);
            return r;
        }));
    EXPECT_THAT(ha, ElementsAre("life", "energy", "attack", "defense", "lifeReg", "energyReg"));
    EXPECT_THAT(ws, ElementsAreArray({"ferocity", "triumph", "soulsA", "soulsD", "penetration", "obstinacy", "mortal",
                                      "lethal", "reflection", "specialDefense", "triple", "doble", "vampirism",
                                      "restoration", "specialAttack", "fury"}));
}

TEST_F(InventoryDuelTest, TheShownBodyMatchesTheItems) {
    // Model-6 armour with a shown model-2 helmet, weapon 5 and shield 3: the armour adds its 95 life.
    InventoryDuel& inv = champion(9);
    Script s({4, 1, 2, 2, 3, 6, 1, 5, 1, 3, 1});
    inv.equip(s.draw());
    EXPECT_THAT(inv.armor, ElementsAre("a", "6", "9", "life"));
    EXPECT_FLOAT_EQ(inv.items.itemsHeal, 133 + 95);
    // Hair4 was drawn but is absent, because a shown helmet replaces the hair while head, eyebrows
    // and beard stay. The list is exact, so an extra active part fails too.
    EXPECT_THAT(shown(inv), UnorderedElementsAreArray({"Head", "Eyebrows", "Beard1", "HelmetCov10", "Back4",
                                                       "ShoulderR16", "ShoulderL16", "Torso6", "ArmUpperR16",
                                                       "ArmUpperL16", "ArmLowerR10", "ArmLowerL10", "HandR0", "HandL0",
                                                       "Hips5", "LegR18", "LegL18", "Weapon5", "Shild3"}));

    // The same helmet not shown: the bare head with its hair, and the helmet still counts.
    InventoryDuel& bare = champion(9);
    // Differs from the first script only in the third answer, 0 instead of 2, so any change in the
    // body comes from the helmet not being shown.
    Script b({4, 1, 0, 2, 3, 6, 1, 5, 1, 3, 1});
    bare.equip(b.draw());
    EXPECT_FALSE(bare.helmetB);
    EXPECT_FLOAT_EQ(bare.items.itemsHeal, 133 + 95);
    for (const char* part : {"Head", "Eyebrows", "Hair4", "Beard1", "Torso6"})
        EXPECT_THAT(shown(bare), ::testing::Contains(part));
    EXPECT_THAT(shown(bare), ::testing::Not(::testing::Contains("HelmetCov10")));
}

TEST_F(InventoryDuelTest, AHighLevelChampionWearsTheLevelNineItems) {
    // Both levels are past the gate and draw the same ranges, so one script serves both.
    const std::vector<int> answers = {1, 1, 1, 2, 2, 5, 4, 6, 8, 2, 9};
    std::vector<std::vector<ItemFields>> worn;
    std::vector<float> heal;
    for (int level : {9, 30}) {
        InventoryDuel& inv = champion(level);
        Script s(answers);
        inv.equip(s.draw());
        worn.push_back({inv.helmet, inv.armor, inv.weapon, inv.shild});
        heal.push_back(inv.items.itemsHeal + inv.items.itemsDamage + inv.items.itemsDefense);
    }
    EXPECT_EQ(worn[0], worn[1]);
    // Exact float equality is intended: the same items must go through the same arithmetic at
    // either level.
    EXPECT_EQ(heal[0], heal[1]);
    // Checks the level-30 champion directly, since two equal but wrong results would pass the
    // comparisons above.
    EXPECT_THAT(worn[1][1], ElementsAre("a", "5", "9", "defense"));
}

// ---- the champion as the arena ships it ----

class InventoryDuelSceneTest : public zd::testing::EngineTest {
protected:
    ~InventoryDuelSceneTest() override { zd::testing::resetGameStatics(); }
};

TEST_F(InventoryDuelSceneTest, TheTotalsReachTheChampionAfterAFifthOfASecond) {
    // The saved state has to be in place before the scene loads, because the champion takes its
    // level from it as it starts.
    PlayerData::SetString("AkorlansLevels", "1,0,0,0,0,0,0");
    PlayerData::SetString("AkorlansWarriors", "2,0,0,0,0,0,0");
    PlayerData::SetInt("AarmySize", 2);
    PlayerData::SetInt("AknightsLevel", 1);
    PlayerData::SetInt("playerLevel", 10);
    Variables::cityD = "A";
    Variables::frames = 100;
    t.engine().loadScene("Duel");
    t.step();
    auto* inv = t.engine().find("Champion")->GetComponent<InventoryDuel>();
    ASSERT_NE(inv, nullptr);
    // This is a reference to the live stats, while the floats below are copies taken before the
    // item totals arrive. The later checks compare the two.
    const Stats& s = *inv->stats;
    // Levelled as the hero's level when its scene started: life and damage doubled, the level on the defence.
    const float heal = s.heal, healMax = s.healMax, damage = s.damage, defense = s.defense;
    const float energy = s.energy, energyMax = s.energyMax, regLife = s.regLife;
    EXPECT_EQ(s.level, 10);
    EXPECT_EQ(inv->level, 10);
    EXPECT_TRUE(inv->magic);
    EXPECT_GT(inv->items.itemsHeal, 0);
    // Stops just short of 0.2 s, where the damage must still be unchanged; the next 0.05 s crosses
    // the mark.
    t.run(0.17);
    EXPECT_FLOAT_EQ(s.damage, damage);
    t.run(0.05);
    const ItemTotals& i = inv->items;
    EXPECT_FLOAT_EQ(s.damage, damage + i.itemsDamage);
    // The level of 10 is taken off the defence before doubling, then the items are added
    // undoubled. A starting defence of 15 with 19 from items would give 19 + 5 * 2 = 29.
    EXPECT_FLOAT_EQ(s.defense, i.itemsDefense + (defense - 10) * 2);
    EXPECT_FLOAT_EQ(s.regLife, regLife + i.itemsRegLife);
    EXPECT_FLOAT_EQ(s.healMax, healMax + i.itemsHeal);
    // Current life gains 1000 but is capped at the maximum already raised by the items. Energy
    // follows the same rule with 20.
    EXPECT_FLOAT_EQ(s.heal, std::min(healMax + i.itemsHeal, heal + 1000));
    EXPECT_FLOAT_EQ(s.energyMax, energyMax + i.itemsEnergy);
    EXPECT_FLOAT_EQ(s.energy, std::min(energyMax + i.itemsEnergy, energy + 20));
    // The powers that act inside the victim's defence reach the champion's blows.
    const Powers& p = *inv->powers;
    // The rolls here are not scripted, so the flags are compared with the list of names instead of
    // fixed values. A set flag needs its name exactly once, even if weapon and shield rolled the
    // same power, and a clear flag needs it absent.
    for (const auto& [name, on] : {std::pair{"penetration", p.penetration}, std::pair{"obstinacy", p.obstinacy},
                                   std::pair{"mortal", p.mortal}, std::pair{"lethal", p.lethal}})
        EXPECT_EQ(std::count(p.powers.begin(), p.powers.end(), name), on ? 1 : 0) << name;
}
