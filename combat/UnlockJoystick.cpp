// The joystick area's unlock.
#include "combat/UnlockJoystick.h"

#include "combat/Battle.h"
#include "platform/TypeRegistry.h"

// Lets the hero walk on a touch, but ignores touches in the strategic view.
ZD_REGISTER(UnlockJoystick) {}

void UnlockJoystick::OnPointerDown() {
    Battle* battle = Battle::current();
    if (battle && !battle->strategicView()) battle->letHeroMove();
}
