// The dungeon's dialogue box on the dungeon controller's sound, click, texts and hero.
#include "dungeon/dialoguesD.h"

#include "dungeon/AdministratorDungeon.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Fills in the hooks of `DialogueBox` from `AdministratorDungeon`: sound switch, click, localized
// text and hero. The box starts itself when `start` is set, or when the hero enters its trigger.
ZD_REGISTER(dialoguesD) {
    ZD_BASE(DialogueBox);
    // `start` is inherited, so its member pointer belongs to a base class; the cast makes it one
    // of `dialoguesD`.
    t.field("start", static_cast<bool dialoguesD::*>(&dialoguesD::start));
}

void dialoguesD::Start() {
    takeSource();
    if (start) StartCoroutine(startE());
}

void dialoguesD::OnTriggerEnter(Collider& other) {
    if (isHero(other)) heroEntered();
}

bool dialoguesD::soundOn() const {
    return AdministratorDungeon::sound;
}

void dialoguesD::clickSound() {
    AdministratorDungeon::admin->clickSound();
}

void dialoguesD::lookUp(const std::string& key) {
    AdministratorDungeon::localizedSetText("Dialogues", key, "", textDialog);
}

const Transform* dialoguesD::hero() const {
    const GameObject* h = AdministratorDungeon::admin->Player;
    return h ? h->transform() : nullptr;
}
