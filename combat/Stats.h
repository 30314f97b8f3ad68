// A fighter's combat state on raid maps, in the duel and in the raid tutorials: life, energy, attack and
// defence, its post and owner, its target and AI state. Takes every hit through the defence curve and the
// powers, plays the hit, hurt and death sounds, regenerates, dies and reports the death to its owner.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class Animator;
class CapsuleCollider;
class NavMeshAgent;
class SpriteRenderer;
}  // namespace zd

class Castel;
class Army;
class GuardsArmy;
class Powers;
class dialoguesDeath;
class playerController;

class Stats : public zd::Behaviour {
public:
    enum class State { Idle, Follow, Combat, Attack, Search, Death, Void };
    enum class Command { castel, player, army, retreat, guards, free, main };
    enum class Rank { soldier, hero, player, boss, captain, skeleton };

    std::string Foes;  // tag of the other side
    int level = 1;
    int type = 0;    // korlan troop type 1..7; 0 for every other fighter
    float heal = 0;  // life; above 0 means alive
    float energy = 10;
    float damage = 0;
    float defense = 0;
    float regEnergy = 1;
    float regLife = 1;            // percent of the maximum per tick
    float defenseAux = 0;         // defence of the hit being taken
    float defensePercentage = 0;  // reduction of the hit being taken, 0..80
    State state = State::Idle;
    Command Commander = Command::castel;
    Rank rank = Rank::soldier;
    zd::Ref<zd::Template> blood;
    float height = 0;
    zd::Ref<zd::Transform> Spin3;     // where arrows stick
    zd::Ref<zd::GameObject> command;  // the owner's object
    zd::Ref<Castel> castel;
    zd::Ref<Army> army;
    zd::Ref<GuardsArmy> guards;
    zd::Ref<zd::Transform> number;  // the post
    zd::Ref<zd::Transform> view;    // what to face at the post
    std::vector<zd::Ref<zd::AudioClip>> hits;
    std::vector<zd::Ref<zd::AudioClip>> hurted;
    std::vector<zd::Ref<zd::AudioClip>> deaths;
    int probability = 2;  // a hurt cry follows a hit sound with chance 1 in this
    zd::Ref<zd::AudioClip> block;
    std::vector<float> volume;  // one a clip: hits, then hurted, then deaths
    zd::Ref<zd::SpriteRenderer> lifeBar;
    bool readyA = false;
    bool readyD = false;
    zd::Ref<zd::Transform> target;
    std::vector<zd::Ref<zd::Transform>>* foes = nullptr;  // the side's list itself, chosen by the AI's search
    zd::Ref<zd::CapsuleCollider> myCollider;
    zd::Ref<zd::Animator> animator;
    zd::Ref<zd::NavMeshAgent> agent;
    zd::Ref<playerController> playercontrol;
    zd::Ref<zd::AudioSource> audioSource;
    std::string Tag;
    bool move3D = false;               // the hero is under third-person control
    zd::Ref<zd::Transform> character;  // the hero's body; its forward is the shield's
    float healMax = 0;
    float energyMax = 0;
    zd::Ref<dialoguesDeath> dialogue;
    int random = 0;
    zd::Ref<Powers> power;

    void Start() override;

    // The melee form.
    void takeDamage(float damage, float y, float x, zd::Transform* enemy, const std::vector<std::string>& powers);
    // The projectile form: y is a height in the world; archer tells a shot from a fighter.
    void takeDamage(float damage, float y, float x, zd::Transform* enemy, zd::GameObject* projectile,
                    const std::vector<std::string>& powers, bool archer, bool sound);
    float defnsePowers(float damageR, zd::Transform* enemy, const std::vector<std::string>& powers);

    void healing(float ponints);
    void energize(float ponints);
    void fatigue(float ponints);
    void updateLife();
    bool checkHealth() const;
    void thin();
    void killPowers();
    void youKilled(zd::Transform* enemy);
    void die();
    void warnDeath();
    void regeneration();
    void destroyThis();
    void soundHit();

    zd::Routine hurt();
    zd::Routine soundDie();
    zd::Routine coolDownA(zd::Ref<Stats> enemyStats);
    zd::Routine coolDownD();
    zd::Routine updatePlaces();

private:
    enum class Blow { Melee, Projectile };
    void takeHit(Blow form, float damage, float y, float x, zd::Transform* enemy, zd::GameObject* projectile,
                 const std::vector<std::string>& powers, bool retaliate, bool sound);
    void retaliate(zd::Transform* enemy);
    void playOneShot(const std::vector<zd::Ref<zd::AudioClip>>& clips, std::size_t volumeOffset);
    static bool soundOn();  // the battle's sound; a bare scene is silent
    void energyBar();
};
