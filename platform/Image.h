// A picture of the interface: a sprite tinted by a colour, partly drawn by its fill amount. Its width and
// height are its RectTransform's size.
#pragma once

#include "platform/Render.h"
#include "platform/UIElement.h"

namespace zd {

class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    float fillAmount = 1;   // 0..1, the share drawn

    void setFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
};

}  // namespace zd
