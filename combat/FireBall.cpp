// The fireball's flight, contact and removal.
#include "combat/FireBall.h"

#include "combat/Battle.h"
#include "combat/FireBallEx.h"
#include "combat/Flight.h"
#include "combat/Fighter.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Carries a blast to the first solid thing in its way. Start copies the damage, shooter and powers
// to the blast object once, so the launcher must set them before it runs, and then measures the
// flight through launch. Update steers towards aimPoint frame by frame until OnTriggerEnter opens
// the blast and starts destroyFB, whose done flag ends the flight.
ZD_REGISTER(FireBall) {
    ZD_FIELD(target);
    ZD_FIELD(damage);
    ZD_FIELD(origin);
    ZD_FIELD(explosion);
    ZD_FIELD(fire);
    ZD_FIELD(fireSound);
    ZD_FIELD(Speed);
}

void FireBall::Start() {
    if (!target) {
        Destroy(gameObject());
        return;
    }
    audioSource_ = gameObject()->GetComponent<AudioSource>();
    explCollider = gameObject()->GetComponent<Collider>();
    fireBallEx = explosion->GetComponent<FireBallEx>();
    Speed = launchSpeed();
    fireBallEx->damage = damage;
    fireBallEx->origin = origin;
    powers = blastPowers();
    fireBallEx->powers = powers;
    launch();
}

void FireBall::launch() {
    // Both values stay fixed for the flight. A target 2 high and 2 away gives height 1.5 and
    // distance0 6, so the first ratio in aimPoint is 0.33 and the raise is just 1.5.
    height = 0.75f * target->gameObject()->GetComponent<Fighter>()->height;
    distance0 = flight::launchDistance(Vector3::Distance(transform()->position(), target->position()));
}

Vector3 FireBall::aimPoint() {
    const Vector3 at = target->position();
    // The ratio falls as the ball closes in. With height 1.5 and a launch from 10 away, the raise
    // is 2.5 at first, 1.75 at 5 away and 1.5 below 4.
    distance = Vector3::Distance(transform()->position(), at) / distance0;
    return at + Vector3::up() * flight::arcRaise(height, distance);
}

void FireBall::Update() {
    // Once it has burst it waits for its removal, wherever its target has gone.
    if (done) return;
    flight::frame(*this, target, [this] {
        const Vector3 aim = aimPoint();
        position_x = aim.x;
        position_y = aim.y;
        position_z = aim.z;
        transform()->setPosition(Vector3::MoveTowards(transform()->position(), aim, flight::stepLength(Speed)));
    });
}

void FireBall::OnTriggerEnter(Collider& other) {
    if (other.isTrigger) return;
    const Battle* battle = Battle::current();
    if (battle && battle->soundOn() && audioSource_) audioSource_->PlayOneShot(fireSound, 1);
    // The blast is switched on first because startEx uses the collider that its Awake looks up.
    explosion->SetActive(true);
    fireBallEx->startEx();
    StartCoroutine(destroyFB());
    Speed = 0;
}

Routine FireBall::destroyFB() {
    if (done) co_return;
    done = true;
    explCollider->setEnabled(false);
    fire->SetActive(false);
    co_await wait(4);
    Destroy(gameObject());
}
