// The hold buttons' press, release and per-frame start.
#include "combat/HoldButton.h"

#include "combat/Battle.h"
#include "combat/Fighter.h"
#include "combat/HeroControl.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(HoldButton) {}

HeroControl* heroControl() {
    const Battle* battle = Battle::current();
    GameObject* hero = battle ? battle->hero() : nullptr;
    return hero ? hero->GetComponent<HeroControl>() : nullptr;
}

HeroControl* livingHero() {
    HeroControl* hero = heroControl();
    // While a scene loads, its battle is already the current one but its hero is not in play yet: nothing
    // can start on him.
    if (!hero || !hero->gameObject()->activeInHierarchy()) return nullptr;
    const Fighter* life = hero->gameObject()->GetComponent<Fighter>();
    return life && life->heal > 0 ? hero : nullptr;
}

void HoldButton::OnPointerDown() {
    held() = true;
    if (Battle* battle = Battle::current()) battle->click();
}

void HoldButton::OnPointerUp() {
    held() = false;
}

void HoldButton::Update() {
    if (!held()) return;
    const Battle* battle = Battle::current();
    if (!battle || battle->strategicView()) return;
    // A fallen hero would stand up to swing.
    HeroControl* hero = livingHero();
    if (hero && !hero->attacking && !hero->defending) hero->act(action(*hero));
}
