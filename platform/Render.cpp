// Materials, sprites, renderers, lights, the scene's render settings and the visibility pass.
#include "platform/Render.h"

#include <algorithm>
#include <cmath>

#include "platform/AssetTable.h"
#include "platform/Camera.h"
#include "platform/CameraView.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Loads materials and sprites from content tables, holds the render settings and tells objects
// when they come into or leave the cameras' sight. A renderer joins the world's list through
// OnEnable and track; render then tests its bounding sphere against every camera view, reports
// changes through notify and drops renderers that are switched off. The settings are statics: the
// world's constructor and sceneUnloaded reset them, and SceneRenderSettings fills them in Awake.
std::unique_ptr<Material> Material::load(AssetStore& store, const std::string& name) {
    TableEntry t(store, kind, name);
    t.onlyKeys(t.json(), "", {"color"});
    auto m = std::make_unique<Material>();
    m->color = t.color(t.json(), "", "color", Color{});
    return m;
}

std::unique_ptr<Sprite> Sprite::load(AssetStore& store, const std::string& name) {
    TableEntry t(store, kind, name);
    const Json& j = t.json();
    t.onlyKeys(j, "", {"size"});
    auto s = std::make_unique<Sprite>();
    // Without "size" the sprite keeps its default size; an entry that is present must be exactly
    // two numbers.
    if (auto size = j.find("size"); size != j.end()) {
        if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number())
            t.fail("/size", "expected [width, height]");
        s->size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    }
    return s;
}

// The first call makes a private copy that this renderer owns, so recolouring it leaves other
// users of the shared material alone. From then on, changes to sharedMaterial no longer reach the
// copy.
Material* Renderer::material() {
    if (!instance_) {
        instance_ = std::make_unique<Material>();
        instance_->name = (sharedMaterial ? sharedMaterial->name : std::string("Default")) + " (Instance)";
        if (sharedMaterial) instance_->color = sharedMaterial->color;
    }
    return instance_.get();
}

void Renderer::OnEnable() { RenderWorld::get().track(*this); }

void RenderSettings::reset() {
    skybox = nullptr;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogDensity = 0.01f;
    reflectionIntensity = 1;
    ambientLight = {0.2f, 0.2f, 0.2f, 1};
    ambientIntensity = 1;
}

// Overwrites every setting at once, so with several of these components the last to awake wins.
void SceneRenderSettings::Awake() {
    RenderSettings::skybox = skybox;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::reflectionIntensity = reflectionIntensity;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::ambientIntensity = ambientIntensity;
}

// ---- the world ----

RenderWorld::RenderWorld() {
    RenderSettings::reset();
    QualitySettings::resolutionScalingFixedDPIFactor = 1;
    Screen::width = 1920;
    Screen::height = 1080;
}

RenderWorld& RenderWorld::get() {
    auto* w = Engine::current().module<RenderWorld>();
    if (!w) throw std::logic_error("the render world is not installed");
    return *w;
}

void RenderWorld::addCamera(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void RenderWorld::removeCamera(Camera& c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
}

void RenderWorld::track(Renderer& r) {
    // The flag stays set while a disabled renderer waits for render to drop it, so switching it
    // off and on between passes adds no second entry.
    if (r.tracked_) return;
    r.tracked_ = true;
    renderers_.emplace_back(&r);
}

namespace {
// The largest axis keeps the sphere around an unevenly scaled object: radius 0.5 at scale (1, -3,
// 2) becomes 1.5.
float largestScale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void notify(Engine& engine, GameObject& go, bool visible) {
    // Handlers may add or destroy components, so the loop walks a list of references taken
    // beforehand and passes over those that have died. Once a handler deactivates the object, the
    // remaining components hear nothing.
    std::vector<Ref<Component>> receivers;
    for (auto& c : go.components()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !go.activeInHierarchy()) continue;
        if (visible)
            engine.guarded(*c, "OnBecameVisible", [&] { c->OnBecameVisible(); });
        else
            engine.guarded(*c, "OnBecameInvisible", [&] { c->OnBecameInvisible(); });
    }
}
}  // namespace

void RenderWorld::render() {
    Engine& engine = Engine::current();
    std::vector<CameraView> views;
    views.reserve(cameras_.size());
    for (Camera* c : cameras_) views.emplace_back(*c);
    bool holes = false;
    const std::size_t n = renderers_.size();   // renderers that come alive during the pass wait a frame
    // Goes by index because a handler can enable a renderer, and track then appends to this
    // vector, which may move its storage.
    for (std::size_t i = 0; i < n; ++i) {
        Renderer* r = renderers_[i].get();
        if (!r) {
            holes = true;
            continue;
        }
        const bool live = r->isActiveAndEnabled();
        // A renderer that is not live counts as unseen, so one disabled while in view still
        // reports OnBecameInvisible, provided its object is active.
        bool visible = false;
        if (live) {
            const Vector3 center = r->transform()->position();
            const float radius = r->boundsRadius * largestScale(*r->transform());
            for (const CameraView& v : views)
                if (v.sees(center, radius)) {
                    visible = true;
                    break;
                }
        }
        if (visible != r->visible_) {
            r->visible_ = visible;
            notify(engine, *r->gameObject(), visible);
        }
        // Asked again since the handlers may have switched it off. One disabled by its own
        // OnBecameVisible stays listed for another pass, which reports it invisible and then drops
        // it.
        if (!r->isActiveAndEnabled() && !r->visible_) {
            r->tracked_ = false;
            // Only emptied here, so the indices of the running loop hold; the erase after the loop
            // closes the gaps.
            renderers_[i] = nullptr;
            holes = true;
        }
    }
    if (holes)
        renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(), [](const Ref<Renderer>& r) { return !r; }),
                         renderers_.end());
}

void RenderWorld::sceneUnloaded() { RenderSettings::reset(); }

ZD_REGISTER(Renderer) {
    // Content calls this field "material", though it sets the shared material and not the private
    // copy.
    t.field("material", &Renderer::sharedMaterial);
    ZD_FIELD(boundsRadius);
}
ZD_REGISTER(MeshRenderer) { ZD_BASE(Renderer); }
ZD_REGISTER(SkinnedMeshRenderer) { ZD_BASE(Renderer); }
ZD_REGISTER(SpriteRenderer) {
    ZD_BASE(Renderer);
    ZD_FIELD(sprite);
    ZD_FIELD(color);
}
ZD_REGISTER(Light) {
    ZD_FIELD(range);
    ZD_FIELD(intensity);
    ZD_FIELD(color);
}
ZD_REGISTER(SceneRenderSettings) {
    ZD_FIELD(skybox);
    ZD_FIELD(fog);
    ZD_FIELD(fogColor);
    ZD_FIELD(fogDensity);
    ZD_FIELD(reflectionIntensity);
    ZD_FIELD(ambientLight);
    ZD_FIELD(ambientIntensity);
}

}  // namespace zd
