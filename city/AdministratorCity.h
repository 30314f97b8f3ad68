// The controller of the city scenes and the second tutorial: the city's state published as statics, the save
// keys it reads when created, the prices and troop tables, the wall-clock catch-up of constructions and
// burning territories, the on-screen countdown, the HUD slide, pause and sound, the launches that leave the
// city, and text lookups.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/HudPanels.h"
#include "core/Music.h"
#include "platform/Audio.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Routine.h"

namespace zd {
class GameObject;
class Transform;
class Image;
class RectTransform;
class Text;
}  // namespace zd

class Building;
class CameraCollision;
class buttonCompanion;
class territory;

class AdministratorCity : public zd::Behaviour {
public:
    static constexpr int kTroopTypes = 7;
    static constexpr int kMaps = 20;
    static constexpr int kCompanions = 20;
    // Troop prices and base values, by troop type.
    static constexpr std::array<int, kTroopTypes> zidadozCosts = {240, 240, 240, 240, 280, 280, 280};
    static constexpr std::array<float, kTroopTypes> zidadozHeal = {90, 170, 75, 70, 85, 80, 120};
    static constexpr std::array<float, kTroopTypes> zidadozAttack = {24, 12, 27, 20, 26, 30, 19};
    static constexpr std::array<float, kTroopTypes> zidadozDefense = {10, 20, 14, 10, 14, 12, 24};

    // The panels' text colours: a price or stake as it stands, too high for what is held, highlighted.
    static inline const zd::Color kGrey = zd::Color::bytes(34, 34, 34);
    static inline const zd::Color kRed = zd::Color::bytes(255, 0, 42);
    static inline const zd::Color kYellow = zd::Color::bytes(255, 212, 0);

    // Shared city state. Read from the save store when the controller is created; flags reset when it starts.
    static inline zd::Ref<AdministratorCity> admin;
    static inline zd::Ref<zd::GameObject> Player;  // published by the hero's city control; not reset
    static inline float gold = 0, splendor = 0;
    static inline int playerLevel = 0;
    static inline int castel = 0;  // construction steps done, 0..12
    static inline int smithy = 0;  // smithy level = troop types unlocked, 0..7
    static inline int port = 0;    // ships owned, 1..3
    static inline int ships = 0;
    static inline int knightsLevel = 0, armySize = 0, army = 0;
    static inline std::vector<std::string> zidadozLevels = std::vector<std::string>(kTroopTypes);
    static inline std::vector<std::string> zidadozPriority = std::vector<std::string>(kTroopTypes);
    static inline std::vector<std::string> zidadozWarriors = std::vector<std::string>(kTroopTypes);
    static inline std::vector<std::string> difficulties = std::vector<std::string>(kMaps);
    static inline int difficulties2 = 0;  // maps whose difficulty step is above 1
    static inline std::vector<std::string> companoins = std::vector<std::string>(kCompanions);
    static inline std::vector<int> companionsActive;
    static inline int companionsAmount = 0;
    static inline zd::Ref<zd::Image> buttonCompanionAux;
    static inline zd::DateTime TimeBuild;  // end of the construction under way
    static inline double hoursBuild = 0;   // hours from TimeBuild to now at the last check
    static inline bool moveCamera = false, movePlayer = false, strCamera = false, talking = false;
    static inline bool sound = false;
    static inline bool selectPriority = false, selectInventory = false;
    static inline std::string npc;
    static inline zd::Ref<zd::Image> attackDifficulty;
    static inline int rewardAux = 0, indexAux = 0;

    // Every static back to the class's defaults but `Player`, which the hero may publish first.
    static void resetStatics();

    // Set in the scene.
    std::string City = "A";  // the city letter, prefix of every city key
    std::vector<zd::Ref<Building>> buildings;
    std::vector<zd::Ref<territory>> territories;  // indexed by territory number
    std::vector<zd::Ref<zd::Sprite>> imgsLoad;
    zd::Ref<zd::GameObject> guiMain, guiMainB, guiSail;  // top bar, bottom bar, sail panel
    zd::Ref<zd::Text> textGold, textSplendor, textLevel;
    zd::Ref<zd::RectTransform> expBar;
    zd::Ref<zd::GameObject> btTalk;
    zd::Ref<zd::Image> difficultyButton;               // the attack panel's first difficulty button
    zd::Ref<zd::GameObject> CameraCity, CameraPlayer;  // the top camera and the hero camera
    zd::Ref<zd::GameObject> guiPause;
    zd::Ref<zd::Image> btSound;
    zd::Ref<zd::Sprite> SoundOn, SoundOff;
    zd::Ref<zd::GameObject> guiLoad;  // the loading panel, with its image
    zd::Ref<zd::Text> textLoading;
    zd::Ref<zd::GameObject> guiArena;
    zd::Ref<zd::Text> textGoldDuel;  // the duel's stake
    zd::Ref<zd::GameObject> guiTemple;
    zd::Ref<zd::Text> textLevelTemple;  // the dungeon level chosen at the temple
    zd::Ref<zd::AudioClip> clic, coins, inventory, teleport;
    // The castle panel: its pages, the pictures of the construction offered (smithy, house, arena, temple)
    // and the texts of the offer and of the page of the construction under way.
    zd::Ref<zd::GameObject> guiCastel, castelOptions, castelBuildings, castelFull;
    std::vector<zd::Ref<zd::GameObject>> imgsBuildings;
    zd::Ref<zd::Text> textNameBuild, textCostBuild, textSplendorBuild, textGoldBuild;
    zd::Ref<zd::Text> textTimeBuild, textGemsBuild, textCostFinish;
    zd::Ref<zd::GameObject> btFinish;
    // The smithy panel: its upgrade and items pages, the item panel, the full-bag notice and the seven
    // pictures of its levels.
    zd::Ref<zd::GameObject> guiSmithy, smithyUpdate, smithyItems, guiItemShop, guiInventoryFull, btUpdateSmithy;
    std::vector<zd::Ref<zd::GameObject>> imgsSmithy;
    zd::Ref<zd::Text> textSmithyInfo;  // the help text of the smithy's offer on screen
    zd::Ref<zd::Text> textGoldSmithy, textCostSmithy, textLevelSmithy;
    // The temple panel's further parts.
    zd::Ref<zd::GameObject> btOpenTemple, btUpdateTemple;
    zd::Ref<zd::Text> textGoldTemple, textRunes, textCostTemple, textReadyTemple;
    // The port panel: its purchase and full-port groups.
    zd::Ref<zd::GameObject> guiPort, portBuy, portFull, btSail;
    zd::Ref<zd::Text> textGoldPort, textCostPort, textShipsBuy, textShipsFull, textTimeShips;
    zd::Ref<zd::GameObject> guiHouse;
    zd::Ref<zd::Text> textArmyHouse;
    zd::Ref<zd::AudioClip> error;
    // The equipment panel: its style panel, the item panel with its text and its sell and equip buttons; the
    // hero camera's rest point and the point it takes for the view, and its collision handling (taken from the
    // hero camera when the scene starts).
    zd::Ref<zd::GameObject> guiInventory, guiStyles, guiItem, btSell, btEquip;
    zd::Ref<zd::Text> itemText;
    zd::Ref<zd::Transform> CameraPosition, positionInventory;
    zd::Ref<CameraCollision> collisionCamera;
    // The two views: the walking hero's controls, the top view's, and where the top camera comes back to.
    zd::Ref<zd::GameObject> gui3th, guiCity;
    zd::Ref<zd::Transform> CameraPoint;
    // The territory panel: why a territory cannot be attacked.
    zd::Ref<zd::GameObject> guiTerritory, territoryDestroyed, territoryRequirement;
    zd::Ref<zd::Text> textNameTerritory, textSplendorTerritory;
    // The attack panel: the territory, its reward and difficulty, the buttons of the two higher difficulties.
    zd::Ref<zd::GameObject> guiAttack, btDifficulty2, btDifficulty3;
    zd::Ref<zd::Text> textNameAttack, textRewardAttack, textDifficultyAttack;
    // The arena panel's pages.
    zd::Ref<zd::GameObject> arenaOptions, arenaTraining, arenaDuel;
    // The sail panel's texts and the point the top camera takes over the territory map.
    zd::Ref<zd::Text> textSplendorSail, textShipsSail;
    zd::Ref<zd::Transform> MapPoint;
    // The black market panel: its two rewards, the ready and not-ready groups, the potions and the wait.
    zd::Ref<zd::GameObject> guiBMarket, bMarketReward1, bMarketReward2, bMarketReady, bMarketNotReady;
    zd::Ref<zd::Text> textPotionsMarket, textPricePotions, textTimeMarket;
    // The tavern panel: gold, price, army, the values of the type chosen, and a row with a count per type.
    zd::Ref<zd::GameObject> guiTavern, valuesTavern;
    zd::Ref<zd::Text> textGoldTavern, textCostTavern, textArmyTavern, textHealTavern, textAttackTavern,
        textDefenseTavern;
    std::vector<zd::Ref<zd::GameObject>> rowsTavern;
    std::vector<zd::Ref<zd::Text>> textsWarriors;
    // The squadron panel: six markers between the slots, the seven slots and the troop types' pictures.
    zd::Ref<zd::GameObject> guiSquadrons;
    std::vector<zd::Ref<zd::GameObject>> markersSquadron;
    std::vector<zd::Ref<zd::Image>> slotsPriority;
    std::vector<zd::Ref<zd::Sprite>> imgsTroops;
    // The arena's training page: gold, price and its splendour badge, the type's values, a row per type.
    zd::Ref<zd::GameObject> valuesArena, badgeArena;
    zd::Ref<zd::Text> textGoldArena, textCostArena, textHealArena, textAttackArena, textDefenseArena;
    std::vector<zd::Ref<zd::GameObject>> rowsArena;
    std::vector<zd::Ref<zd::Text>> textsLevels;
    // The castle's companions page: its two groups, the hero's level, the twelve buttons, a picture per
    // companion and the facts of the one chosen.
    zd::Ref<zd::GameObject> castelCompanions, compReady, compUnready;
    zd::Ref<zd::Text> textLevelCompanions;
    std::vector<zd::Ref<buttonCompanion>> companionButtons;
    std::vector<zd::Ref<zd::Sprite>> imgsCompanions;
    zd::Ref<zd::Text> textHealComp, textEnergyComp, textAttackComp, textDefenseComp, textInfoComp;
    // The talk with a dweller: the hero's model and root, hidden while the camera looks at the dweller; the
    // options panel with its six service buttons; the speech panel and its text.
    zd::Ref<zd::GameObject> playerModel, playerRoot;
    zd::Ref<zd::GameObject> guiOptionsTalk, btDungeon, btTavern, btArena, btSmithy, btPort, btBMarket;
    zd::Ref<zd::GameObject> guiTalk;
    zd::Ref<zd::Text> textTalk;
    // The error panel and its text.
    zd::Ref<zd::GameObject> guiError;
    zd::Ref<zd::Text> textError;

    // Read when created, or taken at run time.
    float exp = 0;
    int dungeon = 0, arena = 0;
    int levelAttack = 0;
    bool building = false;
    float costDungeon = 0, costSmithy = 0, costShop = 0, costPort = 0;
    float costBuildSmithy = 0, costBuildArena = 0, costBuildTemple = 0, costBuildHouse = 0, costBuild = 0;
    int potions = 0;
    std::string itemShopAux;
    zd::Ref<zd::Image> buttonShopAux;
    float mainGui = 0, mainGuiB = 0, sailGui = 0;  // rest heights of the bars and the sail panel
    int bMaketSeg = 0;
    bool timer = false;  // keeps the running countdown alive
    zd::DateTime TimeDif;
    std::vector<std::string> burning;  // burning territory numbers, oldest first
    zd::Ref<Music> music;
    zd::Ref<zd::AudioSource> recurso;
    zd::Ref<zd::AudioListener> ListenerPlayer;
    // The dweller in talking range: where the camera stands for the talk, and its voice.
    zd::Ref<zd::Transform> positionTalk;
    zd::Ref<zd::AudioClip> voice;

    void Awake() override;
    void Start() override;

    // Sounds, each only while the sound is on.
    void clickSound();
    void coinsSound();
    void InventSound();
    void makeSound(const zd::Ref<zd::AudioClip>& clip, float volume);

    // Shows pre + the entry + pos once the lookup completes; the last completion wins.
    static void localizedSetText(const std::string& table, const std::string& key, const std::string& pre,
                                 const std::string& pos, zd::Ref<zd::Text> text);
    static bool IsPointerOverUIOject();
    // Now minus the moment, in hours; negative while it lies ahead.
    static double calculateHours(const zd::DateTime& moment);

    // A city key's TimeText; one that is missing or does not read (written under another region) is taken as
    // now and written back, so the city opens.
    zd::DateTime readTimeText(const std::string& baseName) const;
    void writeTimeText(const std::string& baseName, const zd::DateTime& moment) const;

    // The HUD slide.
    void hideMainUI();
    void showMainUI();
    void activeTouch();

    // Counts down to `moment` on `text` every second; when it has passed, invokes `endMethod` by name.
    void updateTime(zd::Ref<zd::Text> text, zd::DateTime moment, std::string endMethod);

    // Burning territories.
    void updateTerritories();
    void saveBurning();

    // The castle panel.
    void showCanvCastle();
    void hideCanvCastel();

    // Constructions.
    static constexpr int kSteps = 12;
    static constexpr int kFinishGems = 60;
    static constexpr double kBuildHours = 8, kNotifyHours = 12;
    struct Step {
        int picture;  // index in imgsBuildings
        const char* table;
        const char* name;
    };
    // The construction offered with `done` steps behind it (0..11), and its price.
    static const Step& stepOffered(int done);
    float stepPrice(int done) const;
    void optionBuildings();
    void buttonBuildings();
    void buttonBuild();
    void finishBuild();
    void endTimeBuild();
    void build();
    void activeBuildings();

    // The smithy.
    static constexpr int kSmithyLevels = 7;
    float smithyPrice() const;  // of the next level
    void showCanvSmithy();
    void updateSmithy();
    void showShop();
    void showItemShop(const std::string& item, zd::Ref<zd::Image> button);
    void buySmithy();
    void inventoryFull();
    void hideItemShop();
    void hideCanvSmithy();

    // The temple.
    float templePrice() const;  // of the next level
    void showCanvTemple();
    void moreLevelTemple();
    void lessLevelTemple();
    void updateLevelTemple();

    // The port and the houses.
    static constexpr int kPortShips = 3;
    void showCanvPort();
    void buyShip();
    void hideCanvPort();
    void showCanvHouse();
    void hideCanvHouse();

    // Launches.
    void attack();
    void buttonFightArena();
    void openDungeon();
    void buttonMenu();
    void loadLevel(const std::string& levelString);
    void hideCanvTemple();

    // The equipment panel.
    void optionInventory();
    void showInventory();
    void showItem(bool equip);
    void ItemEquip();
    void ItemSell();
    void hideItem();
    void hideCanvInventory();
    // The views.
    void ModeCity();
    void Mode3th();
    void changeMainUI();

    // What the city's world opens: a dweller's talk offer, the territories' panels, the arena and the tavern.
    void enableTalk(zd::GameObject* dweller);
    void disableTalk();
    // The talk: its options, the speech, the six services it leads to, and its two closes.
    void talk();
    void optionSpeack();
    void optionDungeon();
    void optionTavern();
    void optionArena();
    void optionSmithy();
    void optionPort();
    void optionBMarket();
    void hideCanvOptionsTalk();
    void hideCanvTalk();
    void enablePlayer();
    void showCanvTerritory(bool burningTerritory, const std::string& name, const std::string& splendorText);
    void hideCanvTerritory();
    void showCanvAttack(int number, const std::string& name, const std::string& rewardText);
    void hideCanvAttack();
    void showCanvArena();
    void showCanvTavern();
    // The hero camera at a point (the chest's), and back at its rest point.
    void changeCameraPoint(zd::Transform& point);
    void changeCameraBack();

    // The territory map, the duel page and the black market.
    void optionAttackPort();
    void hideSail();
    void optionArenaDuel();
    void showCanvBalckMarket();
    void hideCanvBMarket();
    void rewardBMarket();
    void showAdBMarket();
    void endTimeMarket();
    void buyPotion();

    // Troop types: the level saved for one (0: locked), and its values as the panels show them.
    static int troopLevel(int type);
    static int troopLife(int type, int level);
    static int troopAttack(int type, int level);
    static int troopDefense(int type, int level);
    static int trainingPrice(int type, int level);
    // The spawn order as saved (the types, 1-based, first to spawn first) and the panel's rank per type.
    static std::vector<std::string> ranksFromOrder(const std::vector<std::string>& order);
    static std::vector<std::string> orderFromRanks(const std::vector<std::string>& ranks);
    // The tavern.
    void tavernInfo(int type);
    void tavernAdd(int type);
    void tavernRemove(int type);
    void hideCanvTavern();
    // The squadron panel.
    void showSquadrons();
    void selectSlot(int slot);
    void changePriority(int slot);
    void hideCanvSquadrons();
    // The arena's training page; info and add give the price of the next training.
    void optionArenaTrain();
    int arenaInfo(int type);
    int arenaAdd(int type);
    void hideCanvArena();
    // The companions.
    void updateCompanions();
    void optionCompanions();
    void heroInfo(int companion);

    // Pause and sound.
    void showCanvPause();
    void hideCanvPause();
    void buttonSound();

    // The closing sequences every panel uses.
    void hide(zd::Ref<zd::GameObject> panel);
    void hideMute(zd::Ref<zd::GameObject> panel);
    void disableItem(zd::Ref<zd::GameObject> item);

    // The error panel: in over 0.2 s, its sound, 3 s on screen, out over 0.2 s. `text` is its key in
    // "Information".
    void showError(const std::string& text);

private:
    // A scene reference the step cannot go on without.
    template <class T>
    static T& need(const zd::Ref<T>& ref, const char* what) {
        if (!ref) throw std::logic_error(std::string("the city controller has no ") + what);
        return *ref;
    }
    std::string key(const std::string& baseName) const { return City + baseName; }
    void readKeys();
    void topStrip();
    void launch(const std::string& scene);
    zd::Routine hideMainUIE();
    void putPause();
    zd::Routine countdown(zd::Ref<zd::Text> text, zd::DateTime moment, std::string endMethod);
    zd::Routine openDungeonE();
    zd::Routine buttonBuildingsE(bool fromOptions);
    zd::Routine buttonBuildE();
    zd::Routine closeFullPage();
    void hideCastlePages();
    void showFullPage();
    void showSmithyLevel();
    void showPortGroups();
    zd::Routine showShopE();
    // A notice shown with the error sound for `seconds`, then scaled away.
    zd::Routine noticeE(zd::Ref<zd::GameObject> notice, double seconds);
    zd::Routine optionInventoryE();
    zd::Routine optionAttackPortE();
    zd::Routine hideSailE();
    zd::Routine optionArenaDuelE();
    zd::Routine BMarketCooldown();
    // Shows the wait for the next mission on the market's time text.
    void marketCountdown();
    zd::Routine showSquadronsE();
    zd::Routine optionArenaTrainE();
    zd::Routine optionCompanionsE();
    static int typeRanked(int rank);
    static void showTroopValues(int type, zd::Text* life, zd::Text* attack, zd::Text* defense);
    void saveTroops();
    zd::Routine optionSpeackE();
    zd::Routine disableItemE(zd::Ref<zd::GameObject> item);
    using PanelOpener = void (AdministratorCity::*)();
    zd::Routine optionServiceE(PanelOpener open);
    void optionService(PanelOpener open);
    void endTalk();
    // The hero camera at a point, its collision handling off; back at its rest point, on again.
    void cameraToPoint(const zd::Transform& point);
    void cameraToRest();
    // In the city view, the hero camera and its listener take over from the city camera, or hand back.
    void heroCameraOver(bool over);
    // A panel's turn of page: it scales out over 0.2 s, then `from` is hidden unless the panel went
    // meanwhile; the caller shows the next page and scales the panel back. Awaited by name, not as a
    // temporary of the await: the compiler destroys such temporaries twice in a coroutine.
    zd::Routine turnPage(zd::Ref<zd::GameObject> panel, zd::Ref<zd::GameObject> AdministratorCity::*from,
                         const char* what);
    // Shown and scaled from 0 to 1 over 0.2 s.
    static void openPanel(zd::GameObject& panel);
    void startCountdown();

    zd::RoutineHandle hudHide_;      // the hide in progress, which a show undoes
    PauseFreeze pause_;              // the pause's freeze, which a close undoes
    zd::RoutineHandle countdown_;    // the one countdown on screen
    zd::RoutineHandle marketWait_;   // the black market's 20-second wait
    zd::RoutineHandle error_;        // the error panel's timeline, which a new error starts again
};
