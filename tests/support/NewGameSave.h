// A data folder on disk holding a new game's save, changed as a test needs before the player runs on it.
#pragma once

#include <string>
#include <utility>

#include "EngineTest.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "platform/FileSystem.h"

namespace zd::testing {

// `write` makes the save and `adjust` then runs with it open; the engine is gone when this returns, so the
// files are complete for the player's own engine.
template <class Write, class Adjust>
void savedFolder(const std::string& data, Write&& write, Adjust&& adjust) {
    TestOptions o;
    o.files = makeDiskFileSystem();
    o.dataPath = data;
    TestEngine t(std::move(o));
    services().files->makeFolders(data);
    std::forward<Write>(write)();
    std::forward<Adjust>(adjust)();
}

template <class Adjust>
void newGameSave(const std::string& data, Adjust&& adjust) {
    savedFolder(data, [] { MenuAdmin::newGame(); }, std::forward<Adjust>(adjust));
}

// A scene loaded on a new game's save with the first tutorial's army, as every scene can start, without a
// frame run: only what its objects are made of is there.
inline void loadOnNewGame(TestEngine& t, const std::string& scene) {
    MenuAdmin::newGame();
    PlayerData::SetInt("AarmySize", 6);
    t.engine().loadScene(scene);
}

}  // namespace zd::testing
