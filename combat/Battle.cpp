// The registry of live battles: the last one created that is still alive is the scene's.
#include "combat/Battle.h"

#include <algorithm>

namespace {
std::vector<Battle*>& live() {
    static std::vector<Battle*> battles;
    return battles;
}
}  // namespace

Battle* Battle::current() { return live().empty() ? nullptr : live().back(); }

Battle::Battle() { live().push_back(this); }

Battle::~Battle() { std::erase(live(), this); }
