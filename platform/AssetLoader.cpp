// Asynchronous loads and instantiations of templates, with the holds they keep on them.
#include "platform/AssetLoader.h"

#include <algorithm>
#include <stdexcept>

namespace zd {

// Turns a request by template name into a handle returned at once and settled by a task queued on
// the main thread some frames later. Both kinds of request resolve the name through `fetch`, and
// content faults end up as a failed handle instead of an exception. Holds are kept in two places:
// `loads_` counts completed loads by name, and `instances_` has an entry for each object created
// here. Loads are given back by name, while an instance's hold ends through `releaseInstance` or
// once its object is gone.
AssetLoader& AssetLoader::get() {
    auto* m = Engine::current().module<AssetLoader>();
    if (!m) throw std::logic_error("the engine has no asset loader");
    return *m;
}

Template* AssetLoader::fetch(const std::string& name, std::string& error) {
    try {
        // Thrown so that an empty name takes the same warning and failure path as a missing
        // template; exceptions other than ContentError pass through.
        if (name.empty()) throw ContentError("empty asset reference");
        return Engine::current().assets().get<Template>(name);
    } catch (const ContentError& e) {
        error = e.what();
        Engine::current().log(LogLevel::Warning, "asset '" + name + "' could not be loaded: " + error);
        return nullptr;
    }
}

AsyncHandle<Template*> AssetLoader::load(const std::string& name) {
    AsyncHandle<Template*> op("load of asset '" + name + "'");
    MainThread::get().after(frames(name), [this, op, name] {
        std::string error;
        if (Template* t = fetch(name, error)) {
            // Counted on completion, so a failed load needs no release, and a release that comes
            // before the first load completes finds nothing to give back.
            ++loads_[name];
            op.succeed(t);
        } else {
            op.fail(error);
        }
    }, op.what());
    return op;
}

AsyncHandle<GameObject*> AssetLoader::instantiate(const std::string& name, std::optional<Vector3> position,
                                                  std::optional<Quaternion> rotation, Transform* parent) {
    AsyncHandle<GameObject*> op("instantiation of asset '" + name + "'");
    // Remembered apart from the reference, which reads as null both when no parent was given and
    // when the parent has since died.
    const bool hasParent = parent != nullptr;
    Ref<Transform> parentRef(parent);
    // Asked for at count 3 and completed at 4, a parentless request fails.
    const int scene = unloads_;
    MainThread::get().after(frames(name), [this, op, name, position, rotation, hasParent, parentRef, scene] {
        // A parent that went away meanwhile gets no orphan in its place.
        if (hasParent && !parentRef) {
            op.fail("the parent of the new object is gone");
            return;
        }
        // Nor does the scene loaded since: the object belonged to the one that asked for it.
        if (!hasParent && scene != unloads_) {
            op.fail("the scene that asked for the new object is gone");
            return;
        }
        std::string error;
        Template* t = fetch(name, error);
        if (!t) {
            op.fail(error);
            return;
        }
        GameObject* go = nullptr;
        try {
            go = Engine::current().instantiate(*t, position, rotation, parentRef.get());
        } catch (const ContentError& e) {
            op.fail(e.what());
            return;
        }
        // Sweeps out dead entries when the list holds 255, 511 and so on, sparing most
        // instantiations the full scan.
        if (instances_.size() % 256 == 255) prune();
        // Recorded before the handle succeeds, so a completion handler can already release the
        // object.
        instances_.emplace_back(go, name);
        op.succeed(go);
    }, op.what());
    return op;
}

void AssetLoader::release(const std::string& name) {
    auto it = loads_.find(name);
    if (it == loads_.end() || it->second <= 0) {
        Engine::current().log(LogLevel::Warning, "asset '" + name + "' released without a load");
        return;
    }
    if (--it->second == 0) loads_.erase(it);
}

// An object not created here is destroyed too, but gives false, as does a null or dead one, which
// is left alone.
bool AssetLoader::releaseInstance(GameObject* go) {
    if (!go || !go->alive()) return false;
    auto it = std::find_if(instances_.begin(), instances_.end(), [&](auto& i) { return i.first.get() == go; });
    const bool ours = it != instances_.end();
    if (ours) instances_.erase(it);
    Destroy(go);
    return ours;
}

void AssetLoader::prune() {
    std::erase_if(instances_, [](auto& i) { return !i.first; });
}

int AssetLoader::holds(const std::string& name) {
    // Without this, objects destroyed by other means would still count; two loads and three living
    // instances give 5.
    prune();
    int n = 0;
    if (auto it = loads_.find(name); it != loads_.end()) n = it->second;
    for (auto& i : instances_)
        if (i.second == name) ++n;
    return n;
}

AsyncHandle<Template*> AssetReference::LoadAssetAsync() const { return AssetLoader::get().load(name); }

AsyncHandle<GameObject*> AssetReference::InstantiateAsync(Vector3 position, Quaternion rotation,
                                                          Transform* parent) const {
    return AssetLoader::get().instantiate(name, position, rotation, parent);
}

AsyncHandle<GameObject*> AssetReference::InstantiateAsync(Transform* parent) const {
    return AssetLoader::get().instantiate(name, std::nullopt, std::nullopt, parent);
}

void AssetReference::ReleaseAsset() const { AssetLoader::get().release(name); }

bool Addressables::ReleaseInstance(GameObject* go) { return AssetLoader::get().releaseInstance(go); }

}  // namespace zd
