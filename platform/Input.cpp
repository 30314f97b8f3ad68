// Turning injected finger events into each frame's touches.
#include "platform/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>


namespace zd {

namespace {
// Injected finger calls are checked against held_ and queued; beginFrame turns the queue into
// touches_, which the Input functions read through the module that g_input points to. held_ runs
// ahead of touches_: it changes with the call itself, while touches_ waits for the next
// beginFrame. The module built last is the one in use.
InputModule* g_input = nullptr;

InputModule& input() {
    if (!g_input) throw std::logic_error("no engine is running");
    return *g_input;
}

bool finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

InputModule::InputModule() { g_input = this; }

// Clears the pointer only while it still names this module, so destroying an older module does not
// disconnect a newer one.
InputModule::~InputModule() {
    if (g_input == this) g_input = nullptr;
}

// The result points into touches_, so it must not be kept past the next beginFrame, which erases
// and adds entries.
const Touch* InputModule::touch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputModule::fingerDown(int finger) const {
    return std::find(held_.begin(), held_.end(), finger) != held_.end();
}

void InputModule::down(int finger, Vector2 at) {
    if (fingerDown(finger)) throw std::invalid_argument("finger " + std::to_string(finger) + " is already down");
    held_.push_back(finger);
    queue_.push_back({Event::Kind::Down, finger, at});
}

void InputModule::move(int finger, Vector2 to) {
    if (!fingerDown(finger)) throw std::invalid_argument("finger " + std::to_string(finger) + " is not down");
    queue_.push_back({Event::Kind::Move, finger, to});
}

void InputModule::up(int finger, bool cancelled) {
    if (!fingerDown(finger)) throw std::invalid_argument("finger " + std::to_string(finger) + " is not down");
    // The finger counts as up at once, so down, up and down again may be injected in one go: the
    // next three frames then show Began, Ended and Began.
    held_.erase(std::find(held_.begin(), held_.end(), finger));
    queue_.push_back({cancelled ? Event::Kind::Cancel : Event::Kind::Up, finger, {}});
}

void InputModule::beginFrame() {
    // Ended touches have had their last frame. They go before the queue is read, so a finger that
    // comes down again does not get a second entry under the same id.
    std::erase_if(touches_, [](const Touch& t) { return finished(t.phase); });
    // Runs parallel to touches_: start[i] is where touch i stood before this frame's events, so an
    // entry added to one must be added to the other.
    std::vector<Vector2> start;
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        start.push_back(t.position);
    }

    // A finger that began or ended this frame takes its later events in the next frames.
    std::vector<int> settled;
    std::vector<Event> later;
    for (const Event& e : queue_) {
        // Once a finger is settled, its remaining events are all put off in their order, so a move
        // cannot overtake the lift before it.
        if (std::find(settled.begin(), settled.end(), e.finger) != settled.end()) {
            later.push_back(e);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
        if (e.kind != Event::Kind::Down && it == touches_.end()) continue;   // cannot happen: injection checks
        switch (e.kind) {
            case Event::Kind::Down:
                touches_.push_back({e.finger, TouchPhase::Began, e.at, {}});
                start.push_back(e.at);
                settled.push_back(e.finger);
                pointer_ = e.at;
                break;
            case Event::Kind::Move:
                it->position = e.at;
                it->phase = TouchPhase::Moved;
                pointer_ = e.at;
                break;
            case Event::Kind::Up:
            case Event::Kind::Cancel:
                it->phase = e.kind == Event::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                settled.push_back(e.finger);
                // A lift carries no position of its own, so the pointer stays where the touch last
                // was.
                pointer_ = it->position;
                break;
        }
    }
    queue_ = std::move(later);

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        // Measured from the frame's start, so several moves add up: x going 10, 15, 12 gives 2.
        t.deltaPosition = t.position - start[i];
        // Moves that cancel out, such as 10, 15, 10, count as no movement. Began, Ended and
        // Canceled are left as they are.
        if (t.phase == TouchPhase::Moved && t.deltaPosition == Vector2{}) t.phase = TouchPhase::Stationary;
    }
}

int Input::touchCount() { return int(input().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& all = input().touches();
    if (index < 0 || std::size_t(index) >= all.size())
        throw std::out_of_range("no touch " + std::to_string(index) + " (" + std::to_string(all.size()) + " this frame)");
    return all[std::size_t(index)];
}

const std::vector<Touch>& Input::touches() { return input().touches(); }
const Touch* Input::touchById(int fingerId) { return input().touch(fingerId); }
std::optional<Vector2> Input::pointerPosition() { return input().pointer(); }

void Input::touchDown(int finger, Vector2 at) { input().down(finger, at); }
void Input::touchMove(int finger, Vector2 to) { input().move(finger, to); }
void Input::touchUp(int finger) { input().up(finger, false); }
void Input::touchCancel(int finger) { input().up(finger, true); }

}  // namespace zd
