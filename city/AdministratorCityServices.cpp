// The services the construction steps open: the smithy (troop types and items), the temple (dungeon levels),
// the port (ships) and the houses.
#include "city/AdministratorCity.h"
#include "city/InventoryC.h"
#include "city/Mission.h"
#include "core/CommaList.h"
#include "core/PlayerData.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"

using namespace zd;

namespace {

// Runs the panels of the smithy, temple, port and houses, where gold is turned into levels, items
// and ships. A purchase first checks the gold and turns the price red if it falls short; otherwise
// it takes the gold, raises what was bought, saves the new values and redraws the texts. Upgrades
// add splendour as well, while smithy items do not. Smithy and temple prices grow with the level,
// so the price is taken before the level is raised and shown afresh afterwards. The house panel
// sells nothing.
const char* const kInfinity = "∞";

}  // namespace

void AdministratorCity::openPanel(GameObject& panel) {
    // A closing still under way is cancelled together with its final switch-off, and the panel
    // grows again from the size it has reached.
    Tween::cancel(&panel);
    panel.SetActive(true);
    Tween::scale(&panel, Vector3(1, 1, 0), 0.2f);
}

// ---- smithy ----

float AdministratorCity::smithyPrice() const {
    // Each level adds half the base cost: with costSmithy 1000, level 1 pays 1500 for the next and
    // level 2 pays 2000.
    return costSmithy * (float(smithy) * 0.5f + 1);
}

void AdministratorCity::showCanvSmithy() {
    // The panel may have been left on its items page or with a notice open, so all parts go off
    // before the upgrade page is shown.
    for (const Ref<GameObject>& part : {smithyUpdate, smithyItems, guiItemShop, guiInventoryFull, btUpdateSmithy})
        if (part) part->SetActive(false);
    clickSound();
    need(btUpdateSmithy, "smithy upgrade button").SetActive(smithy < kSmithyLevels);
    showSmithyLevel();
    need(textCostSmithy, "smithy price text").color = kGrey;
    hideMainUI();
    need(smithyUpdate, "smithy upgrade page").SetActive(true);
    openPanel(need(guiSmithy, "smithy panel"));
}

// The picture, gold, next price and level of the smithy as it stands.
void AdministratorCity::showSmithyLevel() {
    // Levels count from 1 and pictures from 0, so level 1 shows picture 0.
    for (std::size_t i = 0; i < imgsSmithy.size(); ++i)
        if (imgsSmithy[i]) imgsSmithy[i]->SetActive(int(i) == smithy - 1);
    // The fraction of the gold is cut off for display only; the purchases compare the full value.
    need(textGoldSmithy, "smithy gold text").text = toText(int(gold));
    localizedSetText("Common", "Cost:", "", " " + toText(smithyPrice()), textCostSmithy);
    localizedSetText("City", "Level", "", " " + toText(smithy), textLevelSmithy);
}

void AdministratorCity::updateSmithy() {
    clickSound();
    const float price = smithyPrice();
    // The last level has no upgrade: a tap left over from before it must not raise past troop type 7.
    if (smithy >= kSmithyLevels) return;
    if (gold < price) {
        need(textCostSmithy, "smithy price text").color = kRed;
        return;
    }
    coinsSound();
    gold -= price;
    // Splendour grows by a hundredth of the base cost, not of the price paid: with costSmithy 1000
    // each upgrade adds 10, whether it cost 1500 or 2000.
    splendor += costSmithy / 100;
    smithy += 1;
    PlayerData::SetFloat(key("gold"), gold);
    PlayerData::SetFloat(key("splendor"), splendor);
    PlayerData::SetInt(key("smithy"), smithy);
    // Uses the level already raised: going from 1 to 2 marks entry 1, the second in the list. The
    // list must have an entry for each level, as at() throws past its end.
    zidadozLevels.at(std::size_t(smithy - 1)) = "1";
    PlayerData::SetString(key("korlansLevels"), CommaList::join(zidadozLevels));
    need(btUpdateSmithy, "smithy upgrade button").SetActive(smithy < kSmithyLevels);
    showSmithyLevel();
}

void AdministratorCity::showShop() {
    StartCoroutine(showShopE());
}

Routine AdministratorCity::showShopE() {
    clickSound();
    Ref<GameObject> panel = &need(guiSmithy, "smithy panel");
    Routine turn = turnPage(panel, &AdministratorCity::smithyUpdate, "smithy upgrade page");
    co_await turn;
    // turnPage ends quietly if the panel has gone, so it is tested again here.
    if (!panel) co_return;
    need(smithyItems, "smithy items page").SetActive(true);
    Tween::scale(panel.get(), Vector3(1, 1, 0), 0.2f);
    need(textGoldSmithy, "smithy gold text").text = toText(int(gold));
    // No item is chosen yet, so the price stays blank until showItemShop fills it in.
    localizedSetText("Common", "Cost:", "", "", textCostSmithy);
}

void AdministratorCity::showItemShop(const std::string& item, Ref<Image> button) {
    clickSound();
    need(textCostSmithy, "smithy price text").color = kGrey;
    localizedSetText("Common", "Cost:", "", " " + toText(costShop), textCostSmithy);
    // Remembered for buySmithy, which takes no item of its own.
    itemShopAux = item;
    // The old button is cleared before the new one is coloured, so a second tap on the same button
    // leaves it yellow.
    if (buttonShopAux) buttonShopAux->color = Color();
    if (button) button->color = kYellow;
    buttonShopAux = button;
    openPanel(need(guiItemShop, "smithy item panel"));
}

void AdministratorCity::buySmithy() {
    Text& price = need(textCostSmithy, "smithy price text");
    price.color = kGrey;
    clickSound();
    if (costShop > gold) {
        price.color = kRed;
        return;
    }
    // The bag takes the item before any gold is spent, so a full bag costs nothing. The same
    // costShop applies to whichever item is chosen.
    if (!need(InventoryC::invt, "bag").addItem(itemShopAux)) {
        inventoryFull();
        return;
    }
    coinsSound();
    gold -= costShop;
    need(textGoldSmithy, "smithy gold text").text = toText(int(gold));
    PlayerData::SetFloat(key("gold"), gold);
    if (buttonShopAux) buttonShopAux->color = Color();
    hideItemShop();
}

void AdministratorCity::inventoryFull() {
    StartCoroutine(noticeE(&need(guiInventoryFull, "full bag notice"), 2));
}

void AdministratorCity::hideItemShop() {
    clickSound();
    if (buttonShopAux) buttonShopAux->color = Color();
    hideMute(guiItemShop);
}

void AdministratorCity::hideCanvSmithy() {
    showMainUI();
    // The item panel is closed along with the smithy, even when no item was picked.
    hideItemShop();
    hide(guiSmithy);
}

// ---- temple ----

float AdministratorCity::templePrice() const {
    // Each level adds a tenth of the base cost: with costDungeon 1000, level 6 pays 1600 and level
    // 7 pays 1700.
    return costDungeon * (float(dungeon) * 0.1f + 1);
}

void AdministratorCity::showCanvTemple() {
    GameObject& open = need(btOpenTemple, "temple open button");
    open.SetActive(false);
    clickSound();
    need(textGoldTemple, "temple gold text").text = toText(int(gold));
    need(textRunes, "temple rune text").text = kInfinity;
    need(textCostTemple, "temple price text").color = kGrey;
    localizedSetText("Common", "Cost:", "", " " + toText(templePrice()), textCostTemple);
    // The text starts at the highest open level and then holds the player's choice, which
    // openDungeon reads back as a number. It must contain nothing but that number.
    need(textLevelTemple, "temple level text").text = toText(dungeon);
    need(btUpdateTemple, "temple upgrade button").SetActive(dungeon != playerLevel);
    localizedSetText("Common", "Ready", "", "", textReadyTemple);
    open.SetActive(true);
    openPanel(need(guiTemple, "temple panel"));
    hideMainUI();
}

void AdministratorCity::moreLevelTemple() {
    clickSound();
    Text& level = need(textLevelTemple, "temple level text");
    const int shown = std::stoi(level.text);
    // The choice stops at the highest open level: with dungeon at 6, a shown 5 becomes 6 and a
    // shown 6 stays.
    if (shown < dungeon) level.text = toText(shown + 1);
}

void AdministratorCity::lessLevelTemple() {
    clickSound();
    Text& level = need(textLevelTemple, "temple level text");
    const int shown = std::stoi(level.text);
    // The lowest choice is 1: a shown 2 becomes 1, and 1 stays.
    if (shown >= 2) level.text = toText(shown - 1);
}

void AdministratorCity::updateLevelTemple() {
    clickSound();
    const float price = templePrice();
    // The temple may not be raised past playerLevel; at that limit no gold is taken, however much
    // there is.
    if (dungeon < playerLevel && gold >= price) {
        coinsSound();
        gold -= price;
        splendor += costDungeon / 100;
        need(textGoldTemple, "temple gold text").text = toText(int(gold));
        dungeon += 1;
        // The level is already raised, so this shows the price of the next upgrade, not the one
        // just paid.
        localizedSetText("Common", "Cost:", "", " " + toText(templePrice()), textCostTemple);
        localizedSetText("Common", "Ready", "", " ", textReadyTemple);
        // The choice jumps to the new highest level, whatever was selected before.
        need(textLevelTemple, "temple level text").text = toText(dungeon);
        PlayerData::SetInt(key("dungeon"), dungeon);
        PlayerData::SetFloat(key("gold"), gold);
        PlayerData::SetFloat(key("splendor"), splendor);
        Mission::addRunes(1);
        need(btOpenTemple, "temple open button").SetActive(true);
        need(textRunes, "temple rune text").text = kInfinity;
    } else if (gold < price) {
        need(textCostTemple, "temple price text").color = kRed;
    }
    // Checked after the purchase, so the button goes as soon as the level equals playerLevel.
    need(btUpdateTemple, "temple upgrade button").SetActive(dungeon != playerLevel);
}

// ---- port ----

void AdministratorCity::showCanvPort() {
    for (const Ref<GameObject>& part : {portBuy, portFull, btSail})
        if (part) part->SetActive(false);
    clickSound();
    need(textCostPort, "port price text").color = kGrey;
    // Picks one of the two groups from the number of ships; buyShip calls it again after a
    // purchase.
    showPortGroups();
    need(btSail, "sail button").SetActive(true);
    localizedSetText("Common", "Ready", "", "", textTimeShips);
    hideMainUI();
    openPanel(need(guiPort, "port panel"));
}

// The purchase group while a ship can be bought, the full-port group once three lie in the port.
void AdministratorCity::showPortGroups() {
    GameObject& buy = need(portBuy, "port purchase group");
    GameObject& full = need(portFull, "full port group");
    // Both groups go off first, so the two are not left showing together.
    buy.SetActive(false);
    full.SetActive(false);
    if (port < kPortShips) {
        buy.SetActive(true);
        need(textGoldPort, "port gold text").text = toText(int(gold));
        need(textCostPort, "port price text").text = "Cost: " + toText(costPort);
        need(textShipsBuy, "port ships text").text = kInfinity;
    } else {
        full.SetActive(true);
        need(textShipsFull, "full port ships text").text = kInfinity;
    }
}

void AdministratorCity::buyShip() {
    clickSound();
    // With three ships the purchase group is gone; a tap left over from it buys no fourth.
    if (port >= kPortShips) return;
    if (costPort > gold) {
        need(textCostPort, "port price text").color = kRed;
        return;
    }
    coinsSound();
    gold -= costPort;
    splendor += costPort / 100;
    // Raised before showPortGroups runs, so buying the last ship allowed replaces the purchase
    // group with the full one at once.
    port += 1;
    ships += 1;
    need(btSail, "sail button").SetActive(true);
    PlayerData::SetFloat(key("gold"), gold);
    PlayerData::SetFloat(key("splendor"), splendor);
    PlayerData::SetInt(key("port"), port);
    PlayerData::SetInt(key("ships"), port);
    showPortGroups();
}

void AdministratorCity::hideCanvPort() {
    showMainUI();
    hide(guiPort);
}

// ---- houses ----

void AdministratorCity::showCanvHouse() {
    clickSound();
    // Read afresh at each opening, because build() adds 2 to armySize for each house finished.
    need(textArmyHouse, "house army text").text = toText(armySize);
    hideMainUI();
    openPanel(need(guiHouse, "house panel"));
}

void AdministratorCity::hideCanvHouse() {
    // Bars first, then the panel, as in the other closings here; the two movements run side by
    // side.
    showMainUI();
    hide(guiHouse);
}
