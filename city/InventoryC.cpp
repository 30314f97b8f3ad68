// The city bag's creation, its slots, the selection's moves, selling, saving, the styles and the statistics.
#include "city/InventoryC.h"

#include <algorithm>
#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/StatsC.h"
#include "core/PlayerData.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Keeps the hero's items in two forms that must change together: the item data (bag texts and
// split equipped items) and the pictures that stand for them. Awake loads the save and dresses the
// hero; after that a move reads the static selection, exchanges data and sprites, then refreshes
// the parts and the statistics. Moves stay in memory until the bag is written by save or addItem,
// and the equipped items by save alone. Hair and beard choices are saved separately, by
// changeStyle.
ZD_REGISTER(InventoryC) {
    ZD_BASE(HeroBody);
    ZD_FIELD(helmetB);
    ZD_FIELD(hairInt);
    ZD_FIELD(beardInt);
    ZD_FIELD(head);
    ZD_FIELD(hair);
    ZD_FIELD(beard);
    ZD_FIELD(eyebrow);
    ZD_FIELD(hairs);
    ZD_FIELD(beards);
    ZD_FIELD(headM);
    ZD_FIELD(hairM);
    ZD_FIELD(beardM);
    ZD_FIELD(eyebrowM);
    ZD_FIELD(hairsM);
    ZD_FIELD(beardsM);
// Registers part X under the name XM. The two Hips25 parts carry the M before their last letter,
// which this pattern cannot form, so they are registered by hand below.
#define ZD_FIGURE_REGISTER(n) t.field(#n "M", &InventoryC::n##M);
    ZD_HELMET_PARTS(ZD_FIGURE_REGISTER)
    ZD_ARMOUR_PARTS_BUT_HIPS25(ZD_FIGURE_REGISTER)
    ZD_WEAPON_PARTS(ZD_FIGURE_REGISTER)
    ZD_SHIELD_PARTS(ZD_FIGURE_REGISTER)
#undef ZD_FIGURE_REGISTER
    ZD_FIELD(Hips25MA);
    ZD_FIELD(Hips25MB);
    ZD_FIELD(slotsB);
    ZD_FIELD(slotH);
    ZD_FIELD(slotA);
    ZD_FIELD(slotW);
    ZD_FIELD(slotS);
    ZD_FIELD(slotHBtn);
    ZD_FIELD(slotABtn);
    ZD_FIELD(slotWBtn);
    ZD_FIELD(slotSBtn);
    ZD_FIELD(textHeal);
    ZD_FIELD(textEnergy);
    ZD_FIELD(textAttack);
    ZD_FIELD(textDefense);
    ZD_FIELD(soltVoid);
    ZD_FIELD(solt);
    ZD_FIELD(armors);
    ZD_FIELD(helmets);
    ZD_FIELD(shilds);
    ZD_FIELD(weapons);
    ZD_METHOD(openInventory);
    ZD_METHOD(Equip);
    ZD_METHOD(Sell);
    ZD_METHOD(closeItem);
    ZD_METHOD(save);
    ZD_METHOD(changeStyle);
    ZD_METHOD(changeHair);
    ZD_METHOD(changeBeard);
}

namespace {

// A free slot is stored as the text item::kVoid, so a missing entry means a damaged save and
// throws instead of being read as free.
std::vector<std::string> savedBag() {
    std::optional<PlayerData::Slots> read = PlayerData::GetInventory();
    if (!read) throw PlayerDataError("the save has no bag");
    std::vector<std::string> bag;
    for (const std::optional<std::string>& slot : *read) {
        if (!slot) throw PlayerDataError("the bag has an empty entry");
        bag.push_back(*slot);
    }
    return bag;
}

}  // namespace

// Statics outlive the scene's objects; clearing them keeps a later scene from using an old bag or
// picture.
void InventoryC::resetStatics() {
    invt = nullptr;
    numberAux = 0;
    typeAux.clear();
    typeBAux = nullptr;
    fromInventory = false;
}

// ---- creation ----

void InventoryC::Awake() {
    // The order matters from here on: the items, the base statistics and the style indexes must be
    // loaded before calculateStats and the enable methods read them.
    invt = this;
    helmetB = PlayerData::GetBool("helmet") == 1;
    stats = gameObject()->GetComponent<StatsC>();
    helmet = item::readEquipped("helmet");
    armor = item::readEquipped("armor");
    weapon = item::readEquipped("weapon");
    shild = item::readEquipped("shild");
    slots = savedBag();
    // A negative saved value becomes 0, because the number is used as an index into the style
    // lists.
    hairInt = std::max(0, PlayerData::GetInt("hair"));
    beardInt = std::max(0, PlayerData::GetInt("beard"));
    styleChange = false;
    calculateStats();
    enableHelmet();
    enableArmor();
    enableWeapon();
    enableShild();
}

void InventoryC::Start() {
    fromInventory = false;
    // Gives the selection valid targets from the start, so removing a highlight works before
    // anything has been tapped.
    typeBAux = slotHBtn;
    numberAux = 0;
}

// ---- the bag ----

bool InventoryC::addItem(const std::string& itemText) {
    for (std::string& slot : slots)
        if (slot == item::kVoid) {
            slot = itemText;
            // Only the bag is written, and no slot picture changes here; openInventory draws the
            // new item.
            PlayerData::SetInventory(PlayerData::Slots(slots.begin(), slots.end()));
            return true;
        }
    return false;
}

int InventoryC::getSolots() const {
    return int(std::count(slots.begin(), slots.end(), item::kVoid));
}

bool InventoryC::isEmpty(int number) const {
    return slots.at(std::size_t(number)) == item::kVoid;
}

// An unknown kind gives false, the same answer as an occupied slot.
bool InventoryC::isEmpty(const std::string& type) const {
    const ItemFields* i = equippedItem(type);
    return i && item::isVoid(*i);
}

// The pointers lead into this object, so writing through them changes the equipment itself.
// Callers test for null to catch an unknown kind.
InventoryC::Equipped InventoryC::equipped(const std::string& type) {
    if (type == "h") return {&helmet, &slotH, &slotHBtn};
    if (type == "a") return {&armor, &slotA, &slotABtn};
    if (type == "w") return {&weapon, &slotW, &slotWBtn};
    if (type == "s") return {&shild, &slotS, &slotSBtn};
    return {nullptr, nullptr, nullptr};
}

const ItemFields* InventoryC::equippedItem(const std::string& type) const {
    // The cast only lets a const method reuse the lookup; the result is handed out as pointer to
    // const.
    return const_cast<InventoryC*>(this)->equipped(type).item;
}

Ref<Image> InventoryC::itemPicture(const std::string& type) {
    const Equipped e = equipped(type);
    return e.picture ? *e.picture : nullptr;
}

Image& InventoryC::slotPicture(int number) const {
    return need(slotsB.at(std::size_t(number)), "bag slot picture");
}

void InventoryC::highlight(const Ref<Image>& picture, bool on) {
    if (picture) picture->color = on ? AdministratorCity::kYellow : Color::bytes(255, 255, 255);
}

// ---- the selection's moves ----

void InventoryC::changeItem(int number) {
    highlight(typeBAux, false);
    highlight(&slotPicture(numberAux), false);
    AdministratorCity& city = need(AdministratorCity::admin, "city controller");
    // Bag to bag: texts and sprites trade places whatever the kinds, and tapping the selected slot
    // again changes nothing.
    if (fromInventory) {
        city.InventSound();
        std::swap(slots.at(std::size_t(numberAux)), slots.at(std::size_t(number)));
        std::swap(slotPicture(numberAux).sprite, slotPicture(number).sprite);
        return;
    }
    const Equipped e = equipped(typeAux);
    if (!e.item) return;
    std::string& slot = slots.at(std::size_t(number));
    const ItemFields bagItem = item::split(slot);
    // An equipped item may go to a free slot or trade with one of its own kind. Any other target
    // ends the move here, with the highlights already removed.
    if (slot != item::kVoid && item::kind(bagItem) != typeAux) return;
    city.InventSound();
    const bool unequipped = slot == item::kVoid;
    // bagItem was split off before this line overwrites the slot; otherwise the incoming item
    // would be lost.
    slot = item::rebuild(*e.item);
    *e.item = bagItem;
    if (unequipped) need(*e.background, "equipped slot background").sprite = soltVoid;
    // With a helmet selected and free slot 3 tapped, slot 3 receives the helmet's text and
    // picture, while the equipped slot takes over the empty picture that slot 3 showed.
    std::swap(need(*e.picture, "equipped slot picture").sprite, slotPicture(number).sprite);
    // Has to follow the item's assignment, since both the parts and the statistics are worked out
    // from the equipped item.
    refresh(typeAux);
    calculateStats();
}

void InventoryC::changeItem(const std::string& type) {
    highlight(typeBAux, false);
    highlight(&slotPicture(numberAux), false);
    if (!fromInventory) return;
    std::string& slot = slots.at(std::size_t(numberAux));
    const ItemFields bagItem = item::split(slot);
    const Equipped e = equipped(type);
    if (!e.item || item::kind(bagItem) != type) return;
    need(AdministratorCity::admin, "city controller").InventSound();
    // Nothing was worn, so the bag slot becomes free and the equipped slot gets its filled
    // background. Otherwise the worn item goes back into the same bag slot, so equipping works
    // even with a full bag.
    if (item::isVoid(*e.item)) {
        slot = std::string(item::kVoid);
        need(*e.background, "equipped slot background").sprite = solt;
    } else {
        slot = item::rebuild(*e.item);
    }
    *e.item = bagItem;
    std::swap(need(*e.picture, "equipped slot picture").sprite, slotPicture(numberAux).sprite);
    refresh(type);
    calculateStats();
}

void InventoryC::Equip() {
    // Must come before closeItem, which clears fromInventory; without that flag changeItem moves
    // nothing.
    changeItem(std::string(item::kind(item::split(slots.at(std::size_t(numberAux))))));
    closeItem();
}

void InventoryC::Sell() {
    AdministratorCity& city = need(AdministratorCity::admin, "city controller");
    // The price is one flat amount, whatever the item's kind or level.
    AdministratorCity::gold += priceS;
    slotPicture(numberAux).sprite = soltVoid;
    slots.at(std::size_t(numberAux)) = std::string(item::kVoid);
    city.coinsSound();
    closeItem();
}

// numberAux and typeBAux keep their values, so the next move still has slots whose highlight it
// can remove.
void InventoryC::closeItem() {
    AdministratorCity::selectInventory = false;
    fromInventory = false;
    highlight(typeBAux, false);
    highlight(&slotPicture(numberAux), false);
}

// ---- saving ----

void InventoryC::save() {
    PlayerData::SetInventory(PlayerData::Slots(slots.begin(), slots.end()));
    PlayerData::SetString("helmet", item::rebuild(helmet));
    PlayerData::SetString("armor", item::rebuild(armor));
    PlayerData::SetString("weapon", item::rebuild(weapon));
    PlayerData::SetString("shild", item::rebuild(shild));
}

// ---- styles ----

void InventoryC::showStyle(const std::vector<Ref<GameObject>>& styles, int index, bool shown) const {
    // The at() call throws for an index outside the list instead of reading past it.
    setShown(styles.at(std::size_t(index)), shown);
}

// One step through the styles, wrapping round, on both figures.
void InventoryC::stepStyle(int& index, const std::vector<Ref<GameObject>>& walking,
                           const std::vector<Ref<GameObject>>& figure, int n) {
    need(AdministratorCity::admin, "city controller").clickSound();
    styleChange = true;
    // The old style has to be hidden before index changes, as nothing else remembers which one was
    // on.
    showStyle(walking, index, false);
    showStyle(figure, index, false);
    index += n;
    // From the last style a step of 1 gives kStyles and wraps to 0; from 0 a step of -1 wraps to
    // the last. A larger overshoot also lands on the end style, not on the remainder.
    if (index > item::kStyles - 1) index = 0;
    if (index < 0) index = item::kStyles - 1;
    showStyle(walking, index, true);
    showStyle(figure, index, true);
}

void InventoryC::changeHair(int n) {
    stepStyle(hairInt, hairs, hairsM, n);
}

void InventoryC::changeBeard(int n) {
    stepStyle(beardInt, beards, beardsM, n);
}

void InventoryC::changeStyle() {
    // Without a step since the last save nothing is written. Stepping away and back still counts
    // as a change.
    if (!styleChange) return;
    styleChange = false;
    PlayerData::SetInt("hair", hairInt);
    PlayerData::SetInt("beard", beardInt);
}

// ---- statistics ----

void InventoryC::calculateStats() {
    const StatsC& base = need(stats, "base statistics");
    // The cast keeps the tenths: level 5 gives 1.5, level 0 gives 1.
    const float f = float(AdministratorCity::playerLevel) / 10 + 1;
    ItemTotals items;
    if (!item::isVoid(helmet)) item::addHelmetOrArmour(items, helmet);
    if (!item::isVoid(armor)) item::addHelmetOrArmour(items, armor);
    if (!item::isVoid(weapon)) item::addWeaponOrShield(items, weapon);
    if (!item::isVoid(shild)) item::addWeaponOrShield(items, shild);
    // Level scales the base value only: base life 100 at level 5 with 20 from items shows 170. The
    // int cast drops any fraction.
    need(textHeal, "life text").text = toText(int(base.heal * f + items.itemsHeal));
    // Energy is the one statistic that does not grow with the level.
    need(textEnergy, "energy text").text = toText(int(base.energy + items.itemsEnergy));
    need(textAttack, "attack text").text = toText(int(base.damage * f + items.itemsDamage));
    need(textDefense, "defence text").text = toText(int(base.defense * f + items.itemsDefense));
}
