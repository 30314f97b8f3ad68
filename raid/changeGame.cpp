// The game phase's step.
#include "raid/changeGame.h"

#include "core/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Reads the saved phase once at the start and writes the next one only on an exact match, so an
// earlier or later phase stays unchanged.
ZD_REGISTER(changeGame) {
    ZD_FIELD(oldGame);
    ZD_FIELD(newGame);
}

void changeGame::Start() {
    game = PlayerData::GetInt("game");
    if (game != oldGame) return;
    Debug::Log(toText(oldGame) + " " + toText(newGame));
    game = newGame;
    PlayerData::SetInt("game", newGame);
}
