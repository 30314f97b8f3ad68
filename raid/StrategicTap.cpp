// Taps on the places of a raid map.
#include "raid/StrategicTap.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

namespace {

// Samples the strategic camera at press and at release, so that a drag of the view is not taken
// for a tap. Without a controller or camera both samples are the zero vector.
Vector3 strategicCamera() {
    AdministratorRansak* a = AdministratorRansak::admin;
    return a && a->CameraStr ? a->CameraStr->transform()->position() : Vector3{};
}

}  // namespace

void StrategicTap::pressed() {
    positionPress = strategicCamera();
}

bool StrategicTap::released() {
    positionRelease = strategicCamera();
    return !AdministratorRansak::IsPointerOverUIOject() && AdministratorRansak::strCamera &&
           positionPress == positionRelease && AdministratorRansak::guiOn;
}
