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

// Freezes the raid behind the pause panel, switches the sound and leaves for another scene. The
// freeze is held by pause_, which showCanvPause opens and both hideCanvPause and goTo release.
// Leaving runs from leaveTo through goTo to loadLevel, while the sound flag decides whether
// makeSound plays anything.
void AdministratorRansak::showCanvPause() {
    clickSound();
    StartCoroutine(hideMainUI());
    pause_.open(*this, need(guiPause, "pause panel"));
}

void AdministratorRansak::hideCanvPause() {
    pause_.release();
    clickSound();
    showMainUI();
    // buttonSound changes the flag in memory; closing the panel stores it.
    PlayerData::SetBool("sound", sound);
    pause_.close(need(guiPause, "pause panel")).setOnComplete(this, [this] { closeAll(); });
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
        // Follows the change of the flag, because makeSound drops clips while sound is false.
        // Switching off makes no click for the same reason.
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
    // Switched off at once, with no closing tween, before the loading panel shows.
    need(guiPause, "pause panel").SetActive(false);
    goTo(scene);
}

void AdministratorRansak::goTo(const std::string& scene) {
    LoadingPanel::show(need(guiLoad, "loading panel"), imgsLoad);
    pause_.release();
    if (Warriors::warriors) Warriors::warriors->releasWarriors();
    StartCoroutine(loadLevel(scene));
}

void AdministratorRansak::buttonMenu() { leaveTo("Menu"); }

void AdministratorRansak::buttonHome() { leaveTo("City" + Variables::cityD); }

Routine AdministratorRansak::loadLevel(std::string levelString) {
    // Not a coroutine itself: it hands back the routine that LoadingPanel makes, and the scene
    // name moves into that call.
    return LoadingPanel::loadLevel(std::move(levelString), textLoading);
}
