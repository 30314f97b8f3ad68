// The head-up display's slide away and back, and the texts looked up for it.
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "raid/AdministratorRansak.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;
using ransak::show;

Routine AdministratorRansak::hideMainUI() {
    moveCamera = movePlayer = guiOn = false;
    GameObject& top = need(guiMain, "top bar");
    GameObject& bottom = need(guiMainB, "bottom bar");
    // A show still sliding in must not hand the taps back once this hide has begun.
    Tween::cancel(&top);
    Tween::cancel(&bottom);
    Tween::moveLocalY(&top, mainGui + 300, 0.1f);
    Tween::moveLocalY(&bottom, mainGuiB - 500, 0.2f);
    barsAway_.stop();
    barsAway_ = StartCoroutine(deactivateBars(&top, &bottom));
    co_return;
}

Routine AdministratorRansak::deactivateBars(Ref<GameObject> top, Ref<GameObject> bottom) {
    co_await wait(0.2);
    if (top) top->SetActive(false);
    if (bottom) bottom->SetActive(false);
}

void AdministratorRansak::showMainUI() {
    moveCamera = true;
    moveCharacter = false;  // the release of the tap that closed a panel is no move order
    barsAway_.stop();       // a hide in between keeps the bars
    GameObject& top = need(guiMain, "top bar");
    GameObject& bottom = need(guiMainB, "bottom bar");
    top.SetActive(true);
    bottom.SetActive(true);
    Tween::cancel(&top);
    Tween::cancel(&bottom);
    Tween::moveLocalY(&top, mainGui, 0.1f);
    Tween::moveLocalY(&bottom, mainGuiB, 0.2f).setOnComplete(this, [] { guiOn = true; });
}


void AdministratorRansak::localizedSetText(const std::string& table, const std::string& key, const std::string& extra,
                                           Ref<Text> textLclz) {
    LocalizationSettings::getLocalizedStringAsync(table, key, [textLclz, extra](const std::string& found) {
        if (textLclz) textLclz->text = found + extra;
    });
}
