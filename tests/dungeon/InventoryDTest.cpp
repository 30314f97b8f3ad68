// The dungeon hero's equipment: the items' totals summed into the dungeon's own statics, the weapon's and the
// shield's power flags, the body parts the items and styles show, the bag read, and the hero's start with the
// totals added.
#include <algorithm>
#include <array>

#include "DungeonFixture.h"
#include "PowerFlags.h"
#include "raid/Inventory.h"

using namespace zd;
using ::testing::UnorderedElementsAreArray;
using zd::testing::DungeonTest;

namespace {

struct Save {
    std::string helmet, armor, weapon, shild;
    int helmetShown = -1;       // the bool "helmet"; -1 leaves it absent
    int hair = -1, beard = -1;  // -1 leaves the style absent
};

std::array<float, 6> values(const ItemTotals& t) {
    return {t.itemsDamage, t.itemsDefense, t.itemsHeal, t.itemsEnergy, t.itemsRegLife, t.itemsRegEnergy};
}

const Save kNewGame{"void", "a,1,0,na", "w,1,0,na", "s,5,0,na"};

class InventoryDTest : public DungeonTest {
protected:
    static void write(const Save& s) {
        PlayerData::SetString("helmet", s.helmet);
        PlayerData::SetString("armor", s.armor);
        PlayerData::SetString("weapon", s.weapon);
        PlayerData::SetString("shild", s.shild);
        if (s.helmetShown >= 0) PlayerData::SetBool("helmet", s.helmetShown == 1);
        if (s.hair != -1) PlayerData::SetInt("hair", s.hair);
        if (s.beard != -1) PlayerData::SetInt("beard", s.beard);
    }

    // The hero as the dungeons give it: every part a hidden child of its own name, the equipment created when
    // the object comes alive, its StatsD started at the next frame.
    InventoryD& equippedHero() {
        StatsD& s = fighter("Hero", StatsD::Type::player, "TeamB");
        hero = &s;
        GameObject* go = s.gameObject();
        go->SetActive(false);
        auto* inv = go->AddComponent<InventoryD>();
        model = t.create("Model", go->transform());
        auto part = [&](const std::string& name) {
            GameObject* p = t.create(name, model->transform());
            p->SetActive(false);
            return p;
        };
        inv->head = part("Head");
        inv->eyebrows = part("Eyebrows");
        for (int i = 0; i < 5; ++i) {
            inv->hairs[std::size_t(i)] = part("Hair" + std::to_string(i));
            inv->beards[std::size_t(i)] = part("Beard" + std::to_string(i));
        }
#define ZD_TEST_PART(name) inv->name = part(#name);
        ZD_HELMET_PARTS(ZD_TEST_PART)
        ZD_ARMOUR_PARTS(ZD_TEST_PART)
        ZD_WEAPON_PARTS(ZD_TEST_PART)
        ZD_SHIELD_PARTS(ZD_TEST_PART)
#undef ZD_TEST_PART
        go->SetActive(true);
        return *inv;
    }

    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (Transform* c : model->transform()->children())
            if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->name);
        return out;
    }
    std::vector<std::string> flags() const {
        return zd::testing::flagsSet(powers(*hero));
    }

    GameObject* model = nullptr;
};

TEST_F(InventoryDTest, ItemsSumTheirBonusesSetTheHeldPowersAndShowTheirParts) {
    const struct {
        const char* name;
        Save save;
        ItemTotals totals;  // damage, defence, life, energy, life and energy regeneration
        std::vector<std::string> flags;
        std::vector<std::string> shown;
    } cases[] = {
        // Each case after the first sets every key that it reads.
        {"new game",
         kNewGame,
         {20, 10, 50, 0, 0, 0},
         {},
         {"Head", "Eyebrows", "Hair0", "Beard0", "Torso28", "ArmUpperR0", "ArmUpperL0", "ArmLowerR1", "ArmLowerL1",
          "HandR0", "HandL0", "Hips14", "LegR19", "LegL19", "Weapon1", "Shild5"}},
        {"levelled items with powers",
         {"h,3,10,attack", "a,8,5,life", "w,7,4,vampirism", "s,13,0,immunity", 1, 2, 3},
         {10 + 20 * 1.4f, 10, 100 + 105, 0, 0, 0},
         {"immunity", "vampirism"},
         {"Helmet2", "HelmetAtachH1", "Back4", "ShoulderR8", "ShoulderL8", "Torso17", "ArmUpperR19", "ArmUpperL19",
          "ArmLowerR15", "ArmLowerL15", "HandR1", "HandL1", "Hips25B", "KneeR8", "KneeL8", "LegR7", "LegL7", "Weapon7",
          "Shild13"}},
        {"helmet hidden, bonus powers on the wrong items, a negative style",
         {"h,1,0,energy", "a,3,0,energyReg", "w,2,0,life", "void", 0, -3, 4},
         {20, 0, 100, 4, 0, 1},
         {},
         {"Head", "Eyebrows", "Hair0", "Beard4", "Back4", "Torso14", "ArmUpperR11", "ArmUpperL11", "ArmLowerR1",
          "ArmLowerL1", "HandR2", "HandL2", "Hips4", "LegR19", "LegL19", "Weapon2", "Shild5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.save);
        equippedHero();
        EXPECT_THAT(values(InventoryD::totals()), ::testing::Pointwise(::testing::FloatEq(), values(c.totals)));
        EXPECT_THAT(flags(), UnorderedElementsAreArray(c.flags));
        EXPECT_THAT(shown(), UnorderedElementsAreArray(c.shown));
        Destroy(hero->gameObject());
        t.step();
    }
}

TEST_F(InventoryDTest, TheDungeonsTotalsAreItsOwnAndTheHeroStartsWithThem) {
    // What a raid and an earlier dungeon run left behind.
    Inventory::itemsHeal = 999;
    Inventory::itemsDamage = 99;
    InventoryD::itemsHeal = InventoryD::itemsEnergy = InventoryD::itemsRegLife = 7;
    InventoryD::numberAux = 5;
    PlayerData::SetInt("playerLevel", 0);
    write(kNewGame);
    InventoryD& inv = equippedHero();
    EXPECT_FLOAT_EQ(InventoryD::itemsHeal, 50);
    EXPECT_FLOAT_EQ(InventoryD::itemsDamage, 20);
    EXPECT_FLOAT_EQ(InventoryD::itemsDefense, 10);
    EXPECT_FLOAT_EQ(InventoryD::itemsEnergy + InventoryD::itemsRegLife + InventoryD::itemsRegEnergy, 0);
    EXPECT_FLOAT_EQ(Inventory::itemsHeal, 999);
    EXPECT_FLOAT_EQ(Inventory::itemsDamage, 99);
    t.step();  // the scene starts
    EXPECT_EQ(InventoryD::invt.get(), &inv);
    EXPECT_EQ(InventoryD::numberAux, 0);
    EXPECT_EQ(inv.playerStats.get(), hero);
    EXPECT_FLOAT_EQ(hero->heal, 100 + 50);
    EXPECT_FLOAT_EQ(hero->damage, 10 + 20);
    EXPECT_FLOAT_EQ(hero->defense, 5 + 10);
}

TEST_F(InventoryDTest, TheBagIsReadAndAnUnsavedSlotIsEmpty) {
    PlayerData::Slots bag(16);
    bag[0] = "w,3,2,na";
    bag[5] = "void";
    PlayerData::SetInventory(bag);
    PlayerData::SetString("armor", "a,2,0,defense");
    // No helmet, weapon or shield in the save: empty slots, shown as the bare hands show them.
    InventoryD& inv = equippedHero();
    EXPECT_EQ(inv.slots, bag);
    EXPECT_FLOAT_EQ(InventoryD::itemsHeal, 50);
    EXPECT_FLOAT_EQ(InventoryD::itemsDefense, 5);
    EXPECT_FLOAT_EQ(InventoryD::itemsDamage, 0);
    const std::vector<std::string> parts = shown();
    for (const char* p : {"Head", "Hair0", "Beard0", "Torso18", "Weapon1", "Shild5"})
        EXPECT_NE(std::find(parts.begin(), parts.end(), p), parts.end()) << p;
}

}  // namespace
