// Small helpers the raid controller's sources share: a text the scene may leave out, a part it cannot, and
// the whole numbers of the saved lists.
#pragma once

#include <cctype>
#include <stdexcept>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace ransak {

// Panel texts: normal, and what cannot be done.
inline const zd::Color kGrey = zd::Color::bytes(34, 34, 34);
inline const zd::Color kRed = zd::Color::bytes(255, 0, 42);

inline void show(const zd::Ref<zd::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

template <class T>
T& need(const zd::Ref<T>& ref, const char* what) {
    if (!ref) throw std::logic_error(std::string("the raid controller has no ") + what);
    return *ref;
}

// A saved whole number in decimal text; anything else is a fault of the save.
inline int wholeNumber(const std::string& text) {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
    if (used != text.size()) throw std::invalid_argument("'" + text + "' is not a whole number");
    return v;
}

}  // namespace ransak
