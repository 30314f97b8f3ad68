// The strategic camera's pan, bounds, zoom and taps.
#include "combat/MoveCamera.h"

#include <algorithm>

#include "combat/Battle.h"
#include "combat/MainAI.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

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
    if (began) return;
    touchDeltaPosition = Input::GetTouch(0).deltaPosition;
    const float s = moveSpeed, dx = touchDeltaPosition.x, dy = touchDeltaPosition.y;
    me->Translate({0.5f * s * dx - s * dy, 0, s * dx + 0.5f * s * dy});
    Vector3 p = me->position();
    const auto hold = [&p](float& axis, float low, float high) {
        if (axis <= high && axis >= low) return;
        axis = std::clamp(axis, low, high);
        p.y = kHeight;
    };
    hold(p.z, zMin, zMax);
    hold(p.x, xMin, xMax);
    me->setPosition(p);
}

void MoveCamera::pinch() {
    // Two fingers that land together still end a touch, so the next tap is an order again.
    touched = true;
    if (Battle* battle = Battle::current()) battle->setTapOrders(false);
    Camera* camera = Camera::main();
    if (!camera) return;
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    camera->orthographicSize =
        std::clamp(camera->orthographicSize + (before - now) * orthoZoomSpeed, kZoomMin, kZoomMax);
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
    battle->setTapOrders(true);
}
