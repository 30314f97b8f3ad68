// The engine parts a fighter's template gives it, shared by the combat tests and benchmarks: a kinematic
// body, a capsule, an agent, an animator, an audio source and a hidden world life bar.
#pragma once

#include <string>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/NavMeshAgent.h"
#include "platform/Render.h"
#include "platform/Rigidbody.h"
#include "platform/TestEngine.h"

// Returns the life bar.
inline zd::SpriteRenderer* addFighterBody(zd::TestEngine& t, zd::GameObject& go) {
    go.AddComponent<zd::Rigidbody>()->isKinematic = true;
    go.AddComponent<zd::CapsuleCollider>();
    go.AddComponent<zd::NavMeshAgent>();
    go.AddComponent<zd::Animator>();
    go.AddComponent<zd::AudioSource>();
    auto* bar = t.create(go.name + "Bar", go.transform())->AddComponent<zd::SpriteRenderer>();
    bar->setEnabled(false);
    return bar;
}
