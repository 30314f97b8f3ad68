// The fixed physics step (bodies, broad phase, narrow phase, push-out, contact events) and the ray queries.
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/FieldCodec.h"
#include "platform/GameObject.h"

namespace zd {

namespace {
// Colliders wider than this (the ground, a wide zone) are tested against everyone instead of sitting in the grid,
// so the grid's cells stay as small as the ordinary colliders.
constexpr float kLargeSize = 64;

std::uint64_t pairKey(std::uint32_t lo, std::uint32_t hi) { return (std::uint64_t(lo) << 32) | hi; }
std::uint64_t cellKey(int x, int z) { return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z); }
int cellOf(float v, float size) { return int(std::floor(v / size)); }

bool boundsTouch(const Bounds& a, const Bounds& b, float slop) {
    const Vector3 d = a.center - b.center;
    const Vector3 r = a.extents + b.extents;
    return std::fabs(d.x) <= r.x + slop && std::fabs(d.y) <= r.y + slop && std::fabs(d.z) <= r.z + slop;
}

Vector3 velocityOf(const Rigidbody* b) { return b ? b->velocity : Vector3::zero(); }

// Sorts by a 64-bit key, least significant 11 bits first, skipping the digits every key shares (the high bits of
// small ids): a few linear passes instead of a comparison sort, the step's largest cost otherwise.
template <class T, class Key>
void radixSort(std::vector<T>& items, std::vector<T>& spare, Key key) {
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    spare.resize(items.size());
    std::vector<std::size_t> count(kBuckets);
    for (int shift = 0; shift < 64; shift += kBits) {
        std::fill(count.begin(), count.end(), 0);
        for (const T& x : items) ++count[(key(x) >> shift) & (kBuckets - 1)];
        if (items.empty() || count[(key(items[0]) >> shift) & (kBuckets - 1)] == items.size()) continue;
        std::size_t sum = 0;
        for (std::size_t& c : count) sum += std::exchange(c, sum);
        for (const T& x : items) spare[count[(key(x) >> shift) & (kBuckets - 1)]++] = x;
        items.swap(spare);
    }
}

constexpr std::uint8_t bit(int kind) { return std::uint8_t(1u << kind); }
}  // namespace

Physics::Physics() {
    gravity = {0, -9.81f, 0};
    queriesHitTriggers = true;
    defaultContactOffset = 0.01f;
    instance_ = this;
}

Physics::~Physics() {
    if (instance_ == this) instance_ = nullptr;
}

// ---- membership ----

void Physics::add(Collider& c) {
    if (c.physicsId_) return;
    c.physicsId_ = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    c.slot_ = int(colliders_.size());
    colliders_.push_back(&c);
    byId_[c.physicsId_] = &c;
}

void Physics::remove(Collider& c) {
    if (!c.physicsId_) return;
    if (dispatching_) gone_.push_back(c.physicsId_);
    byId_.erase(c.physicsId_);
    const std::size_t i = std::size_t(c.slot_);
    colliders_[i] = colliders_.back();
    colliders_[i]->slot_ = int(i);
    colliders_.pop_back();
    c.physicsId_ = 0;
    c.slot_ = -1;
}

void Physics::add(Rigidbody& b) {
    if (b.slot_ >= 0) return;
    b.slot_ = int(bodies_.size());
    bodies_.push_back(&b);
    bodyByObject_[b.gameObject()] = &b;
}

void Physics::remove(Rigidbody& b) {
    if (b.slot_ < 0) return;
    const std::size_t i = std::size_t(b.slot_);
    bodies_[i] = bodies_.back();
    bodies_[i]->slot_ = int(i);
    bodies_.pop_back();
    b.slot_ = -1;
    auto it = bodyByObject_.find(b.gameObject());
    if (it != bodyByObject_.end() && it->second == &b) {
        bodyByObject_.erase(it);
        // Another live body on the same object takes its place.
        for (Rigidbody* other : bodies_)
            if (other->gameObject() == b.gameObject()) bodyByObject_[other->gameObject()] = other;
    }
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
    for (Collider* c : colliders_) {
        Rigidbody* body = bodyOf(*c);
        Entry e{c, c->physicsId_, body, c->worldShape(), {}, c->isTrigger, handlersOf(*c, body), 0, 0};
        e.box = e.shape.bounds();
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

// Uniform grid on the ground plane: cells as wide as the widest ordinary collider, so each sits in at most 2 x 2
// cells. A pair is tested in the one cell that holds the low corner of the overlap of their bounds.
void Physics::findPairs() {
    pairs_.clear();
    contacts_.clear();
    cells_.clear();
    large_.clear();
    largeRank_.assign(entries_.size(), -1);
    float cell = 1;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const Vector3 e = entries_[i].box.extents;
        const float width = 2 * std::max(e.x, e.z);
        if (width > kLargeSize) {
            largeRank_[i] = int(large_.size());
            large_.push_back(i);
        } else {
            cell = std::max(cell, width);
        }
    }
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (largeRank_[i] >= 0) continue;
        Entry& entry = entries_[i];
        const Vector3 lo = entry.box.min(), hi = entry.box.max();
        entry.cellX = cellOf(lo.x, cell);
        entry.cellZ = cellOf(lo.z, cell);
        const int x1 = cellOf(hi.x, cell), z1 = cellOf(hi.z, cell);
        for (int x = entry.cellX; x <= x1; ++x)
            for (int z = entry.cellZ; z <= z1; ++z) cells_.emplace_back(cellKey(x, z), i);
    }
    radixSort(cells_, cellsSpare_, [](const auto& c) { return c.first; });
    for (std::size_t start = 0; start < cells_.size();) {
        std::size_t end = start;
        while (end < cells_.size() && cells_[end].first == cells_[start].first) ++end;
        const int cx = int(std::uint32_t(cells_[start].first >> 32));
        const int cz = int(std::uint32_t(cells_[start].first));
        run_.clear();
        for (std::size_t k = start; k < end; ++k) {
            const Entry& e = entries_[cells_[k].second];
            run_.push_back({cells_[k].second, e.cellX, e.cellZ, e.body, e.box.min(), e.box.max()});
        }
        for (std::size_t p = 0; p < run_.size(); ++p) {
            const Cellmate& A = run_[p];
            for (std::size_t q = p + 1; q < run_.size(); ++q) {
                const Cellmate& B = run_[q];
                // The low corner of the overlap lies in the later of the two low cells on each axis.
                if (std::max(A.cellX, B.cellX) != cx || std::max(A.cellZ, B.cellZ) != cz) continue;
                if ((!A.body && !B.body) || A.body == B.body) continue;
                if (A.lo.x > B.hi.x + defaultContactOffset || B.lo.x > A.hi.x + defaultContactOffset ||
                    A.lo.z > B.hi.z + defaultContactOffset || B.lo.z > A.hi.z + defaultContactOffset)
                    continue;
                consider(A.entry, B.entry);
            }
        }
        start = end;
    }
    // Each large one meets every ordinary one and the large ones after it.
    for (std::size_t i = 0; i < large_.size(); ++i)
        for (std::uint32_t j = 0; j < entries_.size(); ++j)
            if (largeRank_[j] < 0 || largeRank_[j] > int(i)) consider(large_[i], j);
    radixSort(pairs_, pairsSpare_, [](const Pair& p) { return p.key; });
}

void Physics::consider(std::uint32_t a, std::uint32_t b) {
    const Entry& A = entries_[a];
    const Entry& B = entries_[b];
    if ((!A.body && !B.body) || A.body == B.body) return;
    const bool trigger = A.trigger || B.trigger;
    const float slop = trigger ? 0 : defaultContactOffset;
    if (!boundsTouch(A.box, B.box, slop)) return;
    auto c = contact(A.shape, B.shape, slop);
    if (!c) return;
    if (A.id > B.id) {
        std::swap(a, b);
        c->normal = -c->normal;
    }
    int solid = -1;
    if (!trigger) {
        solid = int(contacts_.size());
        contacts_.push_back({*c, velocityOf(entries_[a].body) - velocityOf(entries_[b].body)});
    }
    pairs_.push_back({pairKey(entries_[a].id, entries_[b].id), a, b, solid});
}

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
        const float mA = dynA && A->mass > 0 ? A->mass : 1, mB = dynB && B->mass > 0 ? B->mass : 1;
        const float shareA = dynA ? (dynB ? mB / (mA + mB) : 1.f) : 0.f;
        if (dynA) A->pushOut(c.normal * (-c.depth * shareA), -c.normal);
        if (dynB) B->pushOut(c.normal * (c.depth * (1 - shareA)), c.normal);
    }
}

void Physics::collectEvents() {
    events_.clear();
    auto add = [&](EventKind kind, std::uint32_t a, std::uint32_t b, int contact) {
        if ((entries_[a].handles | entries_[b].handles) & bit(int(kind))) events_.push_back({kind, a, b, contact});
    };
    auto begin = [&](const Pair& p) { add(p.contact < 0 ? EventKind::Enter : EventKind::Collide, p.a, p.b, p.contact); };
    auto end = [&](const Seen& s) {
        if (!s.trigger) return;
        auto a = byId_.find(std::uint32_t(s.key >> 32)), b = byId_.find(std::uint32_t(s.key));
        if (a == byId_.end() || b == byId_.end()) return;   // one side left the world: no exit
        add(EventKind::Exit, std::uint32_t(a->second->slot_), std::uint32_t(b->second->slot_), -1);
    };
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < seen_.size()) {
        if (j == seen_.size() || (i < pairs_.size() && pairs_[i].key < seen_[j].key)) {
            begin(pairs_[i++]);
        } else if (i == pairs_.size() || seen_[j].key < pairs_[i].key) {
            end(seen_[j++]);
        } else {
            const Pair& p = pairs_[i++];
            const Seen& s = seen_[j++];
            const bool trigger = p.contact < 0;
            if (trigger != s.trigger) {
                end(s);
                begin(p);
            } else if (trigger) {
                add(EventKind::Stay, p.a, p.b, -1);
            }
        }
    }
    seen_.clear();
    seen_.reserve(pairs_.size());
    for (const Pair& p : pairs_) seen_.push_back({p.key, p.contact < 0});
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
    Physics* world = instance();
    const Vector3 dir = direction.normalized();
    if (!world || dir == Vector3::zero() || !(maxDistance >= 0)) return false;
    const bool triggers =
        q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    std::optional<ShapeHit> best;
    Collider* bestCollider = nullptr;
    for (Collider* c : world->colliders_) {
        if (c->isTrigger && !triggers) continue;
        if (!(layerMask & LayerMask::of(c->gameObject()->layer))) continue;
        const float reach = best ? best->distance : maxDistance;
        if (auto h = raycast(c->worldShape(), origin, dir, reach); h && (!best || h->distance < best->distance)) {
            best = h;
            bestCollider = c;
        }
    }
    if (!best) return false;
    if (hit) *hit = {origin + dir * best->distance, best->normal, best->distance, bestCollider};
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
