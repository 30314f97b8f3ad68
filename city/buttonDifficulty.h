// One difficulty button of the attack panel: choosing it sets the raid's difficulty and the reward shown.
#pragma once

#include "platform/Component.h"

namespace zd {
class Image;
}

class buttonDifficulty : public zd::Behaviour {
public:
    int difficulty = 1;
    zd::Ref<zd::Image> button;

    void select();
};
