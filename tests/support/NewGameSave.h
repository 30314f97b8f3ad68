// A data folder on disk holding a new game's save, changed as a test needs before the player runs on it.
#pragma once

#include <string>
#include <utility>

#include "EngineTest.h"
#include "core/MenuAdmin.h"
#include "platform/FileSystem.h"

namespace zd::testing {

// `adjust` runs with the save open, after the new game is written; the engine is gone when this returns,
// so the files are complete for the player's own engine.
template <class Adjust>
void newGameSave(const std::string& data, Adjust&& adjust) {
    TestOptions o;
    o.files = makeDiskFileSystem();
    o.dataPath = data;
    TestEngine t(std::move(o));
    services().files->makeFolders(data);
    MenuAdmin::newGame();
    std::forward<Adjust>(adjust)();
}

}  // namespace zd::testing
