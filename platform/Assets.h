// Named assets from content: each kind is a class deriving from Asset with
//   static constexpr const char* kind = "AudioClip";
//   static std::unique_ptr<AudioClip> load(AssetStore&, const std::string& name);
// Table kinds keep their entries in "assets/<kind>.json" ({"name": {...}}); templates have a file each.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Object.h"

namespace zd {

using Json = nlohmann::json;

// A content fault: names the file and the place inside it; nothing of the failing load is kept.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Asset : public Object {
public:
    std::string name;
};

class FileSystem;

class AssetStore {
public:
    AssetStore(std::string contentRoot, FileSystem* files) : root_(std::move(contentRoot)), files_(files) {}

    template <class T>
    T* get(const std::string& name) {
        checkName(name, T::kind);
        auto key = std::make_pair(std::string(T::kind), name);
        if (auto it = assets_.find(key); it != assets_.end()) return static_cast<T*>(it->second.get());
        std::unique_ptr<T> a = T::load(*this, name);
        a->name = name;
        T* raw = a.get();
        assets_[key] = std::move(a);
        // Validation may refer back to the asset itself (a template naming its own template).
        if constexpr (requires { T::validate(*this, *raw); }) {
            try {
                T::validate(*this, *raw);
            } catch (...) {
                assets_.erase(key);
                throw;
            }
        }
        return raw;
    }

    // The entry `name` of the table "assets/<kind>.json"; a ContentError when absent.
    const Json& tableEntry(const std::string& kind, const std::string& name);
    // A content file parsed as JSON; `relative` is checked to stay inside the content folder.
    Json readJson(const std::string& relative);
    // Whether a content file is there, and its bytes; `relative` is checked as readJson checks it.
    bool exists(const std::string& relative);
    std::vector<std::uint8_t> readBytes(const std::string& relative);
    const std::string& root() const { return root_; }
    void clear() { assets_.clear(); tables_.clear(); }

    // Names in content are plain relative names: letters, digits, " _-." and "/" between parts, no "..".
    static void checkName(const std::string& name, const char* kind);

private:
    std::string root_;
    FileSystem* files_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> assets_;
    std::map<std::string, Json> tables_;
};

}  // namespace zd
