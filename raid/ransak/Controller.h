// Small helpers the raid controller's sources share: a text the scene may leave out, a part it cannot, the
// whole numbers of the saved lists, and the panels' common opening and closing (raid/ransak/Panels.cpp).
#pragma once

#include <cctype>
#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"

class AdministratorRansak;

namespace ransak {

// Panel texts: normal, and what cannot be done.
inline const zd::Color kGrey = zd::Color::bytes(34, 34, 34);
inline const zd::Color kRed = zd::Color::bytes(255, 0, 42);
inline const zd::Color kYellow = zd::Color::bytes(255, 212, 0);

inline void activate(const zd::Ref<zd::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A panel opens with the click, scales in over 0.2 s and slides the HUD away.
void openPanel(AdministratorRansak& a, const zd::Ref<zd::GameObject>& panel);
// A panel closes with the click, brings the HUD back, scales out over 0.2 s and then every panel is closed.
void closePanel(AdministratorRansak& a, const zd::Ref<zd::GameObject>& panel);
// The hero walks there when the strategic view is on; in the third-person view nothing moves.
void walkTo(AdministratorRansak& a, const zd::Ref<zd::Transform>& place);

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
