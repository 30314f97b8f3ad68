// One of the smithy's item buttons: its offer drawn once when it first starts, then the same for the rest of
// the scene; a tap shows the offer's help text and price.
#pragma once

#include <string>

#include "platform/Component.h"

namespace zd {
class Image;
}

class buttonShop : public zd::Behaviour {
public:
    // Set in the scene.
    std::string type;  // "w1", "w2", "w3", "a1" or "s1"
    zd::Ref<zd::Image> button;

    std::string itemS;  // the offered item text; empty: no offer

    void Start() override;
    void select();
};
