// The dungeon archer's data.
#include "dungeon/bowDAI.h"

#include "platform/TypeRegistry.h"

const FighterStyle bowDAI::data = bowAI::archer(10, 0.5f);

ZD_REGISTER(bowDAI) {
    ZD_BASE(bowAI);
}
