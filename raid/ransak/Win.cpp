// The end of a raid. The win saves the rewards (the map's difficulty step, experience and level, the city's
// gold, a chest, the city's burning territories) and plays the win panel: the stats, the experience gauge
// with its level-up, then the gold counted out. The defeat leads back to the city and saves nothing. One end
// a raid: whichever starts first.
#include "combat/CameraCollision.h"
#include "combat/playerController.h"
#include "core/CommaList.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/MainArmy.h"
#include "raid/Warriors.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;
using ransak::show;

namespace {

// The map's step rises by one when it is below 3 and the raid was played at that difficulty. A map without
// a step of its own (a list saved short) has none to raise.
bool raiseStep(std::vector<std::string>& steps, int level, int difficulty) {
    std::string& entry = steps.at(std::size_t(level));
    if (entry.empty()) return false;
    const int d = ransak::wholeNumber(entry);
    if (d > 2 || d != difficulty) return false;
    entry = toText(d + 1);
    return true;
}

}  // namespace

HeroBase AdministratorRansak::heroBase() {
    return {playerHeal, playerEnergy, playerAttack, playerDefense};
}

WinPanel AdministratorRansak::panel() { return WinPanel::of(*this); }

void AdministratorRansak::winB() {
    StartCoroutine(win());
}

Routine AdministratorRansak::win() {
    // A place taken after the hero fell, or a second start: the raid has its end already.
    if (winStarted || lostStarted) co_return;
    winStarted = true;
    const std::string& city = Variables::cityD;

    if (raiseStep(difficulties, level, Variables::difficulty))
        PlayerData::SetString(city + "difficulties", CommaList::join(difficulties));
    if (mainArmy) mainArmy->destroy();
    for (const Ref<Army>& column : Armies)
        if (column) column->destroy();

    show(textReward, "0");
    const WinPanel p = panel();
    p.showStats(Warriors::playerLevel, shownStats(Warriors::playerLevel, heroBase(), heroItems()));
    gain_ = gainExperience(Warriors::playerLevel, exp, expPerRansak);
    p.gauge(gain_.fillBefore);
    percentageExp = gain_.percentageExp;
    percentageTime = gain_.percentageTime;
    Warriors::playerLevel = gain_.level;
    exp = gain_.exp;

    PlayerData::SetFloat(city + "gold", PlayerData::GetFloat(city + "gold") + Variables::reward);
    PlayerData::SetInt("playerLevel", gain_.level);
    PlayerData::SetFloat("exp", exp);

    const std::string heroLevel = toText(gain_.level);
    if (Random::Range(0, 9) != 0) {
        if (chest1) chest1->SetActive(true);
        chestType0 = CommaList::append(chestType0, heroLevel);
        PlayerData::SetString("chest1", chestType0);
    } else {
        if (chest2) chest2->SetActive(true);
        chestType1 = CommaList::append(chestType1, heroLevel);
        PlayerData::SetString("chest2", chestType1);
    }
    const std::string burning = city + "burning";
    PlayerData::SetString(burning, CommaList::append(PlayerData::GetString(burning).value_or(""), toText(level)));

    showWin(guiMain, guiMainB);
    co_await wait(1.2);

    // Named, not a temporary of the await: the compiler destroys such temporaries twice in a coroutine.
    const std::function<void()> full = [self = Ref<AdministratorRansak>(this)] {
        if (self) self->levelUp();
    };
    Routine page = WinPanel::experiencePage(p, gain_, full);
    co_await page;

    const float reward = Variables::reward;
    for (float n = 0; n < reward - 100;) {
        n += 100;
        show(textReward, toText(int(n)));
        coinsSound();
        co_await wait(0.1);
    }
    show(textReward, toText(int(reward)));
}

void AdministratorRansak::showWin(const Ref<GameObject>& top, const Ref<GameObject>& bottom) {
    // What the scene leaves out of the panel and the win spots is skipped: the rewards are saved all the same.
    if (guiWin) {
        guiWin->SetActive(true);
        Tween::scale(guiWin.get(), Vector3::one(), 0.4f);
    }
    makeSound(victory, 10);

    // The fixed win camera: third person, the boom off the hero and on the win spots. A hero still inside a
    // building comes out first: the camera and the ears are his, and would stay off with him.
    if (In) {
        need(PlayerB, "hero").SetActive(true);
        In = false;
    }
    if (strCamera && CameraStr && CameraPlayer) thirdPerson();
    if (playerControl) playerControl->changeCameraOff();
    movePlayer = false;
    for (const Ref<GameObject>& bar : {top, bottom})
        if (bar) bar->SetActive(false);
    if (Transform* pivot = cameraPlayerTaramsform) {
        if (auto* collision = pivot->gameObject()->GetComponentInChildren<CameraCollision>(true))
            collision->setEnabled(false);
        if (pointCamera) {
            pivot->setPosition(pointCamera->position());
            pivot->setRotation(pointCamera->rotation());
            pivot->SetParent(pointCamera.get());
        }
    }
    if (pointPlayer) {
        Transform& hero = *need(PlayerB, "hero").transform();
        hero.setPosition(pointPlayer->position());
        hero.setRotation(pointPlayer->rotation());
    }
}

void AdministratorRansak::levelUp() {
    panel().levelUp(gain_);
    StartCoroutine(changeLevel());
}

Routine AdministratorRansak::changeLevel() {
    return WinPanel::changeLevel(panel(), Warriors::playerLevel,
                                 shownStats(Warriors::playerLevel, heroBase(), heroItems()));
}

Routine AdministratorRansak::lost() {
    // The hero fell on the win spot: the win stands.
    if (winStarted || lostStarted) co_return;
    lostStarted = true;
    strCamera = false;
    movePlayer = false;
    co_await wait(2);
    StartCoroutine(hideMainUI());
    co_await wait(1);
    // A tutorial reloads or moves on by itself; the city would skip the lessons left.
    if (!lesson) goTo("City" + Variables::cityD);
}
