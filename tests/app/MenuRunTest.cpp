// The real menu through the player: a first run on an empty data folder in Turkish, the way to the first
// chapter, and the new-game save it leaves; the menu's texts in each of the ten locales, and a language tap
// that switches them all, now and on later runs. The first raid map started on its own.
#include <sstream>

#include "EngineTest.h"
#include "app/Player.h"

using zd::testing::TempDir;
using ::testing::HasSubstr;

namespace {

// Plays the first run, then reads back what it saved through a second call of the player. The
// script ends 0.2 s after the chapter is tapped, so the checks ask for the request of tutorial0
// and the loading panel at 0%, not for the loaded scene.
TEST(MenuRun, AFirstRunLeadsToTheFirstChapterAndLeavesTheNewGameSave) {
    TempDir dir;
    dir.write("menu.txt",
              "wait 1\n"
              "tap Canvas/Welcome/Continue\n"
              "wait 0.5\n"
              "tap Canvas/Menu/Play\n"
              "wait 0.5\n"
              "tap Canvas/Chapters/Chapter1\n"
              "wait 0.2\n");
    // Both runs are given this folder: the "saves" run lists what the menu run wrote, so it has to
    // come second.
    const std::string data = dir.path() + "/data";
    std::ostringstream out, err;
    zd::app::run({"--data", data, "--language", "Turkish", "--now", "2026-12-25T18:00:00", "--script",
                  dir.path() + "/menu.txt"},
                 out, err);
    EXPECT_THAT(out.str(), HasSubstr("scene tutorial0 requested"));
    EXPECT_THAT(out.str(), HasSubstr("text Canvas/Loading/Percent = \"0%\""));

    std::ostringstream saves, saveErr;
    EXPECT_EQ(zd::app::run({"saves", "--data", data}, saves, saveErr), 0) << saveErr.str();
    EXPECT_THAT(saves.str(), HasSubstr("int gems = 96468992"));
    // The language is stored as a number. Turkish, passed on the command line, is expected as 9,
    // its place counted from 0 among the ten languages in the next test's table.
    EXPECT_THAT(saves.str(), HasSubstr("int language = 9"));
    // The --now argument pins the clock, which is what lets a saved time be compared with a
    // constant: 2026-12-25T18:00:00 is stored month first on a twelve-hour clock.
    EXPECT_THAT(saves.str(), HasSubstr("text ATimeBuild = \"12/25/2026 6:00:00 PM\""));
    EXPECT_THAT(saves.str(), HasSubstr("bag 15 = \"void\""));
}

// Plays a script on the caller's data folder and returns the transcript. The script file lives in
// a folder of its own, so calls with the same data see only the player's saves carried from one to
// the next. A failed run is reported with EXPECT, since ASSERT can't be used in a function that
// returns a value, and the transcript is still returned.
std::string runMenu(const std::string& data, const std::string& script, std::vector<std::string> extra = {}) {
    TempDir dir;
    dir.write("s.txt", script);
    std::vector<std::string> args = {"--data", data, "--now", "2026-12-25T18:00:00", "--script", dir.path() + "/s.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run(args, out, err), 0) << err.str();
    return out.str();
}

// The texts of the last "screen", in order.
std::vector<std::string> screenTexts(const std::string& transcript) {
    // Needs a transcript with at least one "screen" in it: with none, rfind gives npos and substr
    // throws.
    std::vector<std::string> texts;
    std::istringstream in(transcript.substr(transcript.rfind("] screen ")));
    for (std::string line; std::getline(in, line);)
        if (auto at = line.find("           text "); at == 0) texts.push_back(line.substr(line.find(" = ") + 3));
    return texts;
}

TEST(MenuRun, AFirstRunShowsTheMenuInTheDevicesLanguage) {
    struct Case {
        const char* language;
        const char* play;
        const char* welcome;
    };
    // Italian is not one of the ten locales, so its row expects the English texts.
    const Case cases[] = {
        {"Chinese", "开始游戏", "欢迎你，科尔兰掠袭者！"},
        {"English", "Play", "Welcome, Korlan raider!"},
        {"French", "Jouer", "Bienvenue, pillard korlan !"},
        {"German", "Spielen", "Willkommen, Korlan-Plünderer!"},
        {"Japanese", "プレイ", "ようこそ、コルランの略奪者よ！"},
        {"Korean", "플레이", "환영합니다, 코를란 약탈자여!"},
        {"Portuguese", "Jogar", "Bem-vindo, saqueador korlan!"},
        {"Russian", "Играть", "Добро пожаловать, налётчик-корлан!"},
        {"Spanish", "Jugar", "¡Bienvenido, saqueador korlan!"},
        {"Turkish", "Oyna", "Hoş geldin, Korlan akıncısı!"},
        {"Italian", "Play", "Welcome, Korlan raider!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A fresh folder for each language, so that no choice saved by the row before can decide
        // the texts.
        TempDir dir;
        const std::string out = runMenu(dir.path() + "/data", "wait 0.5\nscreen\n", {"--language", c.language});
        const auto texts = screenTexts(out);
        EXPECT_THAT(texts, ::testing::Contains(std::string("\"") + c.play + "\""));
        EXPECT_THAT(texts, ::testing::Contains(std::string("\"") + c.welcome + "\""));
    }
}

TEST(MenuRun, ALanguageTapSwitchesEveryVisibleTextAndHoldsOnLaterRuns) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    // The script prints the screen twice, in Turkish before the language tap and in Spanish after
    // it.
    const std::string out = runMenu(data,
                                    "wait 0.5\ntap Canvas/Welcome/Continue\nwait 0.5\n"
                                    "tap Canvas/Menu/Settings\nwait 0.5\nscreen\n"
                                    "tap Canvas/Settings/Language\nwait 0.5\ntap Canvas/Language/Spanish\nwait 0.5\n"
                                    "screen\n",
                                    {"--language", "Turkish"});
    // Cutting the transcript at its last screen makes the earlier one the last, so screenTexts
    // reads the Turkish settings from it.
    const std::string before = out.substr(0, out.rfind("] screen "));
    EXPECT_THAT(screenTexts(before),
                ::testing::ElementsAre("\"Ayarlar\"", "\"Can çubukları\"", "\"Miğfer\"", "\"Dil\"", "\"Geri\""));
    const std::vector<std::string> spanish = {"\"Ajustes\"", "\"Barras de vida\"", "\"Casco\"", "\"Idioma\"",
                                              "\"Volver\""};
    EXPECT_EQ(screenTexts(out), spanish);
    EXPECT_THAT(out, HasSubstr("Flag: shown, picture FlagSpanish"));

    // The same data folder but no --language: Spanish can now come only from what the first run
    // saved.
    const std::string later = runMenu(data, "wait 0.5\ntap Canvas/Menu/Settings\nwait 0.5\nscreen\n");
    EXPECT_EQ(screenTexts(later), spanish);
    // Searches the whole transcript, not just the final screen, so a Turkish title logged earlier
    // in the run fails too.
    EXPECT_THAT(later, ::testing::Not(HasSubstr("Ayarlar")));
}

TEST(SceneRun, TheFirstRaidMapStartsOnItsOwnAndShowsItsControls) {
    TempDir dir;
    dir.write("s.txt", "wait 1\nscreen\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", dir.path() + "/data", "--scene", "Amap0", "--script", dir.path() + "/s.txt"},
                           out, err),
              0)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("scene Amap0 loaded"));
    EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("scene Menu")));
    // The middle group skips any number of lines between the screen's heading and a button's line,
    // so the button need not come first.
    EXPECT_THAT(out.str(), ::testing::ContainsRegex("screen Amap0\n(.*\n)*           control Canvas/[^:]+: button"));
}

TEST(SceneRun, DressedScenesShowTheirSky) {
    struct Case {
        const char* scene;
        const char* sky;
    };
    // The first map draws one of four skies, each with its own fog.
    const char* const mapSky =
        "(sky MapSky1, fog colour 74 78 88|sky MapSky2, fog colour 211 211 164|sky MapSky3, fog colour 216 218 208|"
        "sky MapSky4, fog colour 171 203 205)\n";
    // No seed is given, so each pattern accepts any of the four skies. The menu's share one fog
    // colour and need only a range of digits; the map's are spelled out in pairs, so MapSky1 with
    // the fog of MapSky2 fails. The closing line break keeps 128 from matching the start of a
    // longer number.
    const Case cases[] = {{"Menu", "sky MenuSky[1-4], fog colour 128 128 128\n"}, {"Amap0", mapSky}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TempDir dir;
        dir.write("s.txt", "wait 5\nscreen\n");
        std::ostringstream out, err;
        EXPECT_EQ(zd::app::run({"--data", dir.path() + "/data", "--scene", c.scene, "--script", dir.path() + "/s.txt"},
                               out, err),
                  0)
            << err.str();
        EXPECT_THAT(out.str(), ::testing::ContainsRegex(std::string("screen ") + c.scene + "\n(.*\n)* +" + c.sky));
    }
}

}  // namespace
