// A text of the interface, with its colour and size.
#pragma once

#include <string>

#include "platform/UIElement.h"

namespace zd {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
};

}  // namespace zd
