// The head-up display's two bars and the pause panel, as the raid's and the dungeon's controllers slide and
// freeze them, and the text lookup their panels share.
#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

namespace zd {
class Component;
class GameObject;
class Text;
}  // namespace zd

class HudBars {
public:
    // Slides the top bar 300 above its rest in 0.1 s and the bottom bar 500 below in 0.2 s; both are switched
    // off 0.2 s later unless a show comes first.
    void hide(zd::Component& host, zd::GameObject& top, zd::GameObject& bottom, float topRest, float bottomRest);
    // Switches both on and slides them back in 0.1 s and 0.2 s; the bottom bar's tween is returned.
    zd::TweenHandle show(zd::GameObject& top, zd::GameObject& bottom, float topRest, float bottomRest);

private:
    static zd::Routine switchOff(zd::Ref<zd::GameObject> top, zd::Ref<zd::GameObject> bottom);
    zd::RoutineHandle away_;  // the hidden bars' switching off, which a show undoes
};

class PauseFreeze {
public:
    // The panel comes up, scaled in over 0.2 s; the game freezes 0.25 s later.
    void open(zd::Component& host, zd::GameObject& panel);
    // The freeze is undone, or never comes: the game runs.
    void release();
    // The panel scales out over 0.2 s; the returned tween takes the closing step.
    zd::TweenHandle close(zd::GameObject& panel);
    // Opened and not released since: the panel must stay, whatever else closes meanwhile.
    bool up() const { return up_; }

private:
    static zd::Routine freeze();
    zd::RoutineHandle freeze_;
    bool up_ = false;
};

namespace TextLookup {
// Shows `extra` after the looked-up entry once the lookup completes; the last completion wins.
void set(const std::string& table, const std::string& key, const std::string& extra, zd::Ref<zd::Text> text);
}
