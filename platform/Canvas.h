// The root of a screen-space interface: everything below it is drawn over the world and can be hit by the
// UI ray cast while the canvas is enabled.
#pragma once

#include "platform/Component.h"

namespace zd {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;     // higher canvases are drawn over lower ones
    float scaleFactor = 1;    // reference pixels to screen pixels
};

}  // namespace zd
