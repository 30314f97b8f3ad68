// The interface toolkit in one include, and the calls the headless player and tests use to work the
// interface by name: find an element, press, release and tap it, choose in a dropdown.
#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TouchField.h"
#include "platform/UIElement.h"

namespace zd::UI {

// An active object by path ("Canvas/Pause/Resume", from any active object of the first name) or by name alone;
// a whole path from a root comes first, so a root is found by its name though a deeper object carries it too.
// None when there is no such object; a path or name that several active objects answer to is
// std::invalid_argument.
GameObject* find(const std::string& pathOrName);
// The centre of an object's screen rectangle: where a finger aims to touch it.
Vector2 centre(const GameObject& go);

// A press by hand on an active object: it reaches the object's press target as a finger's would, wherever the
// object lies on the screen. False when the object is inactive or nothing there takes presses.
bool press(GameObject& go);
// Lifts the press by hand: OnPointerUp to what it pressed, and the click when `go` is that control. False
// when no press by hand was held.
bool release(GameObject& go);
// Press and release. For a button: true when its click ran.
bool tap(GameObject& go);
bool tap(Button& button);
// Opens the dropdown and takes the option; false when it is inactive or not interactable.
bool choose(Dropdown& dropdown, int index);

}  // namespace zd::UI
