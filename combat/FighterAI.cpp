// The melee fighters' state machine and the members' data.
#include "combat/FighterAI.h"

#include <cmath>
#include <string_view>

#include "combat/Battle.h"
#include "combat/Fighter.h"
#include "combat/FighterPowers.h"
#include "combat/Powers.h"
#include "combat/Stats.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/TypeRegistry.h"

using namespace zd;

namespace {
using S = ComboStep;
}

namespace melee {

// Attack1 lands its blow 0.63 s in (0.5 + 0.13) and lasts 1.93 s with the closing wait. Attack2
// strikes twice, at 0.84 s and 1.39 s, and each of its hits pays for powers separately in
// playCombo.
std::vector<Combo> oneHand() {
    return {
        {"Attack1", {S::wait(0.5f), S::slash(), S::wait(0.13f), S::hit(0.6f), S::idle(), S::coolDown(), S::wait(1.3f)}},
        {"Attack2",
         {S::wait(0.74f), S::slash(), S::wait(0.1f), S::hit(0.6f), S::wait(0.3f), S::slash(), S::wait(0.25f),
          S::hit(0.56f), S::idle(), S::coolDown(), S::wait(0.9f)}}};
}

// The blows land at 0.58 s and 0.68 s. The cool-down drawn in a combo is waited out on top of its
// last wait, so Attack1's 1.28 s is the shortest gap between two combo starts.
std::vector<Combo> twoHands() {
    return {
        {"Attack1", {S::wait(0.48f), S::slash(), S::wait(0.1f), S::hit(0.6f), S::idle(), S::coolDown(), S::wait(0.7f)}},
        {"Attack2",
         {S::wait(0.58f), S::slash(), S::wait(0.1f), S::hit(0.5f), S::idle(), S::coolDown(), S::wait(0.8f)}}};
}

// Each swing sound comes just before its hit, here by 0.05 s and 0.08 s. Changing one wait shifts
// all the later steps, since every wait counts from the step before it.
std::vector<Combo> shield() {
    return {{"Attack1",
             {S::wait(0.47f), S::slash(), S::wait(0.05f), S::hit(0.6f), S::idle(), S::coolDown(), S::wait(0.9f)}},
            {"Attack2",
             {S::wait(0.58f), S::slash(), S::wait(0.08f), S::hit(0.65f), S::idle(), S::coolDown(), S::wait(0.9f)}}};
}

// Attack2 lands at 0.75 s and lasts 2.25 s, the slower of the two.
std::vector<Combo> heavyWeapon() {
    return {
        {"Attack1", {S::wait(0.5f), S::slash(), S::wait(0.13f), S::hit(0.6f), S::idle(), S::coolDown(), S::wait(1.3f)}},
        {"Attack2",
         {S::wait(0.55f), S::slash(), S::wait(0.2f), S::hit(0.7f), S::idle(), S::coolDown(), S::wait(1.5f)}}};
}

}  // namespace melee

// Stopping distance plus reach is the limit at which a combo still starts: 1.4 + 0.5 = 1.9 against
// ordinary foes, 1.8 + 0.5 = 2.3 against the hero. A running sequence points into these combos, so
// they must stay unchanged while fighters live.
const FighterStyle oneHandAI::data{
    .stopDistance = 1.4f, .heroStopDistance = 1.8f, .reach = 0.5f, .combos = melee::oneHand()};
const FighterStyle twoHandsAI::data{
    .stopDistance = 1.5f, .heroStopDistance = 1.8f, .reach = 0.5f, .combos = melee::twoHands()};
const FighterStyle shildAI::data{
    .stopDistance = 1.5f, .heroStopDistance = 2.0f, .reach = 0.5f, .combos = melee::shield()};
// Both stopping distances are equal, so the hero gets the same 2.0 striking limit as anyone else.
const FighterStyle heavyWaeponAI::data{
    .stopDistance = 1.5f, .heroStopDistance = 1.5f, .reach = 0.5f, .combos = melee::heavyWeapon()};

ZD_REGISTER(FighterAI) {
    ZD_FIELD(slash);
    ZD_FIELD(volume);
    ZD_METHOD(idle);
    ZD_METHOD(follow);
    ZD_METHOD(combat);
    ZD_METHOD(attack);
    ZD_METHOD(searchEnemy);
}
ZD_REGISTER(oneHandAI) {
    ZD_BASE(FighterAI);
}
ZD_REGISTER(twoHandsAI) {
    ZD_BASE(FighterAI);
}
ZD_REGISTER(shildAI) {
    ZD_BASE(FighterAI);
}
ZD_REGISTER(heavyWaeponAI) {
    ZD_BASE(FighterAI);
}

namespace {
// changeAnimation clears the poses named here and no others; a new pose bool left out of this list
// would stay on when the next pose starts.
const char* const kPoses[] = {"Idle", "Walk", "Hurted", "Attack1", "Attack2", "Run", "Attack3"};

float horizontalGap(float a, float b) {
    return std::fabs(a - b);
}
}  // namespace

// ---- life cycle ----

void FighterAI::Awake() {
    // The fighter view is fetched in Awake because Start ends in idle(), which already reads its
    // state, post and life. The cast leaves myStats null for a fighter that is not a Stats, so the
    // machine itself works through self_.
    self_ = gameObject()->GetComponent<Fighter>();
    myStats = dynamic_cast<Stats*>(self_.get());
    self_->state = Fighter::State::Idle;
}

void FighterAI::Start() {
    agent = gameObject()->GetComponent<NavMeshAgent>();
    animator = gameObject()->GetComponent<Animator>();
    audioSource = gameObject()->GetComponent<AudioSource>();
    powers_ = gameObject()->GetComponent<FighterPowers>();
    power = dynamic_cast<Powers*>(powers_.get());
    distanceFoe = 0;
    random = Random::Range(5, 15);
    maxDistance = 15;
    // Integer division drops the fraction before the conversion: a draw of 7 gives 0 s, 12 gives 1
    // s. This delays the first combo only; each CoolDown step draws the next.
    cooldown = float(random / 10);
    AuxX = AuxZ = 0;
    Aux1 = Aux2 = 0;
    if (style_->obstacle) obsacle = gameObject()->GetComponent<NavMeshObstacle>();
    // Comes last because the first step already uses the agent and the animator.
    idle();
}

void FighterAI::Update() {
    if (!alive()) return;
    // A target takes precedence over the view point, so a fighter turns back to its post's view
    // only once the target is cleared.
    faceTarget(self_->target ? self_->target.get() : self_->view.get());
}

bool FighterAI::alive() const {
    return self_->heal > 0;
}

bool FighterAI::soundOn() const {
    const Battle* battle = Battle::current();
    return battle && battle->soundOn();
}

// Height is ignored and each axis is tested alone, so the post is a square, not a circle: 0.08 off
// in x and 0.09 in z counts as arrived, though the straight distance is about 0.12.
bool FighterAI::atPost() const {
    const Vector3 p = transform()->position();
    const Vector3 post = self_->number->position();
    return horizontalGap(p.x, post.x) <= 0.1f && horizontalGap(p.z, post.z) <= 0.1f;
}

// ---- foes ----

void FighterAI::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(self_->Foes)) return;
    // Every foe that enters is enlisted, even when this fighter already has a target, so that a
    // later search can choose among them.
    if (Battle* battle = Battle::current()) battle->enlist(other.transform(), self_->Foes);
    if (!self_->target) {
        self_->target = other.transform();
        // The state changes at once while combat runs a tick later; an idle or follow step still
        // pending reads the new state and does not carry on walking to the post.
        self_->state = Fighter::State::Combat;
        invoke(&FighterAI::combat, tick);
    }
}

void FighterAI::searchEnemy() {
    Fighter& s = *self_;
    if (s.heal <= 0) {
        s.state = Fighter::State::Death;
        // Its own transform serves as a non-null target, which keeps OnTriggerEnter from taking a
        // new foe and setting a dead fighter back to Combat.
        s.target = transform();
        return;
    }
    changeAnimation("Idle");
    Transform* candidate = s.nearestFoe(maxDistance);
    s.target = candidate;
    // With no foe inside the leash the fighter goes through idle, which sends it back to the post
    // if it has strayed.
    if (!candidate) {
        s.state = Fighter::State::Idle;
        invoke(&FighterAI::idle, tick);
    } else {
        s.state = Fighter::State::Combat;
        invoke(&FighterAI::combat, tick);
    }
}

// ---- the looping steps ----

void FighterAI::idle() {
    Fighter& s = *self_;
    if (s.state == Fighter::State::Combat) {
        combat();
        return;
    }
    if (s.state != Fighter::State::Idle) return;
    // The stopping distance must be 0 on the way home: with a combat value such as 1.4 the agent
    // would halt before atPost's 0.1 tolerance is met.
    updateAgent(idleSpeed, 0);
    if (atPost()) {
        changeAnimation("Idle");
        invoke(&FighterAI::idle, tick);
        return;
    }
    // Set before the delay starts, so a foe noticed during it can overwrite the state with Combat,
    // which follow then sees. The walk begins two ticks, 0.2 s, after this step.
    s.state = Fighter::State::Follow;
    changeAnimation("Run");
    StartCoroutine(moveDelay());
}

Routine FighterAI::moveDelay() {
    co_await wait(tick);
    invoke(&FighterAI::follow, tick);
}

void FighterAI::follow() {
    // A walk back that fails (a post whose object is gone) just ends.
    try {
        Fighter& s = *self_;
        if (s.state == Fighter::State::Combat) {
            combat();
            return;
        }
        if (s.state != Fighter::State::Follow) return;
        updateAgent(idleSpeed, 0);
        if (atPost()) {
            s.state = Fighter::State::Idle;
            changeAnimation("Idle");
            invoke(&FighterAI::idle, tick);
            return;
        }
        // The destination is given again on each tick, so a post that moves is still reached.
        agent->SetDestination(s.number->position());
        stuckCheck("Run", Aux2);
        invoke(&FighterAI::follow, tick);
    } catch (...) {
    }
}

// The reference point is renewed on every fourth call, about 0.4 s apart at the usual tick. Until
// then a displacement of 0.1 on either axis shows the moving pose; only the fourth call may fall
// back to Idle, so a slow start does not flicker. Walking and running count separately but share
// the reference.
void FighterAI::stuckCheck(const char* moving, float& counter) {
    const Vector3 p = transform()->position();
    if (horizontalGap(p.x, AuxX) >= 0.1f || horizontalGap(p.z, AuxZ) >= 0.1f)
        changeAnimation(moving);
    else if (counter == 3)
        changeAnimation("Idle");
    counter += 1;
    if (counter == 4) {
        AuxX = p.x;
        AuxZ = p.z;
        counter = 0;
    }
}

void FighterAI::combat() {
    Fighter& s = *self_;
    if (s.state != Fighter::State::Combat || s.heal <= 0) return;
    // The stopping distance set here is read back below as the striking range, so the hero's own
    // value has to be applied before the distances are compared.
    updateAgent(combatSpeed, style_->stopDistance);
    stuckCheck("Walk", Aux1);
    if (Transform* target = s.target) {
        const Battle* battle = Battle::current();
        if (battle && battle->hero() && target == battle->hero()->transform())
            updateAgent(combatSpeed, style_->heroStopDistance);
        distanceFoe = Vector3::Distance(transform()->position(), target->position());
        aim(target->gameObject()->GetComponent<Fighter>());
        if (foe_ && foe_->heal > 0) {
            // The leash is measured from the post, not from the fighter. With a stopping distance
            // of 1.4, a foe 2 away is chased only while it stands within 15 of the post; one 1.2
            // away is attacked at once.
            if (distanceFoe > agent->stoppingDistance &&
                Vector3::Distance(target->position(), s.number->position()) <= maxDistance) {
                agent->SetDestination(target->position());
                invoke(&FighterAI::combat, tick);
                return;
            }
            if (distanceFoe <= agent->stoppingDistance) {
                if (style_->closesIn) agent->SetDestination(target->position());
                transform()->LookAt(*target);
                // No further tick is scheduled: attackSequence takes over and restarts the chase
                // or the search itself when the foe is lost or out of reach.
                attack();
                return;
            }
        }
    }
    // Reached without a target, with one that has no Fighter or no life left, or with one out of
    // range that has left the leash.
    s.state = Fighter::State::Search;
    searchEnemy();
}

// ---- the attack ----

void FighterAI::attack() {
    StartCoroutine(attackSequence());
}

Routine FighterAI::attackSequence() {
    Fighter& s = *self_;
    s.state = Fighter::State::Attack;
    standAsObstacle();
    changeAnimation("Idle");
    for (;;) {
        // The cool-down step: a change of state or a death made meanwhile ends the sequence here. An owner's
        // order mid-swing must find the fighter able to walk; a dead one stays where it fell.
        if (s.state != Fighter::State::Attack || !alive()) {
            walkAgain();
            co_return;
        }
        // This replaces the agent's stopping distance, so it also moves the reach test below: a
        // hold of 3 with a reach of 0.5 lets a combo start up to 3.5 away.
        if (style_->holdDistance > 0) updateAgent(0, style_->holdDistance);
        co_await wait(cooldown);

        // Target and foe are read afresh because either may have changed, died or left the leash
        // during the wait.
        Transform* target = s.target;
        Fighter* foe = target ? target->gameObject()->GetComponent<Fighter>() : nullptr;
        if (!foe || foe->heal <= 0 || Vector3::Distance(target->position(), s.number->position()) > maxDistance) {
            walkAgain();
            s.state = Fighter::State::Search;
            searchEnemy();
            co_return;
        }
        aim(foe);
        distanceFoe = Vector3::Distance(transform()->position(), target->position());
        // The reach gives some slack so that a small step back does not break off the attack: with
        // 1.4 + 0.5, a foe at 1.8 is struck and one at 2.0 is chased again.
        if (distanceFoe > agent->stoppingDistance + style_->reach) {
            walkAgain();
            s.state = Fighter::State::Combat;
            invoke(&FighterAI::combat, tick);
            co_return;
        }
        const Combo* combo = nullptr;
        if (style_->closeRange > 0) {
            // A style with a close range needs at least two combos, since index 1 is taken without
            // a size check.
            combo = &style_->combos[distanceFoe > style_->closeRange ? 0 : 1];
        } else {
            const int first = style_->firstCombo;
            random = Random::Range(first, first + int(style_->combos.size()) - 1);
            // Subtracting the first number turns the draw into an index: with firstCombo 1 and two
            // combos, a draw of 2 picks index 1.
            combo = &style_->combos[std::size_t(random - first)];
        }
        if (combo->direct) {
            animator->SetBool(combo->animation, true);
            animator->SetBool("Idle", false);
        } else {
            changeAnimation(combo->animation);
        }
        // The combo plays to its end before the state is tested again, so an order given mid-swing
        // takes effect only at the top of the loop.
        co_await playCombo(*combo);
    }
}

void FighterAI::standAsObstacle() {
    if (!style_->obstacle) return;
    // The agent is stopped and disabled before the obstacle is enabled, and walkAgain reverses
    // this, so the two are not active together.
    agent->Stop();
    agent->setEnabled(false);
    if (obsacle) obsacle->setEnabled(true);
}

void FighterAI::walkAgain() {
    if (!style_->obstacle || !alive()) return;
    if (obsacle) obsacle->setEnabled(false);
    agent->setEnabled(true);
    agent->Resume();
}

// The combo is held by reference across the waits and must outlive them. Death does not cut the
// timeline short; the sound and the blow test for life themselves.
Routine FighterAI::playCombo(const Combo& combo) {
    for (const ComboStep& step : combo.steps) {
        switch (step.kind) {
            case ComboStep::Kind::Wait:
                co_await wait(step.value);
                break;
            case ComboStep::Kind::Slash:
                if (soundOn() && alive()) swing(int(step.value));
                break;
            case ComboStep::Kind::Hit:
                // The powers are paid even by a fighter that died during the swing; only the living strike.
                damage = powers_->attackPowers();
                // No new range check: a foe that stepped away during the wind-up is still hit.
                if (alive() && foe_)
                    foe_->takeDamage(damage * step.share, self_->height * step.value, 0, transform(), powers_->powers);
                break;
            case ComboStep::Kind::Idle:
                if (combo.direct) {
                    animator->SetBool(combo.animation, false);
                    animator->SetBool("Idle", true);
                } else {
                    changeAnimation("Idle");
                }
                break;
            case ComboStep::Kind::CoolDown:
                random = Random::Range(step.low, step.high);
                cooldown = float(random / 10);
                break;
            case ComboStep::Kind::Act:
                act(int(step.value));
                break;
        }
    }
}

void FighterAI::swing(int /*which*/) {
    if (audioSource) audioSource->PlayOneShot(slash, volume);
}

// foe_ is what combos strike; enemyStats is null when the foe is not a Stats.
void FighterAI::aim(Fighter* foe) {
    foe_ = foe;
    enemyStats = dynamic_cast<Stats*>(foe);
}

// ---- pose, facing, agent ----

void FighterAI::changeAnimation(const std::string& animation) {
    // A pose already on returns early, so calling this on every tick costs little and leaves the
    // other bools untouched.
    if (!animator || animator->GetBool(animation)) return;
    animator->SetBool(animation, true);
    for (const char* pose : kPoses) {
        if (!style_->poseAttack3 && std::string_view(pose) == "Attack3") continue;
        if (!style_->poseAttack2 && std::string_view(pose) == "Attack2") continue;
        if (animation != pose) animator->SetBool(pose, false);
    }
}

void FighterAI::faceTarget(Transform* target) {
    self_->turnTowards(target);
}

void FighterAI::updateAgent(float speed, float distance) {
    agent->speed = speed;
    agent->stoppingDistance = distance;
}
