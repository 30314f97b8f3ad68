// The HUD bars' slide, the pause's freeze and the panels' text lookup.
#include "core/HudPanels.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Time.h"

using namespace zd;

void HudBars::hide(Component& host, GameObject& top, GameObject& bottom, float topRest, float bottomRest) {
    // A show still sliding in must not come back once this hide has begun.
    Tween::cancel(&top);
    Tween::cancel(&bottom);
    Tween::moveLocalY(&top, topRest + 300, 0.1f);
    Tween::moveLocalY(&bottom, bottomRest - 500, 0.2f);
    away_.stop();
    away_ = host.StartCoroutine(switchOff(&top, &bottom));
}

Routine HudBars::switchOff(Ref<GameObject> top, Ref<GameObject> bottom) {
    co_await wait(0.2);
    if (top) top->SetActive(false);
    if (bottom) bottom->SetActive(false);
}

TweenHandle HudBars::show(GameObject& top, GameObject& bottom, float topRest, float bottomRest) {
    away_.stop();  // a hide in between keeps the bars
    top.SetActive(true);
    bottom.SetActive(true);
    Tween::cancel(&top);
    Tween::cancel(&bottom);
    Tween::moveLocalY(&top, topRest, 0.1f);
    return Tween::moveLocalY(&bottom, bottomRest, 0.2f);
}

void PauseFreeze::open(Component& host, GameObject& panel) {
    // A close still scaling out must not hide the panel opened again.
    Tween::cancel(&panel);
    up_ = true;
    panel.SetActive(true);
    Tween::scale(&panel, Vector3::one(), 0.2f);
    freeze_.stop();
    freeze_ = host.StartCoroutine(freeze());
}

Routine PauseFreeze::freeze() {
    co_await wait(0.25);
    Time::timeScale = 0;
}

void PauseFreeze::release() {
    // Closed or left before the freeze: freezing later would stop the game with no panel to resume it.
    freeze_.stop();
    up_ = false;
    Time::timeScale = 1;
}

TweenHandle PauseFreeze::close(GameObject& panel) {
    return Tween::scale(&panel, Vector3::zero(), 0.2f);
}

void TextLookup::set(const std::string& table, const std::string& key, const std::string& extra, Ref<Text> text) {
    LocalizationSettings::getLocalizedStringAsync(table, key, [text, extra](const std::string& found) {
        if (text) text->text = found + extra;
    });
}
