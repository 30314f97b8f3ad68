// The city controller's creation and start: the statics it owns, the keys it reads, the top strip, the
// sounds and the text lookups. A city key that is missing is a damaged save and ends the step that reads it.
#include "city/AdministratorCity.h"

#include <stdexcept>

#include "city/Building.h"
#include "city/Mission.h"
#include "city/MoveCameraCity.h"
#include "city/buttonCompanion.h"
#include "city/territory.h"
#include "combat/CameraCollision.h"
#include "core/CommaList.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Publishes the controller's scene fields and its by-name methods to the type registry, then
// brings the controller up in two stages. Awake clears the statics that outlive a scene, fills
// them again from the save and catches up a construction that ended while the city was closed.
// Start takes references to other objects, applies the sound setting, opens the movement flags and
// draws the HUD. The sound helpers depend on both stages: Awake finds the audio source, and Start
// sets the flag that lets anything be heard. A missing bar, text key or needed component throws,
// so the rest of that stage does not run.
ZD_REGISTER(AdministratorCity) {
    // The letter put in front of every city key, so it must be set before Awake runs. Values taken
    // at run time, such as exp, burning or collisionCamera, are left out of this list because
    // Awake and Start fill them.
    ZD_FIELD(City);
    ZD_FIELD(buildings);
    ZD_FIELD(territories);
    ZD_FIELD(imgsLoad);
    ZD_FIELD(guiMain);
    ZD_FIELD(guiMainB);
    ZD_FIELD(guiSail);
    ZD_FIELD(textGold);
    ZD_FIELD(textSplendor);
    ZD_FIELD(textLevel);
    ZD_FIELD(expBar);
    ZD_FIELD(btTalk);
    ZD_FIELD(difficultyButton);
    ZD_FIELD(CameraCity);
    ZD_FIELD(CameraPlayer);
    ZD_FIELD(guiPause);
    ZD_FIELD(btSound);
    ZD_FIELD(SoundOn);
    ZD_FIELD(SoundOff);
    ZD_FIELD(guiLoad);
    ZD_FIELD(textLoading);
    ZD_FIELD(guiArena);
    ZD_FIELD(textGoldDuel);
    ZD_FIELD(guiTemple);
    ZD_FIELD(textLevelTemple);
    ZD_FIELD(clic);
    ZD_FIELD(coins);
    ZD_FIELD(inventory);
    ZD_FIELD(teleport);
    ZD_FIELD(guiCastel);
    ZD_FIELD(castelOptions);
    ZD_FIELD(castelBuildings);
    ZD_FIELD(castelFull);
    // Order matters here: Step::picture is an index into this list.
    ZD_FIELD(imgsBuildings);
    ZD_FIELD(textNameBuild);
    ZD_FIELD(textCostBuild);
    ZD_FIELD(textSplendorBuild);
    ZD_FIELD(textGoldBuild);
    ZD_FIELD(textTimeBuild);
    ZD_FIELD(textGemsBuild);
    ZD_FIELD(textCostFinish);
    ZD_FIELD(btFinish);
    ZD_FIELD(guiSmithy);
    ZD_FIELD(smithyUpdate);
    ZD_FIELD(smithyItems);
    ZD_FIELD(guiItemShop);
    ZD_FIELD(guiInventoryFull);
    ZD_FIELD(textSmithyInfo);
    ZD_FIELD(btUpdateSmithy);
    ZD_FIELD(imgsSmithy);
    ZD_FIELD(textGoldSmithy);
    ZD_FIELD(textCostSmithy);
    ZD_FIELD(textLevelSmithy);
    ZD_FIELD(btOpenTemple);
    ZD_FIELD(btUpdateTemple);
    ZD_FIELD(textGoldTemple);
    ZD_FIELD(textRunes);
    ZD_FIELD(textCostTemple);
    ZD_FIELD(textReadyTemple);
    ZD_FIELD(guiPort);
    ZD_FIELD(portBuy);
    ZD_FIELD(portFull);
    ZD_FIELD(btSail);
    ZD_FIELD(textGoldPort);
    ZD_FIELD(textCostPort);
    ZD_FIELD(textShipsBuy);
    ZD_FIELD(textShipsFull);
    ZD_FIELD(textTimeShips);
    ZD_FIELD(guiHouse);
    ZD_FIELD(textArmyHouse);
    // This is the sound clip. The error panel and its text are guiError and textError, at the end
    // of the fields.
    ZD_FIELD(error);
    ZD_FIELD(guiInventory);
    ZD_FIELD(guiStyles);
    ZD_FIELD(guiItem);
    ZD_FIELD(btSell);
    ZD_FIELD(btEquip);
    ZD_FIELD(itemText);
    ZD_FIELD(CameraPosition);
    ZD_FIELD(positionInventory);
    ZD_FIELD(gui3th);
    ZD_FIELD(guiCity);
    ZD_FIELD(CameraPoint);
    ZD_FIELD(guiTerritory);
    ZD_FIELD(territoryDestroyed);
    ZD_FIELD(territoryRequirement);
    ZD_FIELD(textNameTerritory);
    ZD_FIELD(textSplendorTerritory);
    ZD_FIELD(guiAttack);
    ZD_FIELD(btDifficulty2);
    ZD_FIELD(btDifficulty3);
    ZD_FIELD(textNameAttack);
    ZD_FIELD(textRewardAttack);
    ZD_FIELD(textDifficultyAttack);
    ZD_FIELD(arenaOptions);
    ZD_FIELD(arenaTraining);
    ZD_FIELD(arenaDuel);
    ZD_FIELD(textSplendorSail);
    ZD_FIELD(textShipsSail);
    ZD_FIELD(MapPoint);
    ZD_FIELD(guiBMarket);
    ZD_FIELD(bMarketReward1);
    ZD_FIELD(bMarketReward2);
    ZD_FIELD(bMarketReady);
    ZD_FIELD(bMarketNotReady);
    ZD_FIELD(textPotionsMarket);
    ZD_FIELD(textPricePotions);
    ZD_FIELD(textTimeMarket);
    ZD_FIELD(guiTavern);
    ZD_FIELD(valuesTavern);
    ZD_FIELD(textGoldTavern);
    ZD_FIELD(textCostTavern);
    ZD_FIELD(textArmyTavern);
    ZD_FIELD(textHealTavern);
    ZD_FIELD(textAttackTavern);
    ZD_FIELD(textDefenseTavern);
    ZD_FIELD(rowsTavern);
    ZD_FIELD(textsWarriors);
    ZD_FIELD(guiSquadrons);
    ZD_FIELD(markersSquadron);
    ZD_FIELD(slotsPriority);
    ZD_FIELD(imgsTroops);
    ZD_FIELD(valuesArena);
    ZD_FIELD(badgeArena);
    ZD_FIELD(textGoldArena);
    ZD_FIELD(textCostArena);
    ZD_FIELD(textHealArena);
    ZD_FIELD(textAttackArena);
    ZD_FIELD(textDefenseArena);
    ZD_FIELD(rowsArena);
    ZD_FIELD(textsLevels);
    ZD_FIELD(castelCompanions);
    ZD_FIELD(compReady);
    ZD_FIELD(compUnready);
    ZD_FIELD(textLevelCompanions);
    ZD_FIELD(companionButtons);
    ZD_FIELD(imgsCompanions);
    ZD_FIELD(textHealComp);
    ZD_FIELD(textEnergyComp);
    ZD_FIELD(textAttackComp);
    ZD_FIELD(textDefenseComp);
    ZD_FIELD(textInfoComp);
    ZD_FIELD(playerModel);
    ZD_FIELD(playerRoot);
    ZD_FIELD(guiOptionsTalk);
    ZD_FIELD(btDungeon);
    ZD_FIELD(btTavern);
    ZD_FIELD(btArena);
    ZD_FIELD(btSmithy);
    ZD_FIELD(btPort);
    ZD_FIELD(btBMarket);
    ZD_FIELD(guiTalk);
    ZD_FIELD(textTalk);
    ZD_FIELD(guiError);
    ZD_FIELD(textError);
    // The methods registered here take no argument, except changePriority and heroInfo, which take
    // an int. updateTime receives its end method as a string and invokes it by name, so a method
    // meant for it has to be in this list, and renaming one means changing the strings that name
    // it too.
    ZD_METHOD(clickSound);
    ZD_METHOD(coinsSound);
    ZD_METHOD(InventSound);
    ZD_METHOD(hideMainUI);
    ZD_METHOD(showMainUI);
    ZD_METHOD(activeTouch);
    ZD_METHOD(updateTerritories);
    ZD_METHOD(saveBurning);
    ZD_METHOD(build);
    ZD_METHOD(activeBuildings);
    ZD_METHOD(showCanvCastle);
    ZD_METHOD(hideCanvCastel);
    ZD_METHOD(optionBuildings);
    ZD_METHOD(buttonBuildings);
    ZD_METHOD(buttonBuild);
    ZD_METHOD(finishBuild);
    ZD_METHOD(endTimeBuild);
    ZD_METHOD(showCanvSmithy);
    ZD_METHOD(updateSmithy);
    ZD_METHOD(showShop);
    ZD_METHOD(buySmithy);
    ZD_METHOD(inventoryFull);
    ZD_METHOD(hideItemShop);
    ZD_METHOD(hideCanvSmithy);
    ZD_METHOD(showCanvTemple);
    ZD_METHOD(moreLevelTemple);
    ZD_METHOD(lessLevelTemple);
    ZD_METHOD(updateLevelTemple);
    ZD_METHOD(showCanvPort);
    ZD_METHOD(buyShip);
    ZD_METHOD(hideCanvPort);
    ZD_METHOD(showCanvHouse);
    ZD_METHOD(hideCanvHouse);
    ZD_METHOD(attack);
    ZD_METHOD(buttonFightArena);
    ZD_METHOD(openDungeon);
    ZD_METHOD(buttonMenu);
    ZD_METHOD(hideCanvTemple);
    ZD_METHOD(optionInventory);
    ZD_METHOD(ItemEquip);
    ZD_METHOD(ItemSell);
    ZD_METHOD(hideItem);
    ZD_METHOD(hideCanvInventory);
    ZD_METHOD(ModeCity);
    ZD_METHOD(Mode3th);
    ZD_METHOD(disableTalk);
    ZD_METHOD(talk);
    ZD_METHOD(optionSpeack);
    ZD_METHOD(optionDungeon);
    ZD_METHOD(optionTavern);
    ZD_METHOD(optionArena);
    ZD_METHOD(optionSmithy);
    ZD_METHOD(optionPort);
    ZD_METHOD(optionBMarket);
    ZD_METHOD(hideCanvOptionsTalk);
    ZD_METHOD(hideCanvTalk);
    ZD_METHOD(hideCanvTerritory);
    ZD_METHOD(hideCanvAttack);
    ZD_METHOD(showCanvArena);
    ZD_METHOD(showCanvTavern);
    ZD_METHOD(showCanvPause);
    ZD_METHOD(hideCanvPause);
    ZD_METHOD(buttonSound);
    ZD_METHOD(optionAttackPort);
    ZD_METHOD(hideSail);
    ZD_METHOD(optionArenaDuel);
    ZD_METHOD(showCanvBalckMarket);
    ZD_METHOD(hideCanvBMarket);
    ZD_METHOD(rewardBMarket);
    ZD_METHOD(showAdBMarket);
    ZD_METHOD(endTimeMarket);
    ZD_METHOD(buyPotion);
    ZD_METHOD(hideCanvTavern);
    ZD_METHOD(showSquadrons);
    ZD_METHOD(changePriority);
    ZD_METHOD(hideCanvSquadrons);
    ZD_METHOD(optionArenaTrain);
    ZD_METHOD(hideCanvArena);
    ZD_METHOD(updateCompanions);
    ZD_METHOD(optionCompanions);
    ZD_METHOD(heroInfo);
}

namespace {

// Turns an absent key into an exception that names the full key, city letter included. A text that
// is present but empty is a valid value and is returned as it is; the burning list depends on
// that.
std::string savedText(const std::string& key) {
    std::optional<std::string> text = PlayerData::GetString(key);
    if (!text) throw PlayerDataError("the save has no text '" + key + "'");
    return *std::move(text);
}

// The panel's local y as the scene placed it, so it has to be read before anything moves the
// panel. The two bars are required and go through here; Awake reads the sail panel itself and
// takes 0 when there is none.
float restHeight(const Ref<GameObject>& panel, const char* what) {
    if (!panel) throw std::logic_error(std::string("the city controller has no ") + what);
    return panel->transform()->localPosition.y;
}

}  // namespace

// Statics survive a change of scene, so without this a new controller would start with the
// previous city's gold, flags and references.
void AdministratorCity::resetStatics() {
    admin = nullptr;
    gold = splendor = 0;
    playerLevel = castel = smithy = port = ships = knightsLevel = armySize = army = 0;
    // The lists keep their full length with empty entries, so an index by troop type, map or
    // companion stays in range until readKeys replaces them. The entries are not numbers yet:
    // std::stoi on one would throw.
    zidadozLevels.assign(kTroopTypes, "");
    zidadozPriority.assign(kTroopTypes, "");
    zidadozWarriors.assign(kTroopTypes, "");
    difficulties.assign(kMaps, "");
    difficulties2 = 0;
    companoins.assign(kCompanions, "");
    // Emptied instead of filled with blanks, because it holds just the companions chosen, at most
    // two after readKeys.
    companionsActive.clear();
    companionsAmount = 0;
    buttonCompanionAux = nullptr;
    TimeBuild = DateTime();
    hoursBuild = 0;
    moveCamera = movePlayer = strCamera = talking = sound = selectPriority = selectInventory = false;
    npc.clear();
    attackDifficulty = nullptr;
    rewardAux = indexAux = 0;
}

// ---- creation ----

void AdministratorCity::Awake() {
    // Has to come first: everything below fills these statics, and a later reset would wipe what
    // was read.
    resetStatics();
    mainGui = restHeight(guiMain, "top bar");
    mainGuiB = restHeight(guiMainB, "bottom bar");
    sailGui = guiSail ? guiSail->transform()->localPosition.y : 0;
    Variables::applyFrameRate();
    // Published after both bars were found, so a scene without one leaves admin null and not
    // pointing to a half-built controller.
    admin = this;
    recurso = gameObject()->GetComponent<AudioSource>();

    // Base prices, fixed in code. They are not registered as fields, so they are changed here and
    // not in the scene.
    costDungeon = 1000;
    costSmithy = 1000;
    costShop = 1000;
    costPort = 5000;
    costBuildSmithy = 2000;
    costBuildArena = 3000;
    costBuildTemple = 4000;
    costBuildHouse = 2500;

    // Runs before the construction check and the counts below, which work on the values it loads.
    readKeys();

    // Tells whether a construction was left under way; its end time is read just in that case.
    building = PlayerData::GetBool(key("building")) == 1;
    if (building) {
        // A time that is missing or unreadable comes back as now, which makes the hours below zero
        // or slightly more, so the construction then counts as finished.
        TimeBuild = readTimeText("TimeBuild");
        // Hours from the planned end to now. Two hours past the end gives 2 and build() runs at
        // once; three hours before it gives -3 and the construction stays under way.
        hoursBuild = calculateHours(TimeBuild);
        // The notifications scheduled for it stay scheduled.
        if (hoursBuild >= 0) build();
    }
    // Called with or without a construction, and after the catch-up, so that it works on the state
    // build() leaves.
    activeBuildings();
    difficulties2 = 0;
    // Counts the maps beyond their first step: entries 1, 2, 3, 1 give 2. Each entry must be a
    // number, as std::stoi throws on an empty one.
    for (const std::string& step : difficulties)
        if (std::stoi(step) > 1) ++difficulties2;
    updateCompanions();
}

void AdministratorCity::readKeys() {
    // Keys read without key() are shared by all cities: the hero's level and experience, the
    // potions and the companions. The others carry the city letter, so gold in city A is read from
    // "Agold".
    playerLevel = PlayerData::GetInt("playerLevel");
    exp = PlayerData::GetFloat("exp");
    gold = PlayerData::GetFloat(key("gold"));
    splendor = PlayerData::GetFloat(key("splendor"));
    burning = CommaList::split(savedText(key("burning")));
    // With nothing burning the saved text is empty and splits into one empty entry, which is
    // dropped so that the list is truly empty. front() relies on split returning at least one
    // entry.
    if (burning.front().empty()) burning.erase(burning.begin());
    dungeon = PlayerData::GetInt(key("dungeon"));
    arena = PlayerData::GetInt(key("arena"));
    smithy = PlayerData::GetInt(key("smithy"));
    castel = PlayerData::GetInt(key("castel"));
    port = PlayerData::GetInt(key("port"));
    ships = PlayerData::GetInt(key("ships"));
    knightsLevel = PlayerData::GetInt(key("knightsLevel"));
    // The saved keys say korlans where the fields say zidadoz. The key strings must match the
    // save: with another spelling savedText finds nothing and throws.
    zidadozLevels = CommaList::split(savedText(key("korlansLevels")));
    // Saved in the raid's layout, the types in spawn order; the squadron panel works on a rank per type.
    zidadozPriority = ranksFromOrder(CommaList::split(savedText(key("korlansPriority"))));
    zidadozWarriors = CommaList::split(savedText(key("korlansWarriors")));
    difficulties = CommaList::split(savedText(key("difficulties")));
    armySize = PlayerData::GetInt(key("armySize"));
    potions = PlayerData::GetInt("potions");
    // A negative count becomes 1, while a saved 0 stays 0. The replacement is not written back
    // here.
    if (potions < 0) potions = 1;
    companoins = CommaList::split(savedText("companions"));

    // Cleared first because the lines below append, so a second read does not double the list.
    companionsActive.clear();
    const int first = PlayerData::GetInt("companion1");
    const int second = PlayerData::GetInt("companion2");
    // -1 marks an empty slot, and a companion saved in both slots is taken once. Slots 4 and 4
    // give one entry, -1 and 7 give just 7, and -1 twice gives an empty list.
    if (first != -1) companionsActive.push_back(first);
    if (second != -1 && second != first) companionsActive.push_back(second);
}

// ---- start ----

void AdministratorCity::Start() {
    // May be null. That matters just when the saved sound is on, where it throws; with the sound
    // off the scene starts without music.
    music = gameObject()->GetComponent<Music>();
    if (PlayerData::GetBool("sound") == 1) {
        sound = true;
        if (!music) throw std::logic_error("the city controller has no music");
        music->PlayMusic();
        music->PlaySound();
        if (btSound) btSound->sprite = SoundOn;
    } else {
        sound = false;
        if (btSound) btSound->sprite = SoundOff;
    }
    // Player is published by the hero and not by this class, so it can still be null here;
    // ListenerPlayer then stays unset.
    if (Player) ListenerPlayer = Player->GetComponent<AudioListener>();
    if (CameraPlayer) collisionCamera = CameraPlayer->GetComponent<CameraCollision>();

    if (btTalk) btTalk->SetActive(false);
    talking = false;
    // Both movement flags have been false since resetStatics, and they open here, once the
    // references are taken.
    moveCamera = true;
    movePlayer = true;
    strCamera = false;
    selectPriority = selectInventory = false;
    bMaketSeg = 0;
    timer = false;

    // The button marked as chosen and the difficulty number describe the same choice, so they are
    // set together: the first button goes with difficulty 1.
    attackDifficulty = difficultyButton;
    Variables::difficulty = 1;

    // Needs the values read in Awake; the strip is drawn from the statics and exp, not from the
    // save.
    topStrip();
    updateTerritories();
    if (Mission::mission) Mission::mission->calculate();
    // Raised in memory only: the arena panel saves it when it closes.
    if (knightsLevel < playerLevel / 2) knightsLevel = playerLevel / 2;
    // The camera and its MoveCameraCity are both optional; without either, changeCity is simply
    // not called.
    if (CameraCity)
        if (MoveCameraCity* camera = CameraCity->GetComponent<MoveCameraCity>()) camera->changeCity();
}

// Each text is optional and skipped when the scene has none. Gold is cut to whole coins for
// display, 1234.9 showing as 1234, while the static keeps its fraction.
void AdministratorCity::topStrip() {
    if (textGold) textGold->text = toText(int(gold));
    if (textSplendor) textSplendor->text = toText(splendor);
    if (textLevel) textLevel->text = toText(playerLevel);
    // The bar is 270 wide when exp reaches 100 times the level. At level 4 with 100 exp it is 100
    // / 400 * 270 = 67.5 wide. The height stays 50, and playerLevel must be above 0 for the
    // division.
    if (expBar) expBar->setSize(exp / float(playerLevel * 100) * 270, 50);
}

// ---- sounds ----

void AdministratorCity::clickSound() {
    // The number is the volume makeSound hands to PlayOneShot; each of the three sounds has its
    // own.
    makeSound(clic, 2);
}
void AdministratorCity::coinsSound() {
    makeSound(coins, 4);
}
void AdministratorCity::InventSound() {
    makeSound(inventory, 1);
}

// The sound flag is tested before the audio source, so a controller without a source throws just
// when a sound should really be heard. The flag is false from Awake until Start reads the setting,
// so calls in between are silent.
void AdministratorCity::makeSound(const Ref<AudioClip>& clip, float volume) {
    if (!sound) return;
    if (!recurso) throw std::logic_error("the city controller has no audio source");
    recurso->PlayOneShot(clip, volume);
}

// ---- lookups ----

void AdministratorCity::localizedSetText(const std::string& table, const std::string& key, const std::string& pre,
                                         const std::string& pos, Ref<Text> text) {
    // The lookup may complete after this call has returned, so the callback holds its own copies
    // of pre, pos and the text reference; capturing the string parameters by reference could leave
    // them dangling. The reference is tested on completion because the text may be gone by then.
    LocalizationSettings::getLocalizedStringAsync(table, key, [text, pre, pos](const std::string& found) {
        if (text) text->text = pre + found + pos;
    });
}

bool AdministratorCity::IsPointerOverUIOject() {
    return EventSystem::IsPointerOverGameObject();
}
