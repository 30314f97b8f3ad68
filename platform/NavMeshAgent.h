// A navigation agent: walks its object toward its destination at `speed`, every frame after Update, along a path
// of the navigation mesh around what stands in the way (straight on where there is no mesh), and stands still
// once within `stoppingDistance` of it. It moves on the ground plane: the height is left to the physics and the
// content. The agent reads its object's position each frame, so moving the object by hand is fine.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace zd {

class Navigation;

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 120;   // degrees per second while turning toward the way it walks
    float acceleration = 8;     // kept for content; the agent walks at full speed at once
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool updateRotation = true;   // turn the object toward the way it walks
    bool isStopped = false;       // keeps the path but does not move

    // False, with a warning in the log, when the agent is not enabled on an active object.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    // Distance to the destination on the ground plane, along the path; 0 without a path.
    float remainingDistance() const;
    // This frame's movement per second.
    Vector3 velocity() const { return velocity_; }
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    void ResetPath();
    // Puts the object at `position` and keeps the path.
    bool Warp(Vector3 position);
    bool isOnNavMesh() const { return slot_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    void move(float dt);

    Vector3 destination_;
    Vector3 velocity_;
    bool hasPath_ = false;
    int slot_ = -1;
    int crowd_ = -1;   // its place in the navigation world's crowd, -1 when it walks straight lines
};

}  // namespace zd
