// The city scene of the game's content over a save after the tutorials, its statics reset around each test,
// and a wall clock that moves with the frames.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "city/AdministratorCity.h"
#include "city/InventoryC.h"
#include "core/LoadingPanel.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UI.h"

namespace zd::testing {

class CityScene : public EngineTest {
protected:
    CityScene() {
        resetGameStatics();
        MenuAdmin::newGame();
        PlayerData::SetInt("game", 3);
        PlayerData::SetBool("sound", false);
    }
    ~CityScene() override {
        Time::timeScale = 1;
        resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
    }

    // The scene read and its controller created; nothing of it has started.
    AdministratorCity& create() {
        t.engine().loadScene("CityA");
        AdministratorCity* a = AdministratorCity::admin.get();
        if (!a) throw std::logic_error("the city scene has no controller");
        return *a;
    }
    // Created and started.
    AdministratorCity& open() {
        AdministratorCity& a = create();
        t.step();
        return a;
    }

    // Frames for that many seconds of real time; the wall clock moves with them (ahead of each frame, so the
    // frame sees its own moment), game time as its scale says.
    void pass(double seconds) {
        const double frame = t.engine().frameTime();
        const int frames = int(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            wallClock_ += frame;
            const auto whole = std::int64_t(wallClock_ + 1e-6);
            t.clock().advance(whole);
            wallClock_ -= double(whole);
            t.step();
        }
    }

    static DateTime now() { return DateTime::now(); }
    static std::string text(const char* path) {
        GameObject* go = UI::find(path);
        if (!go) throw std::logic_error(std::string("no active object ") + path);
        return std::string(go->GetComponent<Text>()->text);
    }
    static const Text& textOf(const char* path) { return *UI::find(path)->GetComponent<Text>(); }
    static bool shown(const char* path) { return UI::find(path) != nullptr; }
    static std::string saved(const std::string& key) { return PlayerData::GetString(key).value_or("<none>"); }
    // The bag saved with these items first and "void" after them, and the bag as saved.
    static void setBag(std::vector<std::string> items) {
        items.resize(InventoryC::kSlots, "void");
        PlayerData::SetInventory(PlayerData::Slots(items.begin(), items.end()));
    }
    static std::vector<std::string> savedBag() {
        std::vector<std::string> bag;
        const std::optional<PlayerData::Slots> read = PlayerData::GetInventory();
        for (const auto& s : read.value()) bag.push_back(s.value_or("<null>"));
        return bag;
    }
    int oneShots(const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::OneShot && e.clip == clip) ++n;
        return n;
    }
    // The scene the last launch asked for, or "none".
    static std::string requested() { return LoadingPanel::lastLoad ? LoadingPanel::lastLoad->scene : "none"; }

private:
    double wallClock_ = 0;
};

}  // namespace zd::testing
