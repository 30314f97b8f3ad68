// The towers' idle and combat loops, their trigger, and the arrow towers' shot.
#include "raid/TowerBase.h"

#include <limits>
#include <stdexcept>

#include "combat/Arrow.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

using namespace zd;

// Alternates between a light idle check and a combat coroutine that hand over to each other: idle
// starts combat without rescheduling itself, and combat schedules idle before it ends. Both ask
// stillStanding, which removes the tower component once finished() holds. Targets come from the
// shared team list, to which the trigger adds units, and launch makes the projectile.
ZD_REGISTER(TowerBase) {
    ZD_FIELD(dispenser);
    ZD_FIELD(cooldown);
    ZD_FIELD(slash);
    ZD_FIELD(damage);
    ZD_METHOD(idle);
}

ZD_REGISTER(ArrowTower) {
    ZD_BASE(TowerBase);
    ZD_FIELD(arrows);
}

void TowerBase::Start() {
    Foes = "TeamB";
    candidates.clear();
    foes.clear();
    audioSource = gameObject()->GetComponent<AudioSource>();
    invoke(&TowerBase::idle, 0.5);
    // Level 5 gives a factor of 1.5 and level 0 leaves the damage unchanged. The field is scaled
    // in place, so a second run would scale it again.
    damage *= float(Warriors::knightsLevel) / 10 + 1;
}

void TowerBase::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("TeamB")) AdministratorRansak::addEnemy(other.transform(), "TeamB");
}

float TowerBase::heroDistance() const {
    const AdministratorRansak* admin = AdministratorRansak::admin;
    const GameObject* hero = admin ? admin->PlayerB.get() : nullptr;
    // With no hero the distance is infinite, which keeps the tower idle or ends its combat.
    return hero ? Vector3::Distance(transform()->position(), hero->transform()->position())
                : std::numeric_limits<float>::infinity();
}

bool TowerBase::stillStanding() {
    if (!finished()) return true;
    Destroy(this);
    return false;
}

void TowerBase::idle() {
    if (!stillStanding()) return;
    distance = heroDistance();
    if (distance <= kind_.wake) {
        StartCoroutine(combat());
        // No new idle check is scheduled here, or a second combat loop could start beside this
        // one.
        return;
    }
    candidates.clear();
    invoke(&TowerBase::idle, kind_.idleCheck);
}

Routine TowerBase::combat() {
    for (;;) {
        if (kind_.stepWait > 0) co_await wait(kind_.stepWait);
        if (!stillStanding()) co_return;
        distance = heroDistance();
        if (distance > kind_.wake) {
            invoke(&TowerBase::idle, kind_.afterFight);
            co_return;
        }
        // Rebuilt at each step, because units move, die or join between shots.
        candidates.clear();
        if (const AdministratorRansak::TeamList* list = AdministratorRansak::team(Foes)) {
            const Vector3 at = transform()->position();
            for (const Ref<Transform>& f : *list)
                if (f && Vector3::Distance(at, f->position()) <= kind_.reach) candidates.push_back(f);
        }
        if (candidates.empty()) {
            // This pause also keeps the loop from spinning within one frame when nothing is in
            // reach and stepWait is 0.
            co_await wait(0.5);
            continue;
        }
        Transform* target = candidates[std::size_t(Random::Range(0, int(candidates.size()) - 1))];
        launch(target);
        if (AdministratorRansak::sound && audioSource) audioSource->PlayOneShot(slash, 1);
        // Adds to stepWait: a cooldown of 1 with a stepWait of 1 puts shots at least 2 s apart.
        co_await wait(cooldown);
    }
}

void ArrowTower::launch(Transform* target) {
    if (!arrows || !dispenser) throw std::logic_error("the tower '" + name() + "' has no arrow to shoot");
    GameObject* go = Instantiate(*arrows, dispenser->position(), dispenser->rotation());
    Arrow* arrow = go->GetComponent<Arrow>();
    if (!arrow) throw std::logic_error("the tower's arrow '" + go->name + "' has no Arrow");
    arrow->target = target;
    arrow->damage = damage;
    arrow->origin = transform();
    arrow->archer = false;
}
