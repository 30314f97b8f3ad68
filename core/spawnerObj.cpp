// The one-time random decoration of the two spawners.
#include "core/spawnerObj.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(spawnerObj) {
    ZD_FIELD(objects);
    ZD_FIELD(done);
}

ZD_REGISTER(spawnerObjSt) {
    ZD_BASE(spawnerObj);
}

void spawnerObj::OnEnable() {
    spawn(true);
}

void spawnerObjSt::OnEnable() {
    spawn(false);
}

void spawnerObj::spawn(bool turn) {
    if (done) return;
    done = true;
    if (Random::Range(0, 2) > 1) return;
    Transform* t = transform();
    if (turn) {
        // The quaternion's own x and z, so an upright spawner stays upright and only its heading changes.
        const Quaternion q = t->rotation();
        t->setEulerAngles({q.x, float(Random::Range(0, 359)), q.z});
    }
    if (objects.empty()) return;  // a spawner left without templates decorates nothing
    const Template* pick = objects[std::size_t(Random::Range(0, int(objects.size()) - 1))];
    if (pick) Instantiate(*pick, t->position(), t->rotation(), t);
}
