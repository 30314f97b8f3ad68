// Scene and template files: JSON trees of objects with their components and fields.
//
//   {"objects": [{"name": "Canvas", "tag": "Untagged", "layer": 5, "active": true,
//                 "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1], "keepOnLoad": false,
//                 "components": [{"type": "Music", "enabled": true, "songs": ["song1"], "music": "Canvas/Music"}],
//                 "children": [...]},
//                {"template": "Korlan", "name": "Korlan (1)", "position": [3, 0, 2]}]}
//
// A template file holds one object ({"object": {...}}). Paths name objects from a root of the file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/GameObject.h"

namespace zd {

class Template : public Asset {
public:
    static constexpr const char* kind = "Template";
    static std::unique_ptr<Template> load(AssetStore& store, const std::string& name);
    static void validate(AssetStore& store, const Template& t);   // a trial build

    std::string file;
    Json root;   // the object
};

// Objects built from content, not yet in the world: no callback has run on them.
struct BuiltObjects {
    std::vector<GameObject*> roots;
    std::vector<std::unique_ptr<GameObject>> owned;   // every object built, roots and descendants
    std::vector<GameObject*> keepOnLoad;               // marked to survive scene loads
};

namespace Content {
// Builds the objects of a scene or template file; a ContentError leaves nothing behind.
BuiltObjects buildScene(AssetStore& assets, const std::string& file, const Json& doc);
BuiltObjects buildTemplate(AssetStore& assets, const Template& t);
}  // namespace Content

}  // namespace zd
