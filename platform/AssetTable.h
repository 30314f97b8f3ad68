// Reading one entry of an asset table ("assets/<kind>.json"): typed values with faults that name the file
// and the place inside it, and no unknown keys.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace zd {

class TableEntry {
public:
    TableEntry(AssetStore& store, const char* kind, const std::string& name);

    const Json& json() const { return entry_; }
    // `at` is the JSON pointer below the entry ("" for the entry itself, "/events/0" for a part of it).
    [[noreturn]] void fail(const std::string& at, const std::string& what) const;
    void onlyKeys(const Json& object, const std::string& at, std::initializer_list<const char*> allowed) const;
    double number(const Json& object, const std::string& at, const char* key,
                  std::optional<double> fallback = std::nullopt) const;
    bool flag(const Json& object, const std::string& at, const char* key, bool fallback) const;
    std::string text(const Json& object, const std::string& at, const char* key) const;
    Color color(const Json& object, const std::string& at, const char* key, Color fallback) const;

private:
    const Json& entry_;
    std::string file_;
    std::string name_;
};

}  // namespace zd
