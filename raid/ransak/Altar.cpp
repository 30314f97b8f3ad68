// The altar's panel and its powers: the price (a troop struck by lightning at difficulty 1, 200 raid gold
// above), the riot in the foes' castles, the bears sent to the guard troops, the spell against arrows, the
// plague, and the rest after each.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "combat/Stats.h"
#include "core/Variables.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "raid/AdministratorRansak.h"
#include "raid/AltarR.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/GuardsArmy.h"
#include "raid/MainArmy.h"
#include "raid/Warriors.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::activate;
using ransak::kRed;
using ransak::need;
using ransak::show;

namespace {

// Runs the altar from its panel to its rest. showCanvAltar fills the panel for the difficulty and
// the time left, and a choice made there sets powerAltar and powerSelected. buttonAltarGet then
// takes the price, closes the panel and calls AltarPowers, which ends a lasting power still at
// work, starts the chosen one and begins the countdown. While timeAltar is above zero no further
// payment is taken. The plague keeps the fighters it weakened in plagued_, so that the same ones
// are restored later.
const Color kBlack = Color::bytes(0, 0, 0);
constexpr float kGoldPrice = 200;  // more than this is needed
constexpr int kRest = 81;          // counted down at once: the altar shows 80

// A lightning strike where the transform stands.
void strike(const Transform* at) {
    // Without a lightning template or a place there is simply no flash; the caller carries on.
    if (AltarR::Thunder && at) Instantiate(*AltarR::Thunder, at->position(), at->rotation());
}

}  // namespace

// ---- the panel ----

void AdministratorRansak::showCanvAltar() {
    clickSound();
    StartCoroutine(hideMainUI());
    show(textDescriptionAltar, "");
    Text& resource = need(textResoAltar, "altar's resource text");
    resource.color = kBlack;
    // Cleared at each opening, so a power must be chosen again before the pay button does
    // anything.
    powerSelected = false;
    const bool sacrifice = Variables::difficulty == 1;
    if (sacrifice) {
        resource.text = toText(Warriors::army);
        show(textCostAltar, "1");
        activate(sacrificeAltar, true);
    } else {
        resource.text = toText(gold);
        show(textCostAltar, toText(kGoldPrice));
        activate(goldAltar, true);
    }
    if (timeAltar <= 0) {
        localizedSetText(sacrifice ? "Ransak" : "Common", sacrifice ? "Sacrifice" : "Buy", "", textButtonAltar);
        showPowerButton(powerAltar, false);
    } else {
        // During the rest the button carries the seconds left, and the power last used stays
        // marked with its description.
        show(textButtonAltar, toText(timeAltar));
        showPowerButton(powerAltar, true);
        localizedSetText("Ransak", "Power" + toText(powerAltar), "", textDescriptionAltar);
    }
    GameObject& panel = need(guiAltar, "altar panel");
    panel.SetActive(true);
    Tween::scale(&panel, Vector3::one(), 0.2f);
}

void AdministratorRansak::hideCanvAltar() {
    ransak::closePanel(*this, guiAltar);
}

void AdministratorRansak::showPowerButton(int power, bool chosen) {
    if (power < 0 || std::size_t(power) >= buttonsAltar.size()) return;
    if (const Ref<Image>& button = buttonsAltar[std::size_t(power)])
        button->sprite = chosen ? spritePowerSelected : spritePower;
}

void AdministratorRansak::buttonAltarGet() {
    // The panel still closing after a payment, or opened again during the rest: nothing is paid twice.
    if (!powerSelected || timeAltar > 0) return;
    Text& resource = need(textResoAltar, "altar's resource text");
    if (Variables::difficulty == 1) {
        if (Warriors::army < 1) {
            clickSound();
            resource.color = kRed;
            return;
        }
        // The troop is only checked for here; it is drawn and struck a second later, while the
        // power starts at once.
        StartCoroutine(killAltar());
    } else {
        if (gold <= kGoldPrice) {
            clickSound();
            resource.color = kRed;
            return;
        }
        gold -= kGoldPrice;
        resource.text = toText(gold);
        show(textGold, toText(gold));
        StartCoroutine(thunderAltar());
    }
    // Cleared before the panel closes, so a second press during the closing stops at the first
    // test.
    powerSelected = false;
    hideCanvAltar();
    AltarPowers();
}

Routine AdministratorRansak::killAltar() {
    co_await wait(1);
    // The army may have changed during the wait, so the victim is drawn from those present now.
    // With nobody left the strike is dropped, though the power has already been granted.
    if (!mainArmy || mainArmy->warriorsPlayer.empty()) co_return;
    std::vector<Ref<Stats>>& troops = mainArmy->warriorsPlayer;
    const Ref<Stats> troop = troops[std::size_t(Random::Range(0, int(troops.size()) - 1))];
    if (!troop) co_return;
    strike(troop->transform());
    troop->takeDamage(5000, 1, 0, troop->transform(), {});
}

Routine AdministratorRansak::thunderAltar() {
    co_await wait(1);
    strike(clickedAltar);
}

// ---- the powers ----

void AdministratorRansak::AltarPowers() {
    if (powerAltar < 0 || powerAltar > 3) return;
    // Must come before the new power sets its flag, or it would switch that one off. It also keeps
    // a repeated plague from adding up: a maximum of 100 halved to 50 returns to 100 before it is
    // halved again.
    disablePowers();
    switch (powerAltar) {
        case 0:
            powerActiveRiot();
            break;
        case 1:
            StartCoroutine(powerActiveNature());
            break;
        case 2:
            powerNoArrow = true;
            break;
        case 3:
            powerPlague = true;
            powerActivePlague();
            break;
    }
    // Runs beside the power, so the rest does not wait for the bears of powerActiveNature.
    StartCoroutine(cooldownAltar());
}

void AdministratorRansak::disablePowers() {
    if (powerNoArrow) {
        // One branch is enough, because AltarPowers comes through here before it sets either flag,
        // so the two are not set together by it.
        powerNoArrow = false;
    } else if (powerPlague) {
        powerDisablePlague();
        powerPlague = false;
    }
}

void AdministratorRansak::powerActiveRiot() {
    for (const Ref<Castel>& c : CastelA)
        if (c) c->warriorsIn = Random::Range(1, 2);
}

// Makes three tries, each on a troop drawn at random. A try that finds a missing troop, a living
// bear or no spot is used up without a wait, so from none to three bears are sent.
Routine AdministratorRansak::powerActiveNature() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Troops wiped out meanwhile leave nothing to draw from.
        if (GuardArmys.empty()) co_return;
        const Ref<GuardsArmy> troop = GuardArmys[std::size_t(Random::Range(0, int(GuardArmys.size()) - 1))];
        // A bear whose heal has run out no longer blocks its troop, which may then be given
        // another.
        if (!troop || (troop->bear && troop->bear->heal > 0)) continue;
        // The mission spot nearest to the troop, the first of equal ones; with none the try is spent.
        const Vector3 at = troop->transform()->position();
        Transform* spot = nullptr;
        float nearest = std::numeric_limits<float>::infinity();
        for (const Ref<Transform>& m : Missions) {
            if (!m) continue;
            const float d = Vector3::Distance(m->position(), at);
            if (d < nearest) {
                nearest = d;
                spot = m.get();
            }
        }
        if (!spot) continue;
        InstansiateBear(spot, troop->transform());
        co_await wait(1);
    }
}

void AdministratorRansak::InstansiateBear(Transform* position, Transform* objetive) {
    // The spot is read at once, but the controller and the troop are needed only when the bear is
    // ready. Both are held as references and tested then, as either may be gone.
    const Ref<AdministratorRansak> self = this;
    const Ref<Transform> post = objetive;
    AltarR::Bear.InstantiateAsync(position->position(), position->rotation())
        .onCompleted([self, post](const AsyncHandle<GameObject*>& op) {
            if (!self || !op.succeeded()) return;
            GameObject* go = op.result();
            Stats* bear = go->GetComponent<Stats>();
            if (!bear) throw std::logic_error("the altar's bear '" + go->name + "' has no Stats");
            bear->number = post;
            bear->view = post;
            self->bearAux = post;
            // Records the bear with its troop, which is what powerActiveNature looks at before
            // sending another.
            if (post)
                if (GuardsArmy* troop = post->gameObject()->GetComponent<GuardsArmy>()) troop->bear = bear;
            if (self->pointPlayer) go->transform()->SetParent(self->pointPlayer, true);
        });
}

void AdministratorRansak::powerActivePlague() {
    const auto halve = [this](const std::vector<Ref<Stats>>& list) {
        for (const Ref<Stats>& s : list) {
            // One not started yet halves itself as it starts.
            if (!s || s->energyMax <= 0) continue;
            // Maximum and current value are halved together, so the proportion stays: 80 of 100
            // becomes 40 of 50.
            s->healMax *= 0.5f;
            s->heal *= 0.5f;
            plagueHalved(*s);
        }
    };
    for (const Ref<GuardsArmy>& g : GuardArmys)
        if (g) halve(g->warriors);
    for (const Ref<Army>& c : Armies)
        if (c) halve(c->warriors);
    if (mainArmy) {
        halve(mainArmy->warriorsPlayer);
        halve(mainArmy->companionsPlayer);
    }
}

// Enters a fighter once only. Listed twice, one halved from 100 to 50 would be doubled twice and
// come back with 200.
void AdministratorRansak::plagueHalved(Stats& fighter) {
    const auto same = [&fighter](const Ref<Stats>& s) { return s.get() == &fighter; };
    if (std::none_of(plagued_.begin(), plagued_.end(), same)) plagued_.push_back(&fighter);
}

void AdministratorRansak::powerDisablePlague() {
    // Exactly those it halved, wherever they stand now: castle units, bosses and bears among them.
    for (const Ref<Stats>& s : plagued_) {
        if (!s) continue;
        // Doubles what is left now, not what was there before the plague: a fighter worn down to
        // 10 of 50 returns to 20 of 100.
        s->healMax *= 2;
        s->heal *= 2;
    }
    // Emptied so that the next plague does not restore these fighters a second time.
    plagued_.clear();
}

Routine AdministratorRansak::cooldownAltar() {
    timeAltar = kRest;
    // The first step comes before any wait, so 81 turns into 80 at once and zero is reached after
    // 80 waits of a second.
    while (timeAltar > 0) {
        timeAltar -= 1;
        // The text is written only while the panel is open; showCanvAltar fills it in on the next
        // opening.
        if (guiAltar && guiAltar->activeSelf()) show(textButtonAltar, toText(timeAltar));
        co_await wait(1);
    }
}
