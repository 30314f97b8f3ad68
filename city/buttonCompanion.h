// One of the castle panel's companion buttons: the companion it shows, ticked when it goes on raids.
#pragma once

#include "platform/Component.h"

namespace zd {
class GameObject;
class Image;
}  // namespace zd

class buttonCompanion : public zd::Behaviour {
public:
    int number = -1;  // the companion shown, -1 for none
    zd::Ref<zd::Image> button;
    zd::Ref<zd::GameObject> check;  // the tick mark
    bool selected = false;

    void Start() override;
    void select();
};
