// Render state that the game sets and tests read: materials and sprites from content, renderers with
// their colours and bounds, lights, the scene's sky and fog, the resolution scale, and the visibility
// notices (OnBecameVisible / OnBecameInvisible) raised once a frame from the cameras' views.
//
//   content/assets/Material.json: {"Fog": {"color": [0, 0, 0, 255]}, "SkySunny": {}}
//   content/assets/Sprite.json:   {"PotionLit": {"size": [128, 128]}}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"   // AddComponent<T> of these classes
#include "platform/Engine.h"
#include "platform/Math.h"

namespace zd {

class Camera;

class Material : public Asset {
public:
    static constexpr const char* kind = "Material";
    static std::unique_ptr<Material> load(AssetStore& store, const std::string& name);

    Color color;
};

class Sprite : public Asset {
public:
    static constexpr const char* kind = "Sprite";
    static std::unique_ptr<Sprite> load(AssetStore& store, const std::string& name);

    Vector2 size;   // pixels; 0 when content does not say
};

// Anything drawn. Visible while enabled, on an active object, and inside the view of a live camera;
// its bounds are a sphere around the object's position.
class Renderer : public Behaviour {
public:
    Ref<Material> sharedMaterial;   // "material" in content
    float boundsRadius = 1;         // scaled by the object's largest scale

    // This renderer's own copy of its material, made on first use, so a colour set here changes no other.
    Material* material();
    bool isVisible() const { return visible_; }

    void OnEnable() override;

private:
    friend class RenderWorld;
    std::unique_ptr<Material> instance_;
    bool visible_ = false;
    bool tracked_ = false;
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

// Shown through `enabled`; its size on screen is its object's scale.
class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color;
};

class Light : public Behaviour {
public:
    float range = 10;
    float intensity = 1;
    Color color;
};

// The scene's sky and fog. A scene change returns them to these defaults before the new scene's objects
// come alive; a SceneRenderSettings object in the scene gives its own.
struct RenderSettings {
    static inline Ref<Material> skybox;
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogDensity = 0.01f;
    static inline float reflectionIntensity = 1;
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    static inline float ambientIntensity = 1;
    static void reset();
};

// Rendering quality for the whole run.
struct QualitySettings {
    // Scales the rendering resolution of high-density screens; 1 renders at full resolution.
    static inline float resolutionScalingFixedDPIFactor = 1;
};

// The render settings a scene starts with, applied when its object is created.
class SceneRenderSettings : public Behaviour {
public:
    Ref<Material> skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float reflectionIntensity = 1;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    float ambientIntensity = 1;

    void Awake() override;
};

// The cameras and renderers of the world; raises the visibility notices in the frame's render phase.
// Notices go to every component of the renderer's object while that object is active: an object switched
// off loses its visibility quietly and is told again when it comes back into view.
class RenderWorld : public EngineModule {
public:
    RenderWorld();   // a new run starts from the default settings and a 1920 x 1080 screen
    static RenderWorld& get();

    void addCamera(Camera& c);
    void removeCamera(Camera& c);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void track(Renderer& r);

    void render() override;
    void sceneUnloaded() override;

private:
    std::vector<Camera*> cameras_;
    std::vector<Ref<Renderer>> renderers_;   // live, or visible at the last pass
};

}  // namespace zd
