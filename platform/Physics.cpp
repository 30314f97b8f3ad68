// The fixed physics step (bodies, Bullet's broad phase, narrow phase, push-out, contact events) and the ray queries.
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/Assets.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"

namespace zd {

namespace {
Vector3 velocityOf(const Rigidbody* b) { return b ? b->velocity : Vector3::zero(); }
bool dynamic(const Rigidbody* b) { return b && !b->isKinematic; }

constexpr std::uint8_t bit(int kind) { return std::uint8_t(1u << kind); }

btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 zd(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The tree holds each box grown by this much, and is told of a move only once the collider leaves it: walking
// fighters then change the tree every few steps, standing ones never.
constexpr float kFatMargin = 0.5f;

bool inside(Vector3 lo, Vector3 hi, Vector3 fatLo, Vector3 fatHi) {
    return lo.x >= fatLo.x && lo.y >= fatLo.y && lo.z >= fatLo.z && hi.x <= fatHi.x && hi.y <= fatHi.y &&
           hi.z <= fatHi.z;
}

// Sorts by a 64-bit key, least significant digit first, over only the digits in which the keys differ, with a
// digit no wider than the item count needs: a few linear passes instead of a comparison sort.
template <class T, class Key>
void radixSort(std::vector<T>& items, std::vector<T>& spare, std::vector<std::uint32_t>& count, Key key) {
    if (items.size() < 2) return;
    std::uint64_t all = ~std::uint64_t(0), any = 0;
    for (const T& x : items) {
        all &= key(x);
        any |= key(x);
    }
    const std::uint64_t differ = any & ~all;
    if (!differ) return;
    int bits = 1;
    while (bits < 11 && (std::size_t(1) << bits) < items.size()) ++bits;
    const std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
    count.assign(std::size_t(1) << bits, 0);
    spare.resize(items.size());
    for (int shift = 0; shift < 64; shift += bits) {
        if (!((differ >> shift) & mask)) continue;
        std::fill(count.begin(), count.end(), 0);
        for (const T& x : items) ++count[(key(x) >> shift) & mask];
        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) sum += std::exchange(c, sum);
        for (const T& x : items) spare[count[(key(x) >> shift) & mask]++] = x;
        items.swap(spare);
    }
}
}  // namespace

static_assert(std::is_trivially_copyable_v<ColliderShape> && sizeof(ColliderShape) == 23 * sizeof(float),
              "shapes compare bit for bit, with no padding");

// A collider in Bullet's broad phase. Its proxy carries the layer as the filter group and its body's id (0 for
// none) as the mask, which the pair filter reads without leaving the proxy.
struct Member {
    std::uint32_t slot = 0;   // the collider's place in the list
    // Its place in the table of quiet members, kept while it is in the world; each of its pairs carries it.
    std::uint16_t tag = 0;
    std::uint32_t id = 0;     // the collider's id while it is in the world
    Collider* collider = nullptr;
    ColliderShape placed;     // the volume as last brought up to date
    ColliderShape stepped;    // the volume at the last step
    Physics::Brief brief;     // and what the pairs read of it
    bool hasStepped = false;
    // Its rigid body as found with these counts of changes, and the events its objects handle.
    Rigidbody* rigidbody = nullptr;
    std::uint64_t bodyChanges = ~std::uint64_t(0), parentChanges = 0;
    std::uint8_t handles = 0;
    const GameObject* handlesOf[2] = {nullptr, nullptr};
    std::uint32_t handlesVersion[2] = {0, 0};
    btBroadphaseProxy* proxy = nullptr;
    Vector3 fatLo, fatHi;
    int body = 0;
    int layer = 0;
    // The numbers its volume was last worked out from (its own, then the local pose of each transform from its
    // own up to the root), while no parent changed, and that volume and its box.
    static constexpr int kLevels = 4, kPose = 10;
    float inputs[Collider::kShapeFields + kLevels * kPose];
    int inputCount = 0;   // none known
    std::uint64_t inputParents = 0;
    ColliderShape volume;
    Bounds box;
};

namespace {
// A volume is worked out from these numbers alone, so the same numbers bit for bit give the same volume: most
// colliders stand still from one step to the next, or walk with none of their transforms turned or scaled.
const ColliderShape& volumeOf(Member& m) {
    const Collider& c = *m.collider;
    float now[Collider::kShapeFields + Member::kLevels * Member::kPose];
    float own[Collider::kShapeFields];
    const int fields = c.shapeFields(own);
    std::memcpy(now, own, sizeof(float) * std::size_t(fields));
    int n = fields;
    const Transform* t = c.transform();
    for (int level = 0; t && level < Member::kLevels; ++level, t = t->parent()) {
        std::memcpy(&now[n], &t->localPosition, sizeof(Vector3));
        std::memcpy(&now[n + 3], &t->localRotation, sizeof(Quaternion));
        std::memcpy(&now[n + 7], &t->localScale, sizeof(Vector3));
        n += Member::kPose;
    }
    if (m.inputCount == n && !t && m.inputParents == Transform::parentChanges &&
        std::memcmp(m.inputs, now, sizeof(float) * std::size_t(n)) == 0)
        return m.volume;
    m.volume = c.worldShape();
    m.box = m.volume.bounds();
    m.inputCount = t ? 0 : n;   // deeper than the levels kept: worked out every time
    std::memcpy(m.inputs, now, sizeof(float) * std::size_t(n));
    m.inputParents = Transform::parentChanges;
    return m.volume;
}
}  // namespace

// What a cached pair was at the last step, kept in the pair itself (the slot Bullet leaves to its user): the pairs
// that go on touching need no look-up of the step before. A trigger pair tested then whose two volumes have not
// moved since has the same answer now.
// A pair looked at then, apart or as a trigger, between two colliders that are the same as then has the same
// answer now and is passed over.
enum PairWas : int { Apart = 0, TriggerTouching = 1, SolidTouching = 2, Touching = 3, TriggerTested = 4, Seen = 8 };
enum Quiet : std::uint8_t { Same = 1, Hears = 2 };

std::uint64_t keyOf(std::uint32_t idA, std::uint32_t idB) {
    return idA < idB ? (std::uint64_t(idA) << 32) | idB : (std::uint64_t(idB) << 32) | idA;
}

// A member none of whose inputs to a pair's test differs from the step before (its volume, trigger flag, body's
// kind, handlers and layer, and the step's settings) is Same, and Hears when its objects handle a trigger's stay.
// The pass over the pairs finds both sides' in a small table by the tags the pair carries in the half of its user
// slot that the pair's state leaves free, so that most pairs are passed over without a look at either member.
static_assert(sizeof(void*) == 2 * sizeof(int) && sizeof(std::uint16_t) * 2 == sizeof(int),
              "a pair's user slot holds its state and its two tags");
constexpr std::uint16_t kUntagged = 0xffff;   // a member past the table's size: never quiet
void stamp(btBroadphasePair& pair, std::uint16_t tag0, std::uint16_t tag1) {
    const std::uint16_t tags[2] = {tag0, tag1};
    std::memcpy(reinterpret_cast<char*>(&pair.m_internalInfo1) + sizeof(int), tags, sizeof tags);
}
void tagsOf(const btBroadphasePair& pair, std::uint16_t (&tags)[2]) {
    std::memcpy(tags, reinterpret_cast<const char*>(&pair.m_internalInfo1) + sizeof(int), sizeof tags);
}

// The pair cache, told of the touching pairs it lets go (parted boxes, a collider leaving or its proxy made anew),
// so their ends are still reported; each pair it makes gets its members' tags.
struct PairCache : btHashedOverlappingPairCache {
    std::vector<Physics::Parted> parted;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
        if (pair)
            stamp(*pair, static_cast<const Member*>(pair->m_pProxy0->m_clientObject)->tag,
                  static_cast<const Member*>(pair->m_pProxy1->m_clientObject)->tag);
        return pair;
    }
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher* d) override {
        if (const btBroadphasePair* pair = findPair(p0, p1); pair && (pair->m_internalTmpValue & Touching)) {
            const Member& a = *static_cast<Member*>(p0->m_clientObject);
            const Member& b = *static_cast<Member*>(p1->m_clientObject);
            parted.push_back({keyOf(a.id, b.id), (pair->m_internalTmpValue & Touching) == TriggerTouching, false});
        }
        return btHashedOverlappingPairCache::removeOverlappingPair(p0, p1, d);
    }
};

struct Physics::Bullet : btOverlapFilterCallback {
    PairCache cache;
    btDbvtBroadphase broadphase{&cache};
    std::vector<std::unique_ptr<Member>> members;   // by collider slot
    std::vector<std::uint8_t> quiet = std::vector<std::uint8_t>(std::size_t(kUntagged) + 1, 0);   // by tag
    std::vector<std::uint16_t> freeTags;
    std::uint16_t nextTag = 0;

    std::uint16_t takeTag() {
        if (!freeTags.empty()) {
            const std::uint16_t t = freeTags.back();
            freeTags.pop_back();
            return t;
        }
        return nextTag < kUntagged ? nextTag++ : kUntagged;
    }
    void giveTag(std::uint16_t t) {
        if (t == kUntagged) return;
        quiet[t] = 0;
        freeTags.push_back(t);
    }

    Bullet() {
        cache.setOverlapFilterCallback(this);
        // The trees are collided once a step rather than at every move.
        broadphase.m_deferedcollide = true;
    }
    ~Bullet() override {
        for (auto& m : members) leave(*m);
    }

    static Member& of(const btBroadphaseProxy* p) { return *static_cast<Member*>(p->m_clientObject); }
    // The broad phase keeps only pairs that may ever report: one side on a body, not both on the same one, and
    // layers the matrix lets meet.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (p0->m_collisionFilterMask == p1->m_collisionFilterMask) return false;   // the same body, or none
        return !((ignoredLayers_[p0->m_collisionFilterGroup] >> p1->m_collisionFilterGroup) & 1u);
    }

    void leave(Member& m) {
        if (m.proxy) broadphase.destroyProxy(m.proxy, nullptr);
        m.proxy = nullptr;
    }

    // Brings a member up to its collider as it stands: its box in the tree and the filter of its pairs.
    void sync(Member& m, const ColliderShape& shape, const Bounds& box, int body, int layer) {
        m.placed = shape;
        const Vector3 reach{defaultContactOffset, defaultContactOffset, defaultContactOffset};
        const Vector3 lo = box.min() - reach, hi = box.max() + reach;
        if (m.proxy && (body != m.body || layer != m.layer)) leave(m);   // its pairs are filtered anew
        m.body = body;
        m.layer = layer;
        if (m.proxy && inside(lo, hi, m.fatLo, m.fatHi)) return;
        const Vector3 fat{kFatMargin, kFatMargin, kFatMargin};
        m.fatLo = lo - fat;
        m.fatHi = hi + fat;
        if (m.proxy)
            broadphase.setAabb(m.proxy, bt(m.fatLo), bt(m.fatHi), nullptr);
        else
            m.proxy = broadphase.createProxy(bt(m.fatLo), bt(m.fatHi), 0, &m, layer, body, nullptr);
    }
};

Physics::Physics() : bullet_(std::make_unique<Bullet>()) {
    gravity = {0, -9.81f, 0};
    queriesHitTriggers = true;
    defaultContactOffset = 0.01f;
    instance_ = this;
    loadLayerMatrix();
}

Physics::~Physics() {
    if (instance_ == this) instance_ = nullptr;
}

// ---- the layer collision matrix ----

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) throw std::out_of_range("layers go from 0 to 31");
    const std::uint32_t a = 1u << layer2, b = 1u << layer1;
    ignoredLayers_[layer1] = ignore ? ignoredLayers_[layer1] | a : ignoredLayers_[layer1] & ~a;
    ignoredLayers_[layer2] = ignore ? ignoredLayers_[layer2] | b : ignoredLayers_[layer2] & ~b;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (ignoredLayers_[layer1] >> layer2) & 1u;
}

void Physics::loadLayerMatrix() {
    std::fill(std::begin(ignoredLayers_), std::end(ignoredLayers_), 0u);
    if (!Engine::running()) return;
    AssetStore& assets = Engine::current().assets();
    if (!assets.exists("physics.json")) return;
    const Json doc = assets.readJson("physics.json");
    const Json* pairs = doc.is_object() && doc.contains("ignoreLayerCollision") ? &doc["ignoreLayerCollision"] : nullptr;
    if (!pairs) return;
    if (!pairs->is_array()) throw ContentError("physics.json: /ignoreLayerCollision: expected a list of layer pairs");
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const Json& p = (*pairs)[i];
        auto layer = [&](int k) {
            if (!p.is_array() || p.size() != 2 || !p[k].is_number_integer() || p[k].get<int>() < 0 || p[k].get<int>() > 31)
                throw ContentError("physics.json: /ignoreLayerCollision/" + std::to_string(i) +
                                   ": expected a pair of layer numbers from 0 to 31");
            return p[k].get<int>();
        };
        IgnoreLayerCollision(layer(0), layer(1));
    }
}

// ---- membership ----

void Physics::add(Collider& c) {
    if (c.physicsId_) return;
    c.physicsId_ = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    c.slot_ = int(colliders_.size());
    colliders_.push_back(&c);
    byId_[c.physicsId_] = &c;
    auto m = std::make_unique<Member>();
    m->collider = &c;
    m->id = c.physicsId_;
    m->slot = std::uint32_t(c.slot_);
    m->tag = bullet_->takeTag();
    bullet_->members.push_back(std::move(m));
}

void Physics::remove(Collider& c) {
    if (!c.physicsId_) return;
    if (dispatching_) gone_.push_back(c.physicsId_);
    byId_.erase(c.physicsId_);
    const std::size_t i = std::size_t(c.slot_);
    auto& members = bullet_->members;
    bullet_->leave(*members[i]);
    bullet_->giveTag(members[i]->tag);
    members[i] = std::move(members.back());
    members.pop_back();
    if (i < members.size()) members[i]->slot = std::uint32_t(i);
    colliders_[i] = colliders_.back();
    colliders_[i]->slot_ = int(i);
    colliders_.pop_back();
    c.physicsId_ = 0;
    c.slot_ = -1;
}

void Physics::add(Rigidbody& b) {
    if (b.slot_ >= 0) return;
    b.slot_ = int(bodies_.size());
    b.physicsId_ = nextBodyId_++;
    if (nextBodyId_ == 0x7fffffff) nextBodyId_ = 1;
    bodies_.push_back(&b);
    bodyByObject_[b.gameObject()] = &b;
    ++bodyChanges_;
}

void Physics::remove(Rigidbody& b) {
    if (b.slot_ < 0) return;
    const std::size_t i = std::size_t(b.slot_);
    bodies_[i] = bodies_.back();
    bodies_[i]->slot_ = int(i);
    bodies_.pop_back();
    b.slot_ = -1;
    b.physicsId_ = 0;
    ++bodyChanges_;
    auto it = bodyByObject_.find(b.gameObject());
    if (it != bodyByObject_.end() && it->second == &b) {
        bodyByObject_.erase(it);
        // Another live body on the same object takes its place.
        for (Rigidbody* other : bodies_)
            if (other->gameObject() == b.gameObject()) bodyByObject_[other->gameObject()] = other;
    }
}

Rigidbody* Physics::bodyOf(std::size_t slot) {
    Member& m = *bullet_->members[slot];
    if (m.bodyChanges != bodyChanges_ || m.parentChanges != Transform::parentChanges) {
        m.rigidbody = bodyOf(*colliders_[slot]);
        m.bodyChanges = bodyChanges_;
        m.parentChanges = Transform::parentChanges;
        m.handlesOf[0] = nullptr;   // worked out anew with the body
    }
    return m.rigidbody;
}

std::uint8_t Physics::handlersOf(std::size_t slot, Rigidbody* body) {
    Member& m = *bullet_->members[slot];
    const GameObject* own = colliders_[slot]->gameObject();
    const GameObject* other = body && body->gameObject() != own ? body->gameObject() : nullptr;
    if (m.handlesOf[0] != own || m.handlesOf[1] != other || m.handlesVersion[0] != own->componentsVersion() ||
        (other && m.handlesVersion[1] != other->componentsVersion())) {
        m.handles = handlersOf(*colliders_[slot], body);
        m.handlesOf[0] = own;
        m.handlesOf[1] = other;
        m.handlesVersion[0] = own->componentsVersion();
        m.handlesVersion[1] = other ? other->componentsVersion() : 0;
    }
    return m.handles;
}

Rigidbody* Physics::bodyOf(const Collider& c) const {
    if (bodyByObject_.empty()) return nullptr;
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        auto it = bodyByObject_.find(t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

// ---- the step ----

void Physics::fixedStep() {
    const float dt = Time::fixedDeltaTime;
    for (Rigidbody* b : bodies_) b->integrate(dt, gravity);
    gather();
    findPairs();
    resolve();
    collectEvents();
    dispatch();
}

void Physics::gather() {
    entries_.clear();
    entries_.reserve(colliders_.size());
    briefs_.clear();
    briefs_.reserve(colliders_.size());
    // The layer matrix and the contact offset as the last step had them.
    const bool settled = std::memcmp(lastIgnored_, ignoredLayers_, sizeof lastIgnored_) == 0 &&
                         lastContactOffset_ == defaultContactOffset;
    std::memcpy(lastIgnored_, ignoredLayers_, sizeof lastIgnored_);
    lastContactOffset_ = defaultContactOffset;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        Rigidbody* body = bodyOf(i);
        Member& m = *bullet_->members[i];
        Entry e{c, c->physicsId_, body, volumeOf(m), m.box, c->isTrigger, handlersOf(i, body)};
        const int layer = c->gameObject()->layer & 31;
        // Bit for bit: a pair of unmoved volumes is tested on the same numbers as before.
        const bool moved = !m.hasStepped || std::memcmp(&m.stepped, &e.shape, sizeof(ColliderShape)) != 0;
        const Brief brief{e.box.min(), e.box.max(), e.id,      e.trigger,
                          dynamic(body), moved,      e.handles, std::uint8_t(layer)};
        const bool same = m.hasStepped && !moved && settled && brief.trigger == m.brief.trigger &&
                          brief.pushed == m.brief.pushed && brief.handles == m.brief.handles &&
                          brief.layer == m.brief.layer;
        if (m.tag != kUntagged)
            bullet_->quiet[m.tag] =
                same ? std::uint8_t(Same | (brief.handles & bit(int(EventKind::Stay)) ? Hears : 0)) : 0;
        m.stepped = e.shape;
        m.brief = brief;
        m.hasStepped = true;
        bullet_->sync(m, e.shape, e.box, body ? body->physicsId_ : 0, layer);
        briefs_.push_back(brief);
        entries_.push_back(e);
    }
}

// Events nobody on either side listens to are never made: most pairs are detection zones whose owners care only
// for the enter, and a stay a step for each would be most of the step's work.
std::uint8_t Physics::handlersOf(const Collider& c, const Rigidbody* body) const {
    std::uint8_t mask = 0;
    auto scan = [&](const GameObject* go) {
        for (auto& comp : go->components()) {
            const TypeInfo& t = comp->type();
            mask |= std::uint8_t((t.hasTriggerEnter ? bit(int(EventKind::Enter)) : 0) |
                                 (t.hasTriggerStay ? bit(int(EventKind::Stay)) : 0) |
                                 (t.hasTriggerExit ? bit(int(EventKind::Exit)) : 0) |
                                 (t.hasCollisionEnter ? bit(int(EventKind::Collide)) : 0));
        }
    };
    scan(c.gameObject());
    if (body && body->gameObject() != c.gameObject()) scan(body->gameObject());
    return mask;
}

// Bullet's broad phase and pair cache give the pairs whose boxes meet; the exact test of the volumes (closed forms
// for spheres, capsules and boxes, cheaper than the general convex test) runs only on those whose result someone
// receives, and a trigger's only asks whether they meet. Each cached pair remembers whether it touched at the
// step before, so the enter, stay and exit events come out of the same pass.
void Physics::findPairs() {
    pairs_.clear();
    contacts_.clear();
    events_.clear();
    touching_ = 0;
    Bullet& w = *bullet_;
    w.broadphase.calculateOverlappingPairs(nullptr);
    // Of the pairs let go, only those of colliders still in the world can end or go on.
    std::vector<Parted>& parted = w.cache.parted;
    std::erase_if(parted, [&](const Parted& p) {
        return !byId_.count(std::uint32_t(p.key >> 32)) || !byId_.count(std::uint32_t(p.key));
    });
    std::sort(parted.begin(), parted.end(), [](const Parted& x, const Parted& y) { return x.key < y.key; });
    constexpr std::uint8_t triggerEvents =
        bit(int(EventKind::Enter)) | bit(int(EventKind::Stay)) | bit(int(EventKind::Exit));
    auto add = [&](EventKind kind, std::uint64_t key, bool second, std::uint32_t a, std::uint32_t b, int solid) {
        if ((briefs_[a].handles | briefs_[b].handles) & bit(int(kind)))
            events_.push_back({kind, a, b, solid, key, second});
    };
    btBroadphasePairArray& candidates = w.cache.getOverlappingPairArray();
    btBroadphasePair* const all = candidates.size() ? &candidates[0] : nullptr;
    const int count = candidates.size();
    std::size_t kept = 0;   // touching pairs passed over
    const std::uint8_t* quiet = w.quiet.data();
    for (int k = 0; k < count; ++k) {
        btBroadphasePair& pair = all[k];
        const int last = pair.m_internalTmpValue;
        std::uint16_t tags[2];
        tagsOf(pair, tags);
        const std::uint8_t qa = quiet[tags[0]], qb = quiet[tags[1]];
        // A trigger pair that keeps touching is passed over too, unless someone hears its stay.
        if ((last & (Seen | SolidTouching)) == Seen && (qa & qb & Same) &&
            (!(last & TriggerTouching) || !((qa | qb) & Hears))) {
            kept += std::size_t(last & TriggerTouching);
            continue;
        }
        std::uint32_t a = Bullet::of(pair.m_pProxy0).slot;
        std::uint32_t b = Bullet::of(pair.m_pProxy1).slot;
        int was = last & Touching;
        int now = Apart;
        const Brief& A = briefs_[a];
        const Brief& B = briefs_[b];
        const bool trigger = A.trigger || B.trigger;
        const bool pushes = !trigger && (A.pushed || B.pushed);
        const float slop = trigger ? 0 : defaultContactOffset;
        std::optional<ShapeContact> found;
        if ((pushes || ((A.handles | B.handles) & (trigger ? triggerEvents : bit(int(EventKind::Collide))))) &&
            !((ignoredLayers_[A.layer] >> B.layer) & 1u) &&   // set apart since the pair was cached
            // The pair cache lets go of parted pairs a few at a time.
            !(A.lo.x > B.hi.x + slop || B.lo.x > A.hi.x + slop || A.lo.z > B.hi.z + slop || B.lo.z > A.hi.z + slop ||
              A.lo.y > B.hi.y + slop || B.lo.y > A.hi.y + slop)) {
            if (trigger) {
                if ((last & TriggerTested) && !A.moved && !B.moved)
                    now = was;
                else if (overlaps(entries_[a].shape, entries_[b].shape))
                    now = TriggerTouching;
            } else if ((found = contact(entries_[a].shape, entries_[b].shape, slop))) {
                now = SolidTouching;
            }
            pair.m_internalTmpValue = Seen | now | (trigger ? TriggerTested : 0);
        } else {
            pair.m_internalTmpValue = Seen;
        }
        const std::uint64_t key = keyOf(A.id, B.id);
        if (was == Apart && !parted.empty()) {   // a pair made anew this step may have touched before
            auto it = std::lower_bound(parted.begin(), parted.end(), key,
                                       [](const Parted& p, std::uint64_t want) { return p.key < want; });
            if (it != parted.end() && it->key == key && !it->found) {
                was = it->trigger ? TriggerTouching : SolidTouching;
                it->found = true;
            }
        }
        if (now == Apart && was == Apart) continue;
        const bool swapped = A.id > B.id;
        if (swapped) std::swap(a, b);
        int solid = -1;
        if (now == SolidTouching) {
            ShapeContact c = *found;
            if (swapped) c.normal = -c.normal;
            solid = int(contacts_.size());
            contacts_.push_back({c, velocityOf(entries_[a].body) - velocityOf(entries_[b].body)});
            pairs_.push_back({key, a, b, solid});
        }
        if (now != Apart) ++touching_;
        // As a pair that changed from trigger to solid ends before it begins again.
        if (was == TriggerTouching && now != TriggerTouching) add(EventKind::Exit, key, false, a, b, -1);
        if (now == TriggerTouching && was == TriggerTouching) add(EventKind::Stay, key, false, a, b, -1);
        else if (now != Apart && now != was) add(now == TriggerTouching ? EventKind::Enter : EventKind::Collide, key,
                                                 true, a, b, solid);
    }
    touching_ += kept;
    radixSort(pairs_, pairsSpare_, counts_, [](const Pair& p) { return p.key; });
}

namespace {
// Two bodies that both walk as navigation agents are kept apart by the crowd, by their agents' radii: a push on
// top would hold a walker back from passing one that stands (the hero going back through his own ranks).
bool walksOnMesh(const Rigidbody* body) {
    const auto* agent = body ? body->gameObject()->GetComponent<NavMeshAgent>() : nullptr;
    return agent && agent->isOnNavMesh();
}
}  // namespace

// Dynamic bodies leave the solids they sank into; two dynamic bodies share the way out by mass.
void Physics::resolve() {
    for (const Pair& p : pairs_) {
        if (p.contact < 0) continue;
        const ShapeContact& c = contacts_[std::size_t(p.contact)].shape;
        if (c.depth <= 0) continue;
        Rigidbody* A = entries_[p.a].body;
        Rigidbody* B = entries_[p.b].body;
        const bool dynA = A && !A->isKinematic, dynB = B && !B->isKinematic;
        if (!dynA && !dynB) continue;
        if (walksOnMesh(A) && walksOnMesh(B)) continue;
        const float mA = dynA && A->mass > 0 ? A->mass : 1, mB = dynB && B->mass > 0 ? B->mass : 1;
        const float shareA = dynA ? (dynB ? mB / (mA + mB) : 1.f) : 0.f;
        if (dynA) A->pushOut(c.normal * (-c.depth * shareA), -c.normal);
        if (dynB) B->pushOut(c.normal * (c.depth * (1 - shareA)), c.normal);
    }
}

// The touching pairs let go since the step before end now, unless one side left the world; then every event
// is put in the order of its pair, as the receivers have always heard them.
void Physics::collectEvents() {
    for (const Parted& p : bullet_->cache.parted) {
        if (!p.trigger || p.found) continue;
        auto a = byId_.find(std::uint32_t(p.key >> 32)), b = byId_.find(std::uint32_t(p.key));
        if (a == byId_.end() || b == byId_.end()) continue;   // one side left the world: no exit
        const std::uint32_t sa = std::uint32_t(a->second->slot_), sb = std::uint32_t(b->second->slot_);
        if ((briefs_[sa].handles | briefs_[sb].handles) & bit(int(EventKind::Exit)))
            events_.push_back({EventKind::Exit, sa, sb, -1, p.key, false});
    }
    bullet_->cache.parted.clear();
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        return x.key != y.key ? x.key < y.key : x.second < y.second;
    });
}

void Physics::dispatch() {
    dispatching_ = true;
    for (const Event& e : events_) {
        if (!live(e)) continue;
        send(e, true);
        if (live(e)) send(e, false);
    }
    dispatching_ = false;
    gone_.clear();
}

bool Physics::live(const Event& e) const {
    if (gone_.empty()) return true;
    const std::uint32_t a = entries_[e.a].id, b = entries_[e.b].id;
    return std::find(gone_.begin(), gone_.end(), a) == gone_.end() &&
           std::find(gone_.begin(), gone_.end(), b) == gone_.end();
}

void Physics::send(const Event& e, bool firstSide) {
    const Entry& self = entries_[firstSide ? e.a : e.b];
    const Entry& other = entries_[firstSide ? e.b : e.a];
    Collision collision;
    if (e.kind == EventKind::Collide) {
        const SolidContact& c = contacts_[std::size_t(e.contact)];
        collision = {other.collider, other.body, c.shape.point, firstSide ? -c.shape.normal : c.shape.normal,
                     firstSide ? c.relative : -c.relative};
    }
    static constexpr const char* names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit", "OnCollisionEnter"};
    static constexpr bool TypeInfo::*handles[] = {&TypeInfo::hasTriggerEnter, &TypeInfo::hasTriggerStay,
                                                  &TypeInfo::hasTriggerExit, &TypeInfo::hasCollisionEnter};
    const char* name = names[int(e.kind)];
    const bool TypeInfo::*handled = handles[int(e.kind)];

    GameObject* targets[2] = {self.collider->gameObject(), nullptr};
    if (self.body && self.body->gameObject() != targets[0]) targets[1] = self.body->gameObject();
    Engine& engine = Engine::current();
    for (GameObject* go : targets) {
        if (!go) continue;
        // By index: a handler may add components. A handler that takes either collider out of the world (which
        // is also how a synchronous scene change shows) ends this event before the object is touched again.
        for (std::size_t i = 0; i < go->components().size(); ++i) {
            Component& c = *go->components()[i];
            if (!(c.type().*handled) || !c.isActiveAndEnabled()) continue;
            Collider& o = *other.collider;
            engine.guarded(c, name, [&] {
                switch (e.kind) {
                    case EventKind::Enter: c.OnTriggerEnter(o); break;
                    case EventKind::Stay: c.OnTriggerStay(o); break;
                    case EventKind::Exit: c.OnTriggerExit(o); break;
                    case EventKind::Collide: c.OnCollisionEnter(collision); break;
                }
            });
            if (!live(e)) return;
        }
    }
}

// ---- queries ----

bool Physics::query(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q,
                    RaycastHit* hit) {
    Physics* self = instance();
    const Vector3 dir = direction.normalized();
    if (!self || dir == Vector3::zero() || !(maxDistance >= 0)) return false;
    const bool triggers =
        q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    Bullet& w = *self->bullet_;
    // Colliders as they stand now, which may be after game code moved them since the step.
    for (std::size_t i = 0; i < self->colliders_.size(); ++i) {
        Collider* c = self->colliders_[i];
        const Rigidbody* body = self->bodyOf(i);
        Member& m = *w.members[i];
        w.sync(m, volumeOf(m), m.box, body ? body->physicsId_ : 0, c->gameObject()->layer & 31);
    }
    // The tree is walked along a segment no longer than the world is wide.
    btVector3 lo, hi;
    w.broadphase.getBroadphaseAabb(lo, hi);
    float reach = std::min(maxDistance, (zd(hi) - zd(lo)).magnitude() + (zd(lo + hi) / 2 - origin).magnitude());

    struct Walk : btBroadphaseRayCallback {
        Vector3 origin, dir;
        float length = 0;
        bool triggers = true;
        int mask = 0;
        std::optional<ShapeHit> best;
        Collider* bestCollider = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            const Member& m = Bullet::of(proxy);
            const Collider& c = *m.collider;
            if (c.isTrigger && !triggers) return true;
            if (!(mask & LayerMask::of(c.gameObject()->layer))) return true;
            if (auto h = raycast(m.placed, origin, dir, best ? best->distance : length);
                h && (!best || h->distance < best->distance)) {
                best = h;
                bestCollider = m.collider;
                m_lambda_max = h->distance / length;   // nothing farther need be looked at
            }
            return true;
        }
    } walk;
    walk.origin = origin;
    walk.dir = dir;
    walk.length = std::max(reach, 1e-6f);
    walk.triggers = triggers;
    walk.mask = layerMask;
    const btVector3 from = bt(origin), to = bt(origin + dir * walk.length);
    const btVector3 ray = to - from;
    for (int i = 0; i < 3; ++i) {
        walk.m_rayDirectionInverse[i] = ray[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / ray[i];
        walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0;
    }
    walk.m_lambda_max = 1;
    w.broadphase.rayTest(from, to, walk);
    if (!walk.best || walk.best->distance > maxDistance) return false;
    if (hit) *hit = {origin + dir * walk.best->distance, walk.best->normal, walk.best->distance, walk.bestCollider};
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return query(origin, direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return query(origin, direction, maxDistance, layerMask, q, &hit);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return query(ray.origin, ray.direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return query(ray.origin, ray.direction, maxDistance, layerMask, q, &hit);
}
bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction q) {
    return query(start, end - start, (end - start).magnitude(), layerMask, q, nullptr);
}
bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction q) {
    return query(start, end - start, (end - start).magnitude(), layerMask, q, &hit);
}

// ---- content ----

void FieldCodec<LayerMask, void>::read(const Json& j, LayerMask& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
        v.value = j.get<int>();
        return;
    }
    if (!j.is_array()) ctx.fail("expected a layer mask: a whole number or a list of layer numbers");
    v.value = 0;
    for (const Json& layer : j) {
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
            ctx.fail("layer numbers go from 0 to 31");
        v.value |= LayerMask::of(layer.get<int>());
    }
}

}  // namespace zd
