// A unit that belongs to nobody.
#include "raid/Free.h"

#include <stdexcept>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Spawns one unit at its post when the scene starts, as a child of this object, and hands it its
// command, post and facing. A missing template, post or Stats stops the start with an error, while
// the facing may stay unset.
ZD_REGISTER(Free) {
    ZD_FIELD(unit);
    ZD_FIELD(number);
    ZD_FIELD(view);
}

void Free::Start() {
    if (!unit || !number) throw std::logic_error("the free unit '" + name() + "' has no template or post");
    GameObject* go = Instantiate(*unit, number->position(), number->rotation(), transform());
    Stats* s = go->GetComponent<Stats>();
    if (!s) throw std::logic_error("the free unit '" + go->name + "' has no Stats");
    s->command = gameObject();
    s->Commander = Stats::Command::free;
    s->number = number;
    s->view = view;
}
