// The city's HUD slide, the closing of panels, pause and sound, and the launches that leave the city.
#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/Mission.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"

using namespace zd;

// ---- HUD ----

void AdministratorCity::hideMainUI() {
    // moveCamera doubles as the mark that the bars are up. A panel opened from another one, as the
    // equipment panel is from the castle's options, calls this again and starts no second slide.
    if (!moveCamera) return;
    moveCamera = movePlayer = false;
    hudHide_ = StartCoroutine(hideMainUIE());
}

Routine AdministratorCity::hideMainUIE() {
    GameObject& top = need(guiMain, "top bar");
    GameObject& bottom = need(guiMainB, "bottom bar");
    // A show still sliding in must not hand the taps back once this hide has begun.
    Tween::cancel(&top);
    Tween::cancel(&bottom);
    Tween::moveLocalY(&top, mainGui + 400, 0.2f);
    Tween::moveLocalY(&bottom, mainGuiB - 450, 0.2f);
    // The bars are held through Refs across the wait, since either may be gone by the time the
    // coroutine resumes.
    Ref<GameObject> topRef = &top, bottomRef = &bottom;
    co_await wait(0.2);
    if (topRef) topRef->SetActive(false);
    if (bottomRef) bottomRef->SetActive(false);
}

// The way back from a closed panel. Besides bringing the bars in, it refreshes the gold and
// splendour texts and stops the construction countdown, so that one runs no longer than its page
// is open.
void AdministratorCity::showMainUI() {
    // A hide still under way would take the bars away again after this show.
    hudHide_.stop();
    GameObject& top = need(guiMain, "top bar");
    GameObject& bottom = need(guiMainB, "bottom bar");
    top.SetActive(true);
    if (textGold) textGold->text = toText(int(gold));
    if (textSplendor) textSplendor->text = toText(splendor);
    timer = false;
    countdown_.stop();
    Tween::cancel(&top);
    Tween::cancel(&bottom);
    Tween::moveLocalY(&top, mainGui, 0.2f);
    // Camera movement comes back at the end of the slide, through activeTouch, and not at the
    // moment of the call.
    Tween::moveLocalY(&bottom, mainGuiB, 0.2f).setOnComplete(this, [this] { activeTouch(); });
    // With strCamera set the bottom bar still slides to its place but is not switched on here.
    if (!strCamera) bottom.SetActive(true);
    // talk() sets this mark and entering a dweller's service leaves it set, so closing the
    // service's panel brings the talk button back, once.
    if (talking) {
        talking = false;
        if (btTalk) btTalk->SetActive(true);
    }
}

void AdministratorCity::activeTouch() {
    moveCamera = true;
}

void AdministratorCity::hide(Ref<GameObject> panel) {
    clickSound();
    hideMute(std::move(panel));
}

// Shrinks the panel and switches off its old page while nothing of it can be seen. The panel is
// left at zero scale: the caller shows the next page and scales it up again, as buttonBuildE does.
// The page is passed as a member pointer, so the field is read only after the wait.
Routine AdministratorCity::turnPage(Ref<GameObject> panel, Ref<GameObject> AdministratorCity::*from, const char* what) {
    Tween::scale(panel.get(), Vector3::zero(), 0.2f);
    co_await wait(0.2);
    if (panel) need(this->*from, what).SetActive(false);
}

void AdministratorCity::hideMute(Ref<GameObject> panel) {
    // Hidden by the scaling's end, which an opening in between cancels, so a reopened panel stays.
    Tween::scale(&need(panel, "panel to close"), Vector3::zero(), 0.2f).setOnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
}

// Runs on its own timer, not on a tween's end as in hideMute, so cancelling the item's tween does
// not keep it on.
void AdministratorCity::disableItem(Ref<GameObject> item) {
    StartCoroutine(disableItemE(std::move(item)));
}

Routine AdministratorCity::disableItemE(Ref<GameObject> item) {
    co_await wait(0.2);
    if (item) item->SetActive(false);
}

void AdministratorCity::showError(const std::string& text) {
    Ref<GameObject> panel = &need(guiError, "error panel");
    localizedSetText("Information", text, "", "", textError);
    // The earlier notice closes 3.2 seconds after it opened. Left running, it would take away a
    // second error shown 2 seconds later after only 1.2 seconds.
    error_.stop();
    error_ = StartCoroutine(noticeE(panel, 3));
}

Routine AdministratorCity::noticeE(Ref<GameObject> notice, double seconds) {
    clickSound();
    openPanel(need(notice, "notice"));
    co_await wait(0.2);
    makeSound(error, 5);
    co_await wait(seconds);
    if (!notice) co_return;
    Tween::scale(notice.get(), Vector3::zero(), 0.2f);
    co_await wait(0.2);
    if (notice) notice->SetActive(false);
}

// ---- pause and sound ----

void AdministratorCity::showCanvPause() {
    clickSound();
    hideMainUI();
    putPause();
}

void AdministratorCity::putPause() {
    pause_.open(*this, need(guiPause, "pause panel"));
}

void AdministratorCity::hideCanvPause() {
    pause_.release();
    showMainUI();
    // The sound setting is stored when the pause panel closes, not on each press of the sound
    // button.
    PlayerData::SetBool("sound", sound);
    hide(guiPause);
}

void AdministratorCity::buttonSound() {
    if (need(music, "music").switchSound(sound, need(btSound, "sound button"), SoundOn, SoundOff)) clickSound();
}

// ---- launches ----

void AdministratorCity::loadLevel(const std::string& levelString) {
    // Leaving from the pause panel: the next scene must not start frozen.
    pause_.release();
    StartCoroutine(LoadingPanel::loadLevel(levelString, textLoading));
}

void AdministratorCity::attack() {
    clickSound();
    LoadingPanel::show(need(guiSail, "sail panel"), need(guiLoad, "loading panel"), imgsLoad);
    if (Mission::mission) Mission::mission->close();
    Variables::cityD = City;
    // With levelAttack at 3 the scene name is City followed by "map3".
    loadLevel(City + "map" + toText(levelAttack));
}

void AdministratorCity::buttonFightArena() {
    clickSound();
    Text& stake = need(textGoldDuel, "stake text");
    // Clears the red left by an earlier refusal before the stake is tested again.
    stake.color = kYellow;
    // A stake equal to the gold is accepted: 100 of 100 leaves 0, while with 99 the text turns red
    // and nothing is taken. The reduced gold is stored before the duel's scene is loaded.
    if (Variables::reward <= gold) {
        LoadingPanel::show(need(guiArena, "arena panel"), need(guiLoad, "loading panel"), imgsLoad);
        gold -= Variables::reward;
        PlayerData::SetFloat(key("gold"), gold);
        loadLevel("Duel");
    } else {
        stake.color = kRed;
    }
}

void AdministratorCity::openDungeon() {
    hideCanvTemple();
    // The level comes from the panel's own text, which must begin with a number: std::stoi throws
    // otherwise.
    Variables::levelDungeon = std::stoi(need(textLevelTemple, "temple level text").text);
    Variables::cityD = City;
    LoadingPanel::show(need(guiLoad, "loading panel"), imgsLoad);
    StartCoroutine(openDungeonE());
}

Routine AdministratorCity::openDungeonE() {
    // Longer than the 0.2 seconds the temple panel takes to shrink, so the teleport sound and the
    // load follow its closing.
    co_await wait(0.4);
    makeSound(teleport, 3);
    loadLevel("dungeon" + toText(Random::Range(1, 2)));
}

void AdministratorCity::hideCanvTemple() {
    showMainUI();
    hide(guiTemple);
}

void AdministratorCity::buttonMenu() {
    clickSound();
    LoadingPanel::show(need(guiPause, "pause panel"), need(guiLoad, "loading panel"), imgsLoad);
    loadLevel("Menu");
}
