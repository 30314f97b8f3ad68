// The escort mission's spawner, its column and its payment.
#include "raid/spawnerMissionKorlan.h"

#include <stdexcept>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/Warriors.h"

using namespace zd;

// Places an escorted unit, then sends one column of knights against it from an enemy castle. Start
// draws the knights' types and runs create, which places the unit, waits and calls attack; attack
// launches the column, or goes straight to reward when no castle is left. Other code reaches
// reward through mission4. The messages share one panel, which openPanel shows and ok closes.
ZD_REGISTER(spawnerMissionKorlan) {
    ZD_BASE(MissionFighterSpawner);
    ZD_FIELD(guiDialigue);
    ZD_FIELD(textDialog);
    ZD_FIELD(ArmyPrefab);
    ZD_FIELD(castel);
    ZD_FIELD(warriorsType);
    ZD_FIELD(korlan);
    ZD_METHOD(attack);
    ZD_METHOD(reward);
    ZD_METHOD(ok);
}

void spawnerMissionKorlan::resetStatics() {
    // A static outlives its scene, so it is emptied here to keep no spawner of an earlier one.
    mission4 = nullptr;
}

void spawnerMissionKorlan::Start() {
    mission4 = this;
    const int t = Random::Range(Warriors::minKnigtsCastel, Warriors::minKnigtsCastel + 3);
    // The draw starts at minKnigtsCastel, and at() throws if it runs past the list.
    warriorsType = Warriors::knightsTypesAd.at(std::size_t(t));
    if (!done) {
        StartCoroutine(create());
        done = true;
    }
}

Routine spawnerMissionKorlan::create() {
    turnAtRandom(*this);
    co_await wait(1);
    korlan = &placeFighter();
    // With the 1 s before the unit is placed, the attack comes at least 7 s after Start.
    co_await wait(Random::Range(6, 9));
    attack();
}

void spawnerMissionKorlan::attack() {
    const std::vector<Ref<Castel>>& castles = AdministratorRansak::CastelA;
    if (castles.empty()) {
        reward();
        return;
    }
    // Not awaited: the column is launched now and the message follows a second later.
    StartCoroutine(show());
    castel = castles[std::size_t(Random::Range(0, int(castles.size()) - 1))];
    Debug::Log("ahora");
    if (!ArmyPrefab) throw std::logic_error("the escort '" + name() + "' has no column");
    // The column musters at the castle's door and marches on the escorted unit.
    launchColumn(*ArmyPrefab, *castel, transform(), nullptr, warriorsType, false, true);
}

Routine spawnerMissionKorlan::show() {
    co_await wait(1);
    openPanel("dialogM3.1");
}

void spawnerMissionKorlan::reward() {
    // A unit that fell, or went, leaves the mission unpaid.
    if (!korlan || korlan->heal <= 0) return;
    openPanel("dialogM3.2");
    StartCoroutine(AdministratorRansak::admin->showCanvAddGems(2.5f));
}

void spawnerMissionKorlan::ok() {
    AdministratorRansak::admin->clickSound();
    if (!guiDialigue) throw std::logic_error("the escort '" + name() + "' has no mission panel");
    GameObject* panel = guiDialigue.get();
    // The panel stays active through the 0.2 s shrink and is switched off only when that ends.
    Tween::scale(panel, Vector3::zero(), 0.2f).setOnComplete(this, [panel] { panel->SetActive(false); });
}

void spawnerMissionKorlan::openPanel(const std::string& key) {
    if (!guiDialigue) throw std::logic_error("the escort '" + name() + "' has no mission panel");
    // A close still under way would hide the panel just opened.
    Tween::cancel(guiDialigue.get());
    guiDialigue->SetActive(true);
    // Grows from whatever scale ok left: zero after a finished close, or partway after one that
    // was cut short.
    Tween::scale(guiDialigue.get(), Vector3{1, 1, 0}, 0.2f);
    AdministratorRansak::localizedSetText("Mission", key, "", textDialog);
}
