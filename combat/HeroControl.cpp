// The hero's third-person control shared by every scene family: movement and camera, the attack, block and
// potion sequences, the target pick, the rays and the animation events.
#include "combat/HeroControl.h"

#include <algorithm>

#include "combat/Battle.h"
#include "combat/HeroWalk.h"
#include "combat/Fighter.h"
#include "combat/FighterPowers.h"
#include "core/PlayerData.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Joystick.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TouchField.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Drives the hero from two sides: Update walks or idles, while the attack and block coroutines
// hold `attacking` or `defending` to keep walking and other sequences out. A swing picks and faces
// a foe first; the animation events weaponOn and weaponOff then bound its hit window, and hit
// applies the damage with the bonus the swing has set. Rays tie the attacks together: basic swings
// can earn them and the special attacks spend them.
ZD_REGISTER(HeroControl) {
    ZD_FIELD(ray);
    ZD_FIELD(btnPotion);
    ZD_FIELD(btnAttack3);
    ZD_FIELD(btnAttack4);
    ZD_FIELD(potionsText);
    ZD_FIELD(spritePotion);
    ZD_FIELD(spriteAttack3);
    ZD_FIELD(spriteAttack4);
    ZD_FIELD(spritePotionBlack);
    ZD_FIELD(spriteAttack3Black);
    ZD_FIELD(spriteAttack4Black);
    ZD_FIELD(rayImage);
    ZD_FIELD(slash);
    ZD_FIELD(volume);
    ZD_FIELD(steps);
    ZD_FIELD(bottelAudio);
    ZD_FIELD(maxDistance);
    ZD_FIELD(angleMax);
    ZD_FIELD(character);
    ZD_FIELD(camera);
    ZD_FIELD(joystick);
    ZD_FIELD(touchFild);
    ZD_METHOD(drink);
    ZD_METHOD(weaponOn);
    ZD_METHOD(weaponOff);
    ZD_METHOD(shildOn);
    ZD_METHOD(shildOff);
    ZD_METHOD(Step);
}

namespace {

bool soundOn() {
    const Battle* battle = Battle::current();
    return battle && battle->soundOn();
}

}  // namespace

// ---- life cycle ----

void HeroControl::Awake() {
    animator = gameObject()->GetComponent<Animator>();
    myStats = gameObject()->GetComponent<Fighter>();
    if (!rules_->startsEnabled) setEnabled(false);
}

// Fills the rays and sets the reach and the angle here, over whatever values the registered fields
// were given. Only the potion count comes from the save.
void HeroControl::Start() {
    potions = PlayerData::GetInt("potions");
    hits.clear();
    combo = 0;
    comboBonus = 0;
    getRay = false;
    ray = maxRays;
    maxDistance = 2.3f;
    angleMax = 100;
    target = nullptr;
    shild = attack = attacking = defending = false;
    power = gameObject()->GetComponent<FighterPowers>();
    audioSource = gameObject()->GetComponent<AudioSource>();
    animations = {"Idle", "Walk", "WalkBack", "Attack1", "Attack2", "Attack3", "Attack4", "Block", "Hurted", "Run"};
    if (potions <= 0) {
        potions = 0;
        if (btnPotion) btnPotion->sprite = spritePotionBlack;
    }
    if (potionsText) potionsText->text = toText(potions);
}

void HeroControl::Update() {
    const Battle* battle = Battle::current();
    const bool moves = battle && battle->heroMoves();
    // With the stick locked, families that do not idle stop here and keep their last animation;
    // the others fall through to the idle choice below.
    if (!moves && !rules_->idlesWhileLocked) return;
    if (moves) {
        if (touchFild) HeroWalk::turnCamera(*camera, touchFild);
        const Vector2 stick = joystick ? joystick->Direction() : Vector2{};
        horizontal = stick.x;
        vertical = stick.y;
        direction = {horizontal, 0, vertical};
        // A stick inside the dead zone, or a sequence under way, skips the walk and drops to the
        // idle choice.
        if (direction.magnitude() >= HeroWalk::kStickDeadLength && !attacking && !defending) {
            if (vertical > HeroWalk::kBackStick) {
                changeAnimation("Run");
                velocity = 4;
                backAngle = 0;
            } else {
                changeAnimation("WalkBack");
                velocity = 3;
                backAngle = 180;
            }
            HeroWalk::step(*transform(), *character, *camera, horizontal, vertical, velocity, backAngle,
                           {faceAngle, smoothAngle, smoothVelocity, moveDirection});
            return;
        }
    }
    // The attack sequence sets its own animations, so idling here would cut the swing short. A
    // block is spared in the same way on the next line.
    if (attacking) return;
    if (!defending) changeAnimation("Idle");
}

void HeroControl::OnTriggerEnter(Collider& other) {
    if (!myStats || !other.CompareTag(myStats->Foes)) return;
    if (Battle* battle = Battle::current()) battle->enlist(other.transform(), myStats->Foes);
}

// ---- attacks ----

void HeroControl::act(Routine sequence) {
    action_ = StartCoroutine(std::move(sequence));
}

void HeroControl::letGo() {
    action_.stop();
    // A stopped sequence never reaches its own reset, so the flags are cleared here; `attacking`
    // left true would refuse every later attack and block.
    shild = attack = attacking = defending = false;
}

// Alternates two swings through `combo`: at 0 it plays "Attack1" and sets 1, at 1 it plays
// "Attack2" and sets 0. With the rest of 0.7 s the hero is busy for 1.3 s or 1.5 s.
Routine HeroControl::Attack() {
    if (defending || attacking) co_return;
    const bool first = combo == 0;
    const char* animation = first ? "Attack1" : "Attack2";
    const double swing = first ? 0.6 : 0.8;
    searchEnemy();
    getRay = true;
    comboBonus = 1;
    changeAnimation(animation);
    attacking = true;
    combo = first ? 1 : 0;
    co_await afterSwing(swing, 0.7);
}

Routine HeroControl::Attack3() {
    return special(3, 1.6f, "Attack3", 0.8);
}

Routine HeroControl::Attack4() {
    return special(2, 2, "Attack4", 0.76);
}

// The rays are paid at the start, whether or not the swing lands, and the check above the payment
// keeps the count from going negative. `getRay` is not armed here, and `combo` returns to 0, so
// the next basic swing is "Attack1".
Routine HeroControl::special(int cost, float bonus, const char* animation, double swing) {
    if (defending || attacking || ray < cost) co_return;
    searchEnemy();
    calculateRays(-cost);
    comboBonus = bonus;
    changeAnimation(animation);
    combo = 0;
    attacking = true;
    co_await afterSwing(swing, 1.3);
}

// The hero looks idle during the rest but still counts as attacking, so walking, blocking and new
// attacks stay refused until it ends. Only then does the combo's second start to run.
Routine HeroControl::afterSwing(double swing, double rest) {
    co_await wait(swing);
    changeAnimation("Idle");
    co_await wait(rest);
    attacking = false;
    target = nullptr;
    StartCoroutine(comboTime());
}

// After "Attack1" `combo` is 1. If no other attack begins within a second it is still 1 and falls
// back to 0; a second swing has already changed it, and nothing happens.
Routine HeroControl::comboTime() {
    const int was = combo;
    co_await wait(1);
    if (combo == was) combo = 0;
}

// Keeps the hero in the block for 1.2 s in all, though the animation is asked for only during the
// first 0.2 s. The raised shield itself is `shild`, set by the animation events.
Routine HeroControl::block() {
    if (defending || attacking) co_return;
    defending = true;
    changeAnimation("Block");
    co_await wait(0.2);
    changeAnimation("Idle");
    co_await wait(1);
    defending = false;
}

void HeroControl::hit(Transform* enemy) {
    if (!enemy) return;
    // The window can report the same foe repeatedly, so `hits` limits each foe to one blow a
    // swing. attackPowers runs anew for each foe struck, and its result is scaled: 50 with a bonus
    // of 1.6 deals 80.
    if (std::find(hits.begin(), hits.end(), Ref<Transform>(enemy)) == hits.end()) {
        hits.emplace_back(enemy);
        enemyStats = enemy->gameObject()->GetComponent<Fighter>();
        damage = power->attackPowers();
        enemyStats->takeDamage(damage * comboBonus, myStats->height * 0.6f, 0, transform(), power->powers);
    }
    // One basic swing earns at most one ray, however many foes it strikes.
    if (getRay) {
        calculateRays(1);
        getRay = false;
    }
}

// Keeps the count within 0 to maxRays and redraws the pips and buttons. From 4 rays, a cost of 3
// leaves 1: one pip lit and both buttons dark. The button thresholds must match the costs in
// Attack3 and Attack4.
void HeroControl::calculateRays(int n) {
    ray += n;
    if (n > 0) ray = std::min(ray, maxRays);
    if (n < 0) ray = std::max(ray, 0);
    for (std::size_t i = 0; i < rayImage.size(); ++i)
        if (rayImage[i]) rayImage[i]->SetActive(int(i) < ray);
    if (btnAttack3) btnAttack3->sprite = ray > 2 ? spriteAttack3 : spriteAttack3Black;
    if (btnAttack4) btnAttack4->sprite = ray > 1 ? spriteAttack4 : spriteAttack4Black;
}

// ---- the target pick ----

void HeroControl::searchEnemy() {
    Battle* battle = Battle::current();
    Battle::TeamList* foes = battle ? battle->side(myStats->Foes) : nullptr;
    myStats->foes = foes;
    target = nullptr;
    if (!foes) return;
    const Vector3 at = character->position();
    // The smallest angle wins, not the shortest distance: within reach, a foe 2 away at 10 degrees
    // beats one 1 away at 40. Foes at angleMax or beyond are never picked, and the first of two
    // equal angles stays.
    float best = angleMax;
    for (const Ref<Transform>& foe : *foes) {
        if (!foe) continue;
        const Vector3 to = foe->position() - at;
        if (to.magnitude() > maxDistance) continue;
        const float angle = Vector3::Angle(character->forward(), to);
        if (angle < best) {
            best = angle;
            target = foe;
        }
    }
    if (target) faceTarget();
}

void HeroControl::faceTarget() {
    const Vector3 at = target->position();
    // Looking at the body's own height turns it without tilting it towards a higher or lower foe.
    character->LookAt({at.x, character->position().y, at.z});
}

// ---- the potion ----

void HeroControl::drink() {
    // A refusal by checkHealth costs no potion. Otherwise the new count goes to the save before
    // the healing.
    if (potions <= 0 || !myStats->checkHealth()) return;
    potions -= 1;
    PlayerData::SetInt("potions", potions);
    myStats->healing(10000);
    if (potionsText) potionsText->text = toText(potions);
    if (potions == 0 && btnPotion) btnPotion->sprite = spritePotionBlack;
    if (soundOn() && audioSource) audioSource->PlayOneShot(bottelAudio, 0.8f);
}

// ---- animation ----

void HeroControl::changeAnimation(const std::string& animation) {
    HeroWalk::changeAnimation(animator, animations, animation);
}

void HeroControl::weaponOn() {
    if (!enabled()) return;
    attack = true;
    if (soundOn() && audioSource) audioSource->PlayOneShot(slash, volume);
}

void HeroControl::weaponOff() {
    if (!enabled()) return;
    attack = false;
    // Emptying the list lets the next swing strike the same foes again, and dropping `getRay`
    // means a swing that missed earns nothing later.
    hits.clear();
    getRay = false;
}

void HeroControl::shildOn() {
    if (enabled()) shild = true;
}

void HeroControl::shildOff() {
    if (enabled()) shild = false;
}

void HeroControl::Step() {
    if (enabled() && soundOn()) HeroWalk::footstep(audioSource, steps);
}
