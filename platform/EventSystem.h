// Pointer events of the interface and of the world. Each frame, after the touches are read: a finger that goes
// down over the interface presses the topmost element's control (the nearest object, from the element up,
// whose components handle OnPointerDown/OnPointerUp); elsewhere the first finger presses the object of the
// collider that the main camera's ray through it hits. When the finger lifts, OnPointerUp goes to the object
// that got the press (to its enabled components, even if it went inactive meanwhile or survived a scene load),
// and a control released over itself is clicked. The UI ray cast answers whether a screen point lies over the
// interface.
#pragma once

#include <map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace zd {

class UIElement;

// The pointer whose event is being handled, for handlers that need more than the moment.
struct PointerEventData {
    int pointerId = -1;     // the finger; -1 for a press made by hand (UI::press)
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
};

class EventSystem : public EngineModule {
public:
    static constexpr int kManualPointer = -1;

    EventSystem();
    ~EventSystem() override;
    void beginFrame() override;

    static EventSystem& current();

    // Every ray-cast target under the point, the topmost first (higher canvases, then later in the hierarchy).
    static std::vector<UIElement*> RaycastAll(Vector2 screenPoint);
    // Over the interface at the pointer's position (the last touch); false before any touch.
    static bool IsPointerOverGameObject();
    // Over the interface at that finger's touch of this frame; false when the finger is not touching.
    static bool IsPointerOverGameObject(int fingerId);
    static const PointerEventData& pointerEvent() { return current().event_; }

    // The object that takes presses aimed at `hit`: itself or its nearest ancestor with a pointer handler.
    static GameObject* pressTarget(GameObject* hit);
    // The object that a pointer holds pressed, or none.
    GameObject* pressed(int pointerId) const;

    // Presses made by hand (the headless player taps controls by name); see UI.h.
    void press(int pointerId, GameObject& target, Vector2 at);
    // Lifts the pointer: OnPointerUp to what it pressed, and a click when `clickOver` is that control.
    void release(int pointerId, Vector2 at, GameObject* clickOver, bool cancelled = false);

    // Kept by the elements themselves while they are live.
    void add(UIElement& e);
    void remove(UIElement& e);

private:
    struct Press {
        Ref<GameObject> target;   // none: the press fell on the interface where nothing takes it
        Vector2 at;
    };
    void send(GameObject& target, bool down);
    static GameObject* worldObjectAt(Vector2 screenPoint);

    std::map<int, Press> presses_;
    std::vector<UIElement*> elements_;
    PointerEventData event_;
};

}  // namespace zd
