// The sparring loop of the city's figures over the field fighters' combos.
#include "city/DisplayFighter.h"

#include "combat/FighterAI.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Plays combo timelines as bare poses, in an endless coroutine that OnEnable starts. Each derived
// constructor passes in the style to borrow, and the base keeps its address, so that data must
// outlive the figure. The loop picks a combo, walks its steps, then waits for the cooldown.
ZD_REGISTER(DisplayFighter) {}
ZD_REGISTER(OneHandCAI) {
    ZD_BASE(DisplayFighter);
}
ZD_REGISTER(ShildCAI) {
    ZD_BASE(DisplayFighter);
}
ZD_REGISTER(TowHandsCAI) {
    ZD_BASE(DisplayFighter);
}

OneHandCAI::OneHandCAI() : DisplayFighter(oneHandAI::data) {}
ShildCAI::ShildCAI() : DisplayFighter(shildAI::data) {}
TowHandsCAI::TowHandsCAI() : DisplayFighter(twoHandsAI::data) {}

namespace {
const char* const kPoses[] = {"Idle", "Walk", "Hurted", "Attack1", "Attack2", "Run"};
}

void DisplayFighter::OnEnable() {
    animator = gameObject()->GetComponent<Animator>();
    StartCoroutine(attack());
}

Routine DisplayFighter::attack() {
    // The integer division comes before the cast, so a draw of 9 gives 0 seconds and 12 gives 1.
    cooldown = float(Random::Range(5, 15) / 10);
    co_await wait(cooldown);
    for (;;) {
        // Draws count from 1 and combos from 0: a draw of 1 plays combos[0].
        const Combo& combo = style_->combos[std::size_t(Random::Range(1, 2) - 1)];
        changeAnimation(combo.animation);
        // The field fighter's slashes and blows fall between these waits; a figure only strikes the pose.
        for (const ComboStep& step : combo.steps) {
            switch (step.kind) {
                case ComboStep::Kind::Wait:
                    co_await wait(step.value);
                    break;
                case ComboStep::Kind::Idle:
                    changeAnimation("Idle");
                    break;
                case ComboStep::Kind::CoolDown:
                    // Only stored here; the wait follows the combo's last step. A combo without
                    // this step reuses the previous value.
                    cooldown = float(Random::Range(step.low, step.high) / 10);
                    break;
                case ComboStep::Kind::Slash:
                case ComboStep::Kind::Hit:
                case ComboStep::Kind::Act:
                    break;
            }
        }
        co_await wait(cooldown);
    }
}

void DisplayFighter::changeAnimation(const std::string& animation) {
    if (!animator) return;
    // Writing every pose leaves at most one on; a name missing from kPoses turns them all off.
    for (const char* pose : kPoses) animator->SetBool(pose, animation == pose);
}
