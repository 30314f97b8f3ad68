// Typed reading of asset table entries.
#include "platform/AssetTable.h"

#include <algorithm>

namespace zd {

// entry_ refers into the table the store keeps, so a TableEntry must not outlive it. file_ and
// name_ are set before the body runs, as fail builds its message from them.
TableEntry::TableEntry(AssetStore& store, const char* kind, const std::string& name)
    : entry_(store.tableEntry(kind, name)), file_(std::string("assets/") + kind + ".json"), name_(name) {
    if (!entry_.is_object()) fail("", "expected an object");
}

void TableEntry::fail(const std::string& at, const std::string& what) const {
    // For example "assets/AnimationClip.json: /Swing/events/0/time: an event lies within the
    // clip".
    throw ContentError(file_ + ": /" + name_ + at + ": " + what);
}

void TableEntry::onlyKeys(const Json& object, const std::string& at, std::initializer_list<const char*> allowed) const {
    // Callers run this on a nested part before reading its values, which settles that the part is
    // an object.
    if (!object.is_object()) fail(at, "expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* k) { return it.key() == k; });
        if (!known) fail(at, "unknown key '" + it.key() + "'");
    }
}

// Without a fallback the key is required. A fallback stands in for an absent key only; a value of
// another type, null included, still fails.
double TableEntry::number(const Json& object, const std::string& at, const char* key,
                          std::optional<double> fallback) const {
    auto it = object.find(key);
    if (it == object.end()) {
        if (!fallback) fail(at, std::string("missing '") + key + "'");
        return *fallback;
    }
    if (!it->is_number()) fail(at + "/" + key, "expected a number");
    return it->get<double>();
}

bool TableEntry::flag(const Json& object, const std::string& at, const char* key, bool fallback) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) fail(at + "/" + key, "expected true or false");
    return it->get<bool>();
}

// The key is required, but an empty text is accepted; a caller that needs more checks for itself,
// as the clip's loader does for method names.
std::string TableEntry::text(const Json& object, const std::string& at, const char* key) const {
    auto it = object.find(key);
    if (it == object.end()) fail(at, std::string("missing '") + key + "'");
    if (!it->is_string()) fail(at + "/" + key, "expected a text");
    return it->get<std::string>();
}

Color TableEntry::color(const Json& object, const std::string& at, const char* key, Color fallback) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string where = at + "/" + key;
    if (!it->is_array() || it->size() < 3 || it->size() > 4) fail(where, "expected [r, g, b] or [r, g, b, a]");
    // Alpha stays 255 when three channels are given: [255, 128, 0] becomes 255, 128, 0, 255.
    int c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& v = (*it)[i];
        // The range is checked on the double, before the cast to int, which drops any fraction:
        // 127.9 becomes 127.
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 255)
            fail(where, "colour channels go from 0 to 255");
        c[i] = int(v.get<double>());
    }
    return Color::bytes(c[0], c[1], c[2], c[3]);
}

}  // namespace zd
