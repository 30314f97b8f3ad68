// The picture's registration for content.
#include "platform/Image.h"

#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(Image) {
    ZD_BASE(Graphic);
    ZD_FIELD(sprite);
    ZD_FIELD(fillAmount);
}

}  // namespace zd
