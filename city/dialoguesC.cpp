// The city's dialogue box on the city controller's sound, click, texts and walking hero.
#include "city/dialoguesC.h"

#include "city/AdministratorCity.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Adapts the shared dialogue box to the city by supplying its sound setting, click, text lookup
// and hero.
ZD_REGISTER(dialoguesC) {
    ZD_BASE(DialogueBox);
    ZD_FIELD(condition);
    // `start` is inherited, so its member pointer has the base's type; the cast turns it into one
    // of this class.
    t.field("start", static_cast<bool dialoguesC::*>(&dialoguesC::start));
}

void dialoguesC::Start() {
    // Overrides any value from the scene; a true value would make the trigger ignore the hero.
    start = false;
    takeSource();
}

void dialoguesC::OnTriggerEnter(Collider& other) {
    Debug::Log("si");
    if (!isHero(other) || start) return;
    Debug::Log("si");
    heroEntered();
}

bool dialoguesC::soundOn() const {
    return AdministratorCity::sound;
}

void dialoguesC::clickSound() {
    AdministratorCity::admin->clickSound();
}

void dialoguesC::lookUp(const std::string& key) {
    AdministratorCity::localizedSetText("Dialogues", key, "", "", textDialog);
}

const Transform* dialoguesC::hero() const {
    const GameObject* h = AdministratorCity::Player;
    // Null until the hero has published itself.
    return h ? h->transform() : nullptr;
}
