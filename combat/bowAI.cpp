// The archer's data and its shot.
#include "combat/bowAI.h"

#include "combat/Arrow.h"
#include "combat/Fighter.h"
#include "combat/FighterPowers.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

using namespace zd;

namespace {
using S = ComboStep;
}

// Builds the data the fighter machine runs an archer on: a bow shot and a strike for close range.
// In the shot, `act` gets nock, draw and loose in that order, with a wait of 0.2 after nock and
// after draw, so the arrow leaves about 0.4 after it appears on the bow.
FighterStyle bowAI::archer(float stopDistance, float strikeShare) {
    return {
        .stopDistance = stopDistance,
        .heroStopDistance = stopDistance,
        .reach = 0.5f,
        .combos = {{"Attack1",
                    {S::act(nock), S::wait(0.2f), S::act(draw), S::wait(0.2f), S::slash(), S::act(loose), S::idle(),
                     S::coolDown(10, 25), S::wait(1)}},
                   {"Attack2",
                    {S::wait(0.2f), S::slash(), S::wait(0.16f), S::hit(0.65f, strikeShare), S::idle(), S::coolDown(),
                     S::wait(0.9f)},
                    true}},
        .closeRange = 2,
        .closesIn = false,
        .holdDistance = 10,
    };
}

// Stops at 8 and passes the whole of its blow, a share of 1, through the bow strike.
const FighterStyle bowAI::data = archer(8, 1);

ZD_REGISTER(bowAI) {
    ZD_BASE(FighterAI);
    ZD_FIELD(bow);
    ZD_FIELD(arrowBow);
    ZD_FIELD(arrows);
}

void bowAI::Start() {
    // With no bow set the animator stays empty, and draw and loose skip the bow's animation.
    if (bow) animatorBow = bow->gameObject()->GetComponent<Animator>();
    FighterAI::Start();
}

void bowAI::act(int which) {
    switch (which) {
        case nock:
            if (arrowBow) arrowBow->SetActive(true);
            break;
        case draw:
            if (animatorBow) animatorBow->SetBool("Attack", true);
            break;
        case loose: {
            // Hidden in the same step that launches the flying arrow, so the two are not seen
            // together.
            if (arrowBow) arrowBow->SetActive(false);
            if (animatorBow) animatorBow->SetBool("Attack", false);
            // Shot even at a target gone during the draw: the arrow deals with that.
            GameObject* shot = Instantiate(*arrows, bow->position(), bow->rotation());
            ArrowStats = shot->GetComponent<Arrow>();
            // Asked anew for each shot, so a change in the powers since the last arrow counts.
            damage = fighterPowers().attackPowers();
            ArrowStats->target = fighter().target;
            ArrowStats->origin = transform();
            ArrowStats->damage = damage;
            ArrowStats->powers = fighterPowers().powers;
            ArrowStats->archer = true;
            break;
        }
    }
}
