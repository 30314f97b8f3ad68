// Formation posts: after a death an owner gives its remaining units new posts and facing markers in list order.
#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/Transform.h"

class Stats;

// Unit i of the list takes post numbers[first + i] and facing views[i mod 6].
void takePosts(const std::vector<zd::Ref<Stats>>& units, const std::vector<zd::Ref<zd::Transform>>& numbers,
               const std::vector<zd::Ref<zd::Transform>>& views, int first = 0);

// Removes a unit from an owner's list; false when it was not there.
bool leave(std::vector<zd::Ref<Stats>>& units, const Stats* unit);
