// The fire caster's data, its throw and its two swing sounds.
#include "dungeon/FireDAI.h"

#include "combat/Fighter.h"
#include "combat/FighterPowers.h"
#include "dungeon/FireBallD.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

using namespace zd;

namespace {
using S = ComboStep;
}

// The throw has no hit step: the ball appears at loose, 0.9 s after raise, and does the harm. The
// close blow hits after 0.4 + 0.3 = 0.7 s. The numbers given to slash are the indexes that swing()
// looks up.
const FighterStyle FireDAI::data{
    .stopDistance = 10,
    .heroStopDistance = 10,
    .reach = 0.5f,
    .combos = {{"Attack1",
                {S::act(FireDAI::raise), S::slash(0), S::wait(0.9f), S::act(FireDAI::loose), S::idle(),
                 S::coolDown(10, 25), S::wait(1.4f)}},
               {"Attack2",
                {S::wait(0.4f), S::slash(1), S::wait(0.3f), S::hit(0.65f, 0.5f), S::idle(), S::coolDown(),
                 S::wait(1.4f)},
                true}},
    .closeRange = 2,
    .closesIn = false,
    .holdDistance = 10,
};

ZD_REGISTER(FireDAI) {
    ZD_BASE(FighterAI);
    ZD_FIELD(slash);
    ZD_FIELD(volume);
    ZD_FIELD(fireBallHand);
    ZD_FIELD(fireBall);
}

// A clip without a volume of its own plays at 1: with two clips and one volume, the second uses 1.
// A negative index turns into a huge unsigned one and fails the size test.
void FireDAI::swing(int which) {
    const auto i = std::size_t(which);
    if (audioSource && i < slash.size()) audioSource->PlayOneShot(slash[i], i < volume.size() ? volume[i] : 1);
}

void FireDAI::act(int which) {
    switch (which) {
        case raise:
            if (fireBallHand) fireBallHand->SetActive(true);
            break;
        case loose: {
            fireBallHand->SetActive(false);
            // The hand object is already hidden, but its transform still tells where the ball
            // starts and which way it faces.
            Transform& hand = *fireBallHand->transform();
            GameObject* ball = Instantiate(*fireBall, hand.position(), hand.rotation());
            // Target, damage and powers are filled in at release, so a target that changed during
            // the wind-up is the one the ball gets.
            fireBallD = ball->GetComponent<FireBallD>();
            // No blow of its own: the ball carries what the last close strike drew.
            fireBallD->target = fighter().target;
            fireBallD->origin = transform();
            fireBallD->damage = damage;
            fireBallD->powers = fighterPowers().powers;
            break;
        }
    }
}
