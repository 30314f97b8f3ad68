// Formation posts shared by the owners of fighters.
#include "raid/Posts.h"

#include <algorithm>

#include "combat/Stats.h"

using namespace zd;

void takePosts(const std::vector<Ref<Stats>>& units, const std::vector<Ref<Transform>>& numbers,
               const std::vector<Ref<Transform>>& views, int first) {
    std::size_t s = std::size_t(first);
    std::size_t v = 0;
    for (const Ref<Stats>& unit : units) {
        // A unit whose object is gone still holds its slot, so the others keep theirs.
        if (Stats* u = unit.get()) {
            u->number = numbers.at(s);
            u->view = views.at(v);
        }
        ++s;
        v = (v + 1) % 6;
    }
}

bool leave(std::vector<Ref<Stats>>& units, const Stats* unit) {
    auto it = std::find_if(units.begin(), units.end(), [&](const Ref<Stats>& u) { return u.get() == unit; });
    if (it == units.end()) return false;
    units.erase(it);
    return true;
}
