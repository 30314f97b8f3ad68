// The top camera's pan and zoom, and the switch of its bounds between the city and the territory map.
#include "city/MoveCameraCity.h"

#include "city/AdministratorCity.h"
#include "combat/CameraPan.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Turns touches into camera movement on each update, by way of CameraPan. The bounds in force
// start at zero and are not registered with the scene's fields, so changeCity or changeMap has to
// run before panning has a range. Each of the two copies one set of bounds and decides whether
// pinching works.
ZD_REGISTER(MoveCameraCity) {
    ZD_FIELD(xMaxCity);
    ZD_FIELD(xMinCity);
    ZD_FIELD(zMaxCity);
    ZD_FIELD(zMinCity);
    ZD_FIELD(xMaxMap);
    ZD_FIELD(xMinMap);
    ZD_FIELD(zMaxMap);
    ZD_FIELD(zMinMap);
    ZD_FIELD(moveSpeed);
    ZD_FIELD(orthoZoomSpeed);
    ZD_METHOD(changeCity);
    ZD_METHOD(changeMap);
}

void MoveCameraCity::Update() {
    if (!AdministratorCity::moveCamera || AdministratorCity::IsPointerOverUIOject()) return;
    switch (Input::touchCount()) {
        case 1: {
            const Touch touch = Input::GetTouch(0);
            // The first frame of a touch only starts it; panning begins with its later phases.
            if (touch.phase == TouchPhase::Began) return;
            touchDeltaPosition = touch.deltaPosition;
            CameraPan::pan(*transform(), touchDeltaPosition, moveSpeed, {xMax, xMin, zMax, zMin});
            break;
        }
        case 2:
            if (!zoom) return;
            if (Camera* camera = Camera::main())
                CameraPan::pinch(*camera, Input::GetTouch(0), Input::GetTouch(1), orthoZoomSpeed);
            break;
        default:
            break;
    }
}

// Sets the limits only; the camera itself is not moved here.
void MoveCameraCity::changeCity() {
    xMax = xMaxCity;
    xMin = xMinCity;
    zMax = zMaxCity;
    zMin = zMinCity;
    zoom = true;
}

void MoveCameraCity::changeMap() {
    xMax = xMaxMap;
    xMin = xMinMap;
    zMax = zMaxMap;
    zMin = zMinMap;
    zoom = false;
}
