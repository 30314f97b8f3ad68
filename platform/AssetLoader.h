// Assets by reference: a name of a template, loaded, instantiated and released asynchronously. Completions
// come on a later frame, in request order, on the main thread; an instantiation's completion gets the new
// object before its Start. A load that fails (no such template) completes with failure, and so does an
// instantiation whose scene was unloaded before it completed (unless it goes under a parent that outlived
// the load): the next scene gets nothing of the one left behind.
//
//   ref.InstantiateAsync(spot->position(), spot->rotation()).onCompleted([this](auto& op) {
//       if (op.succeeded()) op.result()->transform()->SetParent(transform());
//   });
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AsyncHandle.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"

namespace zd {

struct AssetReference {
    std::string name;   // the template's name, as content writes it; empty for none

    AssetReference() = default;
    AssetReference(std::string n) : name(std::move(n)) {}
    bool empty() const { return name.empty(); }

    AsyncHandle<Template*> LoadAssetAsync() const;
    AsyncHandle<GameObject*> InstantiateAsync(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
    AsyncHandle<GameObject*> InstantiateAsync(Transform* parent = nullptr) const;
    // Gives back one load of this reference.
    void ReleaseAsset() const;
    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

// Content writes a reference as the template's name, or null for none; only the name's form is checked
// on load, the template itself when it is asked for.
template <>
struct FieldCodec<AssetReference> {
    static void read(const Json& j, AssetReference& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) ctx.fail("expected the name of an asset");
        try {
            AssetStore::checkName(j.get<std::string>(), "asset reference");
        } catch (const ContentError& e) {
            ctx.fail(e.what());
        }
        v = AssetReference(j.get<std::string>());
    }
};

class AssetLoader : public EngineModule {
public:
    // Frames a request takes (at least 1); a test sets it to order completions.
    std::function<int(const std::string& name)> requestFrames;

    AsyncHandle<Template*> load(const std::string& name);
    AsyncHandle<GameObject*> instantiate(const std::string& name, std::optional<Vector3> position,
                                         std::optional<Quaternion> rotation, Transform* parent);
    void release(const std::string& name);
    // Destroys the object; true when it came from an instantiation here (its hold on the asset ends).
    bool releaseInstance(GameObject* go);

    // Loads not yet released, plus instances still in the world.
    int holds(const std::string& name);

    void sceneUnloaded() override {
        ++unloads_;
        prune();
    }
    static AssetLoader& get();

private:
    int frames(const std::string& name) const { return requestFrames ? requestFrames(name) : 1; }
    Template* fetch(const std::string& name, std::string& error);
    void prune();

    int unloads_ = 0;  // scenes unloaded so far: a request remembers the count it was made at
    std::map<std::string, int> loads_;
    std::vector<std::pair<Ref<GameObject>, std::string>> instances_;
};

namespace Addressables {
// Removes an object made by an asynchronous instantiation (or any other object) and ends its hold.
bool ReleaseInstance(GameObject* go);
}

}  // namespace zd
