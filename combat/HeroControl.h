// What the hero's third-person control shares in every scene family: walks and turns the hero by the
// on-screen stick, turns the camera by the touch field, runs the basic combo, the two special attacks paid
// with rays, the block and the potions. `playerController` (raid maps, the duel, the raid tutorials) and
// `playerControllerD` (dungeons) are thin classes over it: they differ in when they act and in how the
// scene's end of the third-person view leaves the hero.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class Animator;
class Collider;
class Image;
class Joystick;
class Text;
class TouchField;
}  // namespace zd

class Fighter;
class FighterPowers;

// Where one family's hero control differs in a plain value.
struct HeroRules {
    // Acts from its creation; otherwise it waits for the scene to switch it on.
    bool startsEnabled = false;
    // With the stick locked the hero turns to "Idle"; otherwise it stands frozen in its last animation.
    bool idlesWhileLocked = true;
};

class HeroControl : public zd::Behaviour {
public:
    static constexpr int maxRays = 4;

    zd::Ref<zd::Animator> animator;
    int ray = maxRays;
    bool getRay = false;  // the current basic swing may still earn a ray
    zd::Ref<zd::Image> btnPotion;
    zd::Ref<zd::Image> btnAttack3, btnAttack4;
    zd::Ref<zd::Text> potionsText;
    zd::Ref<zd::Sprite> spritePotion, spriteAttack3, spriteAttack4;
    zd::Ref<zd::Sprite> spritePotionBlack, spriteAttack3Black, spriteAttack4Black;
    std::vector<zd::Ref<zd::GameObject>> rayImage;  // the ray pips
    zd::Ref<zd::AudioClip> slash;
    float volume = 1;
    std::vector<zd::Ref<zd::AudioClip>> steps;
    zd::Ref<zd::AudioClip> bottelAudio;
    bool shild = false;   // the shield is raised
    bool attack = false;  // the sword's hit window is open
    bool attacking = false;
    bool defending = false;
    int potions = 0;
    zd::Ref<Fighter> enemyStats;
    zd::Ref<Fighter> myStats;
    std::vector<zd::Ref<zd::Transform>> hits;  // foes already struck by this swing
    zd::Ref<zd::Transform> target;
    float maxDistance = 2.3f;
    float angleMax = 100;
    float damage = 0;
    zd::Ref<FighterPowers> power;
    int combo = 0;  // 0: the next basic swing is "Attack1"; 1: "Attack2"
    float comboBonus = 0;
    zd::Ref<zd::AudioSource> audioSource;
    zd::Ref<zd::Transform> character;  // the body: it turns, the object carries the position
    zd::Ref<zd::Transform> camera;     // the camera pivot
    zd::Ref<zd::Joystick> joystick;
    zd::Ref<zd::TouchField> touchFild;
    float horizontal = 0, vertical = 0;
    float faceAngle = 0;
    float smoothAngle = 0;
    float smoothVelocity = 0;
    float velocity = 0;
    float backAngle = 0;
    zd::Vector3 direction;
    zd::Vector3 moveDirection;
    std::vector<std::string> animations;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(zd::Collider& other) override;

    zd::Routine Attack();
    zd::Routine Attack3();
    zd::Routine Attack4();
    zd::Routine block();
    zd::Routine comboTime();
    // Runs one of the sequences above on the hero, where the end of the view can stop it.
    void act(zd::Routine sequence);
    // The sequence under way ends where it waits, and the hero lets go of sword and shield.
    void letGo();

    void drink();
    void hit(zd::Transform* enemy);
    void calculateRays(int n);
    void changeAnimation(const std::string& animation);
    void searchEnemy();
    void faceTarget();

    // Animation events.
    void weaponOn();
    void weaponOff();
    void shildOn();
    void shildOff();
    void Step();

protected:
    explicit HeroControl(const HeroRules& rules) : rules_(&rules) {}

private:
    zd::Routine special(int cost, float bonus, const char* animation, double swing);
    zd::Routine afterSwing(double swing, double rest);
    zd::RoutineHandle action_;
    const HeroRules* rules_;
};
