// The hero's third-person control on raid maps, in the duel and in the raid tutorials: walks and turns the
// hero by the on-screen stick, turns the camera by the touch field, runs the basic combo, the two special
// attacks paid with rays, the block and the potions, and hands the heading over on a view switch.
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

class Powers;
class Stats;

class playerController : public zd::Behaviour {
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
    zd::Ref<Stats> enemyStats;
    zd::Ref<Stats> myStats;
    std::vector<zd::Ref<zd::Transform>> hits;  // foes already struck by this swing
    zd::Ref<zd::Transform> target;
    float maxDistance = 2.3f;
    float angleMax = 100;
    float damage = 0;
    zd::Ref<Powers> power;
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
    // Runs one of the sequences above on the hero, where a view switch can end it.
    void act(zd::Routine sequence);

    void drink();
    void hit(zd::Transform* enemy);
    void calculateRays(int n);
    void changeAnimation(const std::string& animation);
    void searchEnemy();
    void faceTarget();

    void changeCameraOn();
    void changeCameraOff();

    // Animation events.
    void weaponOn();
    void weaponOff();
    void shildOn();
    void shildOff();
    void Step();

private:
    zd::Routine special(int cost, float bonus, const char* animation, double swing);
    zd::Routine afterSwing(double swing, double rest);
    zd::RoutineHandle action_;
};
