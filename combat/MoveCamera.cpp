// The strategic camera's pan, bounds, zoom and taps.
#include "combat/MoveCamera.h"

#include "combat/Battle.h"
#include "combat/CameraPan.h"
#include "combat/MainAI.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Turns the number of fingers into a camera pan, a pinch zoom or, once none is left, the end of
// the touch. The touched flag links the frames: pan and pinch set it, release clears it. The
// battle's tap-orders flag decides at release whether the touch counts as a tap; a pinch or a
// moved camera turns it off.
ZD_REGISTER(MoveCamera) {
    ZD_FIELD(xMax);
    ZD_FIELD(xMin);
    ZD_FIELD(zMax);
    ZD_FIELD(zMin);
    ZD_FIELD(moveSpeed);
    ZD_FIELD(orthoZoomSpeed);
}

void MoveCamera::Start() {
    if (const Battle* battle = Battle::current())
        if (GameObject* hero = battle->hero()) mainAi = hero->GetComponent<MainAI>();
}

void MoveCamera::Update() {
    Battle* battle = Battle::current();
    if (!battle || !battle->cameraMayMove() || battle->pointerOverInterface()) return;
    switch (Input::touchCount()) {
        case 0:
            if (touched) release();
            break;
        case 1:
            pan();
            break;
        case 2:
            pinch();
            break;
        default:
            break;
    }
}

void MoveCamera::pan() {
    Transform* me = transform();
    const bool began = !touched;
    if (began) positionInt = me->position();
    touched = true;
    // The first frame only records where the camera stands, which release compares to tell a tap
    // from a pan.
    if (began) return;
    touchDeltaPosition = Input::GetTouch(0).deltaPosition;
    CameraPan::pan(*me, touchDeltaPosition, moveSpeed, {xMax, xMin, zMax, zMin});
}

void MoveCamera::pinch() {
    // Two fingers that land together still end a touch, so the next tap is an order again.
    touched = true;
    if (Battle* battle = Battle::current()) battle->setTapOrders(false);
    Camera* camera = Camera::main();
    if (!camera) return;
    CameraPan::pinch(*camera, Input::GetTouch(0), Input::GetTouch(1), orthoZoomSpeed);
}

void MoveCamera::release() {
    Battle* battle = Battle::current();
    touched = false;
    if (transform()->position() != positionInt) battle->setTapOrders(false);
    if (battle->tapOrders()) {
        GameObject* hero = battle->hero();
        if (hero && hero->activeSelf()) {
            if (mainAi) mainAi->moveToPoint();
        } else {
            battle->heroLeaves();
        }
    }
    // Turned on again only after the check, so a pinch rules out an order until the touch ends,
    // even if one finger goes on panning.
    battle->setTapOrders(true);
}
