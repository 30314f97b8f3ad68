// The physics world: once a fixed step it moves the rigid bodies, lets Bullet's collision world find the touching
// pairs of colliders (its dynamic-tree broad phase, pair cache and narrow phase), pushes bodies out of solids,
// and then tells both sides of each pair what changed (trigger enter / stay / exit, collision enter). Ray casts
// and line casts query the colliders as they stand at the call.
//
// Rules, as the game's engine has them:
// - A pair takes part only when at least one of its colliders moves with a rigid body (a kinematic one counts),
//   and never when both move with the same body: a fighter's own capsule and detection trigger ignore each other,
//   and two static colliders never report. A pair with a trigger reports enter / stay / exit (two triggers too);
//   a pair of solids reports collision enter (kinematic bodies included, so an agent-driven unit reports touching
//   a door).
// - Layers meet unless the layer collision matrix keeps them apart ("physics.json" in content:
//   {"ignoreLayerCollision": [[9, 9]]}, or IgnoreLayerCollision at run time).
// - Dynamic bodies are pushed out of the solids they sink into, except that two bodies both walking as
//   navigation agents are left to the crowd, which keeps them apart by their agents' radii.
// - A pair whose result nobody receives (no push-out and no handler of its events on either side) is never tested.
// - Events go to every enabled component of the collider's active object, and also to those of the rigid body's
//   object when the collider sits on a child of it.
// - A collider that is disabled, or whose object is deactivated or destroyed, leaves its pairs silently: neither
//   side hears an exit (game code clears its own state in OnDisable). Enabled again, it reports an enter for
//   everything already inside it. The same holds for a collider switched off while the events are being handed
//   out: its remaining events of that step are dropped.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Ray.h"
#include "platform/Rigidbody.h"

namespace zd {

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;   // valid for the frame of the query
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

// What OnCollisionEnter receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its rigid body, or none
    Vector3 point;                   // a point of the contact
    Vector3 normal;                  // from the other collider toward this one
    Vector3 relativeVelocity;        // this side's body velocity minus the other's
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// A set of layers (bit i for layer i). Content writes it as a whole number or as a list of layer numbers.
struct LayerMask {
    int value = ~0;
    constexpr operator int() const { return value; }
    static constexpr int of(int layer) { return int(1u << (unsigned(layer) & 31u)); }
};

class Physics : public EngineModule {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Settings; every new engine starts from these values.
    static inline Vector3 gravity{0, -9.81f, 0};
    static inline bool queriesHitTriggers = true;
    static inline float defaultContactOffset = 0.01f;   // solids this close still touch, so resting contact holds

    // The layer collision matrix: colliders of two ignored layers never meet (casts are not affected).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The first collider the ray crosses within maxDistance. A ray that starts inside a collider passes it.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // A ray from start toward end, no farther than end.
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    Physics();
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    // The running engine's physics world, or none.
    static Physics* instance() { return instance_; }

    void fixedStep() override;

    // Colliders and bodies join while they are enabled on an active object.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

    std::size_t colliderCount() const { return colliders_.size(); }
    // Touching pairs found by the last step.
    std::size_t contactCount() const { return touching_; }

    // A touching pair the broad phase let go of since the last step.
    struct Parted {
        std::uint64_t key;
        bool trigger;
        bool found;   // made anew in the step's pairs
    };

private:
    struct Entry {
        Collider* collider;
        std::uint32_t id;
        Rigidbody* body;
        ColliderShape shape;
        Bounds box;
        bool trigger;
        std::uint8_t handles;   // the events some component of its objects has a handler for, by EventKind bit
    };
public:
    // What the pair loop reads of an entry, side by side in memory.
    struct Brief {
        Vector3 lo, hi;
        std::uint32_t id;
        bool trigger, pushed;   // pushed: on a dynamic body
        bool moved;             // its volume differs from the last step's
        std::uint8_t handles;
        std::uint8_t layer;
    };

private:
    struct Pair {
        std::uint64_t key;   // lower id in the high half
        std::uint32_t a, b;  // entries, a the one with the lower id
        int contact;         // index in contacts_ for a pair of solids, else -1
    };
    struct SolidContact {
        ShapeContact shape;   // normal from a toward b
        Vector3 relative;     // velocity of a's body less b's, before any push-out
    };
    enum class EventKind { Enter, Stay, Exit, Collide };
    struct Event {
        EventKind kind;
        std::uint32_t a, b;   // entries
        int contact;
        std::uint64_t key;    // of the pair, for the order
        bool second;          // a pair's begin after its end
    };
    struct Bullet;   // the collision world and each collider's object in it

    static bool query(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q,
                      RaycastHit* hit);
    void loadLayerMatrix();
    void gather();
    void findPairs();
    std::uint8_t handlersOf(const Collider& c, const Rigidbody* body) const;
    void resolve();
    void collectEvents();
    void dispatch();
    void send(const Event& e, bool firstSide);
    bool live(const Event& e) const;
    Rigidbody* bodyOf(const Collider& c) const;
    // The same, and the events its objects handle, kept while bodies and parents and their components stay.
    Rigidbody* bodyOf(std::size_t slot);
    std::uint8_t handlersOf(std::size_t slot, Rigidbody* body);

    static inline Physics* instance_ = nullptr;
    static inline std::uint32_t ignoredLayers_[32] = {};   // bit j of row i: layers i and j never meet

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<std::uint32_t, Collider*> byId_;
    std::unordered_map<const GameObject*, Rigidbody*> bodyByObject_;
    std::uint32_t nextId_ = 1;
    int nextBodyId_ = 1;
    std::uint64_t bodyChanges_ = 0;   // bodies that joined or left
    std::unique_ptr<Bullet> bullet_;

    std::vector<Entry> entries_;
    std::vector<Brief> briefs_;
    std::vector<Pair> pairs_, pairsSpare_;
    std::vector<std::uint32_t> counts_;
    std::vector<SolidContact> contacts_;
    std::size_t touching_ = 0;
    std::uint32_t lastIgnored_[32] = {};
    float lastContactOffset_ = -1;
    std::vector<Event> events_;
    std::vector<std::uint32_t> gone_;   // ids that left while events were being handed out
    bool dispatching_ = false;
};

class LoadContext;
template <class F, class Enable>
struct FieldCodec;
template <>
struct FieldCodec<LayerMask, void> {
    static void read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx);
};

}  // namespace zd
