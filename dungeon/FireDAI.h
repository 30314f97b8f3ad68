// The dungeon's fire caster: stands off at 10 like the archer, throws fireballs beyond 2 units and strikes
// up close for half its blow. A fireball carries the whole blow of the caster's last close strike, nothing
// before the first.
#pragma once

#include <vector>

#include "combat/FighterAI.h"
#include "platform/Content.h"
#include "platform/GameObject.h"

class FireBallD;

class FireDAI : public FighterAI {
public:
    static const FighterStyle data;
    // The moments of the throw.
    enum Act { raise, loose };

    // Set in the template; the throw's entries first, the close blow's second.
    std::vector<zd::Ref<zd::AudioClip>> slash;
    std::vector<float> volume;
    zd::Ref<zd::GameObject> fireBallHand;  // shown in the hand while it winds up
    zd::Ref<zd::Template> fireBall;
    zd::Ref<FireBallD> fireBallD;  // thrown last

    FireDAI() : FighterAI(data) {}

protected:
    void act(int which) override;
    void swing(int which) override;
};
