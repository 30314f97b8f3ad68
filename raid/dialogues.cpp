// The raid's dialogue boxes: the keep rule, the raid controller's parts, and the box that opens by its
// trigger or by itself.
#include "raid/dialogues.h"

#include "core/Variables.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/ransak/Controller.h"

using namespace zd;

ZD_REGISTER(RaidDialogue) {
    ZD_BASE(DialogueBox);
    ZD_FIELD(condition);
}

ZD_REGISTER(dialogues) {
    ZD_BASE(RaidDialogue);
    t.field("start", static_cast<bool dialogues::*>(&dialogues::start));
}

bool RaidDialogue::onDifficulty() const {
    const AdministratorRansak& a = *AdministratorRansak::admin;
    const std::string& entry = AdministratorRansak::difficulties.at(std::size_t(a.level));
    // A map the city has no step for yet has none of the two.
    const int step = entry.empty() ? 0 : ransak::wholeNumber(entry);
    const int chosen = Variables::difficulty;
    return (condition == "d1" && step == 1 && chosen == 1) || (condition == "d2" && step == 2 && chosen == 2);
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
    if (start && !compa) StartCoroutine(startE());
}

void dialogues::OnTriggerEnter(Collider& other) {
    if (isHero(other)) heroEntered();
}
