// A dungeon spawner: the first time its object is enabled it may create one creature, asynchronously, and
// hands it its post and facing. `spawnerD` draws a creature of the level's allowed range, half of the time,
// after 1 s and with a random heading; its siblings change where the template comes from and how it starts.
#pragma once

#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class Transform;
}
class StatsD;

class spawnerD : public zd::Behaviour {
public:
    zd::Ref<zd::Transform> numbre;  // the creature's post
    zd::Ref<zd::Transform> view;    // what it faces at its post

    void OnEnable() override;
    zd::Routine create();

    StatsD* created() const { return stats; }

protected:
    // A plain spawner waits 1 s, draws its chance and turns; the boss's spawner does none of that.
    virtual bool plain() const { return true; }
    // The templates it draws from and how many of the leading ones it may use.
    virtual const std::vector<zd::AssetReference>* templates() const;
    virtual int choices() const;

private:
    void place(zd::GameObject* creature);

    zd::Ref<StatsD> stats;
    bool done = false;
};
