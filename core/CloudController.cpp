// The clouds' drift: one leg a timed sequence; the next starts when it ends.
#include "core/CloudController.h"

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Moves the clouds one leg at a time: Update starts a coroutine when changeDirection is up, and
// the coroutine raises it again at the end with the side reversed.
ZD_REGISTER(CloudController) {
    ZD_FIELD(speed);
    ZD_FIELD(distance);
    ZD_FIELD(changeDirection);
    ZD_FIELD(isMovingRight);
}

void CloudController::Update() {
    if (changeDirection) StartCoroutine(MoveClouds());
}

Routine CloudController::MoveClouds() {
    // Down for the whole leg, or Update would start another one each frame.
    changeDirection = false;
    float travelled = 0;
    const float factor = isMovingRight ? 1.f : -1.f;
    while (travelled < distance) {
        transform()->Translate(Vector3::right() * (factor * speed * Time::deltaTime), Space::Self);
        travelled += speed * Time::deltaTime;
        co_await nextFrame();
    }
    changeDirection = true;
    isMovingRight = !isMovingRight;
}
