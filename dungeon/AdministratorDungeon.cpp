// The dungeon controller. A run has one end: the boss's death wins unless the hero fell first, and the hero's
// death loses unless the boss fell first.
#include "dungeon/AdministratorDungeon.h"

#include <stdexcept>

#include "combat/CameraCollision.h"
#include "core/CommaList.h"
#include "core/LoadingPanel.h"
#include "core/Music.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "dungeon/InventoryD.h"
#include "dungeon/StatsD.h"
#include "dungeon/playerControllerD.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Carries a dungeon run from arrival to its end. Awake() loads the saved progress and publishes
// the controller through `admin`; Start() sets up sound and the arrival effect. From then on it
// answers calls: the buttons, the creature counter, and win() or lose(), which start a coroutine
// that plays the ending. The flags `won` and `lost_` shut the two endings out from each other, and
// `gain_`, worked out in winE(), is what levelUp() later shows.
ZD_REGISTER(AdministratorDungeon) {
    ZD_FIELD(Player);
    ZD_FIELD(Camera);
    ZD_FIELD(eye);
    ZD_FIELD(guiMain);
    ZD_FIELD(guiMainB);
    ZD_FIELD(Life);
    ZD_FIELD(Energy);
    ZD_FIELD(enemies);
    ZD_FIELD(guiPause);
    ZD_FIELD(btSound);
    ZD_FIELD(SoundOn);
    ZD_FIELD(SoundOff);
    ZD_FIELD(guiLoad);
    ZD_FIELD(textLoading);
    ZD_FIELD(imgsLoad);
    ZD_FIELD(teleporEffect);
    WinPanel::registerFields(t);
    ZD_FIELD(clic);
    ZD_FIELD(teleportSound);
    ZD_FIELD(gemsSound);
    ZD_METHOD(showMainUI);
    ZD_METHOD(showCanvPause);
    ZD_METHOD(hideCanvPause);
    ZD_METHOD(closeAll);
    ZD_METHOD(buttonSound);
    ZD_METHOD(buttonMenu);
    ZD_METHOD(buttonHome);
    ZD_METHOD(clickSound);
    ZD_METHOD(levelUp);
}

namespace {

// For labels a scene may leave out: an unset one is skipped.
void show(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// For parts a step cannot do without: an unset one throws a logic_error that names it, instead of
// a null being dereferenced.
template <class T>
T& need(const Ref<T>& ref, const char* what) {
    if (!ref) throw std::logic_error(std::string("the dungeon controller has no ") + what);
    return *ref;
}

}  // namespace

// ---- creation and start ----

void AdministratorDungeon::resetStatics(Moment moment) {
    // The three blocks overlap by moment: `program` runs all of them, `created` just the second,
    // `started` just the third.
    if (moment == Moment::program) {
        playerHeal = playerEnergy = playerAttack = playerDefense = 0;
        enemyStats = nullptr;
        sound = false;
    }
    // Left out at scene start, because Awake() has by then loaded playerLevel and gui and set
    // admin, and creatures may already be counted.
    if (moment != Moment::started) {
        enemiesI = 0;
        gui = false;
        admin = nullptr;
        TeamA.clear();
        TeamB.clear();
        playerLevel = 0;
    }
    if (moment != Moment::created) {
        movePlayer = true;
        won = false;
    }
}

void AdministratorDungeon::Awake() {
    // Comes first, since it clears playerLevel, gui and admin, which are filled in below.
    resetStatics(Moment::created);
    // The heights are read here, before a slide can move the bars; hiding and showing both work
    // from them.
    if (guiMain) mainGui = guiMain->transform()->localPosition.y;
    if (guiMainB) mainGuiB = guiMainB->transform()->localPosition.y;
    Variables::applyFrameRate();
    playerLevel = PlayerData::GetInt("playerLevel");
    exp = PlayerData::GetFloat("exp");
    chestType2 = PlayerData::GetString("chest3").value_or("");
    music = gameObject()->GetComponent<Music>();
    gui = PlayerData::GetBool("gui") == 1;
    admin = this;
}

void AdministratorDungeon::Start() {
    recurso = gameObject()->GetComponent<AudioSource>();
    sound = PlayerData::GetBool("sound") == 1;
    if (sound) {
        // Music is required just when sound is on; with sound off, a scene without it still
        // starts.
        need(music, "music").PlayMusic();
        music->PlaySound();
    }
    if (btSound) btSound->sprite = sound ? SoundOn : SoundOff;
    expPerDungeon = 70;
    resetStatics(Moment::started);
    // Needs `sound` and `recurso` from above; without them makeSound() stays silent.
    makeSound(teleportSound, 3);
    if (teleporEffect) teleporEffect->SetActive(true);
    percentageExp = percentageTime = 0;
    WinPanel::takeTextsOf(*this);
}

// ---- team registries and the creature counter ----

AdministratorDungeon::TeamList* AdministratorDungeon::team(const std::string& tag) {
    if (tag == "TeamA") return &TeamA;
    if (tag == "TeamB") return &TeamB;
    return nullptr;
}

void AdministratorDungeon::addEnemy(Transform* enemy, const std::string& team) {
    if (!enemy) return;
    enemyStats = enemy->gameObject()->GetComponent<StatsD>();
    // The dead are not listed. The negated form also turns away a life that is NaN.
    if (!enemyStats || !(enemyStats->heal > 0)) return;
    // Qualified because the parameter `team` hides the function of that name.
    listOnce(AdministratorDungeon::team(team), enemy);
}

void AdministratorDungeon::removeEnemy(Transform* enemy, const std::string& team) {
    unlistFrom(AdministratorDungeon::team(team), enemy);
}

// Counts separately from the team lists: neither overload calls the other.
void AdministratorDungeon::addEnemy() {
    enemiesI += 1;
    show(enemies, toText(enemiesI));
}

void AdministratorDungeon::removeEnemy() {
    enemiesI -= 1;
    show(enemies, toText(enemiesI));
}

// ---- HUD slide and pause ----

Routine AdministratorDungeon::hideMainUI() {
    // Has no wait of its own; the co_return makes it a coroutine, which is why callers use
    // StartCoroutine().
    bars_.hide(*this, need(guiMain, "top bar"), need(guiMainB, "bottom bar"), mainGui, mainGuiB);
    co_return;
}

void AdministratorDungeon::showMainUI() {
    // The hero stands until the joystick area is touched again.
    movePlayer = false;
    // A swing or guard under way when the panel opened ends with it.
    if (Player)
        if (auto* control = Player->GetComponent<playerControllerD>()) control->letGo();
    bars_.show(need(guiMain, "top bar"), need(guiMainB, "bottom bar"), mainGui, mainGuiB);
}

void AdministratorDungeon::showCanvPause() {
    clickSound();
    StartCoroutine(hideMainUI());
    putPause();
}

void AdministratorDungeon::putPause() {
    pause_.open(*this, need(guiPause, "pause panel"));
}

void AdministratorDungeon::hideCanvPause() {
    pause_.release();
    clickSound();
    showMainUI();
    PlayerData::SetBool("sound", sound);
    // The panel stays active while it closes; closeAll() switches it off when the tween completes.
    pause_.close(need(guiPause, "pause panel")).setOnComplete(this, [this] { closeAll(); });
}

void AdministratorDungeon::closeAll() {
    if (guiPause) guiPause->SetActive(false);
}

// ---- sound ----

void AdministratorDungeon::buttonSound() {
    if (need(music, "music").switchSound(sound, need(btSound, "sound button"), SoundOn, SoundOff)) clickSound();
}

void AdministratorDungeon::clickSound() { makeSound(clic, 2); }

// The one gate for the controller's effects: nothing plays while sound is off or before Start()
// has found the source.
void AdministratorDungeon::makeSound(const Ref<AudioClip>& clip, float volume) {
    if (sound && recurso) recurso->PlayOneShot(clip, volume);
}

// ---- leaving ----

void AdministratorDungeon::leaveTo(const std::string& scene) {
    clickSound();
    LoadingPanel::show(need(guiPause, "pause panel"), need(guiLoad, "loading panel"), imgsLoad);
    // Leaving can begin from the pause panel, so the freeze is lifted before loading starts.
    pause_.release();
    StartCoroutine(loadLevel(scene));
}

void AdministratorDungeon::buttonMenu() { leaveTo("Menu"); }

void AdministratorDungeon::buttonHome() {
    // This button can be reached with the win panel open, so the panel is put away first.
    if (guiWin) guiWin->SetActive(false);
    leaveTo("City" + Variables::cityD);
}

Routine AdministratorDungeon::loadLevel(std::string levelString) {
    return LoadingPanel::loadLevel(std::move(levelString), textLoading);
}

// ---- text lookup ----

void AdministratorDungeon::localizedSetText(const std::string& table, const std::string& key,
                                            const std::string& extra, Ref<Text> textLclz) {
    TextLookup::set(table, key, extra, std::move(textLclz));
}

// ---- the win ----

WinPanel AdministratorDungeon::panel() { return WinPanel::of(*this); }

HeroBase AdministratorDungeon::heroBase() const {
    return {playerHeal, playerEnergy, playerAttack, playerDefense};
}

void AdministratorDungeon::win() {
    // The boss can fall to a blow that lands after the hero's death; the defeat is already under way.
    if (lost_ || won) return;
    StartCoroutine(winE());
}

Routine AdministratorDungeon::winE() {
    // Set before the first wait, so a lose() or another win() during those 2.5 seconds is turned
    // away.
    won = true;
    co_await wait(2.5);

    movePlayer = false;
    show(textReward, "0");
    const WinPanel p = panel();
    // Shows the stats of the old level, so it must come before playerLevel is raised below.
    p.showStats(playerLevel, shownStats(playerLevel, heroBase(), InventoryD::totals()));
    gain_ = gainExperience(playerLevel, exp, expPerDungeon);
    p.gauge(gain_.fillBefore);
    percentageTime = gain_.percentageTime;
    percentageExp = gain_.percentageExp;
    playerLevel = gain_.level;
    exp = gain_.exp;
    // Level, experience, gems and the chest list are saved before the panel's animations, so
    // leaving early loses none of them.
    PlayerData::SetInt("playerLevel", playerLevel);
    PlayerData::SetFloat("exp", exp);

    // Four to ten gems, both ends included. With 12 saved and a draw of 7, 19 are stored at once.
    gems_ = Random::Range(4, 10);
    PlayerData::SetInt("gems", PlayerData::GetInt("gems") + gems_);

    const std::string level = toText(Variables::levelDungeon);
    chestType2 = CommaList::append(chestType2, level);
    PlayerData::SetString("chest3", chestType2);

    GameObject& panelObject = need(guiWin, "win panel");
    panelObject.SetActive(true);
    Tween::scale(&panelObject, Vector3::one(), 0.4f);
    if (guiMain) guiMain->SetActive(false);
    if (guiMainB) guiMainB->SetActive(false);
    // Switched off before the camera is placed, so that it is no longer active at the win
    // viewpoint. The `true` also finds it on an inactive child.
    if (Camera)
        if (auto* boom = Camera->gameObject()->GetComponentInChildren<CameraCollision>(true)) boom->setEnabled(false);
    if (Camera && pointCamera) {
        Camera->setPosition(pointCamera->position());
        Camera->setRotation(pointCamera->rotation());
        Camera->SetParent(pointCamera.get());
    }
    if (Player) {
        if (auto* control = Player->GetComponent<playerControllerD>()) control->changeCameraOff();
        if (pointPlayer) {
            Player->transform()->setPosition(pointPlayer->position());
            Player->transform()->setRotation(pointPlayer->rotation());
        }
    }
    co_await wait(1.2);

    // Named, not a temporary of the await: the compiler destroys such temporaries twice in a coroutine.
    const std::function<void()> full = [self = Ref<AdministratorDungeon>(this)] {
        // The controller may be gone when the page calls back, so the reference is tested first.
        if (self) self->levelUp();
    };
    Routine page = WinPanel::experiencePage(p, gain_, full);
    // The gem count below waits until the experience page has finished.
    co_await page;

    makeSound(gemsSound, 2);
    // Display only, as the gems are already saved: 5 gems count from 1 to 5 in about half a
    // second.
    for (int n = 1; n <= gems_; ++n) {
        show(textReward, toText(n));
        co_await wait(0.1);
    }
}

// Reads `gain_`, so it makes sense only after winE() has worked it out.
void AdministratorDungeon::levelUp() {
    panel().levelUp(gain_);
    StartCoroutine(changeLevel());
}

Routine AdministratorDungeon::changeLevel() {
    // playerLevel was already raised in winE(), so these are the stats of the new level.
    return WinPanel::changeLevel(panel(), playerLevel, shownStats(playerLevel, heroBase(), InventoryD::totals()));
}

// ---- the defeat ----

void AdministratorDungeon::lose() {
    if (won || lost_) return;
    // Set here and not in the coroutine, so repeated calls start one defeat and win() is refused
    // from this moment.
    lost_ = true;
    // The fallen hero takes no more orders.
    movePlayer = false;
    StartCoroutine(loseE());
}

Routine AdministratorDungeon::loseE() {
    co_await wait(2);
    // The bars get the following second to slide away before the loading panel appears.
    StartCoroutine(hideMainUI());
    co_await wait(1);
    // The same way out as leaveTo(), but without the click sound, as no button was pressed.
    LoadingPanel::show(need(guiPause, "pause panel"), need(guiLoad, "loading panel"), imgsLoad);
    pause_.release();
    StartCoroutine(loadLevel("City" + Variables::cityD));
}
