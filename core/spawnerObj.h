// Decorations that may or may not appear: the first time its object is enabled, a spawner creates one of its
// templates as its child, two times in three, and never again. spawnerObj also turns itself to a random
// heading first; spawnerObjSt keeps its rotation.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"

class spawnerObj : public zd::Behaviour {
public:
    std::vector<zd::Ref<zd::Template>> objects;
    bool done = false;

    void OnEnable() override;

protected:
    void spawn(bool turn);
};

class spawnerObjSt : public spawnerObj {
public:
    void OnEnable() override;
};
