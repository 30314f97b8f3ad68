// A navigation agent's requests to the navigation world, its straight-line walk where there is no mesh, and its
// entry into and exit from the world.
#include "platform/NavMeshAgent.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Navigation.h"
#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(NavMeshAgent) {
    ZD_FIELD(speed);
    ZD_FIELD(angularSpeed);
    ZD_FIELD(acceleration);
    ZD_FIELD(stoppingDistance);
    ZD_FIELD(radius);
    ZD_FIELD(height);
    ZD_FIELD(updateRotation);
}

namespace {
Vector3 planar(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isOnNavMesh()) {
        Engine::current().log(LogLevel::Warning,
                              "NavMeshAgent on '" + name() + "': SetDestination on an agent that is not active");
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    if (crowd_ >= 0) Navigation::instance()->plan(*this);
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    if (crowd_ >= 0) return Navigation::instance()->remaining(*this);
    return planar(destination_ - transform()->position()).magnitude();
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = {};
}

bool NavMeshAgent::Warp(Vector3 position) {
    transform()->setPosition(position);
    if (crowd_ >= 0) Navigation::instance()->placed(*this);
    return true;
}

// Switched off, an agent forgets its path, as the game's engine does.
void NavMeshAgent::OnEnable() {
    if (Navigation* n = Navigation::instance()) n->add(*this);
}

void NavMeshAgent::OnDisable() {
    ResetPath();
    if (Navigation* n = Navigation::instance()) n->remove(*this);
}

void NavMeshAgent::move(float dt) {
    velocity_ = {};
    if (!hasPath_ || isStopped || dt <= 0 || speed <= 0) return;
    Transform& t = *transform();
    const Vector3 from = t.position();
    const Vector3 to = planar(destination_ - from);
    const float distance = to.magnitude();
    if (distance <= stoppingDistance || distance < 1e-6f) return;
    // The last step may pass into the stopping circle, never beyond the destination.
    const float step = std::min(speed * dt, distance);
    const Vector3 dir = to / distance;
    t.setPosition(from + dir * step);
    velocity_ = dir * (step / dt);
    if (updateRotation)
        t.setRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(dir), angularSpeed * dt));
}

}  // namespace zd
