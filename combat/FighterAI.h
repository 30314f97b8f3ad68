// The state machine of the computer-driven fighters: stand at the post, walk back to it, notice foes,
// chase the nearest within a leash around the post, strike it in timed combos, look for the next foe.
// One machine; the melee members (`oneHandAI`, `twoHandsAI`, `shildAI`, `heavyWaeponAI`) differ only in
// their data: stop distances and combo timelines. The archer, the beast, the giant and the butcher
// (`bowAI.h`, `LimbAI.h`) add a few hooks.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class Animator;
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace zd

class Fighter;
class FighterPowers;
class Stats;
class Powers;

// One step of a combo's timeline.
struct ComboStep {
    enum class Kind { Wait, Slash, Hit, Idle, CoolDown, Act };
    Kind kind;
    // Wait: seconds; Slash: which swing sound; Hit: the fraction of the fighter's height aimed at; Act: which
    float value = 0;
    int low = 0, high = 0;  // CoolDown: the draw, in tenths of a second (the fraction dropped)
    float share = 1;        // Hit: the share of the blow's damage passed to the foe

    static ComboStep wait(float seconds) { return {Kind::Wait, seconds}; }
    static ComboStep slash(int which = 0) { return {Kind::Slash, float(which)}; }
    static ComboStep hit(float factor, float share = 1) { return {Kind::Hit, factor, 0, 0, share}; }
    static ComboStep idle() { return {Kind::Idle, 0}; }  // back to the resting pose
    static ComboStep coolDown(int low = 5, int high = 25) { return {Kind::CoolDown, 0, low, high}; }
    static ComboStep act(int which) { return {Kind::Act, float(which)}; }  // the member's own `act`
};

struct Combo {
    std::string animation;  // the bool switched on for it
    std::vector<ComboStep> steps;
    bool direct = false;  // its bool and "Idle" are switched by hand, the other poses left as they are
};

// What tells one kind of fighter from another.
struct FighterStyle {
    float stopDistance = 1.4f;
    float heroStopDistance = 1.8f;  // when the target is the hero
    float reach = 0.5f;             // beyond the stopping distance, still struck at the combo choice
    std::vector<Combo> combos;      // drawn uniformly
    // Chosen by the distance instead: beyond it the first combo, within it the second (0: drawn).
    float closeRange = 0;
    bool closesIn = true;      // in reach, still walks at the target while the sequence starts
    float holdDistance = 0;    // above 0: the cool-down step stands still with this stopping distance
    bool obstacle = false;     // swings as a navigation obstacle
    bool poseAttack3 = false;  // the poses include "Attack3"
    bool poseAttack2 = true;   // ... and "Attack2"
    int firstCombo = 1;        // the number the draw gives the first combo
};

// The melee members' combos, which the dungeon's creatures of the same weapons swing too.
namespace melee {
std::vector<Combo> oneHand();
std::vector<Combo> twoHands();
std::vector<Combo> shield();
std::vector<Combo> heavyWeapon();
}  // namespace melee

class FighterAI : public zd::Behaviour {
public:
    static constexpr float idleSpeed = 4.2f;    // at and back to the post
    static constexpr float combatSpeed = 2.4f;  // chasing
    static constexpr float tick = 0.1f;         // the looping steps' period

    zd::Ref<zd::AudioClip> slash;
    float volume = 1;
    zd::Ref<zd::NavMeshAgent> agent;
    float distanceFoe = 0;
    zd::Ref<Stats> enemyStats;
    zd::Ref<zd::Animator> animator;
    zd::Ref<Stats> myStats;
    int random = 0;
    float maxDistance = 15;  // the leash around the post
    float cooldown = 0;      // whole seconds before the next combo
    zd::Ref<zd::AudioSource> audioSource;
    zd::Ref<Powers> power;
    float damage = 0;
    float AuxX = 0, AuxZ = 0;
    float Aux1 = 0, Aux2 = 0;
    zd::Ref<zd::NavMeshObstacle> obsacle;  // the swinging kinds' own

    const FighterStyle& style() const { return *style_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(zd::Collider& other) override;

    void idle();
    void follow();
    void combat();
    void attack();
    void searchEnemy();
    void changeAnimation(const std::string& animation);
    void faceTarget(zd::Transform* target);
    void updateAgent(float speed, float distance);

    zd::Routine moveDelay();
    zd::Routine attackSequence();

protected:
    explicit FighterAI(const FighterStyle& style) : style_(&style) {}

    bool alive() const;
    bool soundOn() const;
    Fighter& fighter() const { return *self_; }
    FighterPowers& fighterPowers() const { return *powers_; }
    // A member's own moment of a combo.
    virtual void act(int /*which*/) {}
    // A swing sound of a living fighter, with the sound on.
    virtual void swing(int which);

private:
    // The swinging kinds stand as an obstacle while their sequence runs, and walk again when it hands over.
    void standAsObstacle();
    void walkAgain();
    void aim(Fighter* foe);
    bool atPost() const;
    // The stuck check: the pose shows whether the fighter moved 0.1 since the reference was last renewed.
    void stuckCheck(const char* moving, float& counter);
    zd::Routine playCombo(const Combo& combo);

    const FighterStyle* style_;
    // The machine runs on the fighter view, so the dungeon's fighters run it too; the typed fields above are
    // the field fighter's.
    zd::Ref<Fighter> self_;
    zd::Ref<FighterPowers> powers_;
    zd::Ref<Fighter> foe_;
};

// The four melee members: the same machine with their own data.
class oneHandAI : public FighterAI {
public:
    static const FighterStyle data;
    oneHandAI() : FighterAI(data) {}
};

class twoHandsAI : public FighterAI {
public:
    static const FighterStyle data;
    twoHandsAI() : FighterAI(data) {}
};

class shildAI : public FighterAI {
public:
    static const FighterStyle data;
    shildAI() : FighterAI(data) {}
};

class heavyWaeponAI : public FighterAI {
public:
    static const FighterStyle data;
    heavyWaeponAI() : FighterAI(data) {}
};
