// The frame order, the lifecycle of objects and components, scene changes and fault logging.
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Content.h"
#include "platform/TypeRegistry.h"

namespace zd {

void installModules(Engine& engine);   // Modules.cpp: the world services, in their fixed order

namespace {
Engine* g_engine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

// Services a caller left out get their real versions.
Services completed(Services s) {
    if (!s.clock) s.clock = makeSystemClock();
    if (!s.log) s.log = makeStderrLog();
    if (!s.contentFiles) s.contentFiles = makeDiskFileSystem();
    if (!s.files) s.files = makeDiskFileSystem();
    return s;
}
}  // namespace

// Components called every frame, in the order they joined; removal leaves a hole filled after the pass.
class Engine::FrameList {
public:
    // Each list owns one entry of a component's slots_ array, holding the component's index here,
    // or negative when it is not listed. Two lists given the same slot would overwrite each
    // other's indices.
    explicit FrameList(int slot) : slot_(slot) {}
    void add(Component& c) {
        // A second add does nothing, so callers such as startPending need not check whether a
        // callback has already put the component on the list.
        if (c.slots_[slot_] >= 0) return;
        c.slots_[slot_] = int(items_.size());
        items_.push_back(&c);
    }
    void remove(Component& c) {
        const int i = c.slots_[slot_];
        if (i < 0) return;
        // The entry is nulled, not erased, because a callback may remove components while each()
        // is walking the list, and erasing would shift the ones still to be called.
        items_[std::size_t(i)] = nullptr;
        c.slots_[slot_] = -1;
        holes_ = true;
    }
    template <class F>
    void each(F&& f) {
        // The length is taken before the pass, so components added by a callback wait for the next
        // pass. Entries are read by index because such an add may reallocate items_.
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = items_[i]) f(*c);
        compact();
    }
    std::size_t size() const { return items_.size(); }

private:
    // Closes the holes in order and rewrites the moved slots: [A, null, C] becomes [A, C], and C's
    // slot goes from 2 to 1.
    void compact() {
        if (!holes_) return;
        std::size_t w = 0;
        for (Component* c : items_)
            if (c) {
                c->slots_[slot_] = int(w);
                items_[w++] = c;
            }
        items_.resize(w);
        holes_ = false;
    }
    int slot_;
    bool holes_ = false;
    std::vector<Component*> items_;
};

// Objects here are built but not in objects_, so they get no callbacks until activatePendingScene
// adopts them. Resetting pending_ frees them.
struct Engine::PendingScene {
    std::shared_ptr<AsyncOperation> op;
    BuiltObjects built;
    int requestFrame = 0;
};

Engine::Engine(Services s)
    : services_(completed(std::move(s))),
      assets_(services_.contentPath, services_.contentFiles.get()),
      update_(std::make_unique<FrameList>(0)),
      lateUpdate_(std::make_unique<FrameList>(1)),
      fixedUpdate_(std::make_unique<FrameList>(2)),
      pendingStart_(std::make_unique<FrameList>(3)) {
    // Throwing here does not run ~Engine, so the engine already running keeps its g_engine pointer
    // and services.
    if (g_engine) throw std::logic_error("only one engine runs at a time");
    g_engine = this;
    installServices(&services_);
    // These are statics that outlive an engine, so each new one resets them instead of carrying on
    // from the last one's clock and time scale.
    Time::time = 0;
    Time::deltaTime = 0;
    Time::unscaledDeltaTime = 0;
    Time::unscaledTime = 0;
    Time::realtimeSinceStartup = 0;
    Time::timeScale = 1;
    Time::fixedDeltaTime = 0.02f;
    Time::frameCount = 0;
    Application::targetFrameRate = 60;
    installModules(*this);
}

Engine::~Engine() {
    pending_.reset();
    // Every object goes, with its callbacks, while the world services still stand.
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform()->parent()) roots.push_back(go.get());
    for (GameObject* go : roots) destroyNow(*go);
    scheduler_.clear();
    modules_.clear();
    assets_.clear();
    installServices(nullptr);
    // Cleared last, because the callbacks run by destroyNow above may still call
    // Engine::current().
    g_engine = nullptr;
}

Engine& Engine::current() {
    if (!g_engine) throw std::logic_error("no engine is running");
    return *g_engine;
}

bool Engine::running() { return g_engine != nullptr; }

double Engine::frameTime() const {
    return 1.0 / (Application::targetFrameRate > 0 ? Application::targetFrameRate : 60);
}

void Engine::step() {
    // Each frame advances time by a fixed amount taken from the target frame rate, not by a
    // measured interval, so a step simulates the same time however long it takes to compute.
    const double dt = frameTime();
    ++Time::frameCount;
    Time::unscaledDeltaTime = float(dt);
    Time::deltaTime = float(dt * Time::timeScale);
    Time::time += dt * Time::timeScale;
    Time::unscaledTime += dt;
    Time::realtimeSinceStartup = Time::unscaledTime;

    for (auto& m : modules_) m->beginFrame();
    startPending();

    fixedAccumulator_ += dt * Time::timeScale;
    int fixedSteps = 0;
    const float frameDelta = Time::deltaTime;
    // Fixed steps run whenever enough scaled time has gathered. At 60 frames per second and a 0.02
    // s step, the first frame holds 0.0167 and runs none, the second holds 0.0333 and runs one,
    // keeping 0.0133. The small tolerance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && fixedSteps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++fixedSteps;
        // FixedUpdate code reads deltaTime as the length of the fixed step; the frame's own value
        // is put back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        callList(*fixedUpdate_, "FixedUpdate", &Component::FixedUpdate);
        for (auto& m : modules_) m->fixedStep();
    }
    // Reaching the cap drops the backlog. With a time scale of 12 a 60 Hz frame adds 0.2 s, or ten
    // steps of 0.02: eight run and the other 0.04 s is discarded instead of piling up.
    if (fixedSteps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
    Time::deltaTime = frameDelta;
    // A second pass, so that components brought to life by the first pass or by a fixed step get
    // Start before this frame's Update.
    startPending();

    callList(*update_, "Update", &Component::Update);
    for (auto& m : modules_) m->afterUpdate();
    scheduler_.runInvocations();
    scheduler_.runRoutines();
    for (auto& m : modules_) m->animate();
    callList(*lateUpdate_, "LateUpdate", &Component::LateUpdate);
    for (auto& m : modules_) m->render();
    // The scene changes after rendering, when the frame's component lists are no longer being
    // walked.
    activatePendingScene();
    flushDestroyQueue();
}

void Engine::run(double seconds) {
    // Rounds up to whole frames: at 60 per second, 0.02 s is 1.2 frames and runs two. The
    // subtraction stops an exact 1.0 s from becoming 61 through rounding.
    const long frames = std::lround(std::ceil(seconds / frameTime() - 1e-9));
    for (long i = 0; i < frames; ++i) step();
}

bool Engine::runUntil(const std::function<bool()>& done, double limitSeconds) {
    const double start = Time::unscaledTime;
    while (!done()) {
        if (Time::unscaledTime - start >= limitSeconds - 1e-9) return false;
        step();
    }
    return true;
}

void Engine::callList(FrameList& list, const char* name, void (Component::*cb)()) {
    // The guard wraps each component separately, so an exception ends only that component's call
    // and the rest of the list still runs.
    list.each([&](Component& c) { guarded(c, name, [&] { (c.*cb)(); }); });
}

void Engine::startPending() {
    pendingStart_->each([&](Component& c) {
        // Taken off before Start runs, so each component is started once per entry. The per-frame
        // lists are joined only after Start, so Update never comes before it.
        pendingStart_->remove(c);
        if (!c.live_ || c.started_) return;
        c.started_ = true;
        guarded(c, "Start", [&] { c.Start(); });
        // Start may have disabled its own component; goDead has then run, and joining the lists
        // now would update a disabled component.
        if (!c.live_) return;
        if (c.type().hasUpdate) update_->add(c);
        if (c.type().hasLateUpdate) lateUpdate_->add(c);
        if (c.type().hasFixedUpdate) fixedUpdate_->add(c);
    });
}

// ---- lifecycle ----

void Engine::goLive(Component& c) {
    if (c.live_) return;
    // Set before OnEnable, so a nested goLive from that callback returns at once. The check after
    // the callback covers an OnEnable that disables its own component.
    c.live_ = true;
    guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.live_) return;
    // The first time live, a component waits for Start and startPending puts it on the lists. When
    // enabled again later, it rejoins them directly.
    if (!c.started_) {
        pendingStart_->add(c);
        return;
    }
    if (c.type().hasUpdate) update_->add(c);
    if (c.type().hasLateUpdate) lateUpdate_->add(c);
    if (c.type().hasFixedUpdate) fixedUpdate_->add(c);
}

void Engine::goDead(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // Leaves every list before OnDisable, including the wait for Start. A component disabled
    // before it started therefore queues again when it is next enabled.
    update_->remove(c);
    lateUpdate_->remove(c);
    fixedUpdate_->remove(c);
    pendingStart_->remove(c);
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::awaken(GameObject& go) {
    // Components wake one at a time: Awake then OnEnable of the first, before Awake of the second.
    // The size and the active flag are read again each turn, because a callback may add components
    // or deactivate the object.
    for (std::size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
        Component& c = *go.components_[i];
        if (c.destroyQueued_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            guarded(c, "Awake", [&] { c.Awake(); });
        }
        if (c.enabled_ && go.activeInHierarchy_) goLive(c);
    }
}

void Engine::refreshActive(GameObject& go, bool parentActive) {
    const bool now = parentActive && go.activeSelf_;
    // An unchanged state also ends the walk down: children of an object that stays inactive are
    // already inactive.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    if (now) {
        awaken(go);
    } else {
        for (auto& c : go.components_) {
            goDead(*c);
            scheduler_.stopAll(*c);
        }
    }
    // Works on a copy, since callbacks may reparent children during the loop. The object's current
    // flag is passed down, not the value computed above, because awaken may have run a callback
    // that switched the object off.
    auto children = go.transform_->children();
    for (Transform* child : children) refreshActive(*child->gameObject(), go.activeInHierarchy_);
}

void Engine::setActive(GameObject& go, bool on) {
    if (go.activeSelf_ == on) return;
    go.activeSelf_ = on;
    Transform* p = go.transform_->parent();
    refreshActive(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void Engine::setEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    // Before Awake, or under an inactive object, only the flag changes; awaken reads it when the
    // object becomes active.
    if (!c.awoken_ || !c.gameObject_->activeInHierarchy_) return;
    if (on)
        goLive(c);
    else
        goDead(c);
}

void Engine::attached(GameObject& go, Component& c) {
    // Components added to an inactive object get Awake later, from awaken, when the object first
    // becomes active.
    if (!go.activeInHierarchy_) return;
    c.awoken_ = true;
    guarded(c, "Awake", [&] { c.Awake(); });
    if (c.enabled_ && go.activeInHierarchy_) goLive(c);
}

void Engine::reparented(GameObject& go) {
    if (!go.inWorld_) return;
    Transform* p = go.transform_->parent();
    refreshActive(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void Engine::adopt(BuiltObjects& built) {
    for (GameObject* go : built.keepOnLoad) keepOnLoad(*go);
    for (auto& go : built.owned) {
        go->inWorld_ = true;
        // Starting as inactive makes refreshActive see a change and run awaken. All objects enter
        // the world before the first root wakes, so callbacks never meet a half-adopted tree.
        go->activeInHierarchy_ = false;
        go->index_ = int(objects_.size());
        objects_.push_back(std::move(go));
    }
    built.owned.clear();
    for (GameObject* root : built.roots) {
        Transform* p = root->transform_->parent();
        refreshActive(*root, p ? p->gameObject()->activeInHierarchy_ : true);
    }
}

GameObject* Engine::createObject(const std::string& name, Transform* parent) {
    BuiltObjects built;
    built.owned.push_back(std::make_unique<GameObject>(name));
    GameObject* go = built.owned.back().get();
    built.roots.push_back(go);
    if (parent) go->transform_->SetParent(parent, false);
    adopt(built);
    return go;
}

GameObject* Engine::instantiate(const Template& t, std::optional<Vector3> position, std::optional<Quaternion> rotation,
                                Transform* parent) {
    BuiltObjects built = Content::buildTemplate(assets_, t);
    GameObject* root = built.roots.front();
    // Parent and pose are set before adopt, so Awake and OnEnable already see the final placement.
    if (parent) root->transform_->SetParent(parent, false);
    if (position) root->transform_->setPosition(*position);
    if (rotation) root->transform_->setRotation(*rotation);
    adopt(built);
    return root;
}

// Inactive objects are not found. With duplicate names the first in objects_ wins, and that order
// can change because destroyNow fills gaps with the last object.
GameObject* Engine::find(const std::string& name) const {
    for (auto& go : objects_)
        if (go->activeInHierarchy_ && go->name == name) return go.get();
    return nullptr;
}

void Engine::keepOnLoad(GameObject& go) {
    // The mark goes on the root because unloadScene looks only at parentless objects; marking a
    // child therefore keeps its whole tree.
    go.transform_->root()->gameObject()->keepOnLoad_ = true;
}

// ---- destruction ----

void Engine::destroy(Object* o, double delay) {
    if (!o || !o->alive()) return;
    if (delay > 0) {
        // The delay counts scaled game time, so it stands still at time scale 0. The sequence
        // number makes targets due at the same moment go in the order requested.
        delayedDestroy_.push({Time::time + delay, destroySeq_++, Ref<Object>(o)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) throw std::invalid_argument("a transform goes only with its object");
        if (c->destroyQueued_) return;
        c->destroyQueued_ = true;
    }
    destroyQueue_.push_back(Ref<Object>(o));
}

void Engine::flushDestroyQueue() {
    while (!delayedDestroy_.empty() && delayedDestroy_.top().due <= Time::time + 1e-7) {
        Ref<Object> target = delayedDestroy_.top().target;
        delayedDestroy_.pop();
        if (target) destroy(target.get());
    }
    // Callbacks of the destroyed may destroy more; those go in the same pass.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.get();
            // A reference is empty when an earlier entry already took its target, for example a
            // child queued along with its parent.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                destroyNow(*go);
            else
                destroyComponentNow(*static_cast<Component*>(o));
        }
    }
}

void Engine::destroyComponentNow(Component& c) {
    GameObject& go = *c.gameObject_;
    goDead(c);
    if (c.awoken_) guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    scheduler_.stopAll(c);
    scheduler_.cancel(c, nullptr);
    auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) go.components_.erase(it);
    ++go.componentsVersion_;
}

void Engine::destroyNow(GameObject& root) {
    if (!root.alive()) return;
    // Collects the tree with parents before children. The callbacks then run in two passes, every
    // OnDisable before any OnDestroy, while the whole tree is still allocated.
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform_->children()) tree.push_back(child->gameObject());
    for (GameObject* go : tree) {
        go->destroyQueued_ = true;
        for (auto& c : go->components_) goDead(*c);
    }
    for (GameObject* go : tree)
        for (auto& c : go->components_)
            if (c->awoken_) guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    for (GameObject* go : tree)
        for (auto& c : go->components_) {
            scheduler_.stopAll(*c);
            scheduler_.cancel(*c, nullptr);
        }
    if (Transform* p = root.transform_->parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), root.transform_));
        root.transform_->parent_ = nullptr;
        ++Transform::parentChanges;
    }
    // Leaves first, so no object outlives its children.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        go->markDead();
        for (auto& c : go->components_) c->markDead();
        const int i = go->index_;
        if (i < 0 || std::size_t(i) >= objects_.size() || objects_[std::size_t(i)].get() != go) continue;
        std::unique_ptr<GameObject> owned = std::move(objects_[std::size_t(i)]);
        // Removal moves the last object into the gap: taking index 1 out of five puts the object
        // from index 4 at 1 and updates its index_. The removed object is freed only at the end of
        // the turn, when objects_ is consistent again.
        if (std::size_t(i) + 1 != objects_.size()) {
            objects_[std::size_t(i)] = std::move(objects_.back());
            objects_[std::size_t(i)]->index_ = i;
        }
        objects_.pop_back();
    }
}

// ---- scenes ----

namespace {
BuiltObjects buildSceneFile(AssetStore& assets, const std::string& name) {
    // The name is checked before it becomes part of a path; "menu" gives scenes/menu.json.
    AssetStore::checkName(name, "scene");
    const std::string file = "scenes/" + name + ".json";
    return Content::buildScene(assets, file, assets.readJson(file));
}
}  // namespace

void Engine::unloadScene() {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform()->parent() && !go->keepOnLoad_) roots.push_back(go.get());
    for (GameObject* go : roots) destroyNow(*go);
    for (auto& m : modules_) m->sceneUnloaded();
}

void Engine::loadScene(const std::string& name) {
    // Built before anything is torn down, so if the file cannot be read or built, the exception
    // leaves the current scene and any pending load as they were.
    BuiltObjects built = buildSceneFile(assets_, name);
    pending_.reset();
    unloadScene();
    sceneName_ = name;
    log(LogLevel::Info, "scene " + name + " loaded");
    for (auto& m : modules_) m->sceneLoading(name, built);
    adopt(built);
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    log(LogLevel::Info, "scene " + name + " requested");
    try {
        auto p = std::make_unique<PendingScene>();
        p->op = op;
        // The file is read and built here, in the call; only the activation is spread over frames.
        // A content error leaves an earlier pending load in place, as it is replaced only after
        // this succeeds.
        p->built = buildSceneFile(assets_, name);
        p->requestFrame = Time::frameCount;
        if (pending_) {
            pending_->op->error = "superseded by the load of " + name;
            pending_->op->isDone = true;
        }
        pending_ = std::move(p);
    } catch (const ContentError& e) {
        op->error = e.what();
        op->isDone = true;
        fault("scene " + name, e.what());
    }
    return op;
}

void Engine::activatePendingScene() {
    if (!pending_) return;
    const int elapsed = Time::frameCount - pending_->requestFrame;
    const int reading = std::max(1, sceneLoadFrames);
    // With sceneLoadFrames at 3 and a request made in frame 10, progress is 0.3, 0.6 and 0.9 at
    // the end of frames 11 to 13, and the scene changes in frame 14. The minimum of 1 above avoids
    // a division by zero.
    if (elapsed <= reading) {
        pending_->op->progress = std::min(0.9f, 0.9f * float(elapsed) / float(reading));
        return;
    }
    // Moved out first, so a load requested by a callback during the change becomes a new pending
    // load and is not overwritten.
    std::unique_ptr<PendingScene> p = std::move(pending_);
    unloadScene();
    sceneName_ = p->op->scene;
    log(LogLevel::Info, "scene " + sceneName_ + " loaded");
    for (auto& m : modules_) m->sceneLoading(sceneName_, p->built);
    adopt(p->built);
    p->op->progress = 1;
    // Set after adoption, so code waiting on isDone finds the new objects in the world, though
    // their Start has not run yet.
    p->op->isDone = true;
}

// ---- faults ----

void Engine::log(LogLevel level, const std::string& line) {
    if (services_.log) services_.log->write(level, line);
}

void Engine::fault(const std::string& where, const std::string& what) {
    std::string line = where + ": " + what;
    faults_.push_back(line);
    log(LogLevel::Fault, line);
}

void Engine::faultIn(const Component& c, const char* method, const std::string& what) {
    // Gives lines such as "Door.Update on 'Gate': bad index", with a question mark when the
    // component has no object.
    fault(c.type().name + "." + method + " on '" + (c.gameObject() ? c.gameObject()->name : "?") + "'", what);
}

// ---- the game's statics ----

void Destroy(Object* o, double delay) { Engine::current().destroy(o, delay); }
void DontDestroyOnLoad(GameObject* go) {
    if (go) Engine::current().keepOnLoad(*go);
}
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return Engine::current().instantiate(t, position, rotation, parent);
}
GameObject* Instantiate(const Template& t, Transform* parent) {
    // Passing no position or rotation keeps the pose the template was built with; the overload
    // above replaces both.
    return Engine::current().instantiate(t, std::nullopt, std::nullopt, parent);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::current().loadSceneAsync(name);
}
void SceneManager::LoadScene(const std::string& name) { Engine::current().loadScene(name); }
// Refers to the engine's own string, so a later scene change alters what a held reference shows.
const std::string& SceneManager::activeSceneName() { return Engine::current().sceneName(); }

int Random::Range(int a, int b) { return services().random.range(a, b); }
float Random::Range(float a, float b) { return services().random.range(a, b); }
float Random::value() { return services().random.value(); }

void Debug::Log(const std::string& line) { Engine::current().log(LogLevel::Debug, line); }

}  // namespace zd
