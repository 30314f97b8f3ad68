// The bow trap's one shot.
#include "dungeon/BowTrapD.h"

#include "core/Variables.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/ArrowD.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(BowTrapD) {
    ZD_FIELD(slash);
    ZD_FIELD(volume);
    ZD_FIELD(bow);
    ZD_FIELD(arrowBow);
    ZD_FIELD(arrows);
}

void BowTrapD::OnEnable() {
    // The components are looked up on the first enable and kept for the later ones.
    if (!animator) {
        animator = gameObject()->GetComponent<Animator>();
        if (bow) animatorBow = bow->gameObject()->GetComponent<Animator>();
        audioSource = gameObject()->GetComponent<AudioSource>();
    }
    AdministratorDungeon* admin = AdministratorDungeon::admin;
    // The trap aims once per enable and does not follow the hero while it draws.
    if (admin && admin->Player) transform()->LookAt(*admin->Player->transform());
    StartCoroutine(attack());
}

// The waits put the shot 0.4 s after the trap is switched on, the folding at 1.4 s and the
// switching off at 3.4 s. An owner that switches the trap off sooner would cut this short;
// BowsBoss allows 4 s.
Routine BowTrapD::attack() {
    if (animator) animator->SetBool("Attack1", true);
    if (arrowBow) arrowBow->SetActive(true);
    co_await wait(0.2);
    if (animatorBow) animatorBow->SetBool("Attack", true);
    co_await wait(0.2);
    if (AdministratorDungeon::sound && audioSource) audioSource->PlayOneShot(slash, volume);
    // The arrow shown on the bow disappears in the same step that creates the flying one, so the
    // two are not seen together.
    if (arrowBow) arrowBow->SetActive(false);
    if (animatorBow) animatorBow->SetBool("Attack", false);
    AdministratorDungeon* admin = AdministratorDungeon::admin;
    if (arrows && bow) {
        GameObject* shot = Instantiate(*arrows, bow->position(), bow->rotation());
        ArrowStats = shot->GetComponent<ArrowD>();
        if (ArrowStats) {
            ArrowStats->target = admin && admin->Player ? admin->Player->transform() : nullptr;
            ArrowStats->origin = transform();
            // The damage grows by one for every two dungeon levels: level 6 gives 6 / 2 + 10 = 13.
            ArrowStats->damage = float(Variables::levelDungeon / 2 + 10);
            ArrowStats->powers = powers;
            ArrowStats->archer = true;
        }
    }
    if (animator) animator->SetBool("Attack1", false);
    co_await wait(1);
    if (animator) animator->SetBool("Death", true);
    co_await wait(2);
    gameObject()->SetActive(false);
    if (animator) animator->Play("Idle", -1, 0);
}
