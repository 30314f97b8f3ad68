// The mission board's look at the save: what the banner says, the 12-hour draw and its reminders.
#include "city/Mission.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/dialoguesC.h"
#include "core/PlayerData.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Turns the saved phase in int "game" into a banner text and a state of readiness. calculate does
// the look: phase 3, and phase 4 while castel is 0, get a fixed text, and other phases from 4 on
// get a mission, newly drawn or read back. It sets ready once there is a text, and show does
// nothing without it, so calculate has to run first. hide slides the banner out and close then
// switches it off.
ZD_REGISTER(Mission) {
    ZD_FIELD(guiMission);
    ZD_FIELD(textMission);
    ZD_FIELD(gemsGui);
    ZD_FIELD(dialog);
    ZD_FIELD(places);
    ZD_FIELD(missions);
    ZD_FIELD(smallIcon);
    ZD_FIELD(largeIcon);
    ZD_METHOD(calculate);
    ZD_METHOD(show);
    ZD_METHOD(hide);
    ZD_METHOD(close);
}

namespace {

// Stops with an error naming the missing piece instead of going through an empty reference.
template <class T>
T& need(const Ref<T>& ref, const char* what) {
    if (!ref) throw std::logic_error(std::string("the mission board has no ") + what);
    return *ref;
}

AdministratorCity& city() {
    return need(AdministratorCity::admin, "city controller");
}

const Color kBlue{0, 0, 1, 1};

}  // namespace

// Clears only the static mirrors; the saved values stay, and the next calculate reads them again.
void Mission::resetStatics() {
    mission = nullptr;
    game = runes = 0;
    TimeMission = DateTime();
    hoursMission = 0;
}

void Mission::Awake() {
    mission = this;
    // Taken once: a look while the banner is slid away must not make the slid-away place its rest.
    positionMission = need(guiMission, "banner").transform()->localPosition.x;
}

void Mission::calculate() {
    // Written before the first check, so the early returns below leave the market re-armed too.
    PlayerData::SetInt("market", 0);
    AdministratorCity& admin = city();
    GameObject& banner = need(guiMission, "banner");
    need(textMission, "banner text").text = "";
    // The banner counts as not ready until a branch finds a text, so an early return keeps show
    // from sliding in a blank one.
    ready = false;
    runes = PlayerData::GetInt("runes");
    game = PlayerData::GetInt("game");
    TimeMission = admin.readTimeText("TimeMission");

    if (game == 3) {
        banner.SetActive(true);
        need(gemsGui, "reward picture").SetActive(false);
        AdministratorCity::localizedSetText("Mission", "t4", "", "", textMission);
        ready = true;
        startDialogue();
        return;
    }
    if (game == 4 && AdministratorCity::castel == 0) {
        // Exactly 2000 gold already gives t6.
        AdministratorCity::localizedSetText("Mission", AdministratorCity::gold < 2000 ? "t5" : "t6", "", "",
                                            textMission);
        banner.SetActive(true);
        need(gemsGui, "reward picture").SetActive(false);
        ready = true;
        return;
    }
    if (game < 4) return;

    hide();
    hoursMission = AdministratorCity::calculateHours(TimeMission);
    const std::string& letter = admin.City;
    // A positive count means the saved moment has passed: a mission is drawn and the moment set 12
    // hours ahead. Otherwise the earlier draw is read back, so looking again does not change the
    // mission.
    if (hoursMission > 0) {
        // With difficulties2 at 0 the range would end at -1, so place 0 is taken instead.
        placeN = AdministratorCity::difficulties2 > 0 ? Random::Range(0, AdministratorCity::difficulties2 - 1) : 0;
        missionN = Random::Range(0, letter == "A" ? 2 : 4);
        PlayerData::SetInt("missionType" + letter, missionN);
        PlayerData::SetInt("missionPlace" + letter, placeN);
        admin.writeTimeText("TimeMission", DateTime::now().AddHours(kMissionHours));
        missionText();
        // Tops up an empty stock only: 0 runes become 1, while 3 stay 3.
        if (runes < 1) addRunes(1);
        ready = true;
        notify("You have a new mission.", kMissionHours);
        notify("Your ship is ready.", kShipHours);
        return;
    }
    missionN = PlayerData::GetInt("missionType" + letter);
    placeN = PlayerData::GetInt("missionPlace" + letter);
    // Must be caught before missionText, where the cast would turn a negative type into a huge
    // index and make at throw.
    if (missionN < 0) return;
    missionText();
    ready = true;
}

// With the default list, place 0 adds ": Ennae." to the mission's text.
void Mission::missionText() {
    AdministratorCity::localizedSetText("Mission", missions.at(std::size_t(missionN)), "",
                                        ": " + places.at(std::size_t(placeN)) + ".", textMission);
}

// The coroutine is started on the box, not on the board.
void Mission::startDialogue() {
    GameObject& carrier = need(dialog, "dialogue");
    dialoguesC* box = carrier.GetComponent<dialoguesC>();
    if (!box) throw std::logic_error("the mission's dialogue '" + carrier.name + "' has no box");
    dialogue = box;
    box->StartCoroutine(box->startE());
}

// The delay is in seconds: 12 hours become 43200 and 4 hours 14400.
void Mission::notify(const std::string& text, double hours) const {
    LocalNotification n;
    n.title = "Zidadoz";
    n.text = text;
    n.delaySeconds = hours * 3600;
    n.color = kBlue;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    Notifications::schedule(n);
}

void Mission::show() {
    if (!ready) return;
    GameObject& banner = need(guiMission, "banner");
    Tween::cancel(&banner);
    banner.SetActive(true);
    Tween::moveLocalX(&banner, positionMission, 0.4f);
}

void Mission::hide() {
    GameObject& banner = need(guiMission, "banner");
    Tween::cancel(&banner);
    // From a rest at x 120 the banner goes to -180; closing before the slide ends would cut it
    // short.
    Tween::moveLocalX(&banner, positionMission - 300, 0.4f).setOnComplete(this, [this] { close(); });
}

void Mission::close() {
    need(guiMission, "banner").SetActive(false);
}

void Mission::addRunes(int amount) {
    runes += amount;
    PlayerData::SetInt("runes", runes);
}
