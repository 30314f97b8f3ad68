// The archer: the fighter machine with a bow. It shoots homing arrows at foes beyond 2 units, standing
// still while it shoots, and strikes with the bow up close.
#pragma once

#include "combat/FighterAI.h"
#include "platform/Content.h"
#include "platform/GameObject.h"

class Arrow;

class bowAI : public FighterAI {
public:
    static const FighterStyle data;
    // The moments of the shot.
    enum Act { nock, draw, loose };

    zd::Ref<zd::Transform> bow;        // arrows start here; carries the bow's controller
    zd::Ref<zd::GameObject> arrowBow;  // the arrow shown on the bow
    zd::Ref<zd::Template> arrows;      // the flying arrow
    zd::Ref<zd::Animator> animatorBow;
    zd::Ref<Arrow> ArrowStats;  // the arrow launched last

    bowAI() : FighterAI(data) {}

    // An archer's data: where it stops for every foe, and the share of its blow the bow strike passes.
    static FighterStyle archer(float stopDistance, float strikeShare);

    void Start() override;

protected:
    explicit bowAI(const FighterStyle& style) : FighterAI(style) {}
    void act(int which) override;
};
