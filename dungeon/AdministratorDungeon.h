// The controller of the dungeon scenes: the dungeon's state published as statics, the two team registries and
// the counter of creatures still alive, the HUD slide, pause, sound, leaving the scene and text lookups, and
// the two ends of a run: the win when the boss dies, the defeat when the hero does. As the battle its fighters
// stand in, it gives the shared fighter machine the sides, the sound and the hero.
#pragma once

#include <string>
#include <vector>

#include "combat/Battle.h"
#include "combat/WinPanel.h"
#include "core/HudPanels.h"
#include "platform/Audio.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace zd

class Music;
class StatsD;

class AdministratorDungeon : public zd::Behaviour, public Battle {
public:
    using TeamList = std::vector<zd::Ref<zd::Transform>>;

    // Not reset: the hero's StatsD writes his base values when he starts.
    static inline float playerHeal = 0, playerEnergy = 0, playerAttack = 0, playerDefense = 0;
    static inline int enemiesI = 0;  // creatures alive
    static inline bool sound = false;
    static inline bool gui = false;  // floating life bars are shown
    static inline zd::Ref<AdministratorDungeon> admin;
    static inline TeamList TeamA;                 // noticed living fighters of the foes' side
    static inline TeamList TeamB;                 // noticed living fighters of the hero's side
    static inline zd::Ref<StatsD> enemyStats;     // scratch of addEnemy; not reset
    static inline int playerLevel = 0;
    static inline bool movePlayer = true;  // the joystick moves the hero
    static inline bool won = false;        // the boss is dead

    // Set in the scene.
    zd::Ref<zd::GameObject> Player;  // the hero
    zd::Ref<zd::Transform> Camera;   // the camera pivot
    zd::Ref<zd::Transform> eye;      // the point life bars face
    zd::Ref<zd::GameObject> guiMain, guiMainB;  // the top and bottom HUD bars
    zd::Ref<zd::RectTransform> Life, Energy;    // the hero's HUD bars
    zd::Ref<zd::Text> enemies;                  // the creature count
    zd::Ref<zd::GameObject> guiPause;
    zd::Ref<zd::Image> btSound;
    zd::Ref<zd::Sprite> SoundOn, SoundOff;
    zd::Ref<zd::GameObject> guiLoad;  // the loading panel, with its image
    zd::Ref<zd::Text> textLoading;
    std::vector<zd::Ref<zd::Sprite>> imgsLoad;
    zd::Ref<zd::GameObject> teleporEffect;  // the arrival effect
    zd::Ref<zd::GameObject> guiWin, panelExperience, panelResources;
    zd::Ref<zd::GameObject> UiLevel, UiHeal, UiEnergy, UiAttack, UiDefense;
    zd::Ref<zd::Text> textReward;
    zd::Ref<zd::GameObject> Exp;  // the experience gauge; its x scale is its fill
    zd::Ref<zd::GameObject> expFlame, expExplosion;
    zd::Ref<zd::Transform> pointPlayer, pointCamera;  // where the hero and the camera stand for the win
    zd::Ref<zd::AudioClip> clic, teleportSound, gemsSound, expSound, expExplosionSound;

    // Taken at run time.
    zd::Ref<Music> music;
    zd::Ref<zd::AudioSource> recurso;
    float mainGui = 0, mainGuiB = 0;  // resting heights of the two HUD bars
    float exp = 0;
    std::string chestType2;
    float expPerDungeon = 70;
    float percentageExp = 0, percentageTime = 0;
    zd::Ref<zd::Text> textLevel, textHeal, textEnergy, textAttack, textDefense;

    // The statics this controller owns: those reset when it is created, when its scene starts, or (for a
    // fresh run of the program) all of them.
    enum class Moment { created, started, program };
    static void resetStatics(Moment moment = Moment::program);

    void Awake() override;
    void Start() override;

    // Team registries.
    static void addEnemy(zd::Transform* enemy, const std::string& team);
    static void removeEnemy(zd::Transform* enemy, const std::string& team);
    // The team list named by a tag, or none for any other text.
    static TeamList* team(const std::string& tag);

    // The creature counter.
    void addEnemy();
    void removeEnemy();

    // The two ends of a run.
    void win();
    void lose();
    void levelUp();
    zd::Routine changeLevel();

    // HUD slide and pause.
    zd::Routine hideMainUI();
    void showMainUI();
    void showCanvPause();
    void putPause();
    void hideCanvPause();
    void closeAll();

    // Sound and leaving.
    void buttonSound();
    void buttonMenu();
    void buttonHome();
    zd::Routine loadLevel(std::string levelString);
    void clickSound();
    void makeSound(const zd::Ref<zd::AudioClip>& clip, float volume);

    // Shows `extra` after the looked-up entry once the lookup completes; the last completion wins.
    static void localizedSetText(const std::string& table, const std::string& key, const std::string& extra,
                                 zd::Ref<zd::Text> textLclz);

    zd::Routine winE();
    zd::Routine loseE();

    // The battle its fighters stand in.
    TeamList* side(const std::string& tag) override { return team(tag); }
    void enlist(zd::Transform* fighter, const std::string& tag) override { addEnemy(fighter, tag); }
    void unlist(zd::Transform* fighter, const std::string& tag) override { removeEnemy(fighter, tag); }
    bool soundOn() const override { return sound; }
    bool lifeBarsOn() const override { return gui; }
    zd::Transform* viewPoint() const override { return eye; }
    zd::GameObject* hero() const override { return Player; }
    // The player always plays the hero from behind; the stick walks him while `movePlayer` is on.
    bool strategicView() const override { return false; }
    bool heroMoves() const override { return movePlayer; }
    void letHeroMove() override { movePlayer = true; }
    void click() override { clickSound(); }

private:
    WinPanel panel();
    HeroBase heroBase() const;
    void leaveTo(const std::string& scene);

    bool lost_ = false;  // the hero fell: the run is over whatever the boss does
    int gems_ = 0;       // the gems this win pays
    ExperienceGain gain_;
    HudBars bars_;
    PauseFreeze pause_;
};
