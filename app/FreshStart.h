// A scene started on its own: the save that the road from a new game leaves at that scene, written when the
// data folder holds none, and the saved language selected as the menu would have.
#pragma once

#include <string>

namespace zd::app {

// The road's stops, in order; a scene gets the saves of every stop up to its own.
enum class Stop { Menu, FirstLesson, SecondLesson, ThirdLesson, City };

// Where a scene lies on the road: the menu and the three lessons by name, every other scene (the city and
// what it launches) after the third lesson.
Stop stopOf(const std::string& scene);
// Writes the save of that stop when the data folder has none yet (the menu writes its own); returns whether
// it wrote one.
bool writeRoadSave(Stop stop);
// Selects the locale of the saved language, as the menu does when it starts.
void selectSavedLanguage();

}  // namespace zd::app
