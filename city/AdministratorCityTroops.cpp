// The city's troops and companions: recruiting and dismissing at the tavern, the squadron panel's spawn order,
// the arena's training of the troop types' levels, and the companions ticked for raids at the castle.
#include <algorithm>
#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/buttonCompanion.h"
#include "core/CommaList.h"
#include "core/PlayerData.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/Tween.h"

using namespace zd;

namespace {

constexpr int kMaxTroopLevel = 12;
constexpr float kTrainingSplendor = 5;

// The division is done in float, so level 5 gives 1.5; integer division would give 1 for every
// level below 10.
float levelFactor(int level) {
    return float(level) / 10 + 1;
}

}  // namespace

// ---- the troop types' values ----

int AdministratorCity::troopLevel(int type) {
    // Levels are kept as text, in the form they are saved, and parsed on each call. A type is a
    // zero-based index; one out of range throws, as does an entry that is not a number.
    return std::stoi(zidadozLevels.at(std::size_t(type)));
}
int AdministratorCity::troopLife(int type, int level) {
    // Life and attack grow by a tenth of the base value per level: a base of 100 at level 3 gives
    // 130.
    return Mathf::RoundToInt(zidadozHeal.at(std::size_t(type)) * levelFactor(level));
}
int AdministratorCity::troopAttack(int type, int level) {
    return Mathf::RoundToInt(zidadozAttack.at(std::size_t(type)) * levelFactor(level));
}
int AdministratorCity::troopDefense(int type, int level) {
    // Defence grows by one point per level whatever the base: 20 at level 3 gives 23.
    return Mathf::RoundToInt(zidadozDefense.at(std::size_t(type)) + float(level));
}
int AdministratorCity::trainingPrice(int type, int level) {
    // The price starts at twice the recruiting cost and rises by a fifth of that cost per level: a
    // cost of 50 gives 110 at level 1 and 150 at level 5.
    return Mathf::RoundToInt((float(level) / 5 + 2) * float(zidadozCosts.at(std::size_t(type))));
}

// Shared by the tavern and the arena; a null text is skipped, so a panel may lack some of the
// three.
void AdministratorCity::showTroopValues(int type, Text* life, Text* attackText, Text* defense) {
    const int level = troopLevel(type);
    if (life) life->text = toText(troopLife(type, level));
    if (attackText) attackText->text = toText(troopAttack(type, level));
    if (defense) defense->text = toText(troopDefense(type, level));
}

// ---- the spawn order ----

std::vector<std::string> AdministratorCity::ranksFromOrder(const std::vector<std::string>& order) {
    // The order lists one-based types by spawn position, while the ranks list one-based positions
    // by type. The order 3,1,2 becomes the ranks 2,3,1, since type 1 spawns second, type 2 third
    // and type 3 first.
    std::vector<std::string> ranks(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int type = std::stoi(order[i]);
        // An empty rank marks a type not met yet, so a repeated type is caught here. With the
        // range check as well, a list that passes holds each type exactly once and leaves no rank
        // empty.
        if (type < 1 || std::size_t(type) > order.size() || !ranks[std::size_t(type - 1)].empty())
            throw PlayerDataError("the troop order '" + CommaList::join(order) + "' is not one of each type");
        ranks[std::size_t(type - 1)] = toText(int(i) + 1);
    }
    return ranks;
}

// The inverse of ranksFromOrder: ranks 2,3,1 give back the order 3,1,2. A rank outside the list
// makes at() throw.
std::vector<std::string> AdministratorCity::orderFromRanks(const std::vector<std::string>& ranks) {
    std::vector<std::string> order(ranks.size());
    for (std::size_t type = 0; type < ranks.size(); ++type)
        order.at(std::size_t(std::stoi(ranks[type]) - 1)) = toText(int(type) + 1);
    return order;
}

// Ranks count from 1 and the returned type from 0, so a caller with a slot index passes slot + 1
// and can use the result directly as an array index.
int AdministratorCity::typeRanked(int rank) {
    for (std::size_t type = 0; type < zidadozPriority.size(); ++type)
        if (std::stoi(zidadozPriority[type]) == rank) return int(type);
    throw std::logic_error("no troop type holds rank " + toText(rank));
}

// ---- the tavern ----

void AdministratorCity::showCanvTavern() {
    clickSound();
    // The army size is not stored but summed again from the counts on each opening. Types at level
    // 0 have their row hidden and are left out of the sum.
    army = 0;
    need(textGoldTavern, "tavern gold text").text = toText(int(gold));
    Text& price = need(textCostTavern, "tavern price text");
    price.color = kGrey;
    localizedSetText("Common", "Cost:", "", "", textCostTavern);
    for (const Ref<Text>& value : {textHealTavern, textAttackTavern, textDefenseTavern})
        if (value) value->text = "";
    need(valuesTavern, "tavern values group").SetActive(false);
    need(textArmyTavern, "tavern army text").color = kYellow;
    for (int type = 0; type < kTroopTypes; ++type) {
        GameObject& row = need(rowsTavern.at(std::size_t(type)), "tavern row");
        row.SetActive(troopLevel(type) > 0);
        if (troopLevel(type) <= 0) continue;
        need(textsWarriors.at(std::size_t(type)), "tavern count text").text = zidadozWarriors.at(std::size_t(type));
        army += std::stoi(zidadozWarriors.at(std::size_t(type)));
    }
    textArmyTavern->text = toText(army) + "/" + toText(armySize);
    openPanel(need(guiTavern, "tavern panel"));
    hideMainUI();
}

void AdministratorCity::tavernInfo(int type) {
    clickSound();
    need(textCostTavern, "tavern price text").color = kGrey;
    need(textArmyTavern, "tavern army text").color = kYellow;
    localizedSetText("Common", "Cost:", "", " " + toText(zidadozCosts.at(std::size_t(type))), textCostTavern);
    need(valuesTavern, "tavern values group").SetActive(true);
    showTroopValues(type, textHealTavern.get(), textAttackTavern.get(), textDefenseTavern.get());
}

// Recruits one troop in memory; the new count and gold reach PlayerData through saveTroops.
// tavernInfo must come first, because it resets the price and army texts to their normal colours
// and would wipe out the red set on a refusal.
void AdministratorCity::tavernAdd(int type) {
    tavernInfo(type);
    const int price = zidadozCosts.at(std::size_t(type));
    if (army < armySize && gold >= float(price)) {
        army += 1;
        std::string& count = zidadozWarriors.at(std::size_t(type));
        count = toText(std::stoi(count) + 1);
        need(textsWarriors.at(std::size_t(type)), "tavern count text").text = count;
        // What the tavern shows is what is paid from: a fraction of a gold piece goes.
        gold = float(std::stoi(textGoldTavern->text) - price);
        textGoldTavern->text = toText(int(gold));
        textArmyTavern->text = toText(army) + "/" + toText(armySize);
        coinsSound();
        return;
    }
    // Both tests are made, so a full army and a lack of gold are marked red together.
    if (army >= armySize) textArmyTavern->color = kRed;
    if (gold < float(price)) textCostTavern->color = kRed;
}

// Dismissing refunds half the recruiting cost in whole gold, so a cost of 25 gives back 12. A
// count of zero ends the method after the troop's values have been shown.
void AdministratorCity::tavernRemove(int type) {
    tavernInfo(type);
    std::string& count = zidadozWarriors.at(std::size_t(type));
    if (std::stoi(count) <= 0) return;
    army -= 1;
    count = toText(std::stoi(count) - 1);
    need(textsWarriors.at(std::size_t(type)), "tavern count text").text = count;
    // The gold is read back from the tavern's text, as in tavernAdd, so that text must stay a bare
    // number with no label or separators.
    gold = float(std::stoi(textGoldTavern->text) + zidadozCosts.at(std::size_t(type)) / 2);
    textGoldTavern->text = toText(int(gold));
    textArmyTavern->text = toText(army) + "/" + toText(armySize);
    coinsSound();
}

// Called on both ways out of the tavern, closing it and going on to the squadron panel. The counts
// are saved under "korlansWarriors", which differs from the field's name; changing the key would
// cut off counts already saved.
void AdministratorCity::saveTroops() {
    PlayerData::SetFloat(key("gold"), gold);
    PlayerData::SetString(key("korlansWarriors"), CommaList::join(zidadozWarriors));
}

void AdministratorCity::hideCanvTavern() {
    saveTroops();
    showMainUI();
    hide(guiTavern);
}

// ---- the squadron panel ----

void AdministratorCity::showSquadrons() {
    StartCoroutine(showSquadronsE());
}

Routine AdministratorCity::showSquadronsE() {
    saveTroops();
    clickSound();
    GameObject& tavern = need(guiTavern, "tavern panel");
    Ref<GameObject> tavernRef = &tavern;
    Tween::scale(&tavern, Vector3::zero(), 0.2f);
    // Lasts as long as the shrinking tween, so the tavern is not switched off halfway through it.
    // The Ref covers the panel being destroyed in the meantime.
    co_await wait(0.2);
    if (tavernRef) tavernRef->SetActive(false);
    openPanel(need(guiSquadrons, "squadron panel"));
    for (int slot = 0; slot < kTroopTypes; ++slot) {
        // With smithy at 3 the markers of slots 0 and 1 are shown; at 1 or below none are.
        if (std::size_t(slot) < markersSquadron.size() && markersSquadron[std::size_t(slot)])
            markersSquadron[std::size_t(slot)]->SetActive(slot <= smithy - 2);
        Image& picture = need(slotsPriority.at(std::size_t(slot)), "squadron slot");
        picture.sprite = imgsTroops.at(std::size_t(typeRanked(slot + 1)));
    }
}

// Works in two taps: the first stores the slot in indexAux and colours it yellow, the second swaps
// the two slots. Tapping the same slot again just drops the selection.
void AdministratorCity::selectSlot(int slot) {
    Image& picture = need(slotsPriority.at(std::size_t(slot)), "squadron slot");
    if (!selectPriority) {
        indexAux = slot;
        selectPriority = true;
        picture.color = kYellow;
        return;
    }
    if (slot != indexAux) changePriority(slot);
    picture.color = Color();
    selectPriority = false;
}

// Swaps the pictures and the ranks together so the panel keeps matching zidadozPriority. For slots
// 0 and 2, the types holding ranks 1 and 3 exchange them.
void AdministratorCity::changePriority(int slot) {
    Image& chosen = need(slotsPriority.at(std::size_t(indexAux)), "squadron slot");
    Image& other = need(slotsPriority.at(std::size_t(slot)), "squadron slot");
    chosen.color = Color();
    std::swap(chosen.sprite, other.sprite);
    // Both types are looked up before the swap, since typeRanked searches the very list that the
    // swap changes.
    const int a = typeRanked(indexAux + 1), b = typeRanked(slot + 1);
    std::swap(zidadozPriority.at(std::size_t(a)), zidadozPriority.at(std::size_t(b)));
}

void AdministratorCity::hideCanvSquadrons() {
    // Clears a selection left after one tap; otherwise the first tap at the next opening would
    // count as the second and swap with the old slot.
    selectPriority = false;
    // Saved as the types in the order they spawn, the type of slot 0 first, as the raid reads it.
    PlayerData::SetString(key("korlansPriority"), CommaList::join(orderFromRanks(zidadozPriority)));
    showMainUI();
    hide(guiSquadrons);
}

// ---- the arena's training ----

void AdministratorCity::optionArenaTrain() {
    StartCoroutine(optionArenaTrainE());
}

Routine AdministratorCity::optionArenaTrainE() {
    clickSound();
    Ref<GameObject> panel = &need(guiArena, "arena panel");
    Routine turn = turnPage(panel, &AdministratorCity::arenaOptions, "arena options page");
    co_await turn;
    if (!panel) co_return;
    need(arenaTraining, "arena training page").SetActive(true);
    need(textGoldArena, "arena gold text").text = toText(int(gold));
    need(textCostArena, "arena price text").color = kGrey;
    localizedSetText("Common", "Cost:", "", "", textCostArena);
    for (const Ref<Text>& value : {textHealArena, textAttackArena, textDefenseArena})
        if (value) value->text = "";
    need(valuesArena, "arena values group").SetActive(false);
    for (int type = 0; type < kTroopTypes; ++type) {
        GameObject& row = need(rowsArena.at(std::size_t(type)), "arena row");
        row.SetActive(troopLevel(type) > 0);
        if (troopLevel(type) <= 0) continue;
        Text& level = need(textsLevels.at(std::size_t(type)), "arena level text");
        level.text = zidadozLevels.at(std::size_t(type));
        level.color = kGrey;
    }
    Tween::scale(panel.get(), Vector3(1, 1, 0), 0.2f);
    hideMainUI();
}

// Shows a type's level, values and next price, and returns that price. At level 12 the price is
// left blank and the badge hidden, though a cost is still returned, so callers must check the
// level themselves.
int AdministratorCity::arenaInfo(int type) {
    clickSound();
    need(textCostArena, "arena price text").color = kGrey;
    for (const Ref<Text>& level : textsLevels)
        if (level) level->color = kGrey;
    const int level = troopLevel(type);
    const int cost = trainingPrice(type, level);
    GameObject& badge = need(badgeArena, "arena splendour badge");
    badge.SetActive(false);
    if (level < kMaxTroopLevel) {
        localizedSetText("Common", "Cost:", "", " " + toText(cost), textCostArena);
        badge.SetActive(true);
    } else {
        localizedSetText("Common", "Cost:", "", "", textCostArena);
    }
    need(valuesArena, "arena values group").SetActive(true);
    need(textsLevels.at(std::size_t(type)), "arena level text").text = zidadozLevels.at(std::size_t(type));
    showTroopValues(type, textHealArena.get(), textAttackArena.get(), textDefenseArena.get());
    return cost;
}

// Training needs the full price, a level under 12 and a level below the player's own. A success is
// held in memory until hideCanvArena saves it.
int AdministratorCity::arenaAdd(int type) {
    int cost = arenaInfo(type);
    const int level = troopLevel(type);
    if (gold >= float(cost) && level < kMaxTroopLevel && level < playerLevel) {
        zidadozLevels.at(std::size_t(type)) = toText(level + 1);
        // Keeps the highest level trained so far, so raising a weaker type does not lower it.
        knightsLevel = std::max(knightsLevel, level + 1);
        gold -= float(cost);
        splendor += kTrainingSplendor;
        need(textGoldArena, "arena gold text").text = toText(int(gold));
        coinsSound();
        // Run again after the level has changed, so the panel shows the new values and the caller
        // gets the next price: with a cost of 50, training from level 1 takes 110 and returns 120.
        cost = arenaInfo(type);
        return cost;
    }
    // The red is set after arenaInfo, which turns the price and every level text grey.
    if (gold < float(cost)) textCostArena->color = kRed;
    if (level >= kMaxTroopLevel || level >= playerLevel) textsLevels.at(std::size_t(type))->color = kRed;
    return cost;
}

// Gold, splendour and levels are written together here, so that the saved price paid matches the
// saved result of the training.
void AdministratorCity::hideCanvArena() {
    PlayerData::SetFloat(key("gold"), gold);
    PlayerData::SetFloat(key("splendor"), splendor);
    PlayerData::SetInt(key("knightsLevel"), knightsLevel);
    PlayerData::SetString(key("korlansLevels"), CommaList::join(zidadozLevels));
    showMainUI();
    hide(guiArena);
}

// ---- the companions ----

void AdministratorCity::updateCompanions() {
    // Packs the owned companions into the first buttons: with the list 0,1,1 the first button gets
    // companion 1, the second gets 2 and the third stays at -1.
    companionsAmount = 0;
    for (std::size_t i = 0; i < companionButtons.size(); ++i) {
        // Clearing in the same pass works because companionsAmount cannot exceed i: a number is
        // written to a button that has already been cleared. Owned entries beyond the number of
        // buttons are not shown.
        if (companionButtons[i]) companionButtons[i]->number = -1;
        if (i < companoins.size() && companoins[i] == "1") {
            need(companionButtons.at(std::size_t(companionsAmount)), "companion button").number = int(i);
            ++companionsAmount;
        }
    }
}

void AdministratorCity::optionCompanions() {
    StartCoroutine(optionCompanionsE());
}

Routine AdministratorCity::optionCompanionsE() {
    clickSound();
    need(compReady, "companions group").SetActive(companionsAmount > 0);
    need(compUnready, "no companions group").SetActive(companionsAmount == 0);
    Ref<GameObject> panel = &need(guiCastel, "castle panel");
    Routine turn = turnPage(panel, &AdministratorCity::castelOptions, "castle options page");
    co_await turn;
    if (!panel) co_return;
    need(castelCompanions, "castle companions page").SetActive(true);
    need(textLevelCompanions, "companions level text").text = toText(playerLevel);
    Tween::scale(panel.get(), Vector3(1, 1, 0), 0.2f);
}

// Life and attack grow by a tenth per player level and are cut down to whole numbers, while
// defence adds the level itself. At level 5, companion 0 has life 270, attack 27 and defence 21;
// at level 1 its attack of 19.8 shows as 19.
void AdministratorCity::heroInfo(int companion) {
    struct Facts {
        int companion;
        float life, attack;
        int defense;
    };
    static constexpr Facts facts[] = {{0, 180, 18, 16}, {1, 160, 22, 12}, {6, 360, 20, 24},
                                      {7, 200, 34, 24}, {8, 160, 32, 16}, {9, 200, 28, 18}};
    const auto found = std::find_if(std::begin(facts), std::end(facts),
                                    [companion](const Facts& f) { return f.companion == companion; });
    // A number missing from the table leaves the texts as they were.
    if (found == std::end(facts)) return;
    const float x = float(playerLevel) * 0.1f + 1;
    need(textHealComp, "companion life text").text = toText(int(x * found->life));
    need(textEnergyComp, "companion energy text").text = "10";
    need(textAttackComp, "companion attack text").text = toText(int(x * found->attack));
    need(textDefenseComp, "companion defence text").text = toText(playerLevel + found->defense);
    localizedSetText("Information", "hero " + toText(companion), "", "", textInfoComp);
}
