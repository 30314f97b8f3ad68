// The companion to find.
#include "raid/newCompanion.h"

#include "core/CommaList.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/Presence.h"

using namespace zd;

ZD_REGISTER(newCompanion) {
    ZD_FIELD(companion);
    ZD_FIELD(companoins);
    ZD_FIELD(change);
}

void newCompanion::Start() {
    const std::optional<std::string> saved = PlayerData::GetString("companions");
    // A save that never had the list (a map started on its own) has nowhere to keep the companion.
    if (!saved) {
        Destroy(gameObject());
        return;
    }
    companoins = CommaList::split(*saved);
    change = false;
    Debug::Log(entry());
    Debug::Log(std::to_string(Variables::difficulty));
    if (entry() == "1" || Variables::difficulty == 1) Destroy(gameObject());
}

void newCompanion::OnTriggerEnter(Collider& other) {
    if (change || !isHero(other)) return;
    entry() = "1";
    PlayerData::SetString("companions", CommaList::join(companoins));
    change = true;
}

std::string& newCompanion::entry() {
    // The list is the city's own, twenty entries; a shorter one is a damaged save.
    if (companion < 0 || std::size_t(companion) >= companoins.size())
        throw PlayerDataError("the saved companions list has no entry " + std::to_string(companion));
    return companoins[std::size_t(companion)];
}
