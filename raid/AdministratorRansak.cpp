// The raid controller: its registration, what it resets and reads when created and when its scene starts.
// Its other concerns have their own sources in raid/ransak/. The duel and the tutorials carry only part of
// the HUD, so a text or bar the scene leaves out is skipped; what a handler cannot do without (the pause
// panel, the loading panel) is a fault.
#include "raid/AdministratorRansak.h"

#include <sstream>

#include "combat/MainAI.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/TypeRegistry.h"
#include "raid/MusicRansack.h"
#include "raid/Warriors.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::show;

// Registers the raid controller's fields and methods for content and brings its state up in
// stages. Awake clears the values of the previous raid, then reads the saved settings and
// publishes this object as `admin`; Start resets the control flags, caches the player's
// components, works out starting gold and gem price, and launches the repeating update and the
// coroutines. resetStatics serves both stages and a full reset, choosing what to clear by the
// moment it is given.
ZD_REGISTER(AdministratorRansak) {
    // The macro uses the member's own name as the content key, so renaming a field also changes
    // what content must write; odd spellings such as cameraPlayerTaramsform are part of that
    // format.
    ZD_FIELD(level);
    ZD_FIELD(bonusGold);
    ZD_FIELD(townDefense);
    ZD_FIELD(Places);
    ZD_FIELD(BuildingsAd);
    ZD_FIELD(Missions);
    ZD_FIELD(missionObj);
    ZD_FIELD(missions);
    ZD_FIELD(PlayerB);
    ZD_FIELD(PlayerBCracter);
    ZD_FIELD(CameraStr);
    ZD_FIELD(CameraPlayer);
    ZD_FIELD(cameraPlayerTaramsform);
    ZD_FIELD(eye);
    // Hands this type's builder to WinPanel, so fields registered there belong to this class too;
    // Start later passes the controller to WinPanel::takeTextsOf.
    WinPanel::registerFields(t);
    ZD_FIELD(chest1);
    ZD_FIELD(chest2);
    ZD_FIELD(guiAddGems);
    ZD_FIELD(guiMain);
    ZD_FIELD(guiStrT);
    ZD_FIELD(gui3thT);
    ZD_FIELD(guiMainB);
    ZD_FIELD(guiStrB);
    ZD_FIELD(gui3thB);
    ZD_FIELD(ButtonGps);
    ZD_FIELD(Life);
    ZD_FIELD(Energy);
    ZD_FIELD(textGold);
    ZD_FIELD(textAttackers);
    ZD_FIELD(textDefenders);
    ZD_FIELD(textPlaces);
    ZD_FIELD(missionImg);
    ZD_FIELD(missionText);
    ZD_FIELD(textGems);
    ZD_FIELD(textGemsTrader);
    ZD_FIELD(guiPause);
    ZD_FIELD(guiCastel);
    ZD_FIELD(textCastel);
    ZD_FIELD(bottonAttackCastel);
    ZD_FIELD(bottonEnterCastel);
    ZD_FIELD(bottonReadyCastel);
    ZD_FIELD(guiTavern);
    ZD_FIELD(textTavern);
    ZD_FIELD(bottonEnterTavern);
    ZD_FIELD(bottonReadyTavern);
    ZD_FIELD(guiPlaces);
    ZD_FIELD(textGuiPlaces);
    ZD_FIELD(buttonTextPlaces);
    ZD_FIELD(buttonTravelPlaces);
    ZD_FIELD(guiPortal);
    ZD_FIELD(textSkeletonsPortal);
    ZD_FIELD(textArmyPortal);
    ZD_FIELD(guiRecruit);
    ZD_FIELD(textRecruit);
    ZD_FIELD(textRecruitGold);
    ZD_FIELD(textCost);
    ZD_FIELD(recruitKorlan);
    ZD_FIELD(recruitText);
    ZD_FIELD(guiTown);
    ZD_FIELD(textTown);
    ZD_FIELD(buttonAttackTown);
    ZD_FIELD(imgBannerTown);
    ZD_FIELD(imgDefenseTown);
    ZD_FIELD(imgGoldTown);
    ZD_FIELD(guiForge);
    ZD_FIELD(textGoldForge);
    ZD_FIELD(textCostForge);
    ZD_FIELD(textArmyForge);
    ZD_FIELD(buttonBuyForge);
    ZD_FIELD(doneForge);
    ZD_FIELD(playerForge);
    ZD_FIELD(armyForge);
    ZD_FIELD(guiMarket);
    ZD_FIELD(textGoldMarket);
    ZD_FIELD(textCostMarket);
    ZD_FIELD(textArmyMarket);
    ZD_FIELD(buttonBuyMarket);
    ZD_FIELD(doneMarket);
    ZD_FIELD(playerMarket);
    ZD_FIELD(armyMarket);
    ZD_FIELD(guiBuyGems);
    ZD_FIELD(costGemsText);
    ZD_FIELD(guiAltar);
    ZD_FIELD(textResoAltar);
    ZD_FIELD(textCostAltar);
    ZD_FIELD(textButtonAltar);
    ZD_FIELD(textDescriptionAltar);
    ZD_FIELD(goldAltar);
    ZD_FIELD(sacrificeAltar);
    ZD_FIELD(buttonsAltar);
    ZD_FIELD(spritePower);
    ZD_FIELD(spritePowerSelected);
    ZD_FIELD(btSound);
    ZD_FIELD(SoundOn);
    ZD_FIELD(SoundOff);
    ZD_FIELD(guiLoad);
    ZD_FIELD(textLoading);
    ZD_FIELD(imgsLoad);
    ZD_FIELD(clic);
    ZD_FIELD(coins);
    ZD_FIELD(victory);
    ZD_FIELD(gemsSound);
    // Bindings in content find only methods registered here, under exactly these names; a handler
    // dropped from the list makes any content that binds it fail to load.
    ZD_METHOD(updatePlaces);
    ZD_METHOD(updateAttackers);
    ZD_METHOD(updateCastels);
    ZD_METHOD(UpdateArmyPosition);
    ZD_METHOD(changeMainUI);
    ZD_METHOD(ModeStr);
    ZD_METHOD(Mode3th);
    ZD_METHOD(thirdPerson);
    ZD_METHOD(exit);
    ZD_METHOD(buttonGps);
    ZD_METHOD(showMainUI);
    ZD_METHOD(showCanvPause);
    ZD_METHOD(hideCanvPause);
    ZD_METHOD(buttonCastelAttack);
    ZD_METHOD(buttonEnterCastel);
    ZD_METHOD(buttonReadyCastel);
    ZD_METHOD(hideCanvCastel);
    ZD_METHOD(buttonEnterTavern);
    ZD_METHOD(buttonReadyTavern);
    ZD_METHOD(hideCanvTavern);
    ZD_METHOD(buttonPalceTravel);
    ZD_METHOD(hideCanvPlace);
    ZD_METHOD(buttonPortalGet);
    ZD_METHOD(hideCanvPortal);
    ZD_METHOD(buttonReady);
    ZD_METHOD(hideCanvRecruit);
    ZD_METHOD(buttoTownAttack);
    ZD_METHOD(hideCanvTown);
    ZD_METHOD(buttonForgeBuy);
    ZD_METHOD(hideCanvForge);
    ZD_METHOD(buttonMarketBuy);
    ZD_METHOD(hideCanvMarket);
    ZD_METHOD(buttonBuyGems);
    ZD_METHOD(hideCanvBuyGems);
    ZD_METHOD(buttonAltarGet);
    ZD_METHOD(hideCanvAltar);
    ZD_METHOD(buttonSound);
    ZD_METHOD(buttonMenu);
    ZD_METHOD(buttonHome);
    ZD_METHOD(clickSound);
    ZD_METHOD(coinsSound);
    ZD_METHOD(build);
    ZD_METHOD(winB);
    ZD_METHOD(levelUp);
}

namespace {

// A saved list of entries joined by ","; the empty text is the empty list.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    // Needed before the back() call below, which is undefined on an empty string.
    if (list.empty()) return out;
    std::stringstream in(list);
    std::string entry;
    while (std::getline(in, entry, ',')) out.push_back(entry);
    // getline yields nothing after a final comma, so the last blank entry is added by hand: "1,2,"
    // becomes "1", "2" and "", and "," becomes two blanks. Without it a blank last map would
    // shorten the list.
    if (list.back() == ',') out.emplace_back();
    return out;
}

}  // namespace

// ---- creation and start ----

void AdministratorRansak::resetStatics(Moment moment) {
    // The blocks overlap: `program` runs all three, `created` only the middle one, and `started`
    // only the last. What is cleared in this block therefore survives from one raid to the next.
    if (moment == Moment::program) {
        mainArmy = nullptr;
        ArmyZidadoz = ArmyZidadozCenter = nullptr;
        distance = 2;
        playerStats = nullptr;
        playerHeal = playerEnergy = playerAttack = playerDefense = 0;
        enemyStats = nullptr;
        clickedAltar = nullptr;
        clickedPortal = nullptr;
        sound = gui = false;
        mission = -1;
        difficulties = std::vector<std::string>(kMaps);
    }
    // Skipped at `started`, because it would wipe `admin`, set in Awake, and whatever has been
    // entered in these lists between Awake and Start.
    if (moment != Moment::started) {
        admin = nullptr;
        TeamA.clear();
        TeamB.clear();
        CastelA.clear();
        CastelB.clear();
        GuardArmys.clear();
        Armies.clear();
        places = placesB = towns = defendersMax = defenders = 0;
        gold = 0;
        powerAltar = timeAltar = 0;
        powerSelected = powerNoArrow = powerPlague = movePlayer = false;
    }
    // Left alone at `created`, so these flags hold their earlier values until Start runs.
    // moveCamera goes false here and is raised again by enableCamera.
    if (moment != Moment::created) {
        moveCamera = false;
        strCamera = true;
        moveCharacter = true;
        In = false;
        guiOn = true;
        clickedCastel = nullptr;
        clickedTavern = nullptr;
    }
}

void AdministratorRansak::Awake() {
    // Records the bar's height as the scene lays it out; where the bar is left out, the stored
    // height is not touched.
    if (guiMain) mainGui = guiMain->transform()->localPosition.y;
    if (guiMainB) mainGuiB = guiMainB->transform()->localPosition.y;
    Variables::applyFrameRate();
    // Has to come before `admin = this` below, since this reset sets `admin` to null.
    resetStatics(Moment::created);
    sound = PlayerData::GetBool("sound") == 1;
    if (btSound) btSound->sprite = sound ? SoundOn : SoundOff;
    music = gameObject()->GetComponent<MusicRansack>();
    const std::string& city = Variables::cityD;
    gui = PlayerData::GetBool("gui") == 1;
    // The city comes last in the mission keys but first in the difficulties key: for a city "X"
    // they are "missionTypeX" and "Xdifficulties".
    mission = PlayerData::GetInt("missionType" + city);
    missionPlace = PlayerData::GetInt("missionPlace" + city);
    exp = PlayerData::GetFloat("exp");
    gems = PlayerData::GetInt("gems");
    // Saved chests count from 1 and the members from 0, so "chest1" goes to chestType0. A chest
    // never saved becomes the empty text.
    chestType0 = PlayerData::GetString("chest1").value_or("");
    chestType1 = PlayerData::GetString("chest2").value_or("");
    admin = this;
    // A city without the key (never written), or with a short list, gets a blank step for each missing map,
    // so a map's own entry is always there to read and raise.
    const std::optional<std::string> steps = PlayerData::GetString(city + "difficulties");
    difficulties = steps ? split(*steps) : std::vector<std::string>();
    // Only ever lengthens: were kMaps 4, a saved "2,1" would become "2", "1" and two blanks, while
    // a longer list is kept whole.
    if (difficulties.size() < std::size_t(kMaps)) difficulties.resize(std::size_t(kMaps));
    winStarted = lostStarted = lesson = false;
}

void AdministratorRansak::Start() {
    invokeRepeating(&AdministratorRansak::UpdateArmyPosition, 1, 0.5);
    // Clears only the control flags, so what Awake loaded and published stays. It must precede
    // enableCamera below, whose result it would otherwise undo.
    resetStatics(Moment::started);
    expPerRansak = 140;
    percentageExp = percentageTime = 0;
    // A scene may have no PlayerB, and then these lookups are skipped. Each pointer may also be
    // null when the object lacks that component.
    if (PlayerB) {
        ListenerPlayer = PlayerB->GetComponent<AudioListener>();
        playerStats = PlayerB->GetComponent<Stats>();
        playerAgent = PlayerB->GetComponent<NavMeshAgent>();
        playerObstacle = PlayerB->GetComponent<NavMeshObstacle>();
        playerAI = PlayerB->GetComponent<MainAI>();
        playerControl = PlayerB->GetComponent<playerController>();
    }
    // Starting gold grows with the army: a bonusGold of 5 and an army of 20 give 100. It replaces
    // the zero left by the reset in Awake, and must be set before the text is shown.
    gold = bonusGold * float(Warriors::armySize);
    show(textGold, toText(gold));
    recurso = gameObject()->GetComponent<AudioSource>();
    updateDeffenders(0);
    // Set before attacks() is started, because a coroutine may run up to its first wait inside
    // StartCoroutine.
    preparingAttack = true;
    StartCoroutine(attacks());
    StartCoroutine(enableCamera());
    WinPanel::takeTextsOf(*this);
    // The price is taken from the number of Places and the army size as they stand at the start of
    // the scene.
    costGems = gemPrice(int(Places.size()), Warriors::armySize);
}

// Holds camera movement back for the first second of the scene; Start launches it after the reset
// has put moveCamera to false.
Routine AdministratorRansak::enableCamera() {
    co_await wait(1);
    moveCamera = true;
}

// Each spot beyond the second adds two gems per unit of army size: 5 spots and an army of 10 cost
// (10 - 4) * 10 = 60. Two spots cost 0, and one spot's -20 is raised to 0. The count is a signed
// int so that the difference can go below zero and be caught, where an unsigned size would wrap to
// a huge price.
int AdministratorRansak::gemPrice(int spots, int armySize) {
    // Two spots or fewer would make a negative price, and buying would pay the player.
    return std::max(0, (spots * 2 - 4) * armySize);
}

