// A companion button: its picture and tick when shown, and ticking it for raids, two at the most.
#include "city/buttonCompanion.h"

#include <algorithm>
#include <stdexcept>

#include "city/AdministratorCity.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Lets the player pick the companions for raids. The shared list `companionsActive` is the lasting
// choice: `Start` restores the tick from it and `select` adds or removes this button's number.
// Each tap also moves the highlight and shows the companion's details.
ZD_REGISTER(buttonCompanion) {
    ZD_FIELD(number);
    ZD_FIELD(button);
    ZD_FIELD(check);
    ZD_FIELD(selected);
    ZD_METHOD(select);
}

void buttonCompanion::Start() {
    // A negative number stands for no companion, so there is no picture or tick to restore.
    if (number < 0 || !AdministratorCity::admin) return;
    const auto& pictures = AdministratorCity::admin->imgsCompanions;
    if (button && std::size_t(number) < pictures.size()) button->sprite = pictures[std::size_t(number)];
    const auto& active = AdministratorCity::companionsActive;
    if (std::find(active.begin(), active.end(), number) != active.end()) {
        if (check) check->SetActive(true);
        selected = true;
    }
}

void buttonCompanion::select() {
    if (!AdministratorCity::admin) throw std::logic_error("a companion button without the city");
    AdministratorCity& city = *AdministratorCity::admin;
    auto& active = AdministratorCity::companionsActive;
    if (number != -1) {
        city.clickSound();
        // With one companion active a second is accepted; with two, a tap on a third ticks nothing
        // but still highlights it and shows its details.
        if (selected) {
            selected = false;
            if (check) check->SetActive(false);
            active.erase(std::remove(active.begin(), active.end(), number), active.end());
        } else if (active.size() <= 1) {
            selected = true;
            if (check) check->SetActive(true);
            active.push_back(number);
        }
    }
    // The old highlight is cleared before the new one is set, so tapping the same button twice
    // leaves it yellow.
    if (AdministratorCity::buttonCompanionAux) AdministratorCity::buttonCompanionAux->color = Color();
    if (button) button->color = AdministratorCity::kYellow;
    AdministratorCity::buttonCompanionAux = button;
    city.heroInfo(number);
}
