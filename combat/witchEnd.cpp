// The witch's throwing loop.
#include "combat/witchEnd.h"

#include "combat/Battle.h"
#include "combat/FireBallW.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Runs one endless coroutine, begun in Start, that rests for 4 s, winds up for 0.9 s and launches
// a fireball. The ball in the hand shows only during the wind-up, and its transform gives the
// flying one its place and heading. Poses are animator flags, changed through switchPose.
ZD_REGISTER(witchEnd) {
    ZD_FIELD(damage);
    ZD_FIELD(target);
    ZD_FIELD(witch);
    ZD_FIELD(brother);
    ZD_FIELD(slash);
    ZD_FIELD(volume);
    ZD_FIELD(fireBallHand);
    ZD_FIELD(fireBall);
}

namespace {
// As a fighter's pose change: nothing when already on, else the others off.
template <std::size_t N>
void switchPose(Animator* animator, const std::string& animation, const char* const (&poses)[N]) {
    if (!animator || animator->GetBool(animation)) return;
    animator->SetBool(animation, true);
    // Compares the text, not the pointers: "Attack1" clears "Idle" and "Run" and leaves itself on.
    for (const char* pose : poses)
        if (animation != pose) animator->SetBool(pose, false);
}
const char* const kWitchPoses[] = {"Idle", "Attack1", "Run"};
const char* const kBrotherPoses[] = {"Idle", "Run"};
}  // namespace

void witchEnd::Start() {
    if (witch) animatorW = witch->GetComponent<Animator>();
    if (brother) animatorB = brother->GetComponent<Animator>();
    audioSource = gameObject()->GetComponent<AudioSource>();
    StartCoroutine(throwing());
}

void witchEnd::changeAnimationW(const std::string& animation) {
    switchPose(animatorW.get(), animation, kWitchPoses);
}

void witchEnd::changeAnimationB(const std::string& animation) {
    switchPose(animatorB.get(), animation, kBrotherPoses);
}

Routine witchEnd::throwing() {
    for (;;) {
        co_await wait(4);
        changeAnimationW("Attack1");
        fireBallHand->SetActive(true);
        const Battle* battle = Battle::current();
        // The battle is looked up at each throw, so the sound setting of that moment counts;
        // without a battle the throw is silent.
        if (battle && battle->soundOn() && audioSource) audioSource->PlayOneShot(slash, volume);
        co_await wait(0.9f);
        fireBallHand->SetActive(false);
        Transform* hand = fireBallHand->transform();
        GameObject* ball = Instantiate(*fireBall, hand->position(), hand->rotation());
        FireStats = ball->GetComponent<FireBallW>();
        FireStats->target = target;
        FireStats->damage = damage;
        FireStats->origin = transform();
        // Also clears "Attack1"; left on, it would make the next throw's pose change return early.
        changeAnimationW("Idle");
    }
}
