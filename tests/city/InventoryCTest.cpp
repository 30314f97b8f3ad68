// The city's equipment and bag in the city scene: the statistics, the parts both figures show, the selection's
// moves through the slots' taps, selling, saving when the view closes, new items and the styles.
#include <map>

#include "CityFixture.h"
#include "city/InventoryC.h"
#include "city/StatsC.h"
#include "platform/Image.h"
#include "platform/Localization.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

// Drives the equipment screen through the same taps a player makes and compares three views of the
// result: the bag strings and worn items held in InventoryC, the parts active on the walking hero
// and on the figure, and what PlayerData holds. A test stores its values first and opens the view
// after, because worn items, bag and styles are taken from storage on opening and later changes to
// storage go unnoticed. Moves and sales stay in memory until the view closes; only addItem writes
// the bag at once. Items are strings of kind, model, level and power, with "void" for an empty
// slot.
class Bag : public CityScene {
protected:
    Bag() { PlayerData::SetInt("playerLevel", 1); }

    // The city started and the equipment view open.
    InventoryC& openView() {
        // Uses EXPECT rather than ASSERT because a fatal assertion returns without a value, which
        // this function, returning a reference, cannot do. The tapSlot and tapEquipped helpers are
        // void, so they can assert; a failure there leaves only the helper, not the calling test.
        a = &open();
        a->showCanvCastle();
        pass(0.5);
        EXPECT_TRUE(UI::tap(*UI::find("Canvas/Castle/Options/Equipment")));
        pass(0.5);
        EXPECT_TRUE(shown("Canvas/Inventory"));
        return *InventoryC::invt;
    }
    // The number counts from 0 and is the same index as in InventoryC's slots and slotsB, so
    // tapSlot(4) acts on slots[4].
    static std::string slotPath(int n) { return "Canvas/Inventory/Bag/Slot" + std::to_string(n); }
    static std::string equippedPath(const char* kind) {
        static const std::map<std::string, std::string> names = {
            {"h", "Helmet"}, {"a", "Armor"}, {"w", "Weapon"}, {"s", "Shield"}};
        // The kind letter is the first field of an item string; at() throws for a letter outside
        // the four.
        return "Canvas/Inventory/Equipped/" + names.at(kind) + "/Item";
    }
    void tapSlot(int n) {
        ASSERT_TRUE(UI::tap(*UI::find(slotPath(n))));
        pass(0.1);
    }
    void tapEquipped(const char* kind) {
        ASSERT_TRUE(UI::tap(*UI::find(equippedPath(kind))));
        pass(0.1);
    }
    // The order is life, energy, attack, defence; tests rely on it when they read stats()[0] for
    // life and stats()[2] for attack.
    static std::vector<std::string> stats() {
        return {text("Canvas/Inventory/Stats/Life"), text("Canvas/Inventory/Stats/Energy"),
                text("Canvas/Inventory/Stats/Attack"), text("Canvas/Inventory/Stats/Defense")};
    }
    // Parts shown on the walking hero, on the figure, by name (figure names with their M).
    static bool walking(const InventoryC& b, const char* name) {
        // Armour parts are searched before helmet parts. An unknown name throws, so a misspelt
        // part cannot pass for a hidden one in an EXPECT_FALSE. The result is the part's own
        // active flag, whatever its parents' state.
        GameObject* go = findPart(b, HeroBody::armourParts(), name);
        if (!go) go = findPart(b, HeroBody::helmetParts(), name);
        if (!go) throw std::logic_error(std::string("no walking part ") + name);
        return go->activeSelf();
    }
    static bool figure(const InventoryC& b, const char* name) {
        for (const auto* table : {&InventoryC::figureArmourParts(), &InventoryC::figureHelmetParts(),
                                  &InventoryC::figureWeapons(), &InventoryC::figureShields()})
            if (GameObject* go = findPart(b, *table, name)) return go->activeSelf();
        throw std::logic_error(std::string("no figure part ") + name);
    }
    // Counting a whole table finds leftover parts that a test does not name.
    static int shownCount(const InventoryC& b, const PartTable<InventoryC>& table) {
        int n = 0;
        for (const auto& [name, field] : table)
            if ((b.*field)->activeSelf()) ++n;
        return n;
    }
    // Null until openView, or a test itself, assigns it; tests that only call open() must not use
    // it.
    AdministratorCity* a = nullptr;
};

TEST_F(Bag, TheSceneSetsEveryPartHiddenAndTheBaseStatistics) {
    AdministratorCity& city = create();
    (void)city;
    InventoryC& b = *InventoryC::invt;
    const StatsC& s = *b.stats;
    // These are the bare figures before level and items. With nothing worn, the open view shows
    // 110, 10, 11 and 5 instead, and the expected values in the later tests build on those.
    EXPECT_EQ(std::vector<float>({s.heal, s.energy, s.damage, s.defense}), std::vector<float>({100, 10, 10, 5}));
    int fields = 0;
    for (const auto* table : {&HeroBody::helmetParts(), &HeroBody::armourParts()})
        for (const auto& [name, field] : *table) {
            EXPECT_TRUE(b.*field) << name;
            ++fields;
        }
    for (const auto* table : {&InventoryC::figureHelmetParts(), &InventoryC::figureArmourParts(),
                              &InventoryC::figureWeapons(), &InventoryC::figureShields()})
        for (const auto& [name, field] : *table) {
            EXPECT_TRUE(b.*field) << name << "M";
            ++fields;
        }
    // Both helmet and armour tables are walked for the hero and again for the figure, while
    // weapons and shields are counted for the figure alone. A part added to a table changes this
    // sum.
    EXPECT_EQ(fields, 95 + 95 + 26);
    EXPECT_EQ(b.hairs.size(), 5u);
    EXPECT_EQ(b.beardsM.size(), 5u);
    EXPECT_EQ(b.slotsB.size(), 16u);
    EXPECT_EQ(b.helmets.size(), 6u);
    for (const auto* list : {&b.armors, &b.weapons, &b.shilds}) EXPECT_EQ(list->size(), 13u);
}

TEST_F(Bag, TheNewGameShowsItsStatisticsAndItsParts) {
    // Both styles are stored before the view opens, since InventoryC keeps its own copy in hairInt
    // and beardInt from then on.
    PlayerData::SetInt("hair", 2);
    PlayerData::SetInt("beard", -3);  // raised to 0
    InventoryC& b = openView();
    // The starting armour adds 50 to 110 life, the weapon 20 to 11 attack and the shield 10 to 5
    // defence, giving 160, 31 and 15.
    EXPECT_EQ(stats(), (std::vector<std::string>{"160", "10", "31", "15"}));
    EXPECT_EQ(b.hairInt, 2);
    EXPECT_EQ(b.beardInt, 0);
    for (const auto& go :
         {b.head, b.hair, b.beard, b.eyebrow, b.hairs[2], b.beards[0], b.headM, b.hairsM[2], b.beardsM[0]})
        EXPECT_TRUE(go->activeSelf()) << go->name;
    EXPECT_FALSE(b.hairs[0]->activeSelf());
    EXPECT_EQ(shownCount(b, InventoryC::figureHelmetParts()), 0);
    for (const char* part : {"Torso28", "ArmUpperR0", "ArmLowerL1", "HandR0", "Hips14", "LegR19", "LegL19"}) {
        EXPECT_TRUE(walking(b, part)) << part;
        EXPECT_TRUE(figure(b, part)) << part;
    }
    // Model 1 armour shows exactly ten parts; the seven named above are a sample of them.
    EXPECT_EQ(shownCount(b, InventoryC::figureArmourParts()), 10);
    EXPECT_TRUE(figure(b, "Weapon1"));
    EXPECT_TRUE(figure(b, "Shild5"));
    // With Weapon1 and Shild5 known to be on, a sum of 2 proves that no other weapon or shield is
    // shown.
    EXPECT_EQ(shownCount(b, InventoryC::figureWeapons()) + shownCount(b, InventoryC::figureShields()), 2);
    // The slots: equipped ones with their pictures, the empty helmet slot and the bag empty.
    EXPECT_EQ(b.slotABtn->sprite, b.armors[0]);
    EXPECT_EQ(b.slotA->sprite, b.solt);
    EXPECT_EQ(b.slotS->sprite, b.solt);
    EXPECT_EQ(b.slotSBtn->sprite, b.shilds[4]);
    EXPECT_EQ(b.slotHBtn->sprite, b.soltVoid);
    EXPECT_EQ(b.slotH->sprite, b.soltVoid);
    for (const auto& slot : b.slotsB) EXPECT_EQ(slot->sprite, b.soltVoid);
}

TEST_F(Bag, TheStatisticsAddEachItemByItsKindLevelAndPower) {
    struct Case {
        const char* name;
        const char *helmet, *armor, *weapon, *shild;
        std::vector<std::string> shown;  // life, energy, attack, defence
    };
    // An item's main value grows by a tenth per level: helmet and armour give 50 life, a weapon 20
    // attack, a shield 10 defence. For "a,3,5,life" that is 50 x 1.5 = 75, plus 30 from the power,
    // so 110 becomes 215. Attack and defence powers on a helmet give 5 and scale alike, but energy
    // gives a flat 4, as the level 7 armour shows: 10 + 4 + 4 = 18. A wrong kind or an unknown
    // model adds nothing.
    const Case cases[] = {
        {"level 5 armour of life", "void", "a,3,5,life", "void", "void", {"215", "10", "11", "5"}},
        {"level 10 helmet of attack", "h,2,10,attack", "void", "void", "void", {"210", "10", "21", "5"}},
        {"two of energy", "h,1,0,energy", "a,1,7,energy", "void", "void", {"245", "18", "11", "5"}},
        {"regenerations", "h,1,0,lifeReg", "a,1,0,energyReg", "void", "void", {"210", "10", "11", "5"}},
        {"a combat power on a helmet", "h,1,0,vampirism", "void", "void", "void", {"160", "10", "11", "5"}},
        {"defence and the hands",
         "h,4,2,defense",
         "void",
         "w,7,4,vampirism",
         "s,13,0,immunity",
         {"170", "10", "39", "21"}},
        {"another kind or model", "w,1,0,na", "a,99,0,na", "void", "void", {"110", "10", "11", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zd::testing::resetGameStatics();
        PlayerData::SetString("helmet", c.helmet);
        PlayerData::SetString("armor", c.armor);
        PlayerData::SetString("weapon", c.weapon);
        PlayerData::SetString("shild", c.shild);
        openView();
        EXPECT_EQ(stats(), c.shown);
        // Closing writes the worn items to PlayerData, so it has to happen before the next pass
        // stores its own.
        a->hideCanvInventory();
        pass(0.5);
    }
}

TEST_F(Bag, TheHelmetSettingOffShowsTheBareHeadWhileTheHelmetCounts) {
    for (const bool setting : {true, false}) {
        SCOPED_TRACE(setting);
        zd::testing::resetGameStatics();
        // The key "helmet" is used twice, as a bool for the display setting and as a string for
        // the item worn. The test needs both values to be kept side by side.
        PlayerData::SetBool("helmet", setting);
        PlayerData::SetString("helmet", "h,3,0,na");
        InventoryC& b = openView();
        // Life is the same under both settings: 110, plus 50 from the helmet and 50 from the
        // starting armour.
        EXPECT_EQ(stats()[0], "210");
        EXPECT_EQ(b.head->activeSelf(), !setting);
        EXPECT_EQ(b.hairsM[0]->activeSelf(), !setting);
        // Part names do not follow the model number: helmet model 3 is made of Helmet2 and
        // HelmetAtachH1, among others that may be shown.
        EXPECT_EQ(walking(b, "Helmet2"), setting);
        EXPECT_EQ(figure(b, "HelmetAtachH1"), setting);
        a->hideCanvInventory();
        pass(0.5);
    }
}

TEST_F(Bag, UnequippingTheArmourIntoAnEmptySlotBaresTheBody) {
    InventoryC& b = openView();
    tapEquipped("a");
    EXPECT_TRUE(AdministratorCity::selectInventory);
    EXPECT_EQ(b.slotABtn->color, AdministratorCity::kYellow);
    EXPECT_TRUE(shown("Canvas/Inventory/Item"));
    EXPECT_FALSE(shown("Canvas/Inventory/Item/Sell"));  // no selling from the equipped slots
    // The description arrives some frames after the panel opens, because its words come from
    // asynchronous localization lookups.
    pass(0.2);
    EXPECT_EQ(text("Canvas/Inventory/Item/Text"), "Health: 50\n");
    tapSlot(4);
    // Bag slots keep the item as one string, while worn items are kept split into fields, so an
    // empty worn slot is a list with the single field "void".
    EXPECT_EQ(b.slots[4], "a,1,0,na");
    EXPECT_EQ(b.armor, ItemFields{"void"});
    EXPECT_EQ(b.slotA->sprite, b.soltVoid);
    EXPECT_EQ(b.slotsB[4]->sprite, b.armors[0]);
    EXPECT_EQ(b.slotABtn->sprite, b.soltVoid);
    EXPECT_EQ(b.slotABtn->color, Color::bytes(255, 255, 255));
    EXPECT_FALSE(AdministratorCity::selectInventory);
    // The bare body is itself a set of parts, mostly those numbered 0. Hips14 belongs both to it
    // and to model 1 armour, so it stays on.
    for (const char* part : {"Torso0", "ArmUpperL0", "ArmLowerR0", "HandL0", "Hips14", "LegR0"}) {
        EXPECT_TRUE(walking(b, part)) << part;
        EXPECT_TRUE(figure(b, part)) << part;
    }
    EXPECT_FALSE(walking(b, "Torso28"));
    EXPECT_FALSE(figure(b, "LegL19"));
    EXPECT_EQ(stats()[0], "110");  // 50 x 1 less
    // The item panel takes time to close after the selection has ended, so its visibility is
    // checked only after a wait.
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/Inventory/Item"));

    // Put back with the equip button: the slot of its own kind.
    tapSlot(4);
    EXPECT_TRUE(shown("Canvas/Inventory/Item/Equip"));
    ASSERT_TRUE(UI::tap(*UI::find("Canvas/Inventory/Item/Equip")));
    pass(0.5);
    EXPECT_EQ(b.armor, item::split("a,1,0,na"));
    EXPECT_EQ(b.slots[4], "void");
    EXPECT_EQ(b.slotA->sprite, b.solt);
    EXPECT_EQ(stats()[0], "160");
    EXPECT_FALSE(AdministratorCity::selectInventory);
}

TEST_F(Bag, ABagItemOnlyGoesIntoTheSlotOfItsKindAndTwoBagSlotsSwap) {
    // The bag is stored before opening; the items land in slots 0 and 1 in the order given.
    setBag({"w,7,2,fury", "h,2,0,na"});
    InventoryC& b = openView();
    // A weapon onto the helmet slot: nothing moves, the selection ends.
    tapSlot(0);
    EXPECT_EQ(b.slotsB[0]->color, AdministratorCity::kYellow);
    EXPECT_TRUE(shown("Canvas/Inventory/Item/Sell"));
    tapEquipped("h");
    EXPECT_EQ(b.slots[0], "w,7,2,fury");
    EXPECT_EQ(b.helmet, ItemFields{"void"});
    EXPECT_EQ(b.slotsB[0]->color, Color::bytes(255, 255, 255));
    EXPECT_FALSE(AdministratorCity::selectInventory);
    pass(0.5);
    // Onto the weapon slot: swapped with the weapon worn.
    tapSlot(0);
    tapEquipped("w");
    EXPECT_EQ(b.weapon, item::split("w,7,2,fury"));
    EXPECT_EQ(b.slots[0], "w,1,0,na");
    EXPECT_EQ(stats()[2], "35");  // 11 + 20 x 1.2
    EXPECT_TRUE(figure(b, "Weapon7"));
    EXPECT_FALSE(figure(b, "Weapon1"));
    pass(0.5);
    // Bag to bag: a move into an empty slot, then a swap; the statistics stay.
    tapSlot(1);
    tapSlot(9);
    EXPECT_EQ(b.slots[1], "void");
    EXPECT_EQ(b.slots[9], "h,2,0,na");
    EXPECT_EQ(b.slotsB[9]->sprite, b.helmets[1]);
    EXPECT_EQ(b.slotsB[1]->sprite, b.soltVoid);
    pass(0.5);
    tapSlot(9);
    tapSlot(0);
    EXPECT_EQ(b.slots[0], "h,2,0,na");
    EXPECT_EQ(b.slots[9], "w,1,0,na");
    EXPECT_EQ(stats()[2], "35");
    // An equipped helmet slot that is empty receives the helmet: its background becomes the filled one.
    pass(0.5);
    tapSlot(0);
    tapEquipped("h");
    EXPECT_EQ(b.slots[0], "void");
    EXPECT_EQ(b.slotH->sprite, b.solt);
    EXPECT_EQ(b.slotHBtn->sprite, b.helmets[1]);
    // Helmet model 2 appears as HelmetCov10, and the hair is hidden while it is worn.
    EXPECT_TRUE(walking(b, "HelmetCov10"));
    EXPECT_FALSE(b.hairs[0]->activeSelf());
}

TEST_F(Bag, TheSameEquippedSlotCancelsAndEmptySlotsWithoutASelectionDoNothing) {
    InventoryC& b = openView();
    tapSlot(3);  // empty bag slot
    EXPECT_FALSE(AdministratorCity::selectInventory);
    tapEquipped("h");  // empty helmet slot
    EXPECT_FALSE(AdministratorCity::selectInventory);
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/Inventory/Item"));

    // The first tap selects the shield and the second, on the same slot, drops the selection and
    // restores the white colour without moving anything.
    tapEquipped("s");
    tapEquipped("s");
    EXPECT_FALSE(AdministratorCity::selectInventory);
    EXPECT_EQ(b.slotSBtn->color, Color::bytes(255, 255, 255));
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/Inventory/Item"));
    // One equipped slot, then another: the second is selected.
    tapEquipped("s");
    tapEquipped("w");
    // typeAux holds the kind letter of the equipped slot now selected, so the second tap has
    // replaced "s" with "w".
    EXPECT_EQ(InventoryC::typeAux, "w");
    EXPECT_EQ(b.slotSBtn->color, Color::bytes(255, 255, 255));
    EXPECT_EQ(b.slotWBtn->color, AdministratorCity::kYellow);
    // An equipped slot selected, then an empty bag slot: the weapon comes off.
    tapSlot(0);
    EXPECT_EQ(b.slots[0], "w,1,0,na");
    // What the figure holds and what counts can differ: Weapon1 stays visible, yet attack falls
    // from 31 to 11 because the worn weapon is gone.
    EXPECT_TRUE(figure(b, "Weapon1"));  // the figure keeps a weapon in hand
    EXPECT_EQ(stats()[2], "11");
}

TEST_F(Bag, SellingPaysTwoHundredForAnyItemAndIsSavedWhenTheViewCloses) {
    PlayerData::SetFloat("Agold", 50);
    // A level 30 item with a power and a plain level 0 one fetch the same price, so the gold goes
    // from 50 to 50 + 2 x 200 = 450.
    setBag({"h,6,30,life", "w,1,0,na"});
    InventoryC& b = openView();
    tapSlot(0);
    ASSERT_TRUE(UI::tap(*UI::find("Canvas/Inventory/Item/Sell")));
    pass(0.5);
    tapSlot(1);
    ASSERT_TRUE(UI::tap(*UI::find("Canvas/Inventory/Item/Sell")));
    pass(0.5);
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 450);
    EXPECT_EQ(b.slots[0], "void");
    EXPECT_EQ(b.slotsB[1]->sprite, b.soltVoid);
    EXPECT_FALSE(AdministratorCity::selectInventory);
    // Until the view closes, the sale exists only in AdministratorCity::gold and InventoryC's
    // slots; storage still has the old gold and the sold item.
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 50);
    EXPECT_EQ(savedBag()[0], "h,6,30,life");

    ASSERT_TRUE(UI::tap(*UI::find("Canvas/Inventory/Close")));
    pass(0.5);
    EXPECT_FALSE(shown("Canvas/Inventory"));
    EXPECT_FALSE(shown("Canvas/Styles"));
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 450);
    EXPECT_EQ(savedBag(), std::vector<std::string>(16, "void"));
    EXPECT_EQ(saved("armor"), "a,1,0,na");
    EXPECT_EQ(saved("helmet"), "void");
}

TEST_F(Bag, TheViewWritesTheEquipmentAsFourFieldsWhenItCloses) {
    // The fifth field is dropped on saving, although the weapon was never touched: closing
    // rewrites all worn items, not only the changed ones.
    PlayerData::SetString("weapon", "w,3,1,fury,old");
    setBag({"a,5,0,na"});
    openView();
    tapSlot(0);
    tapEquipped("a");
    a->hideCanvInventory();
    pass(0.5);
    EXPECT_EQ(saved("armor"), "a,5,0,na");
    EXPECT_EQ(saved("weapon"), "w,3,1,fury");
    EXPECT_EQ(savedBag()[0], "a,1,0,na");
}

TEST_F(Bag, NewItemsFillTheSlotsInOrderUntilTheBagIsFull) {
    open();
    InventoryC& b = *InventoryC::invt;
    for (int i = 0; i < InventoryC::kSlots; ++i) {
        EXPECT_EQ(b.getSolots(), InventoryC::kSlots - i);
        // The model runs through 1 to 6, matching the six helmet pictures, and the level equals
        // the slot index, so each string is unique. Slot 7, for instance, gets "h,2,7,na".
        const std::string item = "h," + std::to_string(i % 6 + 1) + "," + std::to_string(i) + ",na";
        EXPECT_TRUE(b.addItem(item));
        EXPECT_EQ(savedBag()[std::size_t(i)], item);  // written at once
        // The last slot has no successor, and reading one would run past the end of the saved bag.
        if (i + 1 < InventoryC::kSlots) {
            EXPECT_EQ(savedBag()[std::size_t(i + 1)], "void");
        }
    }
    EXPECT_EQ(b.getSolots(), 0);
    const std::vector<std::string> full = savedBag();
    // In memory the helmet is still empty, so if addItem also saved the worn items, this stored
    // value would be replaced by "void".
    PlayerData::SetString("helmet", "h,1,0,na");  // the equipped items are not written by it
    EXPECT_FALSE(b.addItem("w,1,0,na"));
    EXPECT_EQ(savedBag(), full);
    EXPECT_EQ(saved("helmet"), "h,1,0,na");
}

TEST_F(Bag, StylesWrapAndAreWrittenOnlyWhenChanged) {
    PlayerData::SetInt("hair", 4);
    PlayerData::SetInt("beard", 0);
    InventoryC& b = openView();
    EXPECT_TRUE(shown("Canvas/Styles"));
    // Closing without a change writes neither.
    PlayerData::SetInt("hair", 7);
    a->hideCanvInventory();
    pass(0.5);
    EXPECT_EQ(PlayerData::GetInt("hair"), 7);
    EXPECT_EQ(PlayerData::GetInt("beard"), 0);

    a->showCanvCastle();
    pass(0.5);
    a->optionInventory();
    pass(0.5);
    ASSERT_TRUE(UI::tap(*UI::find("Canvas/Styles/HairNext")));
    ASSERT_TRUE(UI::tap(*UI::find("Canvas/Styles/BeardPrev")));
    // Five styles are numbered 0 to 4, so the next hair after 4 is 0 and the beard before 0 is 4.
    EXPECT_EQ(b.hairInt, 0);
    EXPECT_EQ(b.beardInt, 4);
    EXPECT_FALSE(b.hairs[4]->activeSelf());
    EXPECT_TRUE(b.hairs[0]->activeSelf());
    EXPECT_TRUE(b.beardsM[4]->activeSelf());
    EXPECT_FALSE(b.beardsM[0]->activeSelf());
    ASSERT_TRUE(UI::tap(*UI::find("Canvas/Styles/HairPrev")));
    EXPECT_EQ(b.hairInt, 4);
    a->hideCanvInventory();
    pass(0.5);
    // The hair went from 4 to 0 and back, yet it is written: the stored marker 7 has become 4.
    EXPECT_EQ(PlayerData::GetInt("hair"), 4);
    EXPECT_EQ(PlayerData::GetInt("beard"), 4);
}

TEST_F(Bag, SwitchingTheArmourLeavesNoPartOfTheOneBefore) {
    PlayerData::SetString("armor", "a,8,0,na");
    setBag({"a,1,0,na", "a,10,0,na"});
    InventoryC& b = openView();
    for (const char* part : {"ShoulderR8", "ShoulderL8", "KneeR8", "KneeL8", "Hips25B"}) {
        EXPECT_TRUE(walking(b, part)) << part;
        EXPECT_TRUE(figure(b, part)) << part;
    }
    // The table name is Hips25B, but the figure's field puts the M before the B, so it is checked
    // here by its field as well.
    EXPECT_TRUE(b.Hips25MB->activeSelf());
    tapSlot(0);
    tapEquipped("a");
    for (const char* part : {"ShoulderR8", "ShoulderL8", "KneeR8", "KneeL8", "Hips25B", "Back4", "Torso17"}) {
        EXPECT_FALSE(walking(b, part)) << part;
        EXPECT_FALSE(figure(b, part)) << part;
    }
    // Ten is the full set of model 1, so any part left over from model 8, named above or not,
    // would raise the count.
    EXPECT_EQ(shownCount(b, InventoryC::figureArmourParts()), 10);
    pass(0.5);
    // Slot 0 now holds the model 8 armour taken off, so the model 10 armour is still in slot 1.
    tapSlot(1);
    tapEquipped("a");
    EXPECT_TRUE(walking(b, "KneeR8"));  // model 10: the right knee only
    EXPECT_FALSE(figure(b, "KneeL8"));
}

TEST_F(Bag, TheViewTakesTheHeroCameraToTheFigureAndBackToTheCityView) {
    for (const bool cityView : {false, true}) {
        SCOPED_TRACE(cityView);
        zd::testing::resetGameStatics();
        a = &open();
        // The view's cameras as the view switch leaves them.
        AdministratorCity::strCamera = cityView;
        a->CameraPlayer->SetActive(!cityView);
        a->CameraCity->SetActive(cityView);
        a->showCanvCastle();
        pass(0.5);
        a->optionInventory();
        pass(0.5);
        Transform& camera = *a->CameraPlayer->transform();
        // The inventory is always seen through the hero's camera, even when the player came from
        // the city view.
        EXPECT_TRUE(a->CameraPlayer->activeSelf());
        EXPECT_FALSE(a->CameraCity->activeSelf());
        EXPECT_FALSE(shown("Canvas/Castle"));
        EXPECT_EQ(camera.position(), a->positionInventory->position());
        a->hideCanvInventory();
        pass(0.5);
        // Back at its rest point, where the boom eases it out to its full length (a millimetre).
        EXPECT_LT((camera.position() - a->CameraPosition->position()).magnitude(), 0.01f);
        EXPECT_EQ(a->CameraPlayer->activeSelf(), !cityView);
        EXPECT_EQ(a->CameraCity->activeSelf(), cityView);
        EXPECT_TRUE(shown("Canvas/Top"));
    }
}

TEST_F(Bag, TheHelpTextDescribesEachKindAndPower) {
    open();
    InventoryC& b = *InventoryC::invt;
    const struct {
        const char* item;
        const char* text;
    } cases[] = {
        {"w,1,5,vampirism", "Attack: 30\nVampirism: half of a blow heals you (1 energy)"},
        {"s,2,0,na", "Defense: 10\nNo power"},
        {"a,1,5,life", "Health: 105\n"},
        {"h,1,10,attack", "Health: 100\nAttack: 10\n"},
        {"h,1,5,defense", "Health: 75\nDefense: 7.5\n"},
        {"h,1,0,energy", "Health: 50\nEnergy: 4"},
        {"a,1,0,lifeReg", "Health: 50\nLife regeneration +1"},
        {"h,1,0,energyReg", "Health: 50\nEnergy regeneration +1"},
        {"a,1,5,na", "Health: 75\n"},
        {"a,1,0,fury", "Health: 50\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Ref<Text> field = b.textHeal;
        // The returned string is empty because the text goes into the field later, as the
        // localized words arrive; the frames stepped next let that finish.
        EXPECT_EQ(b.itemInfo(item::split(c.item), field), "");
        t.step(6);
        EXPECT_EQ(std::string(field->text), c.text);
    }
    // Every item text in every locale.
    Localization& loc = *Engine::current().module<Localization>();
    // With a usable fallback, a text absent from one locale would be answered from another and the
    // gap would stay hidden.
    loc.fallbackCode = "none";
    std::vector<std::string> keys = {
        "Attack", "Defense", "Health", "Energy", "Life Regeneration", "Energy Regeneration", "na"};
    for (std::string_view p : item::combatPowers) keys.emplace_back(p);
    for (int locale = 0; locale < 10; ++locale) {
        LocalizationSettings::setSelectedLocale(locale);
        for (const std::string& k : keys) {
            std::string found;
            LocalizationSettings::getLocalizedStringAsync("Information", k, [&](const std::string& s) { found = s; });
            // The callback writes to a local of this pass, so the frames that deliver it must run
            // before the pass ends.
            t.step(2);
            EXPECT_NE(found, Localization::missingText("Information", k)) << locale << " " << k;
        }
        // The screen's own labels are in the "City" table, apart from the item texts in
        // "Information".
        for (const char* k : {"Equipment", "Sell", "Equip", "Hair", "Beard"}) {
            std::string found;
            LocalizationSettings::getLocalizedStringAsync("City", k, [&](const std::string& s) { found = s; });
            t.step(2);
            EXPECT_NE(found, Localization::missingText("City", k)) << locale << " " << k;
        }
    }
}

}  // namespace
