// Routing each frame's touches to the interface and to the world, and the UI ray cast.
#include "platform/EventSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"
#include "platform/UIElement.h"

namespace zd {

namespace {
EventSystem* g_events = nullptr;

// Where an element is drawn: its root canvas's order, then its place in a depth-first walk from that root.
struct DrawKey {
    int sortingOrder = 0;
    std::vector<int> path;
    friend bool operator<(const DrawKey& a, const DrawKey& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.path < b.path;
    }
};

// The enabled canvas an element is drawn on (the outermost one), or none when it is on no live canvas.
const Canvas* rootCanvas(const Transform& t) {
    const Canvas* found = nullptr;
    for (const Transform* at = &t; at; at = at->parent())
        if (const auto* c = at->gameObject()->GetComponent<Canvas>()) {
            if (!c->enabled()) return nullptr;
            found = c;
        }
    return found;
}

DrawKey drawKey(const Transform& t, const Canvas& canvas) {
    DrawKey k;
    k.sortingOrder = canvas.sortingOrder;
    for (const Transform* at = &t; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        k.path.push_back(int(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    std::reverse(k.path.begin(), k.path.end());
    return k;
}

bool handlesPointer(const GameObject& go) {
    for (auto& c : go.components())
        if (c->type().hasPointerHandler) return true;
    return false;
}
}  // namespace

EventSystem::EventSystem() { g_events = this; }

EventSystem::~EventSystem() {
    if (g_events == this) g_events = nullptr;
}

EventSystem& EventSystem::current() {
    if (!g_events) throw std::logic_error("no engine is running");
    return *g_events;
}

void EventSystem::add(UIElement& e) {
    if (std::find(elements_.begin(), elements_.end(), &e) == elements_.end()) elements_.push_back(&e);
}

void EventSystem::remove(UIElement& e) { std::erase(elements_, &e); }

std::vector<UIElement*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<std::pair<DrawKey, UIElement*>> hits;
    for (UIElement* e : current().elements_) {
        if (!e->raycastTarget || !e->isActiveAndEnabled()) continue;
        const Canvas* canvas = rootCanvas(*e->transform());
        if (!canvas || !e->screenRect().Contains(p)) continue;
        hits.emplace_back(drawKey(*e->transform(), *canvas), e);
    }
    // Topmost first; elements of one object keep their order.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return b.first < a.first; });
    std::vector<UIElement*> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

bool EventSystem::IsPointerOverGameObject() {
    const auto p = Input::pointerPosition();
    return p && !RaycastAll(*p).empty();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    const Touch* t = Input::touchById(fingerId);
    return t && !RaycastAll(t->position).empty();
}

GameObject* EventSystem::pressTarget(GameObject* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (handlesPointer(*t->gameObject())) return t->gameObject();
    return nullptr;
}

GameObject* EventSystem::pressed(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.target.get();
}

GameObject* EventSystem::worldObjectAt(Vector2 p) {
    Camera* cam = Camera::main();
    if (!cam || !Physics::instance()) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0}), hit, cam->farClipPlane)) return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

// A press reaches the live components of its object; the release reaches the enabled ones even when the
// object went inactive meanwhile, so a control hidden while held still learns that the finger lifted.
void EventSystem::send(GameObject& target, bool down) {
    std::vector<Ref<Component>> receivers;
    for (auto& c : target.components())
        if (down ? c->isActiveAndEnabled() : c->enabled()) receivers.emplace_back(c.get());
    Engine& engine = Engine::current();
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c) continue;
        if (down)
            engine.guarded(*c, "OnPointerDown", [&] { c->OnPointerDown(); });
        else
            engine.guarded(*c, "OnPointerUp", [&] { c->OnPointerUp(); });
    }
}

void EventSystem::press(int pointerId, GameObject& target, Vector2 at) {
    if (presses_.count(pointerId)) release(pointerId, at, nullptr, true);
    presses_[pointerId] = {Ref<GameObject>(&target), at};
    event_ = {pointerId, at, at};
    send(target, true);
}

void EventSystem::release(int pointerId, Vector2 at, GameObject* clickOver, bool cancelled) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    const Press p = it->second;
    presses_.erase(it);
    GameObject* target = p.target.get();
    if (!target) return;
    event_ = {pointerId, at, p.at};
    send(*target, false);
    if (cancelled || clickOver != target || !target->alive() || !target->activeInHierarchy()) return;
    for (auto* e : target->GetComponents<UIElement>())
        if (e->isActiveAndEnabled() && e->clickable()) {
            Engine::current().guarded(*e, "click", [&] { e->pointerClick(); });
            break;
        }
}

void EventSystem::beginFrame() {
    const std::vector<Touch> touches = Input::touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Touch& t = touches[i];
        if (t.phase != TouchPhase::Began) continue;
        const auto hits = RaycastAll(t.position);
        if (!hits.empty()) {
            // The interface takes the finger even where no control is: nothing behind it is pressed.
            GameObject* target = pressTarget(hits.front()->gameObject());
            presses_[t.fingerId] = {Ref<GameObject>(target), t.position};
            if (target) {
                event_ = {t.fingerId, t.position, t.position};
                send(*target, true);
            }
        } else if (i == 0) {
            // The world is pressed by the first finger only, as a mouse would.
            if (GameObject* target = worldObjectAt(t.position)) press(t.fingerId, *target, t.position);
        }
    }
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        if (!presses_.count(t.fingerId)) continue;
        GameObject* over = nullptr;
        if (t.phase == TouchPhase::Ended) {
            const auto hits = RaycastAll(t.position);
            if (!hits.empty()) over = pressTarget(hits.front()->gameObject());
        }
        release(t.fingerId, t.position, over, t.phase == TouchPhase::Canceled);
    }
}

}  // namespace zd
