// Building objects from scene and template files, with every fault named by file and place.
#include "platform/Content.h"

#include <set>

#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Turns parsed JSON into owned trees of game objects, in two passes. The first pass walks the
// tree: it creates each object, links it to its parent, reads its basic values and adds its
// components, while the JSON of their fields is queued. The second pass, run by finish, sets those
// fields once the whole tree stands. Both passes share one Builder, whose current pointer is moved
// by scoped At guards, so that a fault raised at any depth names the file and the place in it. A
// nested template is built by a Builder of its own and its objects are then taken over.
void LoadContext::fail(const std::string& message) const {
    throw ContentError(file_ + ": " + (pointer_.empty() ? "/" : pointer_) + ": " + message);
}

namespace {

const std::set<std::string> kObjectKeys = {"name",  "tag",        "layer",      "active",   "position", "rotation",
                                           "scale", "keepOnLoad", "components", "children", "template"};

class Builder : public LoadContext {
public:
    using LoadContext::LoadContext;

    // Owns the objects from the moment they are created, so an exception anywhere in the build
    // frees them together with the Builder.
    BuiltObjects built;

    GameObject* object(const std::string& path) override {
        // "Canvas/Music" splits into the root name "Canvas" and the rest "Music". Without a slash,
        // find gives npos and substr keeps the whole path as the root name.
        const std::size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : built.roots) {
            if (root->name != first) continue;
            if (slash == std::string::npos) return root;
            // Roots may share a name: when the rest of the path is not under this one, the loop
            // goes on to the next root of that name.
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        fail("no object '" + path + "'");
    }

    GameObject* build(const Json& j, Transform* parent) {
        if (!j.is_object()) fail("expected an object");
        // Keys are checked before anything is created, so a misspelt key is an error instead of a
        // silently ignored setting.
        for (auto& [key, value] : j.items())
            if (!kObjectKeys.count(key)) fail("unknown key '" + key + "'");

        GameObject* go = nullptr;
        if (j.contains("template")) {
            if (j.contains("components") || j.contains("children"))
                fail("a template instance takes no components or children");
            const Json& name = j["template"];
            if (!name.is_string()) fail("expected a template name");
            const Template* t = nullptr;
            {
                // This guard lives only for the lookup, so a fault in loading points at "template"
                // while later faults point at the object again.
                At at(*this, "template");
                try {
                    t = assets().get<Template>(name.get<std::string>());
                } catch (const ContentError& e) {
                    // Wraps the inner message, which gives the text both the place of the instance
                    // and the cause of the failure.
                    fail(e.what());
                }
            }
            // The template comes back with its fields already set, so references inside it were
            // resolved among its own objects, not those of this file.
            BuiltObjects inner = Content::buildTemplate(assets(), *t);
            // A template build makes exactly one root, so front() is the instance. The raw pointer
            // survives the moves below because only the owning pointers change place.
            go = inner.roots.front();
            for (auto& o : inner.owned) built.owned.push_back(std::move(o));
        } else {
            built.owned.push_back(std::make_unique<GameObject>());
            go = built.owned.back().get();
        }
        if (parent)
            go->transform()->SetParent(parent, false);
        else
            built.roots.push_back(go);

        // For a template instance this runs over the template's values: keys present in the
        // instance replace them, absent ones leave them as they were.
        readBasics(j, *go);
        if (auto it = j.find("components"); it != j.end()) {
            At at(*this, "components");
            if (!it->is_array()) fail("expected a list of components");
            for (std::size_t i = 0; i < it->size(); ++i) {
                At atI(*this, std::to_string(i));
                addComponent((*it)[i], *go);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            At at(*this, "children");
            if (!it->is_array()) fail("expected a list of objects");
            for (std::size_t i = 0; i < it->size(); ++i) {
                At atI(*this, std::to_string(i));
                build((*it)[i], go->transform());
            }
        }
        return go;
    }

    // Fields go in once every object exists, so references can point anywhere in the file.
    void setFields() {
        for (auto& f : fields_) {
            // The walk that set the pointer is long over, so the saved one is restored to let
            // faults name the right component.
            setPointer(f.pointer);
            for (auto& [key, value] : f.json->items()) {
                // These two keys were used up by addComponent and are not fields.
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* info = f.component->type().field(key);
                At at(*this, key);
                if (!info) fail("unknown field '" + key + "' of " + f.component->type().name);
                info->set(*f.component, value, *this);
            }
        }
        setPointer("");
    }

private:
    // Holds a borrowed pointer into the JSON document, which therefore has to stay alive and
    // unchanged until setFields has run. The pointer text is a copy, since the context moves on
    // after the component is added.
    struct PendingFields {
        Component* component;
        const Json* json;
        std::string pointer;
    };

    void readBasics(const Json& j, GameObject& go) {
        // Reads a key into the target with the codec of the target's type. A missing key leaves
        // the target untouched, so what it held before is the default.
        auto read = [&](const char* key, auto& target) {
            if (auto it = j.find(key); it != j.end()) {
                At at(*this, key);
                FieldCodec<std::remove_reference_t<decltype(target)>>::read(*it, target, *this);
            }
        };
        read("name", go.name);
        read("tag", go.tag);
        read("layer", go.layer);
        // Starts from the object's present state, so that SetActive changes nothing when the key
        // is absent.
        bool active = go.activeSelf();
        read("active", active);
        go.SetActive(active);
        Transform& t = *go.transform();
        read("position", t.localPosition);
        read("rotation", t.localRotation);
        read("scale", t.localScale);
        bool keep = false;
        read("keepOnLoad", keep);
        if (keep) keepOnLoad_.push_back(&go);
    }

    void addComponent(const Json& j, GameObject& go) {
        if (!j.is_object()) fail("expected a component");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) fail("a component needs a \"type\"");
        const TypeInfo* info = TypeRegistry::find(type->get<std::string>());
        {
            At at(*this, "type");
            // The lookup result is tested only here, inside the guard, so that the fault points at
            // the "type" key.
            if (!info) fail("unknown component '" + type->get<std::string>() + "'");
            if (!info->create) fail(info->name + " is abstract");
            if (info == &typeOf<Transform>()) fail("the transform comes with every object");
        }
        Component* c = go.AddComponent(*info);
        if (auto e = j.find("enabled"); e != j.end()) {
            At at(*this, "enabled");
            bool on = true;
            FieldCodec<bool>::read(*e, on, *this);
            c->setEnabled(on);
        }
        fields_.push_back({c, &j, pointer()});
    }

    std::vector<PendingFields> fields_;

public:
    std::vector<GameObject*> keepOnLoad_;
};

// Fields must be set before the result is moved out, because path lookups search b.built.roots. If
// a field fails, the Builder still owns everything and frees it.
BuiltObjects finish(Builder& b) {
    b.setFields();
    b.built.keepOnLoad = std::move(b.keepOnLoad_);
    return std::move(b.built);
}

}  // namespace

BuiltObjects Content::buildScene(AssetStore& assets, const std::string& file, const Json& doc) {
    Builder b(assets, file);
    if (!doc.is_object()) b.fail("a scene is an object with \"objects\"");
    for (auto& [key, value] : doc.items())
        if (key != "objects") b.fail("unknown key '" + key + "'");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) b.fail("a scene needs a list \"objects\"");
    {
        LoadContext::At at(b, "objects");
        for (std::size_t i = 0; i < objects->size(); ++i) {
            LoadContext::At atI(b, std::to_string(i));
            b.build((*objects)[i], nullptr);
        }
    }
    return finish(b);
}

BuiltObjects Content::buildTemplate(AssetStore& assets, const Template& t) {
    Builder b(assets, t.file);
    {
        LoadContext::At at(b, "object");
        // The null parent makes the object a root, the one that build takes with front() when it
        // nests a template.
        b.build(t.root, nullptr);
    }
    return finish(b);
}

std::unique_ptr<Template> Template::load(AssetStore& store, const std::string& name) {
    auto t = std::make_unique<Template>();
    t->file = "templates/" + name + ".json";
    Json doc = store.readJson(t->file);
    // is_object comes first so that size() counts keys; exactly one key, "object", is accepted.
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("object"))
        throw ContentError(t->file + ": /: a template is {\"object\": {...}}");
    t->root = std::move(doc["object"]);
    return t;
}

void Template::validate(AssetStore& store, const Template& t) { Content::buildTemplate(store, t); }

}  // namespace zd
