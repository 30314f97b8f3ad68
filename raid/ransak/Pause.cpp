// The pause panel and its freeze, the sound switch and the raid's sounds, and leaving the scene.
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "raid/AdministratorRansak.h"
#include "raid/MusicRansack.h"
#include "raid/Warriors.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;
using ransak::show;

void AdministratorRansak::showCanvPause() {
    clickSound();
    StartCoroutine(hideMainUI());
    GameObject& pause = need(guiPause, "pause panel");
    pause.SetActive(true);
    Tween::scale(&pause, Vector3::one(), 0.2f);
    pauseFreeze_.stop();
    pauseFreeze_ = StartCoroutine(freezeAfterPause());
}

Routine AdministratorRansak::freezeAfterPause() {
    co_await wait(0.25);
    Time::timeScale = 0;
}

void AdministratorRansak::hideCanvPause() {
    // Closed before the freeze: freezing later would stop the game with no panel to resume it.
    pauseFreeze_.stop();
    Time::timeScale = 1;
    clickSound();
    showMainUI();
    PlayerData::SetBool("sound", sound);
    Tween::scale(&need(guiPause, "pause panel"), Vector3::zero(), 0.2f).setOnComplete(this, [this] { closeAll(); });
}


void AdministratorRansak::buttonSound() {
    Image& button = need(btSound, "sound button");
    if (sound) {
        sound = false;
        button.sprite = SoundOff;
        need(music, "music").mute();
    } else {
        sound = true;
        button.sprite = SoundOn;
        need(music, "music").PlayMusic();
        music->PlaySound();
        clickSound();
    }
}

void AdministratorRansak::clickSound() { makeSound(clic, 2); }

void AdministratorRansak::coinsSound() { makeSound(coins, 4); }

void AdministratorRansak::makeSound(const Ref<AudioClip>& clip, float volumen) {
    if (sound && recurso) recurso->PlayOneShot(clip, volumen);
}


void AdministratorRansak::leaveTo(const std::string& scene) {
    clickSound();
    pauseFreeze_.stop();
    LoadingPanel::show(need(guiPause, "pause panel"), need(guiLoad, "loading panel"), imgsLoad);
    Time::timeScale = 1;
    if (Warriors::warriors) Warriors::warriors->releasWarriors();
    StartCoroutine(loadLevel(scene));
}

void AdministratorRansak::buttonMenu() { leaveTo("Menu"); }

void AdministratorRansak::buttonHome() { leaveTo("City" + Variables::cityD); }

Routine AdministratorRansak::loadLevel(std::string levelString) {
    return LoadingPanel::loadLevel(std::move(levelString), textLoading);
}
