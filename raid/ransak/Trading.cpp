// The raid's trading panels: the forge's damage and the market's defence upgrades bought with raid gold (one
// piece of code, the two panels' parts and bonus as data), and the gems trader, who pays the city's mission.
#include "combat/Stats.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "raid/AdministratorRansak.h"
#include "raid/MainArmy.h"
#include "raid/Warriors.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::activate;
using ransak::kGrey;
using ransak::kRed;
using ransak::need;
using ransak::show;

namespace {

// One of the two upgrade panels: its parts, its counter on the army and the bonus it gives.
struct Upgrade {
    const Ref<GameObject>& gui;
    const Ref<Text>& textGold;
    const Ref<Text>& textCost;
    const Ref<Text>& textArmy;
    const Ref<GameObject>& buttonBuy;
    const Ref<GameObject>& done;
    const Ref<GameObject>& player;
    const Ref<GameObject>& armyCount;
    int MainArmy::*counter;
    float Stats::*value;
    float bonus;
};

Upgrade forgeOf(AdministratorRansak& a) {
    return {a.guiForge,    a.textGoldForge, a.textCostForge,  a.textArmyForge, a.buttonBuyForge,    a.doneForge,
            a.playerForge, a.armyForge,     &MainArmy::forge, &Stats::damage,  MainArmy::forgeBonus};
}

Upgrade marketOf(AdministratorRansak& a) {
    return {a.guiMarket,    a.textGoldMarket, a.textCostMarket,  a.textArmyMarket, a.buttonBuyMarket,    a.doneMarket,
            a.playerMarket, a.armyMarket,     &MainArmy::market, &Stats::defense,  MainArmy::marketBonus};
}

// The first purchase upgrades the hero and his companions; each later one a troop slot.
int price(int counter) {
    return counter == -1 ? 300 : 50;
}

void showUpgrade(AdministratorRansak& a, const Upgrade& u) {
    a.clickSound();
    a.StartCoroutine(a.hideMainUI());
    for (const Ref<GameObject>* g : {&u.buttonBuy, &u.done, &u.player, &u.armyCount}) activate(*g, false);
    need(u.gui, "upgrade panel").SetActive(true);
    Text& gold = need(u.textGold, "upgrade panel's gold text");
    gold.text = toText(AdministratorRansak::gold);
    gold.color = kGrey;
    const int counter = need(AdministratorRansak::mainArmy, "player's army").*u.counter;
    AdministratorRansak::localizedSetText("Common", "Cost:", " " + toText(price(counter)), u.textCost);
    if (counter < 0) {
        activate(u.buttonBuy, true);
        activate(u.player, true);
    } else if (Variables::difficulty == 1) {
        activate(u.armyCount, true);
        show(u.textArmy, toText(counter) + "/" + toText(Warriors::armySize));
        activate(counter < Warriors::armySize ? u.buttonBuy : u.done, true);
    } else {
        show(u.textArmy, toText(counter) + "/" + toText(Warriors::army));
        if (counter < Warriors::army) {
            activate(u.buttonBuy, true);
            activate(u.armyCount, true);
        } else {
            activate(u.done, true);
            activate(u.player, true);
        }
    }
    Tween::scale(u.gui.get(), Vector3::one(), 0.2f);
}

// True when bought; the caller shows its panel again.
bool buyUpgrade(AdministratorRansak& a, const Upgrade& u) {
    MainArmy& army = need(AdministratorRansak::mainArmy, "player's army");
    int& counter = army.*u.counter;
    const int cost = price(counter);
    if (AdministratorRansak::gold < float(cost)) {
        a.clickSound();
        need(u.textGold, "upgrade panel's gold text").color = kRed;
        return false;
    }
    a.coinsSound();
    AdministratorRansak::gold -= float(cost);
    show(a.textGold, toText(AdministratorRansak::gold));
    if (counter == -1) {
        if (AdministratorRansak::playerStats) AdministratorRansak::playerStats.get()->*u.value += u.bonus;
        for (std::size_t i = 0; i < 2 && i < army.companionsPlayer.size(); ++i)
            if (Stats* c = army.companionsPlayer[i].get()) c->*u.value += u.bonus;
    } else if (std::size_t(counter) < army.warriorsPlayer.size()) {
        // A slot not yet filled gets its bonus as its member joins.
        if (Stats* w = army.warriorsPlayer[std::size_t(counter)].get()) w->*u.value += u.bonus;
    }
    counter += 1;
    return true;
}

}  // namespace

void AdministratorRansak::showCanvForge() {
    showUpgrade(*this, forgeOf(*this));
}

void AdministratorRansak::buttonForgeBuy() {
    if (buyUpgrade(*this, forgeOf(*this))) showCanvForge();
}

void AdministratorRansak::hideCanvForge() {
    ransak::closePanel(*this, guiForge);
}

void AdministratorRansak::showCanvMarket() {
    showUpgrade(*this, marketOf(*this));
}

void AdministratorRansak::buttonMarketBuy() {
    if (buyUpgrade(*this, marketOf(*this))) showCanvMarket();
}

void AdministratorRansak::hideCanvMarket() {
    ransak::closePanel(*this, guiMarket);
}

// ---- the gems trader ----

void AdministratorRansak::showCanvBuyGems() {
    clickSound();
    need(costGemsText, "gems panel's price text").color = kGrey;
    GameObject& panel = need(guiBuyGems, "gems panel");
    panel.SetActive(true);
    Tween::scale(&panel, Vector3::one(), 0.2f);
    localizedSetText("Common", "Cost:", toText(costGems), costGemsText);
}

void AdministratorRansak::buttonBuyGems() {
    if (gold >= float(costGems)) {
        gold -= float(costGems);
        show(textGold, toText(gold));
        hideCanvBuyGems();
        StartCoroutine(showCanvAddGems(0));
    } else {
        clickSound();
        need(costGemsText, "gems panel's price text").color = kRed;
    }
}

void AdministratorRansak::hideCanvBuyGems() {
    clickSound();
    // It never hid the HUD: closing every panel would leave one it was opened over without its HUD.
    const Ref<GameObject> panel = guiBuyGems;
    if (panel)
        Tween::scale(panel.get(), Vector3::zero(), 0.2f).setOnComplete(this, [panel] {
            if (panel) panel->SetActive(false);
        });
}
