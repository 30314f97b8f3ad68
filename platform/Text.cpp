// The text's registration for content.
#include "platform/Text.h"

#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(Text) {
    ZD_BASE(Graphic);
    ZD_FIELD(text);
    ZD_FIELD(fontSize);
}

}  // namespace zd
