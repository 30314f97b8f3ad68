// The world services every engine carries, in the order the frame calls them.
#include "platform/Engine.h"

namespace zd {

void installModules(Engine& /*engine*/) {}

}  // namespace zd
