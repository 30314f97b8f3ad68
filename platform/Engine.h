// The engine: owns the objects of the scene, the frame order, scene loading and fault handling.
// One engine runs at a time; tests make a fresh one each.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Content.h"
#include "platform/EngineModule.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace zd {

// A scene load in progress, as the loading panels read it.
struct AsyncOperation {
    std::string scene;
    float progress = 0;     // 0..0.9 while reading, 1 when done
    bool isDone = false;
    std::string error;      // set when the scene could not be loaded; the old scene stays
};

class Engine {
public:
    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool running();

    Services& services() { return services_; }
    AssetStore& assets() { return assets_; }
    Scheduler& scheduler() { return scheduler_; }

    // One frame, in the one order every test and the player share.
    void step();
    void run(double seconds);
    // Steps until the predicate holds (checked before each frame); false when the limit passes first.
    bool runUntil(const std::function<bool()>& done, double limitSeconds);
    double frameTime() const;

    // Objects.
    GameObject* createObject(const std::string& name = "GameObject", Transform* parent = nullptr);
    GameObject* instantiate(const Template& t, std::optional<Vector3> position = {},
                            std::optional<Quaternion> rotation = {}, Transform* parent = nullptr);
    void destroy(Object* o, double delay = 0);
    void keepOnLoad(GameObject& go);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* find(const std::string& name) const;

    // Scenes: by name from "scenes/<name>.json".
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneLoadFrames = 3;   // frames a scene takes to read, so loading panels show progress

    // Faults are caught, logged with where they happened, and the frame goes on.
    void fault(const std::string& where, const std::string& what);
    const std::vector<std::string>& faults() const { return faults_; }
    void log(LogLevel level, const std::string& line);
    template <class F>
    void guarded(const Component& c, const char* method, F&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            faultIn(c, method, e.what());
        } catch (...) {
            faultIn(c, method, "unknown exception");
        }
    }

    // World services.
    void addModule(std::unique_ptr<EngineModule> m) { modules_.push_back(std::move(m)); }
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

private:
    // ---- engine internal: what objects, components and transforms tell the engine ----
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void setActive(GameObject& go, bool on);
    void setEnabled(Component& c, bool on);
    void attached(GameObject& go, Component& c);
    void reparented(GameObject& go);
    // Adopts objects built outside the world (a scene or a template) and brings the active ones to life.
    void adopt(BuiltObjects& built);

    class FrameList;
    void faultIn(const Component& c, const char* method, const std::string& what);
    void startPending();
    void callList(FrameList& list, const char* name, void (Component::*cb)());
    void awaken(GameObject& go);
    void goLive(Component& c);
    void goDead(Component& c);
    void refreshActive(GameObject& go, bool parentActive);
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void flushDestroyQueue();
    void activatePendingScene();
    void unloadScene();

    Services services_;
    AssetStore assets_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<FrameList> update_, lateUpdate_, fixedUpdate_, pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    struct DelayedDestroy {
        double due;
        std::uint64_t seq;
        Ref<Object> target;
        bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<DelayedDestroy>> delayedDestroy_;
    std::uint64_t destroySeq_ = 0;
    std::vector<std::string> faults_;
    std::string sceneName_;
    double fixedAccumulator_ = 0;

    struct PendingScene;
    std::unique_ptr<PendingScene> pending_;
};

// The game's engine statics.
void Destroy(Object* o, double delay = 0);
template <class T>
void Destroy(const Ref<T>& o, double delay = 0) {
    Destroy(static_cast<Object*>(o.get()), delay);
}
void DontDestroyOnLoad(GameObject* go);
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

namespace SceneManager {
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
void LoadScene(const std::string& name);
const std::string& activeSceneName();
}  // namespace SceneManager

namespace Random {
int Range(int minInclusive, int maxInclusive);   // both ends included
float Range(float a, float b);
float value();
}  // namespace Random

namespace Debug {
void Log(const std::string& line);
}

}  // namespace zd
