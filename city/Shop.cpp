// The shop's state read when the city is created, the gems, the pending chests and their opening, the item
// generator, and what gems buy.
#include "city/Shop.h"

#include <algorithm>

#include "city/AdministratorCity.h"
#include "city/Chest.h"
#include "city/InventoryC.h"
#include "core/CommaList.h"
#include "core/PlayerData.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Keeps the gem balance, the pending chests and the offer on screen, and writes each lasting
// change to the save. An offer button records what is offered in item and amount, along with
// chest, gold or hero, and the matching buy button acts on that record, so the offer has to come
// first. Chests share one path: a bought one is queued like an earned one, and openChest takes it
// off the queue and puts the generated items into the bag. Gems are taken only after the goods are
// handed over. Random choices go through draw, so their order matters to a scripted draw.
ZD_REGISTER(Shop) {
    ZD_FIELD(gemsBar);
    ZD_FIELD(textGems);
    ZD_FIELD(textGemsShop);
    ZD_FIELD(textChests);
    ZD_FIELD(guiShop);
    ZD_FIELD(panelMain);
    ZD_FIELD(panelHeroes);
    ZD_FIELD(panelChests);
    ZD_FIELD(panelResources);
    ZD_FIELD(guiShopInfoS);
    ZD_FIELD(priceStext);
    ZD_FIELD(itemSimg);
    ZD_FIELD(imgGemsS);
    ZD_FIELD(guiShopInfoM);
    ZD_FIELD(priceMtext);
    ZD_FIELD(infoMtext);
    ZD_FIELD(itemMimg);
    ZD_FIELD(imgGemsM);
    ZD_FIELD(buttonShopBuyM);
    ZD_FIELD(guiShopInfoB);
    ZD_FIELD(priceBtext);
    ZD_FIELD(itemBimg);
    ZD_FIELD(buttonShopBuyB);
    ZD_FIELD(shopHealtext);
    ZD_FIELD(shopEnergytext);
    ZD_FIELD(shopAttacktext);
    ZD_FIELD(shopDefensetext);
    ZD_FIELD(shopInfoBtext);
    ZD_FIELD(chestsGems);
    ZD_FIELD(chestsNum);
    ZD_FIELD(gemsSound);
    ZD_FIELD(resources);
    ZD_FIELD(chests);
    ZD_FIELD(heroes);
    ZD_FIELD(heroesUnloked);
    ZD_FIELD(chestPoint);
    ZD_FIELD(chestsObjects);
    ZD_FIELD(guiNewItem);
    ZD_FIELD(newItemImg);
    ZD_FIELD(newItemText);
    ZD_FIELD(guiRate);
    ZD_FIELD(panelRate);
    ZD_FIELD(panelGift);
    ZD_FIELD(storeURL);
    ZD_METHOD(showShop);
    ZD_METHOD(hideShop);
    ZD_METHOD(showHeroes);
    ZD_METHOD(hideHeroes);
    ZD_METHOD(showChests);
    ZD_METHOD(hideChests);
    ZD_METHOD(showResources);
    ZD_METHOD(hideResources);
    ZD_METHOD(buttonChest1);
    ZD_METHOD(buttonChest2);
    ZD_METHOD(buttonChest3);
    ZD_METHOD(buttonChest4);
    ZD_METHOD(buttonChest5);
    ZD_METHOD(buttonGold1);
    ZD_METHOD(buttonGold2);
    ZD_METHOD(buttonGold3);
    ZD_METHOD(buttonHeroe1);
    ZD_METHOD(buttonHeroe2);
    ZD_METHOD(buttonHeroe3);
    ZD_METHOD(buttonHeroe4);
    ZD_METHOD(buttonBuyM);
    ZD_METHOD(buttonBuyS);
    ZD_METHOD(buttonBuyB);
    ZD_METHOD(hideInfoS);
    ZD_METHOD(hideInfoM);
    ZD_METHOD(hideInfoB);
    ZD_METHOD(buttonTake);
    ZD_METHOD(rateOkGift);
    ZD_METHOD(rateYes);
    ZD_METHOD(rateNo);
}

// The columns are price, entry, life, attack and defense. Entry counts from 0 in the saved
// companion list, so entry 6 is the companion that buttonHeroe calls hero 7.
const std::array<Shop::Companion, 4> Shop::companions = {{
    {400, 6, 360, 20, 24,
     "If the enemy's life is 25% of the hero's life, the enemy dies and the hero recovers his energy."},
    {400, 7, 200, 34, 24, "The hero kills and recovers his energy if the enemy's life is 25%."},
    {500, 8, 160, 32, 16,
     "The hero ignores the enemy's defense (1 energy). The hero recovers all his energy if he kills."},
    {600, 9, 200, 28, 18, "The hero deals double damage   (1 energy). The hero recovers energy with each hit."},
}};

namespace {

// Indexed by chest type from 0, so type 0 is saved under "chest1". Types 3 and 4 are plain counts,
// under "chest4" and "chest5".
const char* const kChestKeys[Shop::kListTypes] = {"chest1", "chest2", "chest3"};

AdministratorCity& city() {
    if (!AdministratorCity::admin) throw std::logic_error("the shop has no city controller");
    return *AdministratorCity::admin;
}

InventoryC& bag() {
    if (!InventoryC::invt) throw std::logic_error("the shop has no bag");
    return *InventoryC::invt;
}

// A pending-chest list as saved: the game's own CommaList with the empty entry removed.
std::vector<std::string> readChests(const char* key) {
    std::vector<std::string> list = CommaList::split(PlayerData::GetString(key).value_or(""));
    std::erase(list, std::string());
    return list;
}

// The saved form of an item: kind "w", model 4 and level 12 give "w,4,12," followed by the power.
std::string joinItem(const std::string& kind, int model, int level, const std::string& power) {
    return kind + "," + toText(model) + "," + toText(level) + "," + power;
}

}  // namespace

void Shop::resetStatics() {
    gems = 0;
    shop = nullptr;
    chestType3 = chestType4 = 0;
}

// ---- creation ----

void Shop::Awake() {
    // Clears what an earlier shop left in the statics before the save is read into them.
    resetStatics();
    gift = PlayerData::GetBool("gift") == 1;
    chapter = PlayerData::GetInt("chapter");
    for (int t = 0; t < kListTypes; ++t) chestType[std::size_t(t)] = readChests(kChestKeys[t]);
    chestType3 = PlayerData::GetInt("chest4");
    chestType4 = PlayerData::GetInt("chest5");
    gems = PlayerData::GetInt("gems");
    if (textGems) textGems->text = toText(gems);
    if (textGemsShop) textGemsShop->text = toText(gems);
    shop = this;
    updateChests();
}

// ---- gems and pending chests ----

void Shop::addGems(int number) {
    gems += number;
    PlayerData::SetInt("gems", gems);
    // The balance is already saved by now; without a shop only the labels and the sound are left
    // out. Nothing here stops the balance from going below zero, so whoever spends must compare it
    // with the price first.
    if (!shop) return;
    if (shop->textGems) shop->textGems->text = toText(gems);
    if (shop->textGemsShop) shop->textGemsShop->text = toText(gems);
    if (AdministratorCity::admin) AdministratorCity::admin->makeSound(shop->gemsSound, 2);
}

void Shop::addChest() {
    std::vector<std::string>& list = chestType[0];
    // The chest keeps the hero level of this moment, even if it is opened much later. It goes to
    // the back of the list, behind older chests.
    list.push_back(toText(AdministratorCity::playerLevel));
    PlayerData::SetString(kChestKeys[0], CommaList::join(list));
    updateChests();
}

// A list type counts its saved levels; any type above 3 is answered with the count of type 4.
int Shop::pending(int type) const {
    if (type < kListTypes) return int(chestType.at(std::size_t(type)).size());
    return type == 3 ? chestType3 : chestType4;
}

// ---- the item generator ----

int Shop::levelBelow(int L) {
    // L 20 gives 10 to 19 and L 5 gives 1 to 4. At L 1 the upper end would be 0, so both ends
    // become 1.
    const int low = std::max(L - 10, 1);
    return draw(low, std::max(L - 1, low));
}

// Lowers the level itself, so callers pass the chest's full level. The draws run in the order
// kind, level, model.
std::string Shop::normalItem(int Level) {
    const int kind = draw(1, 3);
    const int level = levelBelow(Level);
    // Tests the lowered level, not the chest's: a chest of level 17 yields at most 16, so the
    // wider model ranges need a chest of at least 18 and a chapter after the first.
    const bool later = level >= 17 && chapter > 1;
    switch (kind) {
        case 1:
            return joinItem("a", later ? draw(2, 7) : draw(2, 3), level, std::string(item::kNone));
        case 2:
            return joinItem("w", later ? draw(1, 5) : draw(1, 3), level, std::string(item::kNone));
        default:
            return joinItem("s", draw(1, 7), level, std::string(item::kNone));
    }
}

// Uses Level as given, without lowering it. Design 0 asks for a random one; designs 3 and 4 both
// give "w", and 5 and 6 both give "s".
std::string Shop::magicItem(int Level, int design) {
    if (design == 0) design = draw(1, 6);
    const int c = chapter;
    // The model range by the item's level band: 16 or less, 17 to 26, 27 or more.
    const int band = Level <= 16 ? 0 : Level <= 26 ? 1 : 2;
    struct Kind {
        const char* kind;
        int low, high;
        bool combat;  // rolls a combat power, else a bonus
    };
    Kind k;
    switch (design) {
        case 1:
            // Both the level band and the chapter must be reached. A level 30 item takes models 1
            // to 6 from chapter 3 on, 1 to 4 in chapter 2 and only 1 to 2 in chapter 1. The next
            // two designs follow the same ladder.
            k = band == 2 && c >= 3   ? Kind{"h", 1, 6, false}
                : band >= 1 && c >= 2 ? Kind{"h", 1, 4, false}
                                      : Kind{"h", 1, 2, false};
            break;
        case 2:
            k = band == 2 && c >= 3   ? Kind{"a", 8, 13, false}
                : band >= 1 && c >= 2 ? Kind{"a", 8, 10, false}
                                      : Kind{"a", 4, 7, false};
            break;
        case 3:
        case 4:
            k = band == 2 && c >= 3   ? Kind{"w", 6, 13, true}
                : band >= 1 && c >= 2 ? Kind{"w", 6, 10, true}
                                      : Kind{"w", 4, 7, true};
            break;
        default:
            // Only two ranges here: the top band adds nothing over the middle one.
            k = band >= 1 && c >= 2 ? Kind{"s", 8, 13, true} : Kind{"s", 1, 7, true};
    }
    // The model is drawn before the power.
    const int model = draw(k.low, k.high);
    // C++ leaves the order of argument evaluation open, so drawing the model inside this call
    // could swap it with the power's draws.
    return joinItem(k.kind, model, Level, k.combat ? randomPowerWS() : randomPowerHA());
}

std::string Shop::chestItem(int L) {
    // A draw of 1 out of 6 makes the item magic. Its level is lowered here because magicItem does
    // not do it, while normalItem does and so gets L itself.
    if (draw(1, 6) == 1) return magicItem(levelBelow(L), 0);
    return normalItem(L);
}

// ---- opening a chest ----

bool Shop::openChest() {
    // Both are fetched before anything changes, so a missing bag or controller stops the step with
    // the chest still pending.
    InventoryC& b = bag();
    AdministratorCity& a = city();
    const int type = chest;
    if (type < 0 || type >= kChestTypes) throw std::logic_error("the shop opens no chest type");
    // Room for the whole chest is checked up front: type 4 adds four items and needs four free
    // slots. On false the chest, the bag and the save are as they were.
    if (b.getSolots() < chestSlots.at(std::size_t(type))) {
        a.inventoryFull();
        return false;
    }
    items.clear();
    auto add = [&](std::string generated) {
        // The bag comes first, because the move leaves the string without its text.
        b.addItem(generated);
        items.push_back(std::move(generated));
    };
    const int hl = AdministratorCity::playerLevel;
    if (type < kListTypes) {
        // A damaged entry ends the step before anything is added or removed.
        const int L = std::stoi(chestType.at(std::size_t(type)).front());
        if (type == 0) add(chestItem(L));
        if (type == 1) {
            add(chestItem(L));
            add(chestItem(L));
        }
        // The third type skips levelBelow: its one magic item has the chest's full level.
        if (type == 2) add(magicItem(L, 0));
    } else if (type == 3) {
        add(magicItem(hl, 0));
        add(magicItem(hl, 0));
    } else {
        // One item of each kind, "h", "a", "w" and "s", at the hero's present level, as this type
        // stores no level.
        for (int design : {1, 2, 4, 6}) add(magicItem(hl, design));
    }
    showItem(items.front());
    a.changeCameraPoint(need(chestPoint, "chest point"));
    a.hide(guiShopInfoM);
    a.hide(guiShop);
    need(chestsObjects.at(std::size_t(type)), "chest object").SetActive(true);
    if (type < kListTypes) {
        std::vector<std::string>& list = chestType.at(std::size_t(type));
        // The front entry is the one whose level was used above. The shortened list is saved only
        // now, after the items have gone into the bag.
        list.erase(list.begin());
        PlayerData::SetString(kChestKeys[type], CommaList::join(list));
    } else if (type == 3) {
        PlayerData::SetInt("chest4", --chestType3);
    } else {
        PlayerData::SetInt("chest5", --chestType4);
    }
    updateChests();
    // With no chest chosen, a further tap on the buy button is ignored by buttonBuyM.
    chest = -1;
    return true;
}

// The picture of the item's kind and model, and its help text.
void Shop::showItem(const std::string& itemText) {
    const ItemFields fields = item::split(itemText);
    // If no picture is found, the panel keeps the one it had.
    if (Sprite* s = bag().pictureOf(fields)) need(newItemImg, "new item picture").sprite = s;
    bag().itemInfo(fields, newItemText);
}

// ---- what gems buy ----

void Shop::buttonChest(int type) {
    // Set before the check below, because openChest reads the type from here. A pending chest
    // opens at once and costs nothing; otherwise the price is offered.
    chest = type;
    if (pending(type) > 0) {
        openChest();
        return;
    }
    amount = chestPrices.at(std::size_t(type));
    item = Item::Chest;
    showInfoM();
}

void Shop::buttonBuyM() {
    if (item != Item::Chest || chest < 0) return;
    // A balance equal to the price is enough: 40 gems buy the first type.
    if (gems < amount) {
        clickSound();
        need(priceMtext, "chest price text").color = AdministratorCity::kRed;
        return;
    }
    // A copy is needed, as openChest sets chest back to -1 when it succeeds.
    const int type = chest;
    if (type < kListTypes)
        chestType.at(std::size_t(type)).push_back(toText(AdministratorCity::playerLevel));
    else
        ++(type == 3 ? chestType3 : chestType4);
    // The chest was queued in memory only. If it opens, openChest saves the queue without it and
    // the gems are taken; if the bag is full, the queue is put back below and no gems are spent.
    if (openChest()) {
        addGems(-amount);
        return;
    }
    // A type is offered only while none is pending, so the first entry is the one just queued.
    if (type < kListTypes) {
        std::vector<std::string>& list = chestType.at(std::size_t(type));
        list.erase(list.begin());
    } else {
        --(type == 3 ? chestType3 : chestType4);
    }
}

void Shop::buttonGold(int pack) {
    const GoldPack& p = goldPacks.at(std::size_t(pack));
    gold = p.gold;
    amount = p.price;
    item = Item::Gold;
    // The picture is optional: a pack without one is still offered, with the previous picture.
    if (itemSimg && std::size_t(pack) < resources.size()) itemSimg->sprite = resources[std::size_t(pack)];
    showInfoS();
}

void Shop::buttonBuyS() {
    if (item != Item::Gold) return;
    if (gems < amount) {
        clickSound();
        need(priceStext, "gold price text").color = AdministratorCity::kRed;
        return;
    }
    AdministratorCity& a = city();
    AdministratorCity::gold += gold;
    // Gold is saved under the city's letter, so the pack goes to the present city alone.
    PlayerData::SetFloat(a.City + "gold", AdministratorCity::gold);
    addGems(-amount);
    hideResources();
}

void Shop::buttonHeroe(int companion) {
    const Companion& c = companions.at(std::size_t(companion));
    // Shifted by one from the table's entry, so buttonBuyB has to subtract it again.
    hero = c.entry + 1;
    amount = c.price;
    item = Item::Hero;
    const int level = AdministratorCity::playerLevel;
    // Each hero level adds a tenth to life and attack. At level 10 the factor is 2, so the first
    // companion shows life 720 and attack 40; defence adds the level instead, 10 + 24 = 34.
    // Fractions are cut off, not rounded.
    const float x = float(level) * 0.1f + 1;
    need(shopHealtext, "companion life text").text = toText(int(c.life * x));
    need(shopEnergytext, "companion energy text").text = toText(float(kCompanionEnergy));
    need(shopAttacktext, "companion attack text").text = toText(int(c.attack * x));
    need(shopDefensetext, "companion defence text").text = toText(float(level + c.defense));
    need(shopInfoBtext, "companion description").text = c.description;
    if (itemBimg && std::size_t(companion) < heroes.size()) itemBimg->sprite = heroes[std::size_t(companion)];
    showInfoB();
}

void Shop::buttonBuyB() {
    if (item != Item::Hero) return;
    // A reference into the shared list, so setting it to "1" below marks the companion as owned in
    // the list that is then saved.
    std::string& entry = AdministratorCity::companoins.at(std::size_t(hero - 1));
    // The buy button is hidden for a companion already owned; a tap left over from before must not buy twice.
    if (entry == "1") return;
    if (gems < amount) {
        clickSound();
        need(priceBtext, "companion price text").color = AdministratorCity::kRed;
        return;
    }
    entry = "1";
    PlayerData::SetString("companions", CommaList::join(AdministratorCity::companoins));
    AdministratorCity::companionsAmount += 1;
    // The list and the count are both up to date before the city refreshes its companions.
    city().updateCompanions();
    addGems(-amount);
    hideHeroes();
}
