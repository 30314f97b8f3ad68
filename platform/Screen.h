// The device's screen, in pixels: origin at the bottom left, y up. The headless player has no real screen,
// so the size is a setting that tests and the player may change.
#pragma once

namespace zd {

struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
};

}  // namespace zd
