// A fighter as its template builds it, shared by the combat tests and benchmarks: a kinematic body, a
// capsule, an agent, an animator, an audio source, a hidden world life bar, its Stats and Powers.
#pragma once

#include <string>
#include <vector>

#include "combat/Powers.h"
#include "combat/Stats.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Content.h"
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

// The values a test or benchmark gives its fighters; the rest are the template's.
struct FighterValues {
    float heal = 100;
    float damage = 10;
    float defense = 0;
    float regLife = 1;
    float regEnergy = 1;
    Stats::Command command = Stats::Command::castel;
    zd::Ref<zd::Template> blood;
    std::vector<zd::Ref<zd::AudioClip>> hits, hurted, deaths;
    zd::Ref<zd::AudioClip> block;
    std::vector<float> volume;
};

// Its start-up runs at the next frame, so a caller may still set other values.
inline Stats& addFighter(zd::TestEngine& t, const std::string& name, const std::string& tag, zd::Vector3 at,
                         const FighterValues& v) {
    zd::GameObject* go = t.create(name);
    go->tag = tag;
    go->transform()->setPosition(at);
    zd::SpriteRenderer* bar = addFighterBody(t, *go);
    auto* s = go->AddComponent<Stats>();
    go->AddComponent<Powers>();
    s->Foes = tag == "TeamA" ? "TeamB" : "TeamA";
    s->heal = v.heal;
    s->damage = v.damage;
    s->defense = v.defense;
    s->regLife = v.regLife;
    s->regEnergy = v.regEnergy;
    s->height = 2;
    s->Commander = v.command;
    s->blood = v.blood;
    s->lifeBar = bar;
    s->hits = v.hits;
    s->hurted = v.hurted;
    s->deaths = v.deaths;
    s->block = v.block;
    s->volume = v.volume;
    return *s;
}
