// What every fighter of every scene family shares: life, energy, attack and defence, the post and the target,
// the defence curve with its powers, the two forms of a hit, the kill powers, regeneration and the sounds.
// `Stats` (raid maps, the duel, the tutorials) and `StatsD` (dungeons) are thin classes over it: they differ
// in their start-up, their bars, their death and a few rules given as data.
#pragma once

#include <string>
#include <vector>

#include "combat/ItemTotals.h"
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
class RectTransform;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace zd

class FighterPowers;

// The level factor of a fighter: level 5 gives 1.5, level 12 gives 2.2.
float levelFactor(int level);

// Where one family's fighters differ from the field's in a plain value.
struct FighterRules {
    double soundDieDelay = 0.1;     // the death cry follows the blow after this
    bool triumphAtFullLife = true;  // triumph pays its 10 energy also when there is no life to restore
};

// The base values' content fields under the names the scenes give them, on the fighters and on the city's
// hero (whose values the equipment view shows with the items added).
template <class T>
void registerBaseStats(zd::TypeBuilder<T>& t) {
    t.field("level", &T::level);
    t.field("heal", &T::heal);
    t.field("energy", &T::energy);
    t.field("damage", &T::damage);
    t.field("defense", &T::defense);
    t.field("regEnergy", &T::regEnergy);
    t.field("regLife", &T::regLife);
}

class Fighter : public zd::Behaviour {
public:
    enum class State { Idle, Follow, Combat, Attack, Search, Death, Void };
    using TeamList = std::vector<zd::Ref<zd::Transform>>;

    std::string Foes;  // tag of the other side
    int level = 1;
    float heal = 0;  // life; above 0 means alive
    float energy = 10;
    float damage = 0;
    float defense = 0;
    float regEnergy = 1;
    float regLife = 1;            // percent of the maximum per tick
    float defenseAux = 0;         // defence of the hit being taken
    float defensePercentage = 0;  // reduction of the hit being taken, 0..80
    State state = State::Idle;
    zd::Ref<zd::Template> blood;
    float height = 0;
    zd::Ref<zd::Transform> Spin3;   // where arrows stick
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
    TeamList* foes = nullptr;  // the side's list itself, chosen by the AI's search
    zd::Ref<zd::CapsuleCollider> myCollider;
    zd::Ref<zd::Animator> animator;
    zd::Ref<zd::NavMeshAgent> agent;
    zd::Ref<zd::AudioSource> audioSource;
    std::string Tag;
    zd::Ref<zd::Transform> character;  // the hero's body; its forward is the shield's
    float healMax = 0;
    float energyMax = 0;
    int random = 0;

    // The melee form.
    void takeDamage(float damage, float y, float x, zd::Transform* enemy, const std::vector<std::string>& powers);
    // The projectile form: y is a height in the world; archer tells a shot from a fighter.
    void takeDamage(float damage, float y, float x, zd::Transform* enemy, zd::GameObject* projectile,
                    const std::vector<std::string>& powers, bool archer, bool sound);
    float defnsePowers(float damageR, zd::Transform* enemy, const std::vector<std::string>& powers);

    void healing(float ponints);
    void energize(float ponints);
    void fatigue(float ponints);
    virtual void updateLife() = 0;
    bool checkHealth() const;
    void killPowers();
    void youKilled(zd::Transform* enemy);
    virtual void die() = 0;
    virtual void warnDeath() = 0;
    void regeneration();
    void destroyThis();
    void soundHit();

    // The computer-driven AIs' foe pick: the side's list renewed from the battle (the one held stays in a
    // bare scene), then the foe nearest this fighter whose place is within `leash` of the post; null when
    // none is.
    zd::Transform* nearestFoe(float leash);
    // A step of the AIs' turn toward a target, over the ground only; a target straight above or below is
    // left alone.
    void turnTowards(const zd::Transform* toward);

    zd::Routine hurt();
    zd::Routine soundDie();
    zd::Routine coolDownA(zd::Ref<Fighter> enemyStats);
    zd::Routine coolDownD();

    // The own power flags.
    virtual FighterPowers& flags() const = 0;

protected:
    explicit Fighter(const FighterRules& rules) : rules_(&rules) {}

    // Whether sounds play in the battle this fighter stands in.
    virtual bool soundOn() const = 0;
    // The hero's raised shield, facing the attacker, stops the blow.
    virtual bool shieldBlocks(zd::Transform* enemy) const = 0;
    // The hurt pose is not played (the hero under the player's hand).
    virtual bool hurtSkipped() const = 0;
    // After an energy change: the bar that shows it, if any.
    virtual void showEnergy() {}
    // An attacker's obstinacy adds to this blow.
    virtual void noteObstinacy() {}

    // Start-up pieces. The hero's damage, defence and life are scaled by the level and the items added;
    // energy and the regenerations only get the items. Any other fighter: damage and life scaled, the level
    // added to the defence.
    void lookUpParts();
    void scaleAsHero(const ItemTotals& items);
    void scaleAsFighter();
    void startRegeneration();
    // The death steps every family shares: the world bar hidden, the collider off, the object released 10 s on.
    void fallAndGo();
    // The shield test: the body faces the attacker within 40 degrees and the shield is up.
    bool facing(zd::Transform* enemy) const;
    // A world bar's fill: scaled to the life, and shown only below the maximum when `toggle` is set.
    void worldBar(zd::SpriteRenderer& bar, float value, float maximum, bool toggle);
    static void hudBar(zd::RectTransform& bar, float width, float value, float maximum);
    // A bar's fill, 0..1: a killing blow takes life below 0, and the bar then shows empty.
    static float barFill(float value, float maximum);

private:
    enum class Blow { Melee, Projectile };
    void takeHit(Blow form, float damage, float y, float x, zd::Transform* enemy, zd::GameObject* projectile,
                 const std::vector<std::string>& powers, bool retaliate, bool sound);
    void retaliate(zd::Transform* enemy);
    void playOneShot(const std::vector<zd::Ref<zd::AudioClip>>& clips, std::size_t volumeOffset);

    const FighterRules* rules_;
    // The last turn's inputs and the rotation they gave: a fighter facing a target that stands still repeats
    // them bit for bit, and the same sums then give the same rotation.
    struct Turn {
        zd::Vector3 me, at;
        zd::Quaternion from, to;
        float rate = 0;
        bool known = false;
    };
    Turn turn_;
};
