// What the city bag shows: the parts on the walking hero and on the view's figure, the slots' pictures and
// the items' help texts.
#include <charconv>
#include <memory>

#include "city/AdministratorCity.h"
#include "city/InventoryC.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"

using namespace zd;

// ---- the figure's tables ----

#define ZD_FIGURE_ENTRY(n) {#n, &InventoryC::n##M},

// Turns item data into what the player sees. Static tables pair each part name with the figure's
// member, so one list of names from the item code can switch parts on the walking hero and on the
// figure alike. The enable methods mainly add parts, which is why refresh hides a kind before
// showing it again. openInventory redraws every slot picture from the data, and itemInfo builds a
// list of lookups that runInfo writes into a text one after another.
const PartTable<InventoryC>& InventoryC::figureHelmetParts() {
    static const PartTable<InventoryC> table = {ZD_HELMET_PARTS(ZD_FIGURE_ENTRY)};
    return table;
}

const PartTable<InventoryC>& InventoryC::figureArmourParts() {
    // Built once, on the first call, and shared by every bag, since it holds member pointers
    // rather than objects. The Hips25 keys omit the M although their members have it in the
    // middle.
    static const PartTable<InventoryC> table = {
        ZD_ARMOUR_PARTS_BUT_HIPS25(ZD_FIGURE_ENTRY){"Hips25A", &InventoryC::Hips25MA},
        {"Hips25B", &InventoryC::Hips25MB}};
    return table;
}

const PartTable<InventoryC>& InventoryC::figureWeapons() {
    static const PartTable<InventoryC> table = {ZD_WEAPON_PARTS(ZD_FIGURE_ENTRY)};
    return table;
}

const PartTable<InventoryC>& InventoryC::figureShields() {
    static const PartTable<InventoryC> table = {ZD_SHIELD_PARTS(ZD_FIGURE_ENTRY)};
    return table;
}

#undef ZD_FIGURE_ENTRY

// ---- parts ----

void InventoryC::enableHelmet() {
    // headLook decides from the helmet and the display flag which of head, beard, hair and helmet
    // parts are visible.
    const item::HeadLook look = item::headLook(helmet, helmetB);
    if (look.head)
        for (const Ref<GameObject>& go : {head, eyebrow, headM, eyebrowM}) setShown(go, true);
    if (look.beard) {
        for (const Ref<GameObject>& go : {beard, beardM}) setShown(go, true);
        showStyle(beards, beardInt, true);
        showStyle(beardsM, beardInt, true);
    }
    if (look.hair)
        for (const Ref<GameObject>& go : {hair, hairM}) setShown(go, true);
    // Runs for both answers, so this also hides the chosen hair when the look has none. Head and
    // beard are only ever switched on here.
    showStyle(hairs, hairInt, look.hair);
    showStyle(hairsM, hairInt, look.hair);
    setParts(*this, helmetParts(), look.parts, true);
    setParts(*this, figureHelmetParts(), look.parts, true);
}

void InventoryC::disableHelmet() {
    for (const Ref<GameObject>& go : {head, hair, beard, eyebrow, headM, hairM, beardM, eyebrowM}) setShown(go, false);
    // Hides every helmet part, not just the worn one, because by now the helmet field may already
    // hold the new item.
    setAllParts(*this, helmetParts(), false);
    setAllParts(*this, figureHelmetParts(), false);
}

void InventoryC::enableArmor() {
    // The same names go to both tables, which keeps the walking hero and the figure in the same
    // armour.
    const std::vector<std::string> parts = item::bodyParts(armor);
    setParts(*this, armourParts(), parts, true);
    setParts(*this, figureArmourParts(), parts, true);
}

void InventoryC::disableArmor() {
    setAllParts(*this, armourParts(), false);
    setAllParts(*this, figureArmourParts(), false);
}

void InventoryC::enableWeapon() {
    // Only the view's figure is given the weapon; the walking hero's parts are not touched here.
    // The shield works the same way.
    setParts(*this, figureWeapons(), {item::weaponPart(weapon)}, true);
}

void InventoryC::disableWeapon() {
    setAllParts(*this, figureWeapons(), false);
}

void InventoryC::enableShild() {
    setParts(*this, figureShields(), {item::shieldPart(shild)}, true);
}

void InventoryC::disableShild() {
    setAllParts(*this, figureShields(), false);
}

// Call it after the equipped item has changed: hiding covers the whole kind, and showing reads the
// new item. An unknown kind does nothing.
void InventoryC::refresh(const std::string& type) {
    if (type == "h") {
        disableHelmet();
        enableHelmet();
    } else if (type == "a") {
        disableArmor();
        enableArmor();
    } else if (type == "w") {
        disableWeapon();
        enableWeapon();
    } else if (type == "s") {
        disableShild();
        enableShild();
    }
}

// ---- pictures ----

Sprite* InventoryC::pictureOf(const ItemFields& i) const {
    const std::string_view k = item::kind(i);
    const std::vector<Ref<Sprite>>* list = k == "h"   ? &helmets
                                           : k == "a" ? &armors
                                           : k == "w" ? &weapons
                                           : k == "s" ? &shilds
                                                      : nullptr;
    if (!list) return nullptr;
    const std::string_view m = item::model(i);
    int model = 0;
    const auto [end, error] = std::from_chars(m.data(), m.data() + m.size(), model);
    // The whole text must be a number from 1 to the list's size: "3" picks entry 2, while "0",
    // "3x", an empty text or an overflowing number gives null. Testing for less than 1 first keeps
    // a negative from turning into a huge unsigned value.
    if (error != std::errc() || end != m.data() + m.size() || model < 1 || std::size_t(model) > list->size())
        return nullptr;
    return (*list)[std::size_t(model - 1)].get();
}

void InventoryC::openInventory() {
    for (const char* type : {"h", "a", "w", "s"}) {
        const Equipped e = equipped(type);
        Image& background = need(*e.background, "equipped slot background");
        Image& picture = need(*e.picture, "equipped slot picture");
        if (item::isVoid(*e.item)) {
            background.sprite = soltVoid;
            picture.sprite = soltVoid;
        } else {
            background.sprite = solt;
            // When no picture matches the item, the slot keeps the sprite it had.
            if (Sprite* s = pictureOf(*e.item)) picture.sprite = s;
        }
    }
    for (int n = 0; n < kSlots; ++n) {
        // Expects at least kSlots entries in the bag; at() throws if there are fewer.
        const std::string& slot = slots.at(std::size_t(n));
        if (slot == item::kVoid)
            slotPicture(n).sprite = soltVoid;
        else if (Sprite* s = pictureOf(item::split(slot)))
            slotPicture(n).sprite = s;
    }
    calculateStats();
}

// ---- help texts ----

namespace {

// One lookup of the "Information" table and what follows the text it finds.
struct InfoStep {
    // For weapons and shields this can be the item's own fourth field, not just a fixed word.
    std::string key;
    // Appended as it stands, without translation: values, punctuation and line breaks.
    std::string after;
};

// The first step writes the text, each later one extends it, each started when the one before completes.
void runInfo(std::shared_ptr<const std::vector<InfoStep>> steps, std::size_t i, Ref<Text> text) {
    // Ends the chain. An empty list stops here at once and leaves the text as it was.
    if (i >= steps->size()) return;
    // The callback holds its own share of the steps, so they stay alive until the last lookup,
    // long after itemInfo has returned.
    LocalizationSettings::getLocalizedStringAsync(
        "Information", (*steps)[i].key, [steps, i, text](const std::string& found) {
            // If the text is gone by the time a lookup completes, the rest of the chain is
            // dropped.
            if (!text) return;
            // The first step replaces the previous item's text; later ones append, so the lines
            // keep their order however long each lookup takes.
            text->text = (i == 0 ? std::string() : std::string(text->text)) + found + (*steps)[i].after;
            runInfo(steps, i + 1, text);
        });
}

}  // namespace

std::string InventoryC::itemInfo(const ItemFields& i, Ref<Text> textResult) {
    const std::string_view k = item::kind(i);
    std::vector<InfoStep> steps;
    if (k == "w" || k == "s") {
        const float f = item::levelFactor(i);
        steps.push_back(k == "w" ? InfoStep{"Attack", ": " + toText(item::attackW * f) + "\n"}
                                 : InfoStep{"Defense", ": " + toText(item::defenseS * f) + "\n"});
        steps.push_back({i.at(3), ""});
    } else if (k == "h" || k == "a") {
        const float f = item::levelFactor(i);
        const std::string& power = i.at(3);
        if (power == "life") {
            // The life bonus is folded into the one health figure, while other powers get an entry
            // of their own. A helmet with "attack" lists health, then attack, both scaled by the
            // item's level.
            steps.push_back({"Health", ": " + toText((item::healH + item::bonusHeal) * f) + "\n"});
        } else {
            steps.push_back({"Health", ": " + toText(item::healH * f) + "\n"});
            if (power == "energy")
                steps.push_back({"Energy", ": " + toText(item::bonusEnergy)});
            else if (power == "lifeReg")
                steps.push_back({"Life Regeneration", ""});
            else if (power == "energyReg")
                steps.push_back({"Energy Regeneration", ""});
            else if (power == "attack")
                steps.push_back({"Attack", ": " + toText(item::bonusAttack * f) + "\n"});
            else if (power == "defense")
                steps.push_back({"Defense", ": " + toText(item::bonusDefense * f) + "\n"});
        }
    }
    // The steps own copies of their strings, so the callbacks do not depend on the item passed in,
    // which may be a temporary. Another kind of item yields no steps and no new text.
    runInfo(std::make_shared<const std::vector<InfoStep>>(std::move(steps)), 0, std::move(textResult));
    return "";
}

void InventoryC::itemInfo(int number, Ref<Text> textResult) {
    // Does nothing while the selection is an equipped slot.
    if (!fromInventory) return;
    itemInfo(item::split(slots.at(std::size_t(number))), std::move(textResult));
    // The lookups may still be running at this point; the panel does not wait for them.
    need(AdministratorCity::admin, "city controller").showItem(true);
}

void InventoryC::itemInfo(const std::string& type) {
    AdministratorCity& city = need(AdministratorCity::admin, "city controller");
    if (const ItemFields* i = equippedItem(type)) itemInfo(*i, city.itemText);
    // Runs for an unknown kind too, only without starting a new text.
    city.showItem(false);
}
