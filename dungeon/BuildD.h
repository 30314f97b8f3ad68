// A level section built at random: one variant of each of its three pieces comes on when the section is
// created, and three other objects (what covers the building) are hidden 4 s later.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class GameObject;
}

class BuildD : public zd::Behaviour {
public:
    using Variants = std::vector<zd::Ref<zd::GameObject>>;

    Variants PartA = Variants(4), PartB = Variants(4), PartC = Variants(4);
    zd::Ref<zd::GameObject> partA, partB, partC;

    void Awake() override;
    zd::Routine hide();
};
