// The shop's panels: the shop and its sub-panels, the offer panels, the chest badges, the new-item panel that
// shows a chest's items one by one, and the rating prompt.
#include <optional>

#include "city/AdministratorCity.h"
#include "city/Chest.h"
#include "city/Shop.h"
#include "core/PlayerData.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"

using namespace zd;

namespace {

// Runs the shop's windows. One frame panel holds the main page and the hero, chest and resource
// pages, and `change` swaps them while the frame is slid out, with `panelOn_` naming the page on
// show. Offer panels open over a page and read the selection kept in `amount`, `item`, `gold`,
// `chest` and `hero`, which must be set before they open and is cleared when they close. A chest's
// contents wait in `items`, and `buttonTake` steps through them until the last returns to the
// shop. `Start` also decides whether the rating prompt is due.
constexpr float kSlide = 800;  // how far the shop panel slides out between sub-panels
constexpr double kOfferHours = 48;

AdministratorCity& city() {
    if (!AdministratorCity::admin) throw std::logic_error("the shop has no city controller");
    return *AdministratorCity::admin;
}

void setLocalY(GameObject& go, float y) {
    Transform& t = *go.transform();
    t.localPosition = Vector3(t.localPosition.x, y, t.localPosition.z);
}

// Shown and scaled from 0 to 1 over 0.2 s.
void open(GameObject& panel) {
    // A tween still running here, such as a closing one, would pull the scale against the new one.
    // The growth starts from the current scale, so the full effect needs a panel left at zero.
    Tween::cancel(&panel);
    panel.SetActive(true);
    Tween::scale(&panel, Vector3::one(), 0.2f);
}

}  // namespace

void Shop::Start() {
    // The resting height is read once, before any slide moves the panel; `showShop` and `changeE`
    // place the panel relative to it.
    guiY = need(guiShop, "shop panel").transform()->localPosition.y;
    panelOn_ = panelMain;
    rate = PlayerData::GetBool("rate");
    const DateTime now = DateTime::now();
    // Three states: -1 starts the 48-hour wait and stores false, 0 checks whether the wait is
    // over, and any other value, as after `rateYes`, ends the matter.
    if (rate == -1) {
        PlayerData::SetBool("rate", false);
        PlayerData::SetString("timeOffers", now.AddHours(kOfferHours).ToString());
        return;
    }
    if (rate != 0) return;
    const std::optional<std::string> text = PlayerData::GetString("timeOffers");
    const std::optional<DateTime> moment = text ? DateTime::TryParse(*text) : std::nullopt;
    // A moment that does not read here (written under another region) starts the wait again.
    if (!moment) {
        PlayerData::SetString("timeOffers", now.AddHours(kOfferHours).ToString());
        return;
    }
    // With a first start on Monday at noon, the prompt appears at the first start from Wednesday
    // noon on. `rateNo` stores nothing itself, so the moment stays past and a later start asks
    // again.
    if (now >= *moment) showRate();
}

void Shop::clickSound() {
    city().clickSound();
}

// ---- the shop and its sub-panels ----

void Shop::showShop() {
    clickSound();
    city().hideMainUI();
    GameObject& panel = need(guiShop, "shop panel");
    // A page change cut short may have left the panel away from its resting height.
    setLocalY(panel, guiY);
    open(panel);
}

void Shop::hideShop() {
    amount = 0;
    item = Item::Void;
    clickSound();
    // The callback holds its own reference and tests it, since the panel may be gone by the time
    // the tween ends. The main UI returns only after the shop has shrunk away.
    Ref<GameObject> panel = &need(guiShop, "shop panel");
    Tween::scale(panel.get(), Vector3::zero(), 0.2f).setOnComplete(this, [this, panel] {
        if (panel) panel->SetActive(false);
        city().showMainUI();
    });
}

void Shop::change(Ref<GameObject> to) {
    // Only one swap may be pending. If heroes and then chests are tapped within 0.2 s, the first
    // swap stops before it touches `panelOn_`, so the second still hides the page really on show.
    change_.stop();
    change_ = StartCoroutine(changeE(std::move(to)));
}

// With `guiY` at 0 the frame slides to 800, jumps to -800 with the new page in it, and slides back
// to 0. `to` is taken by value because the coroutine outlives the call that started it.
Routine Shop::changeE(Ref<GameObject> to) {
    clickSound();
    Ref<GameObject> panel = &need(guiShop, "shop panel");
    Tween::moveLocalY(panel.get(), guiY + kSlide, 0.2f);
    co_await wait(0.2);
    if (!panel) co_return;
    setLocalY(*panel, guiY - kSlide);
    // The old page is hidden before the new one is shown, so that changing to the page already on
    // show leaves it active.
    if (panelOn_) panelOn_->SetActive(false);
    if (to) to->SetActive(true);
    panelOn_ = to;
    if (gemsBar) gemsBar->SetActive(to != panelMain);
    Tween::moveLocalY(panel.get(), guiY, 0.2f);
}

void Shop::showHeroes() {
    // Position i pairs with `companions[i]`, whose `entry` gives the index into `companoins`; the
    // two lists need not share an order. "1" there marks a companion already owned.
    for (std::size_t i = 0; i < heroesUnloked.size(); ++i)
        if (heroesUnloked[i])
            heroesUnloked[i]->SetActive(AdministratorCity::companoins.at(companions.at(i).entry) == "1");
    change(panelHeroes);
}

void Shop::showChests() {
    updateChest();
    change(panelChests);
}

void Shop::showResources() {
    change(panelResources);
}

// The offer panel hidden at once, without the hide sequence.
void Shop::closeOffer(Ref<GameObject> offer) {
    if (!offer) return;
    // An opening tween left running would scale the hidden panel up again, and the next `open`
    // would not grow from zero.
    Tween::cancel(offer.get());
    offer->transform()->localScale = Vector3::zero();
    offer->SetActive(false);
}

void Shop::hideHeroes() {
    // The offer goes at once because the page beneath it is about to slide away. The selection is
    // reset with it, 0 meaning no hero.
    closeOffer(guiShopInfoB);
    amount = 0;
    item = Item::Void;
    hero = 0;
    change(panelMain);
}

void Shop::hideChests() {
    closeOffer(guiShopInfoM);
    amount = 0;
    item = Item::Void;
    // The empty value is -1 here, since 0 is a real chest type.
    chest = -1;
    change(panelMain);
}

void Shop::hideResources() {
    closeOffer(guiShopInfoS);
    amount = 0;
    item = Item::Void;
    gold = 0;
    change(panelMain);
}

// ---- offer panels ----

void Shop::offerPrice(Text& price) {
    price.color = AdministratorCity::kYellow;
    price.text = toText(amount);
}

void Shop::showInfoS() {
    clickSound();
    if (imgGemsS) imgGemsS->SetActive(true);
    offerPrice(need(priceStext, "gold price text"));
    open(need(guiShopInfoS, "gold offer panel"));
}

void Shop::showInfoM() {
    clickSound();
    if (imgGemsM) imgGemsM->SetActive(true);
    need(buttonShopBuyM, "chest buy button").SetActive(true);
    offerPrice(need(priceMtext, "chest price text"));
    const std::string level = toText(AdministratorCity::playerLevel);
    static const char* const offers[kChestTypes] = {"1 item.", "2 items.", "1 magic item.\nLevel ",
                                                    "2 magic items.\nLevel ", "4 magic items.\nLevel "};
    // `chest` indexes the table directly, so it must be a valid type before this runs. Type 4 at
    // level 7 reads "4 magic items.", "Level 7." and "Full set." on three lines; types 0 and 1
    // carry no level.
    std::string offer = offers[chest];
    if (chest >= 2) offer += level + ".";
    if (chest == 4) offer += "\nFull set.";
    need(infoMtext, "chest offer text").text = offer;
    if (itemMimg && std::size_t(chest) < chests.size()) itemMimg->sprite = chests[std::size_t(chest)];
    open(need(guiShopInfoM, "chest offer panel"));
}

void Shop::showInfoB() {
    clickSound();
    offerPrice(need(priceBtext, "companion price text"));
    // `hero` counts from 1 and the list from 0, so hero 1 reads entry 0. With no hero chosen the
    // index wraps to a huge value and `at` throws. An owned companion gets no buy button.
    need(buttonShopBuyB, "companion buy button")
        .SetActive(AdministratorCity::companoins.at(std::size_t(hero - 1)) != "1");
    open(need(guiShopInfoB, "companion offer panel"));
}

void Shop::hideInfoS() {
    amount = 0;
    item = Item::Void;
    gold = 0;
    city().hide(guiShopInfoS);
}

void Shop::hideInfoM() {
    amount = 0;
    item = Item::Void;
    chest = -1;
    city().hide(guiShopInfoM);
}

void Shop::hideInfoB() {
    amount = 0;
    item = Item::Void;
    hero = 0;
    city().hide(guiShopInfoB);
}

// ---- chest badges ----

void Shop::updateChest() {
    // A type with 3 pending chests shows "3" and hides its `chestsGems` object; with none the text
    // is blank and the object returns. Scene lists shorter than the number of types are tolerated.
    for (int t = 0; t < kChestTypes; ++t) {
        const int n = pending(t);
        if (std::size_t(t) < chestsGems.size() && chestsGems[std::size_t(t)])
            chestsGems[std::size_t(t)]->SetActive(n <= 0);
        if (std::size_t(t) < chestsNum.size() && chestsNum[std::size_t(t)])
            chestsNum[std::size_t(t)]->text = n > 0 ? toText(n) : "";
    }
}

void Shop::updateChests() {
    numberChests = 0;
    for (int t = 0; t < kChestTypes; ++t) numberChests += pending(t);
    if (textChests) textChests->text = numberChests == 0 ? "" : toText(numberChests);
}

// ---- the new-item panel ----

void Shop::showNewItem() {
    open(need(guiNewItem, "new item panel"));
}

void Shop::buttonTake() {
    clickSound();
    // The first entry of `items` is the one on show, so a size of 1 means the last item is being
    // taken and the panel can close.
    if (items.size() > 1) {
        StartCoroutine(nextItemE());
        return;
    }
    items.clear();
    AdministratorCity& a = city();
    a.hide(guiNewItem);
    a.changeCameraBack();
    open(need(guiShop, "shop panel"));
    amount = 0;
    chest = -1;
    item = Item::Void;
    // The badges are redrawn now that a chest has been emptied, and the chest object is dropped
    // only after its reload.
    updateChest();
    if (chestClass) chestClass->reaload();
    chestClass = nullptr;
}

Routine Shop::nextItemE() {
    Ref<GameObject> panel = &need(guiNewItem, "new item panel");
    Tween::scale(panel.get(), Vector3::zero(), 0.2f);
    co_await wait(0.2);
    // Another tap during the wait starts a second run. Requiring two items here leaves at least
    // one after the erase, so `front` has something to return.
    if (!panel || items.size() < 2) co_return;
    items.erase(items.begin());
    showItem(items.front());
    Tween::scale(panel.get(), Vector3::one(), 0.2f);
}

// ---- the rating prompt ----

void Shop::showRate() {
    // `gift` true goes straight to the question; otherwise the gift comes first and `rateOkGift`
    // leads on to the question.
    need(panelRate, "rating question").SetActive(gift);
    need(panelGift, "rating gift").SetActive(!gift);
    open(need(guiRate, "rating overlay"));
}

void Shop::rateOkGift() {
    clickSound();
    addChest();
    // Stored as soon as the chest is added, whatever the answer to the question that follows.
    PlayerData::SetBool("gift", true);
    need(panelRate, "rating question").SetActive(true);
    need(panelGift, "rating gift").SetActive(false);
}

void Shop::rateYes() {
    city().hide(guiRate);
    StartCoroutine(rateYesE());
}

Routine Shop::rateYesE() {
    co_await wait(0.4);
    // Stored before the store page opens, because the app may then go to the background and not
    // come back.
    PlayerData::SetBool("rate", true);
    Device::get().openUrl(storeURL);
}

void Shop::rateNo() {
    city().hide(guiRate);
}
