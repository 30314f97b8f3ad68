// The dungeons through the player, as a player clears them: the stick walks the hero to the nearest creature
// he sees, the held attack button fights it, two rays buy the double blow, a potion is drunk when life runs
// low; with every creature down he walks into the boss door and on into the boss room, beats the boss, and
// the win panel's home button leads to the city. The save then holds what the win wrote. A hero who never
// drinks falls, and the fall writes nothing.
#include <cmath>
#include <deque>
#include <limits>
#include <sstream>
#include <streambuf>

#include "EngineTest.h"
#include "GameStatics.h"
#include "NewGameSave.h"
#include "app/Player.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/BossDoor.h"
#include "dungeon/StatsD.h"
#include "dungeon/playerControllerD.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UI.h"

using ::testing::HasSubstr;
using zd::testing::TempDir;
using namespace zd;

namespace {

// A player at the screen: whenever the player program asks for its next action, it looks at the dungeon as
// the screen shows it and answers with the stick, the hero's hold buttons and short waits.
class DungeonPlayer : public std::streambuf {
public:
    struct Manner {
        bool reads = true;    // reads the opening to its end before walking; else walks on at once
        bool drinks = true;   // drinks a potion when life runs low
    };
    explicit DungeonPlayer(Manner manner) : manner_(manner) {}

    std::string log;                // what it saw and did, for a failing test's message
    bool shutIn = false;            // the door shut behind him with the hero inside the boss room
    bool fell = false;

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        while (lines_.empty() && !done_) decide();
        if (lines_.empty()) return traits_type::eof();
        current_ = lines_.front() + "\n";
        lines_.pop_front();
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    static constexpr double kTimeLimit = 600;
    static constexpr float kReach = 1.9f;  // where the player stops and swings

    void say(const std::string& line) { lines_.push_back(line); }
    void note(const std::string& what) {
        std::ostringstream s;
        s << "[" << Time::time << "] " << what << "\n";
        log += s.str();
    }

    // One of the hero's hold buttons is held at a time ("" none).
    void hold(const std::string& button) {
        if (button == held_) return;
        if (!held_.empty()) say("release Canvas/Bottom/" + held_);
        if (!button.empty()) say("press Canvas/Bottom/" + button);
        held_ = button;
    }

    // The stick toward a world direction, through the camera's turn; (0, 0) lets go. A way that lies behind
    // the camera first turns the camera toward it, as the hero would otherwise walk there backwards, facing
    // away from what he walks to.
    void stick(float dx, float dz) {
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length < 1e-3f) {
            if (stickX_ != 0 || stickY_ != 0) say("stick 0 0");
            stickX_ = stickY_ = 0;
            return;
        }
        float turn = std::atan2(dx, dz) * 180 / float(M_PI) - (camera_ ? camera_->eulerAngles().y : 0);
        while (turn > 180) turn -= 360;
        while (turn < -180) turn += 360;
        if (std::abs(turn) > 60) {
            std::ostringstream s;
            s << "drag " << turn / 0.32f << " 0";  // 0.32 degrees a pixel
            say(s.str());
            stickX_ = stickY_ = 2;  // set anew at the next look
            return;
        }
        const float x = std::sin(turn * float(M_PI) / 180), y = std::cos(turn * float(M_PI) / 180);
        if (std::abs(x - stickX_) + std::abs(y - stickY_) < 0.15f) return;
        std::ostringstream s;
        s << "stick " << x << " " << y;
        say(s.str());
        stickX_ = x;
        stickY_ = y;
    }

    static StatsD* nearest(const Vector3& at, bool boss) {
        StatsD* found = nullptr;
        float best = std::numeric_limits<float>::max();
        for (auto& go : Engine::current().objects()) {
            auto* s = go->GetComponent<StatsD>();
            if (!s || s->heal <= 0 || !go->activeInHierarchy()) continue;
            const bool isBoss = s->type == StatsD::Type::boss;
            if (isBoss != boss || s->type == StatsD::Type::player) continue;
            const float d = Vector3::Distance(go->transform()->position(), at);
            if (d < best) best = d, found = s;
        }
        return found;
    }

    void decide() {
        AdministratorDungeon* a = AdministratorDungeon::admin.get();
        if (!a || Time::time > kTimeLimit) {
            note("gives up");
            done_ = true;
            return;
        }
        if (AdministratorDungeon::won) return leaveWon();
        if (manner_.reads && !read_) return readOpening();
        StatsD& hero = *a->Player->GetComponent<StatsD>();
        auto& control = *a->Player->GetComponent<playerControllerD>();
        camera_ = control.camera ? control.camera->transform() : nullptr;
        if (hero.heal <= 0) {
            note("falls");
            fell = true;
            hold("");
            say("wait 4");
            done_ = true;
            return;
        }
        const Vector3 at = a->Player->transform()->position();
        if (manner_.drinks && hero.heal < hero.healMax * 0.3f && control.potions > 0 && Time::time > drankAt_ + 1.5) {
            note("drinks at " + std::to_string(int(hero.heal)));
            hold("");
            say("press Canvas/Bottom/Potion");
            say("release Canvas/Bottom/Potion");
            drankAt_ = Time::time;
        }

        // The nearest creature; with none left, the boss door, the room past its wall and the boss.
        const BossDoor& door = *GameObject::Find("BossDoor")->GetComponent<BossDoor>();
        const float wallFar = door.wall->transform()->position().z + 0.25f + 0.4f;  // his body clear of it
        StatsD* foe = nearest(at, false);
        Vector3 goal;
        if (foe) {
            goal = foe->transform()->position();
        } else if (!inRoom_) {
            if (door.openB && !opened_) note("the door opens"), opened_ = true;
            goal = opened_ || at.z > 21.6f ? Vector3{0, 0, wallFar + 1} : Vector3{0, 0, 21.6f};
            if (opened_ && at.z > wallFar) note("in the boss room"), inRoom_ = true;
        } else {
            if (!shutIn && !door.openB && door.wall->activeSelf() && at.z > wallFar) {
                note("the door shuts behind him");
                shutIn = true;
            }
            foe = nearest(at, true);
            if (!foe) {
                say("wait 0.5");
                return;
            }
            goal = foe->transform()->position();
        }
        const float dx = goal.x - at.x, dz = goal.z - at.z;
        if (foe && std::sqrt(dx * dx + dz * dz) <= kReach) {
            stick(0, 0);
            // Two rays buy the double blow, held until it starts; then the plain combo again.
            hold(control.ray >= 2 ? "Attack4" : "Attack");
        } else {
            hold("");
            stick(dx, dz);
        }
        say("wait 0.1");
    }

    // The opening's pages, each read for a while.
    void readOpening() {
        for (const char* button : {"Canvas/Dialogue/Next", "Canvas/Dialogue/Ok"}) {
            GameObject* b = UI::find(button);
            if (b && b->activeInHierarchy()) {
                say("wait 3");
                say(std::string("tap ") + button);
                if (std::string(button).ends_with("Ok")) read_ = true;
                return;
            }
        }
        if (Time::time > 10) read_ = true;  // no opening to read
        say("wait 0.5");
    }

    // The panel counts its rewards out; the player looks, then goes home.
    void leaveWon() {
        hold("");
        stick(0, 0);
        if (wonAt_ == 0) wonAt_ = Time::time, note("the boss falls");
        GameObject* home = UI::find("Canvas/Win/Resources/Home");
        if (home && home->activeInHierarchy() && Time::time > wonAt_ + 12) {
            say("screen");
            say("tap Canvas/Win/Resources/Home");
            say("wait 3");
            done_ = true;
            return;
        }
        say("wait 0.5");
    }

    Manner manner_;
    std::deque<std::string> lines_;
    std::string current_, held_;
    bool done_ = false, read_ = false, opened_ = false, inRoom_ = false;
    float stickX_ = 0, stickY_ = 0;
    double drankAt_ = -10, wonAt_ = 0;
    Transform* camera_ = nullptr;
};

struct Dive {
    std::string scene;
    int level;  // the dungeon's and the hero's
    std::string language;
    bool reads;
    int seed;
    // The win panel: the stats before and after the win, and its words.
    std::vector<std::string> before, after;
};

class DungeonRun : public ::testing::TestWithParam<Dive> {
protected:
    ~DungeonRun() override { zd::testing::resetGameStatics(); }
};

TEST_P(DungeonRun, ThePlayerClearsTheDungeonBeatsTheBossAndGoesHome) {
    const Dive& d = GetParam();
    TempDir dir;
    const std::string data = dir.path() + "/data";
    // A hero of the dungeon's level, 40 experience short of the next level at level 1.
    zd::testing::newGameSave(data, [&] {
        PlayerData::SetInt("playerLevel", d.level);
        PlayerData::SetFloat("exp", d.level == 1 ? 40 : 0);
        PlayerData::SetInt("gems", 100);
    });
    // The temple's launch sets the level the dungeon reads.
    Variables::levelDungeon = d.level;
    DungeonPlayer player({.reads = d.reads});
    std::istream terminal(&player);
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", d.scene, "--language", d.language, "--seed", std::to_string(d.seed)}, out, err, &terminal), 0)
        << err.str();
    const std::string transcript = out.str();
    const std::size_t win = transcript.find("] screen " + d.scene);
    ASSERT_NE(win, std::string::npos) << player.log
                                      << transcript.substr(transcript.size() > 5000 ? transcript.size() - 5000 : 0);
    EXPECT_TRUE(player.shutIn) << player.log;
    EXPECT_FALSE(player.fell);

    // The panel shows the hero's level and stats, then those of the level the win reached.
    const char* stats[] = {"UiLevel", "UiHeal", "UiEnergy", "UiAttack", "UiDefense"};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(stats[i]);
        const std::string value = "text Canvas/Win/Experience/" + std::string(stats[i]) + "/Value = \"";
        const std::size_t first = transcript.find(value + d.before[i] + "\"");
        EXPECT_NE(first, std::string::npos);
        EXPECT_NE(transcript.find(value + d.after[i] + "\"", first), std::string::npos);
        EXPECT_EQ(transcript.find("Canvas/Win/Experience/" + std::string(stats[i]) + "/Label = \"" + d.before[i] +
                                  "\""),
                  std::string::npos);
    }
    const std::string panel = transcript.substr(win, transcript.find("] tap", win) - win);
    EXPECT_THAT(panel, HasSubstr("control Canvas/Win/Resources/Home: button"));
    EXPECT_THAT(transcript.substr(win), HasSubstr("scene CityA requested"));

    std::ostringstream saves;
    ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
    const std::string save = saves.str();
    EXPECT_THAT(save, HasSubstr("int playerLevel = " + d.after[0] + "\n"));
    EXPECT_THAT(save, HasSubstr(d.level == 1 ? "float exp = 10\n" : "float exp = 70\n"));
    EXPECT_THAT(save, HasSubstr("text chest3 = \"" + std::to_string(d.level) + "\"\n"));
    // The gems the panel counted out are those the save gained: 4 to 10.
    const std::size_t reward = panel.find("text Canvas/Win/Resources/Reward = \"");
    ASSERT_NE(reward, std::string::npos) << panel;
    const int gems = std::stoi(panel.substr(reward + std::string("text Canvas/Win/Resources/Reward = \"").size()));
    EXPECT_GE(gems, 4);
    EXPECT_LE(gems, 10);
    EXPECT_THAT(save, HasSubstr("int gems = " + std::to_string(100 + gems) + "\n"));
}

// Level 1: life 100 x 1.1 + 50, energy 10, attack 10 x 1.1 + 20, defence 5 x 1.1 + 10, the fractions cut off;
// 40 + 70 experience reaches level 2 (life 170, attack 32, defence 16). Level 6: 210, 10, 36, 18; 70 of 600.
const std::vector<std::string> kLevel1 = {"1", "160", "10", "31", "15"}, kLevel2 = {"2", "170", "10", "32", "16"},
                               kLevel6 = {"6", "210", "10", "36", "18"};

INSTANTIATE_TEST_SUITE_P(
    Dungeons, DungeonRun,
    ::testing::Values(Dive{"dungeon1", 1, "English", true, 1, kLevel1, kLevel2},
                      Dive{"dungeon2", 1, "French", false, 1, kLevel1, kLevel2},
                      Dive{"dungeon1", 6, "Turkish", false, 2, kLevel6, kLevel6},
                      Dive{"dungeon2", 6, "English", true, 1, kLevel6, kLevel6}),
    [](const auto& p) { return p.param.scene + "Level" + std::to_string(p.param.level); });

TEST(DungeonDefeat, AHeroWhoNeverDrinksFallsAndTheFallWritesNothing) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    zd::testing::newGameSave(data, [] { PlayerData::SetInt("gems", 100); });
    Variables::levelDungeon = 6;
    DungeonPlayer player({.reads = false, .drinks = false});
    std::istream terminal(&player);
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "dungeon1"}, out, err, &terminal), 0) << err.str();
    zd::testing::resetGameStatics();
    EXPECT_TRUE(player.fell) << player.log;
    EXPECT_THAT(out.str(), HasSubstr("scene CityA requested"));
    EXPECT_EQ(out.str().find("Canvas/Win/Resources"), std::string::npos);
    std::ostringstream saves;
    ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
    for (const char* key : {"int gems = 100\n", "int playerLevel = 1\n", "float exp = 0\n", "text chest3 = \"\"\n",
                            "int potions = 4\n"})
        EXPECT_THAT(saves.str(), HasSubstr(key));
}

}  // namespace
