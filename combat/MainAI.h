// The hero's AI in the strategic view: a tap plants the order banner, the hero walks to it and fights the
// foes it meets on the way or after arriving; an order given during a fight is carried out ignoring foes.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Routine.h"

namespace zd {
class Animator;
class Camera;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace zd

class Stats;
class Powers;

class MainAI : public zd::Behaviour {
public:
    static constexpr float tick = 0.1f;  // the looping steps' period

    zd::Ref<zd::Camera> cam;
    zd::Ref<zd::NavMeshAgent> agent;
    zd::LayerMask movemetMask;
    zd::Vector3 destination;
    zd::Ref<zd::AudioClip> slash;
    float volume = 1;
    float distanceFoe = 0;
    zd::Ref<Stats> enemyStats;
    zd::Ref<zd::Animator> animator;
    zd::Ref<Stats> myStats;
    int random = 0;
    int randomSound = 0;
    float maxDistance = 8;  // the leash around the post
    float cooldown = 0;     // seconds before the next combo
    zd::Ref<zd::AudioSource> audioSource;
    zd::Ref<Powers> power;
    float damage = 0;
    float AuxX = 0, AuxZ = 0;
    float Aux = 0;
    bool order = false;  // an order given during a fight is being carried out
    bool stop = false;   // halted for a new order
    bool talk = true;    // a voice line may play
    zd::Ref<zd::Template> banner;
    static inline zd::Ref<zd::GameObject> bannerOld;  // the last order banner planted
    std::vector<zd::Ref<zd::AudioClip>> voices;
    zd::Ref<zd::AudioClip> putBanner;
    zd::Ref<zd::AudioSource> audioSourceVoices;

    static void resetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(zd::Collider& other) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void moveToPoint();
    void moveToPoint(zd::Vector3 objetive);
    void searchEnemy();
    void changeAnimation(const std::string& animation);
    void faceTarget(zd::Transform* target);
    void reloadAnimation();

    // The looping steps, invoked by name.
    void idle();
    void follow();
    void combat();

private:
    void attack();
    zd::Routine attackSequence();
    zd::Routine moveDelay();
    zd::Routine soundBanner();
    void updateAgent(float speed, float distance);
    bool alive() const;
    bool atPost() const;

    zd::RoutineHandle moveDelay_;
};
