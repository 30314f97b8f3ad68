// The raid's panels: the castle, recruit and tavern panels (what they offer for the castle or tavern tapped
// or entered, and their buttons), the town, places and portal panels, the mission reward with its notice, and
// closing them all.
#include "raid/AdministratorRansak.h"

#include "combat/MainAI.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "raid/Castel.h"
#include "raid/MainArmy.h"
#include "raid/PortalR.h"
#include "raid/Tavern.h"
#include "raid/Warriors.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::activate;
using ransak::closePanel;
using ransak::kGrey;
using ransak::kRed;
using ransak::kYellow;
using ransak::need;
using ransak::openPanel;
using ransak::show;
using ransak::walkTo;

// Fills, opens and closes the raid's panels and carries out their buttons. A show method picks
// what fits the place tapped, stores in clikedObjetive where the hero could walk, and ends in
// openPanel; the button then passes that target to walkTo or brings the hero out of his building,
// and the matching hide method ends in closePanel. Castle, tavern and town buttons are only
// switched on when shown, and closeAll switches them off again once a panel has scaled out. The
// gems reward stands apart: a coroutine that saves the gems and clears the city's mission before
// its first wait, so the delay holds back only the notice.
Routine AdministratorRansak::showCanvAddGems(float time) {
    const std::string& city = Variables::cityD;
    mission = 0;
    gems += 50;
    PlayerData::SetInt("gems", gems);
    PlayerData::SetInt("missionType" + city, -1);
    PlayerData::SetInt("missionPlace" + city, -1);
    if (missionImg) missionImg->SetActive(false);
    co_await wait(time);

    // A scene without the notice (the duel, the tutorials) pays all the same.
    const Ref<GameObject> notice = guiAddGems;
    if (!notice) co_return;
    makeSound(gemsSound, 2);
    notice->SetActive(true);
    co_await wait(0.2);
    Tween::scale(notice.get(), Vector3::one(), 0.2f);
    co_await wait(2);
    Tween::scale(notice.get(), Vector3::zero(), 0.2f);
    // The shrinking takes 0.2 s as well; switching the notice off sooner would cut it short.
    co_await wait(0.2);
    notice->SetActive(false);
}

// ---- the common pattern ----

namespace ransak {

void openPanel(AdministratorRansak& a, const Ref<GameObject>& panel) {
    a.clickSound();
    if (panel) {
        panel->SetActive(true);
        Tween::scale(panel.get(), Vector3::one(), 0.2f);
    }
    a.StartCoroutine(a.hideMainUI());
}

// The HUD starts back at once, while closeAll waits for the end of the scaling. Without a panel
// there is no scaling, so closeAll is not called from here.
void closePanel(AdministratorRansak& a, const Ref<GameObject>& panel) {
    a.clickSound();
    a.showMainUI();
    if (panel) Tween::scale(panel.get(), Vector3::zero(), 0.2f).setOnComplete(&a, [&a] { a.closeAll(); });
}

void walkTo(AdministratorRansak& a, const Ref<Transform>& place) {
    // The place may be null, as may the AI: the hero then stays where he is, so the buttons pass
    // clikedObjetive on unchecked.
    if (AdministratorRansak::strCamera && a.playerAI && place) a.playerAI->moveToPoint(place->position());
}

}  // namespace ransak

// A button that a show method switches on only in some cases belongs in this list; left out, it
// would still be on when the same panel next opens for a place it does not fit.
void AdministratorRansak::closeAll() {
    // A panel that closed just before the pause came up must not take the pause panel with it: the game would
    // freeze with nothing on the screen to resume it.
    for (const Ref<GameObject>& g :
         {guiPause,          guiCastel,         guiRecruit,         guiTavern,         guiTown,
          guiBuyGems,        guiPlaces,         guiForge,           guiMarket,         guiAltar,
          guiPortal,         bottonEnterCastel, bottonAttackCastel, bottonReadyCastel, bottonEnterTavern,
          bottonReadyTavern, buttonAttackTown,  imgBannerTown,      imgDefenseTown,    imgGoldTown})
        if (g != guiPause || !pause_.up()) activate(g, false);
}

// ---- castle ----

void AdministratorRansak::showCanvCastel() {
    Castel& c = *clickedCastel;
    if (c.In && Variables::difficulty < 2) {
        showCanvRecruit();
        return;
    }
    if (!c.In) {
        if (c.Team == "TeamB") {
            if (c.state == Castel::State::Idle && !In) {
                clikedObjetive = c.door;
                activate(bottonEnterCastel, true);
            }
        } else if (!In) {
            clikedObjetive = c.Army;
            activate(bottonAttackCastel, true);
        }
    } else if (c.state == Castel::State::Idle) {
        clikedObjetive = c.door;
        activate(bottonReadyCastel, true);
    }
    openPanel(*this, guiCastel);
    // Must follow openPanel: the update returns early while the panel is inactive, so the count
    // would keep its old text.
    updateTextCastel();
}

void AdministratorRansak::updateTextCastel() {
    if (!guiCastel || !guiCastel->activeSelf() || !clickedCastel || !textCastel) return;
    const Castel& c = *clickedCastel;
    // Warriors counted in warriorsIn and those listed in warriors add up: 3 and 2 in a castle with
    // room for 10 read "5/10".
    textCastel->text = toText(c.warriorsIn + int(c.warriors.size())) + "/" + toText(c.maxWarriors);
}

// The target is used before the panel closes, though hiding it clears only clickedCastel and
// leaves clikedObjetive as it was.
void AdministratorRansak::buttonCastelAttack() {
    clickSound();
    walkTo(*this, clikedObjetive);
    hideCanvCastel();
}

void AdministratorRansak::buttonEnterCastel() {
    clickSound();
    // While the army is creating, or the hero is already inside a building, the tap only closes
    // the panel.
    if (!MainArmy::creating && !In) walkTo(*this, clikedObjetive);
    hideCanvCastel();
}

void AdministratorRansak::buttonReadyCastel() {
    clickSound();
    // comeOut rather than exit: exit would close the open panel of the building he leaves by
    // itself, and the next line would close it a second time.
    if (In) comeOut();
    hideCanvCastel();
}

void AdministratorRansak::hideCanvCastel() {
    // Cleared before the scaling out, so updateTextCastel already leaves the text alone during
    // those 0.2 s.
    clickedCastel = nullptr;
    closePanel(*this, guiCastel);
}

// ---- tavern ----

void AdministratorRansak::showCanvTavern() {
    Tavern& t = *clickedTavern;
    if (t.In && Variables::difficulty <= 1) {
        showCanvRecruit();
        return;
    }
    if (textTavern) textTavern->text = toText(Warriors::army);
    if (!t.In && !In) {
        clikedObjetive = t.door;
        activate(bottonEnterTavern, true);
    } else if (t.In) {
        clikedObjetive = t.door;
        activate(bottonReadyTavern, true);
    }
    openPanel(*this, guiTavern);
}

void AdministratorRansak::buttonEnterTavern() {
    clickSound();
    if (!MainArmy::creating && !In) walkTo(*this, clikedObjetive);
    hideCanvTavern();
}

void AdministratorRansak::buttonReadyTavern() {
    clickSound();
    if (In) comeOut();
    hideCanvTavern();
}

void AdministratorRansak::hideCanvTavern() {
    clickedTavern = nullptr;
    closePanel(*this, guiTavern);
}

void AdministratorRansak::showCanvRecruit() {
    // A scene with castles but no recruit panel (a tutorial's) opens nothing but the HUD's slide.
    show(textRecruit, toText(Warriors::army) + "/" + toText(Warriors::armySize));
    if (textRecruit) textRecruit->color = kYellow;
    show(textRecruitGold, toText(gold));
    if (textCost) textCost->color = kGrey;
    if (textCost) localizedSetText("Common", "Cost:", " ?", textCost);
    // Rows of types not yet unlocked stay as the scene has them.
    for (std::size_t i = 0; i < std::size_t(Warriors::kTroopTypes); ++i) {
        // The saved lists are read with at() and wholeNumber, so a missing or non-numeric entry
        // throws before the panel opens. The scene's rows are only bounds-checked, and may be
        // fewer than the troop types. A level of "0" skips the row, "1" shows it.
        if (ransak::wholeNumber(Warriors::zidadozLevels.at(i)) <= 0) continue;
        if (i < recruitKorlan.size()) activate(recruitKorlan[i], true);
        if (i < recruitText.size()) show(recruitText[i], Warriors::zidadozWarriors.at(i));
    }
    openPanel(*this, guiRecruit);
}

void AdministratorRansak::buttonReady() {
    clickSound();
    if (In) comeOut();
    hideCanvRecruit();
}

void AdministratorRansak::hideCanvRecruit() {
    // The panel is reached from a castle or a tavern, so both selections are dropped.
    clickedCastel = nullptr;
    clickedTavern = nullptr;
    // Entering a building turns the strategic camera on but leaves the HUD's variant alone; it is
    // matched to the view here, before the bars slide back.
    changeMainUI();
    closePanel(*this, guiRecruit);
}

// ---- the other places ----

void AdministratorRansak::showCanvPlaces(Transform* place, const std::string& tablePlace, const std::string& keyPlace,
                                         const std::string& tableAction, const std::string& ketAction) {
    clikedObjetive = place;
    activate(buttonTravelPlaces, true);
    localizedSetText(tablePlace, keyPlace, "", textGuiPlaces);
    localizedSetText(tableAction, ketAction, "", buttonTextPlaces);
    openPanel(*this, guiPlaces);
}

void AdministratorRansak::buttonPalceTravel() {
    clickSound();
    walkTo(*this, clikedObjetive);
    hideCanvPlace();
}

void AdministratorRansak::hideCanvPlace() {
    closePanel(*this, guiPlaces);
}

// ---- town ----

void AdministratorRansak::showCanvTown(int reward, int amount, bool defeated, Transform* Army) {
    // Reward 1 shows the defence picture and 0 the gold one; another value shows neither, just the
    // amount.
    if (reward == 1)
        activate(imgDefenseTown, true);
    else if (reward == 0)
        activate(imgGoldTown, true);
    show(textTown, toText(amount));
    // A defeated town gets its banner and no attack button, so clikedObjetive keeps its earlier
    // target unused.
    if (defeated) {
        activate(imgBannerTown, true);
    } else {
        clikedObjetive = Army;
        activate(buttonAttackTown, true);
    }
    openPanel(*this, guiTown);
}

void AdministratorRansak::buttoTownAttack() {
    clickSound();
    walkTo(*this, clikedObjetive);
    hideCanvTown();
}

void AdministratorRansak::hideCanvTown() {
    closePanel(*this, guiTown);
}

// ---- portal ----

void AdministratorRansak::showCanvPortal(PortalR* portaR) {
    clickedPortal = portaR;
    Text& skeletons = need(textSkeletonsPortal, "portal's skeletons text");
    Text& army = need(textArmyPortal, "portal's army text");
    // Both texts go back to grey on each showing, which clears the red left by a refused request.
    skeletons.color = army.color = kGrey;
    skeletons.text = toText(portaR->skeletons);
    army.text = toText(Warriors::army) + "/" + toText(Warriors::armySize);
    openPanel(*this, guiPortal);
}

void AdministratorRansak::buttonPortalGet() {
    PortalR* portal = clickedPortal;
    // Once the portal has no player the request closes the panel instead of creating anything.
    if (!portal || !portal->player) {
        hideCanvPortal();
        return;
    }
    // The portal's stock is tested before the army's room: with 0 skeletons and a full army, only
    // the skeleton count turns red.
    if (portal->skeletons <= 0) {
        clickSound();
        need(textSkeletonsPortal, "portal's skeletons text").color = kRed;
    } else if (Warriors::army < Warriors::armySize) {
        // A request during a creation still under way is dropped without a sound, so quick taps do
        // not start a second one.
        if (portal->creating) return;
        portal->CreateSkeleton();
        show(textAttackers, toText(Warriors::army) + "/" + toText(Warriors::armySize));
        // Showing the panel again rewrites both counts and plays the click through openPanel,
        // which is why this branch has no clickSound of its own.
        showCanvPortal(portal);
    } else {
        clickSound();
        need(textArmyPortal, "portal's army text").color = kRed;
    }
}

void AdministratorRansak::hideCanvPortal() {
    closePanel(*this, guiPortal);
}
