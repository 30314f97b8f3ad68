// The button of one language in the menu's language panel.
#pragma once

#include "platform/Component.h"

class ButtonLanguage : public zd::Behaviour {
public:
    int n = 0;   // the language index, set in the scene

    void setLanguage();
};
