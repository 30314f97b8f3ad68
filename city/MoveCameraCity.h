// The city's top camera: one finger pans it over the city or the territory map inside the bounds in force,
// two fingers zoom it over the city; nothing moves while a panel is open or the finger is on the interface.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class MoveCameraCity : public zd::Behaviour {
public:
    float xMaxCity = 0, xMinCity = 0, zMaxCity = 0, zMinCity = 0;  // over the city
    float xMaxMap = 0, xMinMap = 0, zMaxMap = 0, zMinMap = 0;      // over the territory map
    float xMax = 0, xMin = 0, zMax = 0, zMin = 0;                  // in force
    bool zoom = false;                                             // pinching zooms
    float moveSpeed = 0.04f;
    float orthoZoomSpeed = 0.006f;
    zd::Vector2 touchDeltaPosition;

    void Update() override;

    void changeCity();
    void changeMap();
};
