// Touch input: the fingers on the screen this frame, as the game reads them, and the calls through which
// tests and the headless player put fingers down, move and lift them. Injected events take effect at the
// start of the next frame; a touch that ended or was cancelled still counts in its last frame.
#pragma once

#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace zd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;        // screen pixels, origin at the bottom left
    Vector2 deltaPosition;   // movement since the last frame (zero in the frame it began)
};

// The world service that turns injected events into each frame's touches. Installed first in the frame.
class InputModule : public EngineModule {
public:
    InputModule();
    ~InputModule() override;
    void beginFrame() override;

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int fingerId) const;
    std::optional<Vector2> pointer() const { return pointer_; }

    void down(int finger, Vector2 at);
    void move(int finger, Vector2 to);
    void up(int finger, bool cancelled);

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int finger;
        Vector2 at;
    };
    bool fingerDown(int finger) const;   // as the queue leaves it

    std::vector<Touch> touches_;
    std::vector<Event> queue_;
    std::vector<int> held_;               // fingers down once the queue is drained
    std::optional<Vector2> pointer_;      // where the last touch was
};

namespace Input {
int touchCount();
// The i-th touch of this frame, in the order the fingers went down.
Touch GetTouch(int index);
const std::vector<Touch>& touches();
// The touch of a finger this frame, or none.
const Touch* touchById(int fingerId);
// Where the pointer is: the last touch's position, kept after the finger lifts; none before the first touch.
std::optional<Vector2> pointerPosition();

// Injection, for tests and the headless player. A finger goes down, moves and lifts in that order: a finger
// put down twice, or moved or lifted while up, is a mistake of the caller (std::invalid_argument). A finger
// changes phase at most once a frame: events beyond that wait for the next frames.
void touchDown(int finger, Vector2 at);
void touchMove(int finger, Vector2 to);
void touchUp(int finger);
void touchCancel(int finger);
}  // namespace Input

}  // namespace zd
