// The third tutorial's flow: the start, the stage checks made every frame, the sword scene, the button pulses,
// the win with its own experience and the reload after a fall.
#include "raid/tutorial2.h"

#include <stdexcept>

#include "combat/CameraCollision.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/MainArmy.h"
#include "raid/Warriors.h"
#include "raid/dialogues.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;

// Runs the lesson as a chain of stages held in four flags. The sword trigger starts takeSword,
// which opens the recruiting stage; from then on Update polls the raid's shared counters, clears
// the flag of the finished stage and calls the method that ends it, and that method raises the
// next flag. The button pulses read the same flags to know when to stop. A fall, watched beside
// the stages, reloads the lesson, while the last stage leads to win, which saves, plays the panel
// and loads the city.
ZD_REGISTER(tutorial2) {
    ZD_FIELD(part1);
    ZD_FIELD(part2);
    ZD_FIELD(part3);
    ZD_FIELD(dialogue2);
    ZD_FIELD(dialogue3);
    ZD_FIELD(dialogue4);
    ZD_FIELD(cameraPl);
    ZD_FIELD(point1);
    ZD_FIELD(point2);
    ZD_FIELD(black);
    ZD_FIELD(guiMain);
    ZD_FIELD(guiMainB);
    ZD_FIELD(player2);
    ZD_FIELD(player1Model);
    ZD_FIELD(player1Root);
    ZD_FIELD(rock);
    ZD_FIELD(sword);
    ZD_FIELD(weapon1);
    ZD_FIELD(rockSound);
    ZD_FIELD(buttonEnter);
    ZD_FIELD(buttonAdd);
    ZD_FIELD(buttonReady);
    ZD_FIELD(buttonSkip1);
    ZD_FIELD(buttonSkip2);
    ZD_FIELD(buttonSkip3);
    ZD_FIELD(playerStats);
    ZD_FIELD(guiMission);
    ZD_FIELD(textMission);
    // Registered by name because nothing in the lesson's own code calls these two; they close the
    // second and third dialogues.
    ZD_METHOD(ok2);
    ZD_METHOD(ok3);
}

ZD_REGISTER(tutorial2a) {
    ZD_FIELD(tutorial);
}

namespace {

// Dereferenced without a check, so the raid's administrator has to exist before this behaviour's
// Start.
AdministratorRansak& admin() {
    return *AdministratorRansak::admin;
}

const Vector3 kBig{1.2f, 1.2f, 0}, kSmall{0.8f, 0.8f, 0}, kRest{1, 1, 0};
constexpr float kPulse = 0.8f;

// A button left unset in the scene is skipped, so a stage can end without it.
void pulse(const Ref<GameObject>& button, Vector3 to) {
    if (button) Tween::scale(button.get(), to, kPulse);
}

void placeAt(GameObject& go, const Transform& spot) {
    go.transform()->setPosition(spot.position());
    go.transform()->setRotation(spot.rotation());
}

}  // namespace

void tutorial2::saveStart() { PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0"); }

// Touches no panel and no running lesson, only the save and its arguments. The level and
// experience written last are those of the returned gain, so the panel and the save agree.
ExperienceGain tutorial2::saveWin(int level, float exp, float gained) {
    PlayerData::SetInt("game", 3);
    PlayerData::SetInt("playerLevel", 2);
    PlayerData::SetString("AkorlansWarriors", "6,0,0,0,0,0,0");
    const ExperienceGain gain = gainExperience(level, exp, gained);
    PlayerData::SetInt("playerLevel", gain.level);
    PlayerData::SetFloat("exp", gain.exp);
    return gain;
}

// Runs again after each reload, so a repeated lesson begins with no saved troops, no experience
// and all stages closed.
void tutorial2::Start() {
    saveStart();
    exp = 0;
    Variables::reward = 600;
    admin().addPlaces();
    // The raid's own defeat loads no city here: the lesson reloads itself.
    admin().lesson = true;
    lostB = tuto2 = tuto3 = tuto4 = tuto5 = false;
    WinPanel p = WinPanel::of(admin());
    // The texts are taken once, here, and kept in the order level, life, energy, attack, defence;
    // panel() puts them back in that same order.
    p.takeTexts();
    textLevel = p.texts[0];
    textHeal = p.texts[1];
    textEnergy = p.texts[2];
    textAttack = p.texts[3];
    textDefense = p.texts[4];
    percentageExp = percentageTime = 0;
    expPerRansak = kExpPerRansak;
}

void tutorial2::Update() {
    // A fall ends every stage; nothing of the lesson moves on after it.
    if (lostB) return;
    // At most one stage is checked a frame. Each flag is cleared before its ending is called, so
    // the ending runs once even though the condition stays true on later frames.
    if (tuto3) {
        if (Warriors::army == kTroops) {
            tuto3 = false;
            EndTutorial3();
        }
    } else if (tuto4) {
        if (!AdministratorRansak::In) {
            tuto4 = false;
            StartCoroutine(EndTutorial4());
        }
    } else if (tuto5) {
        if (AdministratorRansak::placesB == 1) {
            tuto5 = false;
            StartCoroutine(win());
        }
    }
    // Once won, the lesson is over: a fall on the win spot reloads nothing.
    if (playerStats->heal <= 0 && !admin().winStarted) {
        lostB = true;
        StartCoroutine(lost());
    }
}

void tutorial2::mission(const std::string& key) {
    AdministratorRansak::localizedSetText("Mission", key, "", textMission);
}

void tutorial2::ok2() {
    guiMission->SetActive(true);
    Tween::scale(guiMission.get(), kRest, 0.2f);
    mission("t1");
    part1->SetActive(false);
    buttonSkip1->SetActive(false);
    buttonSkip2->SetActive(true);
    dialogue2->ok();
    if (AdministratorRansak::strCamera) admin().Mode3th();
}

void tutorial2::ok3() {
    mission("t2");
    buttonSkip2->SetActive(false);
    buttonSkip3->SetActive(true);
    dialogue3->ok();
}

// The waits add up to 3.7 s from the trigger to the hero's return: 0.3 + 0.5 + 1 + 0.3 + 1.6. The
// black screen covers 1.8 s of it, from 0.3 s to 2.1 s, hiding the swap of figures and the move of
// the camera.
Routine tutorial2::takeSword() {
    // Set before the first wait, so a second entry into the trigger during the scene finds it and
    // starts nothing.
    tuto2 = true;
    if (AdministratorRansak::strCamera) admin().Mode3th();
    co_await wait(0.3);

    player1Model->SetActive(false);
    player1Root->SetActive(false);
    cameraColider = cameraPl->GetComponentInChildren<CameraCollision>(true);
    // Off while the scene sets the pivot by hand, and on again once the hero is back. The camera
    // may have no such component, hence the check at both places.
    if (cameraColider) cameraColider->setEnabled(false);
    player2->SetActive(true);
    black->SetActive(true);
    for (const Ref<GameObject>& g : {guiMission, guiMain, guiMainB}) g->SetActive(false);
    AdministratorRansak::movePlayer = false;
    if (playerController* control = playerStats->gameObject()->GetComponent<playerController>())
        control->changeCameraOn();
    placeAt(*cameraPl, *point2);
    rock->SetActive(false);
    co_await wait(0.5);

    admin().makeSound(rockSound, 20);
    co_await wait(1);

    const Ref<Animator> raise = player2->GetComponent<Animator>();
    // A figure without an animator stops the scene with an error that names it, instead of a null
    // access on the next line.
    if (!raise) throw std::logic_error("the sword's figure '" + player2->name + "' has no animator");
    raise->SetBool("Raise", true);
    co_await wait(0.3);

    black->SetActive(false);
    // The flag is held for 0.3 s and lowered as the black lifts; the figure then has 1.6 s on view
    // before the hero replaces it.
    raise->SetBool("Raise", false);
    co_await wait(1.6);

    player1Model->SetActive(true);
    player1Root->SetActive(true);
    if (cameraColider) cameraColider->setEnabled(true);
    placeAt(*cameraPl, *point1);
    player2->SetActive(false);
    weapon1->SetActive(false);
    sword->SetActive(true);
    for (const Ref<GameObject>& g : {guiMain, guiMainB, guiMission}) g->SetActive(true);
    dialogue3->show();
    // Must come before Move1, which returns at once while this flag is down and would leave the
    // buttons still.
    tuto3 = true;
    part2->SetActive(false);
    Move1();
}

// Update has already cleared tuto3, so the old pulse cannot renew itself. As with the stage
// before, the new flag goes up ahead of Move3, which tests it.
void tutorial2::EndTutorial3() {
    pulse(buttonEnter, kRest);
    pulse(buttonAdd, kRest);
    tuto4 = true;
    Move3();
}

Routine tutorial2::EndTutorial4() {
    mission("t3");
    part3->SetActive(false);
    co_await wait(1);
    dialogue4->show();
    pulse(buttonReady, kRest);
    // Raised only after the 1 s wait, so no stage is checked meanwhile. A place taken within that
    // second is not lost, since Update reads a count and not an event.
    tuto5 = true;
}

// Each pulse stops at its first call after its stage has ended; the stage's end tweens the buttons back.
void tutorial2::Move1() {
    if (!tuto3) return;
    pulse(buttonAdd, kBig);
    // The enter button's tween alone drives the loop: its completion calls Move2, whose completion
    // calls Move1, a full beat of 1.6 s. The recruit button merely follows, so without an enter
    // button it would grow once and stop.
    if (buttonEnter) Tween::scale(buttonEnter.get(), kBig, kPulse).setOnComplete(this, [this] { Move2(); });
}

void tutorial2::Move2() {
    if (!tuto3) return;
    pulse(buttonAdd, kSmall);
    if (buttonEnter) Tween::scale(buttonEnter.get(), kSmall, kPulse).setOnComplete(this, [this] { Move1(); });
}

void tutorial2::Move3() {
    if (!tuto4) return;
    if (buttonReady) Tween::scale(buttonReady.get(), kBig, kPulse).setOnComplete(this, [this] { Move4(); });
}

void tutorial2::Move4() {
    if (!tuto4) return;
    if (buttonReady) Tween::scale(buttonReady.get(), kSmall, kPulse).setOnComplete(this, [this] { Move3(); });
}

// Built anew at each call from the texts kept by Start, so no panel has to outlive a wait.
WinPanel tutorial2::panel() {
    WinPanel p = WinPanel::of(admin());
    p.texts = {textLevel, textHeal, textEnergy, textAttack, textDefense};
    return p;
}

Routine tutorial2::win() {
    AdministratorRansak& a = admin();
    // The lesson's end is the scene's win: the raid's defeat has nothing left to end.
    a.winStarted = true;
    const int level = Warriors::playerLevel;
    // Saved before any wait, so the result does not depend on the panel's animation reaching its
    // end. The gain stays in a member because levelUp needs it later.
    gain_ = saveWin(level, exp, expPerRansak);
    guiMission->SetActive(false);
    if (AdministratorRansak::mainArmy) AdministratorRansak::mainArmy->destroy();

    ransak::show(a.textReward, "0");
    const WinPanel p = panel();
    // Shows the level from before the win; the new one appears when the gauge fills and levelUp
    // runs.
    p.showStats(level, shownStats(level, AdministratorRansak::heroBase(), a.heroItems()));
    p.gauge(gain_.fillBefore);
    percentageExp = gain_.percentageExp;
    percentageTime = gain_.percentageTime;
    // Has to be set before the gauge starts filling, because changeLevel reads the new level from
    // here.
    Warriors::playerLevel = gain_.level;
    exp = gain_.exp;

    a.showWin(guiMain, guiMainB);
    co_await wait(1.2);

    // Named, not a temporary of the await: the compiler destroys such temporaries twice in a coroutine.
    const std::function<void()> full = [self = Ref<tutorial2>(this)] {
        if (self) self->levelUp();
    };
    // The callback holds a checked reference to the lesson, so it does nothing if the lesson is
    // gone by the time the gauge is full.
    Routine fill = WinPanel::experienceFill(p, gain_, full);
    co_await fill;

    if (a.guiWin) a.guiWin->SetActive(false);
    LoadingPanel::show(need(a.guiLoad, "loading panel"), a.imgsLoad);
    Time::timeScale = 1;
    StartCoroutine(loadLevel("CityA"));
}

void tutorial2::levelUp() {
    panel().levelUp(gain_);
    StartCoroutine(changeLevel());
}

// Not a coroutine itself: the level and stats are read at the call, and the panel's own routine is
// handed back for levelUp to start.
Routine tutorial2::changeLevel() {
    const int level = Warriors::playerLevel;
    return WinPanel::changeLevel(panel(), level,
                                 shownStats(level, AdministratorRansak::heroBase(), admin().heroItems()));
}

// Started once, as lostB is already set and Update returns early from then on.
Routine tutorial2::lost() {
    co_await wait(1);
    StartCoroutine(loadLevel("tutorial2"));
}

Routine tutorial2::loadLevel(std::string levelString) {
    return LoadingPanel::loadLevel(std::move(levelString), admin().textLoading);
}

void tutorial2a::OnTriggerEnter(Collider& other) {
    const GameObject* hero = admin().PlayerB;
    // The order matters: a missing hero is ruled out before his transform is read. Comparing
    // transforms keeps troops and other bodies from starting the scene.
    if (!hero || other.transform() != hero->transform() || tutorial->tuto2) return;
    // Runs on the lesson and not on this trigger, so the scene does not depend on the trigger's
    // object staying active.
    tutorial->StartCoroutine(tutorial->takeSword());
}
