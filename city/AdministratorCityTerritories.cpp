// The port's sail to the territory map and back, the arena's duel page, and the black market: its potions,
// its two advert rewards one after the other with a 20-second wait between, and its wait for the next mission.
#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/Mission.h"
#include "city/Money.h"
#include "city/MoveCameraCity.h"
#include "city/Shop.h"
#include "core/PlayerData.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

using namespace zd;

namespace {

constexpr float kSailRise = 400;
constexpr float kMapSize = 4, kCitySize = 8;
constexpr int kMarketWait = 20;
constexpr int kPotionPrice = 100, kMaxPotions = 4;
constexpr int kMarketGems = 5;

}  // namespace

// ---- the territory map ----

void AdministratorCity::optionAttackPort() {
    StartCoroutine(optionAttackPortE());
}

// The map opens in two stages split by a 0.2-second wait: the port panel shrinks while the sail
// panel moves 400 above its resting height, then the camera jumps to the map and the sail slides
// down into view. The wait matches the length of both tweens, so the port panel has vanished
// before it is deactivated.
Routine AdministratorCity::optionAttackPortE() {
    moveCamera = true;
    need(textSplendorSail, "sail splendour text").text = toText(splendor);
    need(textShipsSail, "sail ships text").text = "∞";
    GameObject& portPanel = need(guiPort, "port panel");
    GameObject& sail = need(guiSail, "sail panel");
    // Held as Refs because either panel may be destroyed during the wait; both are tested before
    // they are touched again.
    Ref<GameObject> portRef = &portPanel, sailRef = &sail;
    Tween::scale(&portPanel, Vector3::zero(), 0.2f);
    Tween::moveLocalY(&sail, sailGui + kSailRise, 0.2f);
    co_await wait(0.2);
    if (!portRef || !sailRef) co_return;
    portRef->SetActive(false);
    // ModeCity puts the city camera at CameraPoint, so it has to run before the map position is
    // set below, or it would pull the camera back to the city.
    if (!strCamera) ModeCity();
    GameObject& camera = need(CameraCity, "city camera");
    if (MoveCameraCity* bounds = camera.GetComponent<MoveCameraCity>()) bounds->changeMap();
    const Transform& point = need(MapPoint, "map point");
    camera.transform()->setPosition(point.position());
    camera.transform()->setRotation(point.rotation());
    if (Camera* view = camera.GetComponent<Camera>()) view->orthographicSize = kMapSize;
    sailRef->SetActive(true);
    if (Mission::mission) Mission::mission->show();
    Tween::moveLocalY(sailRef.get(), sailGui, 0.4f);
}

void AdministratorCity::hideSail() {
    StartCoroutine(hideSailE());
}

Routine AdministratorCity::hideSailE() {
    GameObject& sail = need(guiSail, "sail panel");
    Ref<GameObject> sailRef = &sail;
    Tween::moveLocalY(&sail, sailGui + kSailRise, 0.4f);
    for (const Ref<GameObject>& panel : {guiTerritory, guiAttack})
        if (panel) Tween::scale(panel.get(), Vector3::zero(), 0.4f);
    if (Mission::mission) Mission::mission->hide();
    co_await wait(0.4);
    for (const Ref<GameObject>& panel : {guiTerritory, guiAttack})
        if (panel) panel->SetActive(false);
    if (!sailRef) co_return;
    sailRef->SetActive(false);
    // The panel is already inactive here, so its return to the resting height is not seen.
    Tween::moveLocalY(sailRef.get(), sailGui, 0.2f);
    GameObject& camera = need(CameraCity, "city camera");
    if (MoveCameraCity* bounds = camera.GetComponent<MoveCameraCity>()) bounds->changeCity();
    camera.transform()->setPosition(need(CameraPoint, "city camera point").position());
    // The map point gave the camera its own rotation, and ModeCity sets the position alone, so the
    // rotation is cleared here.
    camera.transform()->setEulerAngles(Vector3::zero());
    if (Camera* view = camera.GetComponent<Camera>()) view->orthographicSize = kCitySize;
    showMainUI();
}

// ---- the arena's duel page ----

void AdministratorCity::optionArenaDuel() {
    StartCoroutine(optionArenaDuelE());
}

Routine AdministratorCity::optionArenaDuelE() {
    clickSound();
    need(textGoldDuel, "stake text").color = kYellow;
    // The Ref outlives the page turn, which is awaited below; if the panel has been destroyed by
    // then, the routine ends without opening the duel page.
    Ref<GameObject> panel = &need(guiArena, "arena panel");
    Routine turn = turnPage(panel, &AdministratorCity::arenaOptions, "arena options page");
    co_await turn;
    if (!panel) co_return;
    // Showing the page resets the stake to 100.
    need(arenaDuel, "arena duel page").SetActive(true);
    Tween::scale(panel.get(), Vector3(1, 1, 0), 0.2f);
    hideMainUI();
}

// ---- the black market ----

void AdministratorCity::showCanvBalckMarket() {
    clickSound();
    // All four groups are switched off first, so each branch below names just the groups its state
    // needs. While "game" is under 4 no branch runs and they all stay hidden.
    for (const Ref<GameObject>& group : {bMarketReward1, bMarketReward2, bMarketReady, bMarketNotReady})
        need(group, "black market group").SetActive(false);
    GameObject& panel = need(guiBMarket, "black market panel");
    // A tween still running on the panel from an earlier close would compete with the opening
    // scale below.
    Tween::cancel(&panel);
    panel.SetActive(true);
    const int step = PlayerData::GetInt("market");
    need(textPotionsMarket, "black market potions text").text = toText(potions);
    Text& price = need(textPricePotions, "potion price text");
    price.color = kGrey;
    if (potions >= kMaxPotions) price.text = "4 / 4";
    if (PlayerData::GetInt("game") >= 4) {
        // This test comes before the step tests because rewardBMarket stores step 1 as soon as the
        // wait begins. With 12 seconds left the step is already 1, yet the second reward must stay
        // hidden.
        if (bMaketSeg > 0) {
            bMarketNotReady->SetActive(true);
            need(textTimeMarket, "black market time text").text = toText(bMaketSeg);
        } else if (step <= 0) {
            bMarketReward1->SetActive(true);
            bMarketReady->SetActive(true);
        } else if (step == 1) {
            bMarketReward2->SetActive(true);
            bMarketReady->SetActive(true);
        } else {
            bMarketNotReady->SetActive(true);
            marketCountdown();
        }
    }
    Tween::scale(&panel, Vector3(1, 1, 0), 0.2f);
}

// Sets timer before updateTime because the countdown loop runs while that flag is true.
// endTimeMarket is passed by name and invoked once the stored "TimeMission" moment has passed.
void AdministratorCity::marketCountdown() {
    timer = true;
    updateTime(textTimeMarket, readTimeText("TimeMission"), "endTimeMarket");
}

void AdministratorCity::showAdBMarket() {
    clickSound();
    need(Money::money, "advert service").RewardedVideoMarket();
}

// Pays for the advert according to the stored step: at 0 it gives 5 gems, stores 1 and starts the
// 20-second wait; at 1 it gives a chest, stores 2 and shows the countdown to the next mission.
void AdministratorCity::rewardBMarket() {
    for (const Ref<GameObject>& group : {bMarketReward1, bMarketReward2, bMarketReady, bMarketNotReady})
        need(group, "black market group").SetActive(false);
    const int step = PlayerData::GetInt("market");
    if (step <= 0) {
        bMarketNotReady->SetActive(true);
        need(textTimeMarket, "black market time text").text = toText(kMarketWait);
        PlayerData::SetInt("market", 1);
        Shop::addGems(kMarketGems);
        // Two waits running together would both lower bMaketSeg and finish early, so the old one
        // is stopped first.
        marketWait_.stop();
        marketWait_ = StartCoroutine(BMarketCooldown());
    } else if (step == 1) {
        bMarketNotReady->SetActive(true);
        marketCountdown();
        need(Shop::shop, "shop").addChest();
        PlayerData::SetInt("market", 2);
    }
}

// Keeps the seconds left in bMaketSeg, which showCanvBalckMarket reads when the panel is opened
// during the wait. Each pass shows the number before lowering it: 20 after the first second, 1
// after the twentieth, when the second reward replaces the waiting group and the loop ends at 0.
Routine AdministratorCity::BMarketCooldown() {
    bMaketSeg = kMarketWait;
    while (bMaketSeg > 0) {
        co_await wait(1);
        need(textTimeMarket, "black market time text").text = toText(bMaketSeg);
        if (bMaketSeg == 1) {
            need(bMarketNotReady, "black market group").SetActive(false);
            need(bMarketReady, "black market group").SetActive(true);
            need(bMarketReward2, "black market group").SetActive(true);
        }
        --bMaketSeg;
    }
}

void AdministratorCity::endTimeMarket() {
    timer = false;
    // The mission time has passed: the board draws the next mission and re-arms the market.
    if (Mission::mission)
        Mission::mission->calculate();
    else
        PlayerData::SetInt("market", 0);
    need(bMarketNotReady, "black market group").SetActive(false);
    need(bMarketReward1, "black market group").SetActive(true);
    need(bMarketReady, "black market group").SetActive(true);
}

// A purchase is written to PlayerData at once, gold under the city's key and potions under a plain
// name. A refusal, for lack of gold or because four potions are held, turns the price red until
// showCanvBalckMarket sets it grey again.
void AdministratorCity::buyPotion() {
    Text& price = need(textPricePotions, "potion price text");
    if (gold > float(kPotionPrice) && potions < kMaxPotions) {
        gold -= float(kPotionPrice);
        potions += 1;
        PlayerData::SetFloat(key("gold"), gold);
        PlayerData::SetInt("potions", potions);
        need(textPotionsMarket, "black market potions text").text = toText(potions);
        coinsSound();
        if (potions >= kMaxPotions) price.text = "4 / 4";
    } else {
        price.color = kRed;
    }
}

void AdministratorCity::hideCanvBMarket() {
    showMainUI();
    hide(guiBMarket);
}
