// The hero's strategic-view AI: the order point from a tap, the banner and its voice, the walk to the
// order point, the fights on the way or after arriving, and the timed combos.
#include "combat/MainAI.h"

#include <cmath>

#include "combat/Battle.h"
#include "combat/Powers.h"
#include "combat/Stats.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/NavMeshAgent.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Runs the hero as a state machine kept in the shared Stats::state, with idle(), follow() and
// combat() as steps that reschedule themselves every tick and end by returning without doing so. A
// move order plants a banner, moves the post (Stats::number) and starts follow() through a short
// halt. Foes come from the trigger or from searchEnemy(), and combat() chases them until
// attackSequence() takes over with its own timed loop. The post anchors everything: the hero walks
// back to it, and foes more than maxDistance from it are given up.
ZD_REGISTER(MainAI) {
    ZD_FIELD(movemetMask);
    ZD_FIELD(slash);
    ZD_FIELD(volume);
    ZD_FIELD(banner);
    ZD_FIELD(voices);
    ZD_FIELD(putBanner);
    ZD_FIELD(audioSourceVoices);
    ZD_METHOD(idle);
    ZD_METHOD(follow);
    ZD_METHOD(combat);
    ZD_METHOD(reloadAnimation);
    ZD_METHOD(searchEnemy);
}

namespace {
const char* const kPoses[] = {"Idle", "Walk", "Hurted", "Attack1", "Attack2", "Run"};

constexpr float kWalkSpeed = 4;
constexpr float kChaseSpeed = 2.4f;
constexpr float kStrikeDistance = 1.8f;
// With the strike distance of 1.8 this makes 2.3: a foe that backs off to 2.1 during the cooldown
// is still struck, one at 2.5 is chased again.
constexpr float kReach = 0.5f;  // beyond the strike distance, still struck at the combo choice
constexpr float kRayLength = 100;

struct HeroCombo {
    const char* animation;
    float windUp, afterSlash, hitFactor, tail;
};
// The times run in sequence: Attack1 lands its blow at 0.47 + 0.05 = 0.52 s and ends at 1.42 s,
// Attack2 lands at 0.66 s and ends at 1.56 s. hitFactor is a share of the hero's height, so 0.6 at
// height 2 puts the hit at 1.2.
constexpr HeroCombo kCombos[] = {{"Attack1", 0.47f, 0.05f, 0.6f, 0.9f}, {"Attack2", 0.58f, 0.08f, 0.65f, 0.9f}};

// Seconds before the next combo, drawn as whole tenths with the fraction dropped: 0 or 1.
float drawnCooldown(int& draw) {
    draw = Random::Range(5, 11);
    // The division is between ints and comes before the cast: a draw of 7 gives 0, a draw of 10
    // gives 1.
    return float(draw / 10);
}
}  // namespace

void MainAI::resetStatics() {
    // The reference is static and outlasts any one hero, so it is dropped here without destroying
    // the object.
    bannerOld = nullptr;
}

// ---- life cycle ----

void MainAI::Awake() {
    resetStatics();
    // The other methods use myStats without a null check, so the hero's object must carry a Stats.
    myStats = gameObject()->GetComponent<Stats>();
    myStats->state = Stats::State::Idle;
}

void MainAI::Start() {
    // The first idle() runs a tick later, by which time the agent it writes to has been looked up
    // below.
    invoke(&MainAI::idle, tick);
    agent = gameObject()->GetComponent<NavMeshAgent>();
    animator = gameObject()->GetComponent<Animator>();
    audioSource = gameObject()->GetComponent<AudioSource>();
    power = gameObject()->GetComponent<Powers>();
    distanceFoe = 0;
    cooldown = drawnCooldown(random);
    maxDistance = 8;
    AuxX = AuxZ = Aux = 0;
    order = stop = false;
    talk = true;
    cam = Camera::main();
}

void MainAI::Update() {
    const Battle* battle = Battle::current();
    if (Input::touchCount() == 1 && battle && battle->tapOrders() && cam) {
        const Touch touch = Input::GetTouch(0);
        RaycastHit hit;
        if (touch.phase == TouchPhase::Ended &&
            Physics::Raycast(cam->ScreenPointToRay({touch.position.x, touch.position.y, 0}), hit, kRayLength,
                             movemetMask))
            destination = hit.point;
    }
    if (!alive()) return;
    // During an order the hero faces his view point even if a target is still set, as the order
    // leaves the target in place.
    faceTarget(order || !myStats->target ? myStats->view.get() : myStats->target.get());
}

bool MainAI::alive() const {
    return myStats->heal > 0;
}

bool MainAI::atPost() const {
    const Vector3 p = transform()->position();
    const Vector3 post = myStats->number->position();
    return std::fabs(p.x - post.x) <= 0.1f && std::fabs(p.z - post.z) <= 0.1f;
}

// ---- orders ----

void MainAI::moveToPoint(Vector3 objetive) {
    destination = objetive;
    moveToPoint();
}

// Uses the destination already stored, which lets combat() repeat an order without knowing its
// point.
void MainAI::moveToPoint() {
    if (bannerOld) Destroy(bannerOld);
    bannerOld = banner ? Instantiate(*banner, destination, Quaternion::Euler(0, 270, 0)) : nullptr;
    StartCoroutine(soundBanner());
    Stats& s = *myStats;
    s.number->setPosition(destination);
    // Must be read before the state becomes Follow. Outside a fight the flag is left as it was, so
    // a second order during an ordered walk keeps ignoring foes.
    if (s.state == Stats::State::Combat || s.state == Stats::State::Attack) order = true;
    s.state = Stats::State::Follow;
    // One walk at a time: a halt still pending from an earlier order gives way to this one's.
    moveDelay_.stop();
    moveDelay_ = StartCoroutine(moveDelay());
    AuxX = AuxZ = Aux = 0;
}

Routine MainAI::soundBanner() {
    const Battle* battle = Battle::current();
    if (!battle || !battle->soundOn() || !audioSourceVoices) co_return;
    audioSourceVoices->PlayOneShot(putBanner, 6);
    randomSound = Random::Range(0, 1);
    if (randomSound != 1 || !talk || voices.empty()) co_return;
    audioSourceVoices->PlayOneShot(voices[std::size_t(Random::Range(0, int(voices.size()) - 1))], 12);
    // Blocks further lines for 4 s, so orders in quick succession do not talk over each other.
    talk = false;
    co_await wait(4);
    talk = true;
}

Routine MainAI::moveDelay() {
    // Halted at once: the walk of an order renewed from the fight has no loop left to see the halt.
    stop = true;
    updateAgent(0, 0);
    // Two ticks long, so a follow() already scheduled comes due during the halt and returns
    // without rescheduling.
    co_await wait(0.2);
    stop = false;
    // The loop that was walking has seen the halt and ended; only the new walk ticks from here.
    cancelInvoke(&MainAI::follow);
    invoke(&MainAI::follow, tick);
}

// ---- foes ----

void MainAI::OnTriggerEnter(Collider& other) {
    Stats& s = *myStats;
    if (!other.CompareTag(s.Foes) || s.state == Stats::State::Void) return;
    if (Battle* battle = Battle::current()) battle->enlist(other.transform(), s.Foes);
    // A foe is taken on when the hero has neither target nor order, or when he is idle with an old
    // target. On an ordered walk a new foe is enlisted with the battle but not fought.
    if ((!s.target && !order) || (s.target && s.state == Stats::State::Idle)) {
        s.target = other.transform();
        s.state = Stats::State::Combat;
        invoke(&MainAI::combat, tick);
    }
}

void MainAI::searchEnemy() {
    Stats& s = *myStats;
    if (s.heal <= 0) {
        s.state = Stats::State::Death;
        // A dead hero targets himself, as Stats::die() also does.
        s.target = transform();
        return;
    }
    if (s.state == Stats::State::Void) return;
    changeAnimation("Idle");
    Transform* candidate = s.nearestFoe(maxDistance);
    s.target = candidate;
    if (!candidate) {
        s.state = Stats::State::Idle;
        invoke(&MainAI::idle, tick);
    } else {
        s.state = Stats::State::Combat;
        invoke(&MainAI::combat, tick);
    }
}

// ---- the looping steps ----

void MainAI::idle() {
    Stats& s = *myStats;
    if (s.state == Stats::State::Combat) {
        combat();
        return;
    }
    if (s.state != Stats::State::Idle) return;
    updateAgent(kWalkSpeed, 0);
    if (atPost()) {
        changeAnimation("Idle");
        invoke(&MainAI::idle, tick);
        return;
    }
    // Away from the post while idle: he walks back through the same halt and restart as an order,
    // but without a banner.
    s.state = Stats::State::Follow;
    changeAnimation("Run");
    moveDelay_.stop();
    moveDelay_ = StartCoroutine(moveDelay());
}

void MainAI::follow() {
    Stats& s = *myStats;
    if (s.state == Stats::State::Combat) {
        combat();
        return;
    }
    // Returning without a new invoke is what ends the old walk.
    if (stop) {
        updateAgent(0, 0);
        return;
    }
    if (s.state != Stats::State::Follow) return;
    s.number->setRotation(transform()->rotation());
    updateAgent(kWalkSpeed, 0);
    if (atPost()) {
        changeAnimation("Idle");
        // Foes were ignored on the way, so an ordered walk ends with a search around the new post;
        // other walks end in idling.
        if (order) {
            order = false;
            s.state = Stats::State::Search;
            invoke(&MainAI::searchEnemy, 0);
        } else {
            s.state = Stats::State::Idle;
            invoke(&MainAI::idle, tick);
        }
        return;
    }
    agent->SetDestination(s.number->position());
    const Vector3 p = transform()->position();
    // Shows Idle when the hero has barely moved since the last sample, for example when blocked:
    // from x = 3.0, being at 3.05 with z unchanged gives Idle, 3.2 gives Run. At speed 4 a free
    // walk covers about 0.4 a tick, well above the 0.1 limit.
    changeAnimation(std::fabs(p.x - AuxX) < 0.1f && std::fabs(p.z - AuxZ) < 0.1f ? "Idle" : "Run");
    Aux += 1;
    // The sample is renewed every tenth tick, about once a second.
    if (Aux >= 10) {
        AuxX = p.x;
        AuxZ = p.z;
        Aux = 0;
    }
    invoke(&MainAI::follow, tick);
}

void MainAI::combat() {
    Stats& s = *myStats;
    if (order) {
        // Being struck while carrying out an order only renews it.
        moveToPoint();
        return;
    }
    if (s.state != Stats::State::Combat || !alive()) return;
    // Sets the stopping distance that the range tests below and in attackSequence() read back.
    updateAgent(kChaseSpeed, kStrikeDistance);
    if (animator && !animator->GetBool("Walk")) changeAnimation("Walk");
    if (Transform* target = s.target) {
        distanceFoe = Vector3::Distance(transform()->position(), target->position());
        enemyStats = target->gameObject()->GetComponent<Stats>();
        if (enemyStats && enemyStats->heal > 0) {
            // The leash runs from the post to the foe, not from the hero: a foe 3 away from him
            // but 9 from the post is dropped.
            if (distanceFoe > agent->stoppingDistance &&
                Vector3::Distance(target->position(), s.number->position()) <= maxDistance) {
                agent->SetDestination(target->position());
                invoke(&MainAI::combat, tick);
                return;
            }
            if (distanceFoe <= agent->stoppingDistance) {
                agent->SetDestination(target->position());
                transform()->LookAt(*target);
                attack();
                return;
            }
        }
    }
    // Reached with no target, a dead one, or one out of strike range and beyond the leash.
    s.state = Stats::State::Search;
    searchEnemy();
}

// ---- the attack ----

void MainAI::attack() {
    StartCoroutine(attackSequence());
}

Routine MainAI::attackSequence() {
    Stats& s = *myStats;
    s.state = Stats::State::Attack;
    changeAnimation("Idle");
    for (;;) {
        // Without a target the hero waits in its pose for a foe or an order.
        if (s.state != Stats::State::Attack || !alive() || !s.target) co_return;
        co_await wait(cooldown);

        // The target is read again after the wait, since it may have been cleared or replaced
        // during the cooldown.
        Transform* target = s.target;
        if (!target) co_return;
        enemyStats = target->gameObject()->GetComponent<Stats>();
        // A hero put into Void during the wait must stay there, so the exits below then leave the
        // state alone and schedule nothing.
        const bool voided = s.state == Stats::State::Void;
        if (!enemyStats || enemyStats->heal <= 0 ||
            Vector3::Distance(target->position(), s.number->position()) > maxDistance) {
            if (!voided) {
                s.state = Stats::State::Search;
                searchEnemy();
            }
            co_return;
        }
        distanceFoe = Vector3::Distance(transform()->position(), target->position());
        if (distanceFoe > agent->stoppingDistance + kReach) {
            if (!voided) {
                s.state = Stats::State::Combat;
                invoke(&MainAI::combat, tick);
            }
            co_return;
        }
        random = Random::Range(1, 2);
        const HeroCombo& combo = kCombos[random - 1];
        changeAnimation(combo.animation);
        co_await wait(combo.windUp);
        const Battle* battle = Battle::current();
        if (battle && battle->soundOn() && alive() && audioSource) audioSource->PlayOneShot(slash, volume);
        co_await wait(combo.afterSlash);
        damage = power->attackPowers();
        // Tested again after the wind-up, as the hero may have died or lost his target since
        // choosing the combo.
        if (alive() && s.target && enemyStats)
            enemyStats->takeDamage(damage, s.height * combo.hitFactor, 0, transform(), power->powers);
        changeAnimation("Idle");
        co_await wait(combo.tail);
        // random still holds the combo here. After Attack1 the pause is 0.5 s; after Attack2
        // drawnCooldown() overwrites random, which is harmless because it is drawn anew before the
        // next table lookup.
        if (random == 1)
            cooldown = 0.5f;
        else
            cooldown = drawnCooldown(random);
    }
}

// ---- pose, facing, agent ----

void MainAI::changeAnimation(const std::string& animation) {
    if (!animator) return;
    animator->SetBool(animation, true);
    for (const char* pose : kPoses)
        if (animation != pose) animator->SetBool(pose, false);
}

void MainAI::reloadAnimation() {
    if (!animator) return;
    for (const char* pose : {"WalkBack", "Attack3", "Attack4", "Block"}) animator->SetBool(pose, false);
}

void MainAI::faceTarget(Transform* target) {
    myStats->turnTowards(target);
}

void MainAI::updateAgent(float speed, float distance) {
    agent->speed = speed;
    agent->stoppingDistance = distance;
}

// ---- the find-the-hero button ----

void MainAI::OnBecameVisible() {
    // The button stays as it is outside the strategic view or while the hero is inside a building,
    // even if his model is drawn.
    const Battle* battle = Battle::current();
    if (!battle || !battle->strategicView() || battle->heroInside()) return;
    if (GameObject* button = battle->findHeroButton()) button->SetActive(false);
}

void MainAI::OnBecameInvisible() {
    if (const Battle* battle = Battle::current())
        if (GameObject* button = battle->findHeroButton()) button->SetActive(true);
}
