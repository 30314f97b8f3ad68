// A tavern of a raid map, which the hero can enter. Here: the type the raid controller keeps; the tavern
// itself is added with the castles.
#pragma once

#include "platform/Component.h"

class Tavern : public zd::Behaviour {};
