// The difficulty event.
#include "raid/Event.h"

#include <stdexcept>
#include <string>

#include "core/Variables.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/MapStep.h"

using namespace zd;

// When the scene starts, tests the map's step against the condition and, on a match, activates the
// linked object. The object is checked only after the match, so one left unset matters only on its
// own difficulty.
ZD_REGISTER(Event) {
    ZD_FIELD(start);
    ZD_FIELD(condition);
    ZD_FIELD(eventObj);
}

void Event::Start() {
    const int d = mapStep();
    Debug::Log(std::to_string(d));
    if (!onDifficulty(condition, d)) return;
    if (condition == "d1") Debug::Log("yes");
    if (!eventObj) throw std::logic_error("the event '" + name() + "' has nothing to show");
    eventObj->SetActive(true);
}
