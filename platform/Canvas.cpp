// The canvas's registration for content.
#include "platform/Canvas.h"

#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(Canvas) {
    ZD_FIELD(sortingOrder);
    ZD_FIELD(scaleFactor);
}

}  // namespace zd
