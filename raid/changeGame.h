// A scene object that moves the saved game phase from one value to the next as its scene starts; the only
// source of the phases after the tutorials.
#pragma once

#include "platform/Component.h"

class changeGame : public zd::Behaviour {
public:
    int oldGame = 0, newGame = 0;  // the phase it expects, and the one it writes
    int game = 0;                  // the phase read

    void Start() override;
};
