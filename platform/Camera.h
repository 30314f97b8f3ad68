// Cameras: perspective or orthographic views of the scene, screen points turned into world rays and back,
// and the view test behind the became-visible notices. Screen pixels count from the bottom left.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"   // AddComponent<T> of these classes
#include "platform/Math.h"
#include "platform/Ray.h"
#include "platform/Screen.h"

namespace zd {

class Camera : public Behaviour {
public:
    bool orthographic = false;
    float orthographicSize = 5;   // half the view's height in world units
    float fieldOfView = 60;       // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    int pixelWidth() const { return Screen::width; }
    int pixelHeight() const { return Screen::height; }
    float aspect() const { return Screen::height > 0 ? float(Screen::width) / float(Screen::height) : 1.f; }

    // The ray from the near plane through a screen point (x, y in pixels; z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Pixels of a world point, with z its distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // A sphere lies at least partly inside the view.
    bool sees(Vector3 center, float radius) const;

    // The first live camera tagged "MainCamera", or none.
    static Camera* main();
    // Every live camera, in the order they came alive.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zd
