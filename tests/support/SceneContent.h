// The shipped content as a test reads its files: the scenes and templates by name, every object of one with its
// path of names, as the player's `tap` and its transcript name them ("Canvas/Pause/Resume"), and the entries of
// its locale tables.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Localization.h"
#include "platform/TestEngine.h"

namespace zd::testing {

inline nlohmann::json contentJson(const std::string& relative) {
    std::ifstream in(std::filesystem::path(ZD_CONTENT_DIR) / relative);
    if (!in) throw std::runtime_error("no content file " + relative);
    return nlohmann::json::parse(in);
}

// The names of the .json files of a content folder ("scenes", "templates"), sorted: one added later is
// among them.
inline std::vector<std::string> contentNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZD_CONTENT_DIR) / folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

using ObjectVisit = std::function<void(const std::string& path, const nlohmann::json& object)>;

// The object and its children, parents first; a template's instance by its own name (its template's inside
// is the template file's).
inline void eachObject(const nlohmann::json& object, const std::string& parent, const ObjectVisit& visit) {
    const std::string name = object.value("name", object.value("template", std::string()));
    const std::string path = parent.empty() ? name : parent + "/" + name;
    visit(path, object);
    if (const auto children = object.find("children"); children != object.end())
        for (const nlohmann::json& child : *children) eachObject(child, path, visit);
}

// Every object of a scene file ({"objects": [...]}) or a template file ({"object": {...}}).
inline void eachObjectOf(const nlohmann::json& file, const ObjectVisit& visit) {
    if (file.contains("object")) return eachObject(file.at("object"), "", visit);
    for (const nlohmann::json& object : file.at("objects")) eachObject(object, "", visit);
}

// The components of an object of one type, in order.
inline std::vector<const nlohmann::json*> componentsOf(const nlohmann::json& object, const std::string& type) {
    std::vector<const nlohmann::json*> found;
    const auto components = object.find("components");
    if (components == object.end()) return found;
    for (const nlohmann::json& c : *components)
        if (c.value("type", "") == type) found.push_back(&c);
    return found;
}

// The scenes that place a component of this type themselves (a template's instance brings its own).
inline std::vector<std::string> scenesWith(const std::string& type) {
    std::vector<std::string> names;
    for (const std::string& scene : contentNames("scenes")) {
        bool found = false;
        eachObjectOf(contentJson("scenes/" + scene + ".json"), [&](const std::string&, const nlohmann::json& object) {
            found = found || !componentsOf(object, type).empty();
        });
        if (found) names.push_back(scene);
    }
    return names;
}

// A text with a letter in it is words of some language; digits, signs and counters ("0/6", "+50") are not.
inline bool readsAsWords(const std::string& text) {
    for (unsigned char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

using Entry = std::pair<std::string, std::string>;  // table, key

// The entries in one locale (by its device language, "Turkish") as the game's own tables give them, on an
// engine of their own; one the locale lacks reads as missing, not as its English.
inline std::map<Entry, std::string> entriesIn(const std::string& language, const std::set<Entry>& entries) {
    TestOptions o;
    o.systemLanguage = language;
    TestEngine t(std::move(o));
    Localization::get().fallbackCode = "none";
    std::map<Entry, std::string> found;
    for (const Entry& e : entries)
        LocalizationSettings::getLocalizedStringAsync(e.first, e.second,
                                                      [&found, e](const std::string& s) { found[e] = s; });
    t.step(3);
    return found;
}

}  // namespace zd::testing
