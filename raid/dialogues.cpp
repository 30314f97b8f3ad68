// The raid's dialogue boxes: the keep rule, the raid controller's parts, and the box that opens by its
// trigger or by itself.
#include "raid/dialogues.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/MapStep.h"

using namespace zd;

// Connects the shared dialogue box to the raid controller, which supplies its sound setting,
// click, texts and hero. On top of that, dialogues decides at its start whether it stays on the
// map, then opens through startE or through heroEntered.
ZD_REGISTER(RaidDialogue) {
    ZD_BASE(DialogueBox);
    ZD_FIELD(condition);
}

ZD_REGISTER(dialogues) {
    ZD_BASE(RaidDialogue);
    // The member is inherited, so its pointer has the base's type and is cast to the registered
    // class.
    t.field("start", static_cast<bool dialogues::*>(&dialogues::start));
}

bool RaidDialogue::onDifficulty() const {
    // The leading colons reach the free function; without them the name would find this method.
    return ::onDifficulty(condition, mapStep());
}

bool RaidDialogue::soundOn() const {
    return AdministratorRansak::sound;
}

void RaidDialogue::clickSound() {
    AdministratorRansak::admin->clickSound();
}

void RaidDialogue::lookUp(const std::string& key) {
    AdministratorRansak::localizedSetText("Dialogues", key, "", textDialog);
}

const Transform* RaidDialogue::hero() const {
    const GameObject* h = AdministratorRansak::admin->PlayerB;
    return h ? h->transform() : nullptr;
}

void dialogues::Start() {
    takeSource();
    const bool compa = condition == "compa";
    if (!(onDifficulty() || condition == "tutorial" || compa)) {
        Destroy(gameObject());
        return;
    }
    // A "compa" box stays at any difficulty but does not open by itself, even with start set.
    if (start && !compa) StartCoroutine(startE());
}

void dialogues::OnTriggerEnter(Collider& other) {
    if (isHero(other)) heroEntered();
}
