// The controller of every scene with field combat (raid maps, the duel, the raid tutorials): the shared raid
// state published as statics, the save keys it reads, the two team registries, the places count and the win
// trigger, the raid's gold and the HUD counters, the strategic and third-person views, entering and leaving
// buildings, the HUD slide, pause, sound, leaving the scene, text lookups and the dressing of the map.
// One header; the sources are split by concern: raid/AdministratorRansak.cpp (creation and start) and
// raid/ransak/<Concern>.cpp, named in the sections below.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "combat/Battle.h"
#include "combat/WinPanel.h"
#include "core/HudPanels.h"
#include "platform/AssetLoader.h"
#include "platform/Audio.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class RectTransform;
class Text;
class Image;
class NavMeshAgent;
class NavMeshObstacle;
class Rigidbody;
}  // namespace zd

class Stats;
class MainArmy;
class Army;
class GuardsArmy;
class Castel;
class Tavern;
class Door;
class MainAI;
class playerController;
class MusicRansack;
class PortalR;

class AdministratorRansak : public zd::Behaviour, public Battle {
public:
    static constexpr int kMaps = 20;

    // When the statics are reset: as the controller is created, as its scene starts, or all of them to their
    // values at the program's start (for a fresh game in one run: tests and benchmarks).
    enum class Moment { created, started, program };
    static void resetStatics(Moment moment = Moment::program);

    // Shared raid state. Reset when the controller is created unless noted.
    static inline zd::Ref<AdministratorRansak> admin;
    static inline TeamList TeamA;  // noticed living fighters of the foes' side
    static inline TeamList TeamB;  // noticed living fighters of the player's side
    static inline std::vector<zd::Ref<Castel>> CastelA, CastelB;
    static inline std::vector<zd::Ref<GuardsArmy>> GuardArmys;
    static inline std::vector<zd::Ref<Army>> Armies;
    // Not reset: the player's army publishes these when it is created.
    static inline zd::Ref<MainArmy> mainArmy;
    static inline zd::Ref<zd::Transform> ArmyZidadoz;        // the army's anchor
    static inline zd::Ref<zd::Transform> ArmyZidadozCenter;  // the army's current centre
    static inline float distance = 2;  // how far the centre may lag behind the hero before the anchor jumps
    static inline zd::Ref<Stats> playerStats;  // at scene start
    static inline float playerHeal = 0, playerEnergy = 0, playerAttack = 0, playerDefense = 0;  // not reset
    static inline zd::Ref<Stats> enemyStats;  // scratch of addEnemy
    static inline bool sound = false;
    static inline bool gui = false;
    // At scene start.
    static inline bool moveCamera = false;
    static inline bool strCamera = true;
    static inline bool moveCharacter = true;
    static inline bool In = false;     // the hero is inside a castle or tavern
    static inline bool guiOn = true;   // the HUD is fully on screen
    static inline zd::Ref<Castel> clickedCastel;
    static inline zd::Ref<Tavern> clickedTavern;
    static inline zd::Ref<zd::Transform> clickedAltar;  // not reset
    static inline zd::Ref<PortalR> clickedPortal;       // not reset
    // When created.
    static inline bool movePlayer = false;
    static inline float gold = 0;
    static inline int defenders = 0, defendersMax = 0;
    static inline int places = 0, placesB = 0;  // places on the map, and those the player holds
    static inline int towns = 0;
    static inline std::vector<std::string> difficulties = std::vector<std::string>(kMaps);
    static inline int mission = -1;
    static inline int timeAltar = 0, powerAltar = 0;
    static inline bool powerSelected = false, powerNoArrow = false, powerPlague = false;

    // Set in the scene.
    int level = 0;        // this map's number
    float bonusGold = 0;  // gold per unit of army size
    int townDefense = 0;
    std::vector<zd::Ref<zd::Transform>> Places;  // building spots
    std::vector<zd::AssetReference> BuildingsAd;
    std::vector<zd::Ref<zd::Transform>> Missions;  // spots for the mission object
    std::vector<zd::AssetReference> missionObj = std::vector<zd::AssetReference>(5);
    std::vector<std::string> missions = {"m0", "m1", "m2"};
    zd::Ref<zd::GameObject> PlayerB;          // the hero
    zd::Ref<zd::Transform> PlayerBCracter;    // what the army follows
    zd::Ref<zd::GameObject> CameraStr;        // the strategic camera
    zd::Ref<zd::GameObject> CameraPlayer;     // the third-person camera
    zd::Ref<zd::Transform> cameraPlayerTaramsform;  // its pivot
    zd::Ref<zd::Transform> eye;               // the viewing point life bars face
    zd::Ref<zd::Transform> pointPlayer, pointCamera;  // where the hero and the camera stand for the win
    // The win panel (Win.cpp): its two pages, the chest won, the five stats, the gold, the experience gauge
    // (its x scale is its fill) and its effects; the mission reward's notice (Panels.cpp).
    zd::Ref<zd::GameObject> guiWin, panelExperience, panelResources, chest1, chest2;
    zd::Ref<zd::GameObject> UiLevel, UiHeal, UiEnergy, UiAttack, UiDefense;
    zd::Ref<zd::Text> textReward;
    zd::Ref<zd::GameObject> Exp, expFlame, expExplosion;
    zd::Ref<zd::GameObject> guiAddGems;
    zd::Ref<zd::GameObject> guiMain, guiStrT, gui3thT;   // the top bar and its two variants
    zd::Ref<zd::GameObject> guiMainB, guiStrB, gui3thB;  // the bottom bar and its two variants
    zd::Ref<zd::GameObject> ButtonGps;
    zd::Ref<zd::RectTransform> Life;    // the hero's HUD life bar
    zd::Ref<zd::RectTransform> Energy;  // the hero's HUD energy bar
    zd::Ref<zd::Text> textGold, textAttackers, textDefenders, textPlaces;
    zd::Ref<zd::GameObject> missionImg;
    zd::Ref<zd::Text> missionText, textGems, textGemsTrader;
    zd::Ref<zd::GameObject> guiPause;
    zd::Ref<zd::GameObject> guiCastel;  // the castle panel, with its garrison text and buttons
    zd::Ref<zd::Text> textCastel;
    zd::Ref<zd::GameObject> bottonAttackCastel, bottonEnterCastel, bottonReadyCastel;
    zd::Ref<zd::GameObject> guiTavern;  // the tavern panel
    zd::Ref<zd::Text> textTavern;
    zd::Ref<zd::GameObject> bottonEnterTavern, bottonReadyTavern;
    zd::Ref<zd::GameObject> guiPlaces;  // the other places' panel: a title and a go button
    zd::Ref<zd::Text> textGuiPlaces, buttonTextPlaces;
    zd::Ref<zd::GameObject> buttonTravelPlaces;
    zd::Ref<zd::GameObject> guiPortal;  // the portal panel: skeletons left and the army's size
    zd::Ref<zd::Text> textSkeletonsPortal, textArmyPortal;
    zd::Ref<zd::GameObject> guiRecruit;  // the recruit panel: the army, the gold, the price, a row a troop type
    zd::Ref<zd::Text> textRecruit, textRecruitGold, textCost;
    std::vector<zd::Ref<zd::GameObject>> recruitKorlan = std::vector<zd::Ref<zd::GameObject>>(7);
    std::vector<zd::Ref<zd::Text>> recruitText = std::vector<zd::Ref<zd::Text>>(7);
    zd::Ref<zd::GameObject> guiTown;  // the town panel: the reward, and the attack button or the banner
    zd::Ref<zd::Text> textTown;
    zd::Ref<zd::GameObject> buttonAttackTown, imgBannerTown, imgDefenseTown, imgGoldTown;
    zd::Ref<zd::GameObject> guiForge, guiMarket;  // the damage and defence upgrades
    zd::Ref<zd::Text> textGoldForge, textCostForge, textArmyForge, textGoldMarket, textCostMarket, textArmyMarket;
    zd::Ref<zd::GameObject> buttonBuyForge, doneForge, playerForge, armyForge;
    zd::Ref<zd::GameObject> buttonBuyMarket, doneMarket, playerMarket, armyMarket;
    zd::Ref<zd::GameObject> guiBuyGems;  // the gems trader's panel
    zd::Ref<zd::Text> costGemsText;
    zd::Ref<zd::GameObject> guiAltar;  // the altar panel: the resource, the price, the pay button, the powers
    zd::Ref<zd::Text> textResoAltar, textCostAltar, textButtonAltar, textDescriptionAltar;
    zd::Ref<zd::GameObject> goldAltar, sacrificeAltar;
    std::vector<zd::Ref<zd::Image>> buttonsAltar = std::vector<zd::Ref<zd::Image>>(4);
    zd::Ref<zd::Sprite> spritePower, spritePowerSelected;
    zd::Ref<zd::Image> btSound;
    zd::Ref<zd::Sprite> SoundOn, SoundOff;
    zd::Ref<zd::GameObject> guiLoad;  // the loading panel, with its image
    zd::Ref<zd::Text> textLoading;
    std::vector<zd::Ref<zd::Sprite>> imgsLoad;
    zd::Ref<zd::AudioClip> clic, coins, victory, gemsSound, expSound, expExplosionSound;

    // Taken at run time.
    zd::Ref<zd::AudioListener> ListenerPlayer;
    zd::Ref<zd::NavMeshAgent> playerAgent;
    zd::Ref<zd::NavMeshObstacle> playerObstacle;
    zd::Ref<MainAI> playerAI;
    zd::Ref<playerController> playerControl;
    zd::Ref<zd::AudioSource> recurso;
    zd::Ref<MusicRansack> music;
    float mainGui = 0, mainGuiB = 0;  // resting heights of the two HUD bars
    float exp = 0;
    int gems = 0;
    std::string chestType0, chestType1;
    int missionPlace = -1;
    float expPerRansak = 140;
    float percentageExp = 0, percentageTime = 0;
    int costGems = 0;
    bool preparingAttack = false;
    zd::Ref<zd::Transform> clikedObjetive, exitObjetive;
    zd::Ref<zd::Transform> bearAux;  // the guard troop that got the last bear
    zd::Ref<Door> doorObjetive;
    bool winStarted = false;   // the win runs once a scene, whatever the places do afterwards
    bool lostStarted = false;  // the hero fell: one end a raid, the first to start
    bool lesson = false;       // a tutorial ends the scene its own way: the defeat loads nothing
    zd::Ref<zd::Text> textLevel, textHeal, textEnergy, textAttack, textDefense;  // the win panel's stats

    void Awake() override;
    void Start() override;

    // Team registries (Teams.cpp).
    static void addEnemy(zd::Transform* enemy, const std::string& team);
    static void removeEnemy(zd::Transform* enemy, const std::string& team);
    // The team list named by a tag, or none for any other text.
    static TeamList* team(const std::string& tag);
    static bool IsPointerOverUIOject();

    // Places, gold and the HUD counters (Places.cpp).
    void addPlaces();
    void updatePlaces();
    void addGold(int amount) override;
    void updateAttackers();
    void updateDeffenders(int amount);
    void updateCastels();
    // A castle changed hands: it joins its new side's list, and the enemy's offensives resume if they had
    // stopped.
    void updateCastels(const std::string& team, Castel* castel);
    // The gem price of this map's trader: (spots x 2 - 4) x army size, never below 0.
    static int gemPrice(int spots, int armySize);

    void UpdateArmyPosition();

    // Views and buildings (Views.cpp).
    void changeMainUI();
    void ModeStr();
    void Mode3th();
    void thirdPerson();
    void enter(Door* door, zd::Transform* exitPoint);
    void exit();
    void buttonGps();

    // HUD slide (Hud.cpp) and pause (Pause.cpp).
    zd::Routine hideMainUI();
    void showMainUI();
    void showCanvPause();
    void hideCanvPause();

    // Sound and leaving (Pause.cpp).
    void buttonSound();
    void buttonMenu();
    void buttonHome();
    zd::Routine loadLevel(std::string levelString);
    void clickSound();
    void coinsSound();
    void makeSound(const zd::Ref<zd::AudioClip>& clip, float volumen);

    // Shows `extra` after the looked-up entry once the lookup completes; the last completion wins.
    static void localizedSetText(const std::string& table, const std::string& key, const std::string& extra,
                                 zd::Ref<zd::Text> textLclz);

    // Map dressing, once the roster's templates are in (Build.cpp).
    void build();
    void creteBuilding(int i);

    // The castle and tavern panels (Panels.cpp).
    void showCanvCastel();
    void updateTextCastel();
    void buttonCastelAttack();
    void buttonEnterCastel();
    void buttonReadyCastel();
    void hideCanvCastel();
    void showCanvTavern();
    void buttonEnterTavern();
    void buttonReadyTavern();
    void hideCanvTavern();
    void showCanvRecruit();
    void buttonReady();
    void hideCanvRecruit();
    // The panels a tap or a door opens for a town, forge, market, portal or altar; a tap elsewhere on one
    // of them opens the places panel, whose button walks the hero to `place`.
    void showCanvTown(int reward, int amount, bool defeated, zd::Transform* Army);
    void buttoTownAttack();
    void hideCanvTown();
    void showCanvPlaces(zd::Transform* place, const std::string& tablePlace, const std::string& keyPlace,
                        const std::string& tableAction, const std::string& ketAction);
    void buttonPalceTravel();
    void hideCanvPlace();
    // The forge's and market's panels (Trading.cpp), and the gems trader's.
    void showCanvForge();
    void buttonForgeBuy();
    void hideCanvForge();
    void showCanvMarket();
    void buttonMarketBuy();
    void hideCanvMarket();
    void showCanvBuyGems();
    void buttonBuyGems();
    void hideCanvBuyGems();
    void showCanvPortal(PortalR* portaR);
    void buttonPortalGet();
    void hideCanvPortal();
    // The altar's panel and powers (Altar.cpp): a power chosen and paid (a troop struck by lightning at
    // difficulty 1, 200 raid gold above), then an 80 s rest.
    void showCanvAltar();
    void buttonAltarGet();
    void hideCanvAltar();
    // A power button's picture, chosen or plain; nothing for a power with no button.
    void showPowerButton(int power, bool chosen);
    void AltarPowers();
    void disablePowers();
    void powerActiveRiot();
    zd::Routine powerActiveNature();
    void InstansiateBear(zd::Transform* position, zd::Transform* objetive);
    void powerActivePlague();
    void powerDisablePlague();
    zd::Routine cooldownAltar();
    zd::Routine killAltar();
    zd::Routine thunderAltar();

    // The enemy's offensives: at random intervals an enemy castle sends a column (Attacks.cpp).
    zd::Routine attacks();
    // Sequences of the win and defeat (Win.cpp) and the panels (Panels.cpp).
    zd::Routine win();
    void winB();  // the win without the HUD's slide, for a control of the scene
    void levelUp();
    zd::Routine changeLevel();
    // The win panel in with the victory sound, and the fixed win view: third person, the two HUD bars off,
    // the camera and the hero on the win spots. The third tutorial's win shares it with its own bars.
    void showWin(const zd::Ref<zd::GameObject>& top, const zd::Ref<zd::GameObject>& bottom);
    // The hero's base values the win panel scales by the level.
    static HeroBase heroBase();
    zd::Routine lost();
    zd::Routine showCanvAddGems(float time);
    void closeAll();

    // The battle its fighters report to (Battle.cpp).
    TeamList* side(const std::string& tag) override { return team(tag); }
    void enlist(zd::Transform* fighter, const std::string& tag) override { addEnemy(fighter, tag); }
    void unlist(zd::Transform* fighter, const std::string& tag) override { removeEnemy(fighter, tag); }
    bool soundOn() const override { return sound; }
    bool lifeBarsOn() const override { return gui; }
    zd::Transform* viewPoint() const override { return eye; }
    bool plague() const override { return powerPlague; }
    void plagueHalved(Stats& fighter) override;
    bool noArrows() const override { return powerNoArrow; }
    zd::GameObject* hero() const override { return PlayerB; }
    bool strategicView() const override { return strCamera; }
    bool heroMoves() const override { return movePlayer; }
    void letHeroMove() override { movePlayer = true; }
    void click() override { clickSound(); }
    bool tapOrders() const override { return moveCharacter; }
    void setTapOrders(bool on) override { moveCharacter = on; }
    bool cameraMayMove() const override { return moveCamera; }
    bool pointerOverInterface() const override { return IsPointerOverUIOject(); }
    bool heroInside() const override { return In; }
    void heroLeaves() override { exit(); }
    zd::GameObject* findHeroButton() const override { return ButtonGps; }
    int heroLevel() const override;
    ItemTotals heroItems() const override;
    void heroReported(const Stats& hero) override;
    void heroLife(float fill) override;
    void heroEnergy(float fill) override;
    int troopLevel(int type) const override;
    int knightsLevel() const override;
    void fell(Stats& fighter) override;
    void heroFell(Stats& hero) override;
    void placeTaken() override;

private:
    zd::Rigidbody* heroBody() const;
    void strategicBody();
    void strategicCamera(bool handOverHeading);
    void postAtHero();
    void removeBanner();   // the hero's order banner, when one is planted
    void comeOut();        // the hero out of his building, its panels left as they are
    void clearEnemies();
    void cameraOverHero(float dx);
    void leaveTo(const std::string& scene);
    void goTo(const std::string& scene);  // the loading panel and the load, without the click
    WinPanel panel();
    ExperienceGain gain_;  // this win's experience
    zd::Routine enableCamera();
    HudBars bars_;
    PauseFreeze pause_;
    std::vector<zd::Ref<Stats>> plagued_;  // whom the plague in force halved, to be doubled at its end
};
