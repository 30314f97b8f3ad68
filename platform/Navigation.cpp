// The navigation world's lists and its once-a-frame walk.
#include "platform/Navigation.h"

namespace zd {

namespace {
// Swap-and-pop removal from a list whose members remember their place.
template <class T>
void addTo(std::vector<T*>& list, T& item, int& slot) {
    if (slot >= 0) return;
    slot = int(list.size());
    list.push_back(&item);
}
template <class T>
void removeFrom(std::vector<T*>& list, int& slot, int T::*slotOf) {
    if (slot < 0) return;
    const std::size_t i = std::size_t(slot);
    list[i] = list.back();
    list[i]->*slotOf = int(i);
    list.pop_back();
    slot = -1;
}
}  // namespace

Navigation::Navigation() { instance_ = this; }

Navigation::~Navigation() {
    if (instance_ == this) instance_ = nullptr;
}

void Navigation::afterUpdate() {
    // Moving an agent calls no game code, so the list cannot change under the loop.
    for (NavMeshAgent* a : agents_) a->move(Time::deltaTime);
}

void Navigation::add(NavMeshAgent& a) { addTo(agents_, a, a.slot_); }
void Navigation::remove(NavMeshAgent& a) { removeFrom(agents_, a.slot_, &NavMeshAgent::slot_); }
void Navigation::add(NavMeshObstacle& o) { addTo(obstacles_, o, o.slot_); }
void Navigation::remove(NavMeshObstacle& o) { removeFrom(obstacles_, o.slot_, &NavMeshObstacle::slot_); }

}  // namespace zd
