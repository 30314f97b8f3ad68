// The hero's modular body: one scene object per helmet and armour part (`HelmetCov9` ... `LegL19`), looked up
// by the names the item tables give. The equipment components of the city, the raid maps, the duel and the
// dungeons derive from it and add what they show besides.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "combat/ItemLook.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

// A component's part objects by name, for lookups: {name, field}.
template <class T>
using PartTable = std::vector<std::pair<std::string_view, zd::Ref<zd::GameObject> T::*>>;

// The object of that name in the table, null when the name is not there or the field is unset.
template <class T, class B>
zd::GameObject* findPart(const T& self, const PartTable<B>& table, std::string_view name) {
    for (const auto& [n, field] : table)
        if (n == name) return (static_cast<const B&>(self).*field).get();
    return nullptr;
}

// Shows or hides each named object the table holds; only ever shows or only ever hides, as asked.
template <class T, class B>
void setParts(const T& self, const PartTable<B>& table, const std::vector<std::string>& names, bool shown) {
    for (const std::string& n : names)
        if (zd::GameObject* go = findPart(self, table, n)) go->SetActive(shown);
}

// Every object of a table shown or hidden.
template <class T, class B>
void setAllParts(const T& self, const PartTable<B>& table, bool shown) {
    for (const auto& entry : table)
        if (zd::GameObject* go = (static_cast<const B&>(self).*entry.second).get()) go->SetActive(shown);
}

// Shows or hides one object, when set.
inline void setShown(const zd::Ref<zd::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

class HeroBody : public zd::Behaviour {
public:
#define ZD_BODY_FIELD(n) zd::Ref<zd::GameObject> n;
    ZD_HELMET_PARTS(ZD_BODY_FIELD)
    ZD_ARMOUR_PARTS(ZD_BODY_FIELD)
#undef ZD_BODY_FIELD

    static const PartTable<HeroBody>& helmetParts();
    static const PartTable<HeroBody>& armourParts();
};
