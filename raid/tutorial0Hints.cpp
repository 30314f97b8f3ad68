// The first tutorial's hints: the 2 s wait, the endless slide or pulse, the dismissal.
#include "raid/tutorial0Hints.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Shows a pointer after a delay and animates it with two steps, Move1 and Move2, each starting the
// other when its tween ends. A press destroys the pointer; the steps check pointerGui first, so
// the loop ends there.
ZD_REGISTER(TutorialHint) {
    ZD_FIELD(pointerGui);
}
ZD_REGISTER(tutorial0M) {
    ZD_BASE(TutorialHint);
}
ZD_REGISTER(Totorial0E) {
    ZD_BASE(TutorialHint);
}

void TutorialHint::Start() {
    start = false;
    StartCoroutine(StartE());
}

Routine TutorialHint::StartE() {
    co_await wait(2);
    pointerGui->SetActive(true);
    Move1();
    start = true;
}

void TutorialHint::OnPointerDown() {
    // A press during the first 2 s is ignored, so StartE still finds its pointer.
    if (start && pointerGui) Destroy(pointerGui);
}

void tutorial0M::Move1() {
    if (!pointerGui) return;
    // Read afresh at each step: from 40 the pointer goes to 160, and Move2 brings it back to 40.
    const float x = pointerGui->transform()->localPosition.x;
    Tween::moveLocalX(pointerGui.get(), x + 120, 0.8f).setOnComplete(this, [this] { Move2(); });
}

void tutorial0M::Move2() {
    if (!pointerGui) return;
    const float x = pointerGui->transform()->localPosition.x;
    Tween::moveLocalX(pointerGui.get(), x - 120, 0.8f).setOnComplete(this, [this] { Move1(); });
}

void Totorial0E::Move1() {
    if (!pointerGui) return;
    Tween::scale(pointerGui.get(), {1.2f, 1.2f, 0}, 0.4f).setOnComplete(this, [this] { Move2(); });
}

void Totorial0E::Move2() {
    if (!pointerGui) return;
    Tween::scale(pointerGui.get(), {0.8f, 0.8f, 0}, 0.4f).setOnComplete(this, [this] { Move1(); });
}
