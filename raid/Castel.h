// A castle of a raid map: its garrison, the sortie when a foe comes near and the recall when it goes, the
// arrows at foes in range, the slow refill, the replacement of fallen defenders, the capture by the other
// side when the last defender falls while it fights, and the launch of the enemy's attack columns.
#pragma once

#include <string>
#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class Stats;

class Castel : public zd::Behaviour {
public:
    enum class State { Idle, Combat, Changing };
    using Templates = std::vector<zd::AssetReference>;

    static constexpr float threatRange = 30;  // a foe this near starts the sortie
    static constexpr float arrowRange = 20;
    static constexpr float noThreat = 40;  // the threat distance when no column is nearer

    State state = State::Idle;
    std::string Foes = "TeamB";
    std::string Team = "TeamA";
    float cooldown = 1;                // seconds between two arrows
    float damage = 0;                  // of an arrow
    int zidadoz = 0;                   // the troop type it musters while it is the player's
    zd::Ref<zd::Transform> dispenser;  // where arrows appear
    zd::Ref<zd::Template> arrows;
    zd::Ref<zd::Template> ArmyPrefab;  // the attack column
    zd::Ref<zd::GameObject> BannerA, BannerB, Fire;
    zd::Ref<zd::AudioClip> fireAudio, slash, horn;
    int maxWarriors = 0;
    int warriorsIn = 0;
    int warriorsOut = 0;  // the most units outside at once
    Templates warriorsTypeA, warriorsTypeB, warriorsType;
    zd::Ref<zd::Transform> door;
    zd::Ref<zd::Transform> Army;  // the rally point in front of it
    std::vector<zd::Ref<zd::Transform>> numbers;
    std::vector<zd::Ref<zd::Transform>> views;
    std::vector<zd::Ref<Stats>> warriors;  // units outside
    bool In = false;                       // the hero is inside
    std::vector<zd::Ref<zd::Transform>> foes, candidates;
    int i = 0, j = 0;
    float time = 0;      // the pending replacements' delay
    float distance = 0;  // the threat distance last measured

    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;

    void idle();
    void replenish();
    zd::Routine warriorsComoOut();
    zd::Routine combat();
    void help();
    // A defender fell: after a short wait another comes out to its post.
    zd::Routine replace(zd::Ref<Stats> warriorDeath, zd::Ref<zd::Transform> number, zd::Ref<zd::Transform> view);
    void recall();
    void recallSoldier(Stats* soldier, bool add);
    void updateCastel();  // the player's garrison after a town's reward
    zd::Routine changeTeam();
    void attack(zd::Transform* destination1, zd::Transform* destination2, bool Chase);
    void createWarrior(zd::Ref<zd::Transform> number, zd::Ref<zd::Transform> view);

    // The threat distance: the hero for a castle of the foes', the nearest attack column for one of the player's.
    float threat() const;

private:
    void playSound(const zd::Ref<zd::AudioClip>& clip, float volume);
    void shoot(zd::Transform* target);
    void refreshPanel();
    zd::Ref<zd::AudioSource> audio_;
};
