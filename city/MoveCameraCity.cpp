// Switching the top camera's bounds between the city and the territory map.
#include "city/MoveCameraCity.h"

#include "platform/TypeRegistry.h"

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
