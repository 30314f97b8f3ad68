// The menu on the game's own content: the new-game save of a first run and nothing written on a later one,
// the scene's dressing, the language chosen at start and by its buttons, the settings kept in memory until
// their panel closes, the panels' changes, the outside addresses and the chapter each game phase leads to.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/ButtonLanguage.h"
#include "core/LoadingPanel.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "core/nrbf/Reader.h"
#include "core/nrbf/StringDictionary.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/MemoryFileSystem.h"
#include "platform/UI.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// A data folder that outlives one engine, so a second start sees what the first one wrote; it notes every
// file replaced, in order.
class SharedFiles : public FileSystem {
public:
    // Without a list nothing is noted, and the class just passes the calls on.
    SharedFiles(std::shared_ptr<MemoryFileSystem> fs, std::vector<std::string>* replaced = nullptr)
        : fs_(std::move(fs)), replaced_(replaced) {}
    bool exists(const std::string& path) override { return fs_->exists(path); }
    std::vector<std::uint8_t> readAll(const std::string& path) override { return fs_->readAll(path); }
    std::unique_ptr<FileHandle> create(const std::string& path) override { return fs_->create(path); }
    void rename(const std::string& from, const std::string& to) override {
        // The path is noted after the rename returns, so a rename that throws leaves no entry.
        fs_->rename(from, to);
        if (replaced_) replaced_->push_back(to);
    }
    void remove(const std::string& path) override { fs_->remove(path); }
    void syncFolder(const std::string& folder) override { fs_->syncFolder(folder); }
    void makeFolders(const std::string& folder) override { fs_->makeFolders(folder); }

private:
    // Ownership is shared with the test, so the files are still there when the engine that used
    // this wrapper is gone.
    std::shared_ptr<MemoryFileSystem> fs_;
    // Not owned. The list must outlive the engine, which is why the tests declare it first.
    std::vector<std::string>* replaced_;
};

std::shared_ptr<MemoryFileSystem> dataFolder() {
    auto fs = std::make_shared<MemoryFileSystem>();
    fs->makeFolders("/data");
    return fs;
}

// Options for an engine that works on the given folder. Two engines made one after the other with
// the same folder act as two runs of the game on one device.
TestOptions on(const std::shared_ptr<MemoryFileSystem>& fs, std::vector<std::string>* replaced = nullptr,
               const std::string& language = "English") {
    TestOptions o;
    o.files = std::make_unique<SharedFiles>(fs, replaced);
    o.systemLanguage = language;
    return o;
}

TestOptions device(const std::string& language) {
    TestOptions o;
    o.systemLanguage = language;
    return o;
}

// Starts the menu: its controller's Start runs in the first frame.
MenuAdmin& startMenu(TestEngine& t) {
    t.engine().loadScene("Menu");
    t.step();
    // Throws instead of asserting, because the function returns a reference and has nothing to
    // return when the menu is absent.
    if (!MenuAdmin::admin) throw std::runtime_error("the menu did not start");
    return *MenuAdmin::admin;
}

// A later run's save: a game phase and the three settings.
void savedGame(int game, bool sound = true, bool gui = true, bool helmet = true) {
    // The "game" key is what makes the next start a later run, so this must be called before the
    // menu starts. No language is saved here.
    PlayerData::SetInt("game", game);
    PlayerData::SetBool("sound", sound);
    PlayerData::SetBool("gui", gui);
    PlayerData::SetBool("helmet", helmet);
}

GameObject& object(const std::string& path) {
    // A panel that is switched off is not found by its path. Tests that need one after it closes
    // must fetch it while it is still open.
    GameObject* go = UI::find(path);
    if (!go) throw std::runtime_error("no active '" + path + "'");
    return *go;
}

void tap(const std::string& path) {
    if (!UI::tap(object(path))) throw std::runtime_error("nothing took the tap on '" + path + "'");
}

// Counts the clicks since the record began, not since the last call. A test that starts late takes
// the count first and compares with that.
int clicks() {
    int n = 0;
    for (const AudioEvent& e : AudioRecord::get().events())
        n += e.kind == AudioEvent::Kind::OneShot && e.clip == "Click" && e.volumeScale == 2;
    return n;
}

// Counts events of one kind and leaves out the click, so that button sounds do not mix with the
// song and the ambience.
int plays(AudioEvent::Kind kind) {
    int n = 0;
    for (const AudioEvent& e : AudioRecord::get().events()) n += e.kind == kind && e.clip != "Click";
    return n;
}

// ---- the new-game save ----

struct Saved {
    char store;   // 'i'nt, 'b'ool, 'f'loat, 's'tring, the ba'g'
    std::string key;
    std::string value;
};

// Every value of a new game, in the order it is written.
std::vector<Saved> newGameSave(const std::string& now, int language) {
    const std::string zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    const std::string ones = "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
    // The order of the rows is part of what is tested, with "game" last as the mark of a finished
    // save. "helmet" appears twice without a clash, since one is in the bool store and the other
    // in the string store.
    return {{'b', "sound", "true"},
            {'b', "gui", "true"},
            {'b', "helmet", "true"},
            {'i', "gems", "96468992"},
            {'i', "playerLevel", "1"},
            {'f', "exp", "0"},
            {'i', "runes", "1"},
            {'s', "companions", zeros},
            {'i', "companion1", "-1"},
            {'i', "companion2", "-1"},
            {'i', "potions", "4"},
            {'s', "zidadozPowers", "0,0,0,0,0,0,0"},
            {'s', "mission", now},
            {'s', "helmet", "void"},
            {'s', "armor", "a,1,0,na"},
            {'s', "weapon", "w,1,0,na"},
            {'s', "shild", "s,5,0,na"},
            {'g', "", "void x16"},
            {'s', "chest1", ""},
            {'s', "chest2", ""},
            {'s', "chest3", ""},
            {'i', "chest4", "0"},
            {'i', "chest5", "0"},
            {'i', "language", std::to_string(language)},
            {'i', "missionTypeA", "-1"},
            {'i', "missionPlaceA", "-1"},
            {'f', "Agold", "0"},
            {'f', "Asplendor", "0"},
            {'s', "Aburning", ""},
            {'i', "Aships", "3"},
            {'i', "Aarena", "0"},
            {'i', "Asmithy", "0"},
            {'i', "Aport", "1"},
            {'i', "Acastel", "0"},
            {'i', "Adungeon", "0"},
            {'b', "Abuilding", "false"},
            {'i', "AknightsLevel", "1"},
            {'s', "AkorlansLevels", "1,0,0,0,0,0,0"},
            {'s', "AkorlansPriority", "1,2,3,4,5,6,7"},
            {'s', "AkorlansWarriors", "18,0,0,0,0,0,0"},
            {'s', "Adifficulties", ones},
            {'i', "AarmySize", "18"},
            {'s', "ATimeAttack", now},
            {'s', "ATimeBuild", now},
            {'s', "ATimeMission", now},
            {'s', "ATimePort", now},
            {'i', "game", "0"}};
}

// Each store has a file of its own, so the store letter of a row also tells which file its write
// replaces. The bag takes the default branch.
std::string fileOf(char store) {
    switch (store) {
        case 'i': return "/data/ints.ply";
        case 'b': return "/data/bools.ply";
        case 'f': return "/data/floats.ply";
        case 's': return "/data/strings.ply";
        default: return "/data/inventory.ply";
    }
}

// The value as the store reads it back, written as the table writes it.
std::string readBack(const Saved& s) {
    switch (s.store) {
        case 'i': return std::to_string(PlayerData::GetInt(s.key));
        // The store answers with a number, not a bool: 1 is true, 0 is false, and any other value
        // is shown as "none".
        case 'b': return PlayerData::GetBool(s.key) == 1 ? "true" : PlayerData::GetBool(s.key) == 0 ? "false" : "none";
        case 'f': return toText(PlayerData::GetFloat(s.key));
        case 's': return PlayerData::GetString(s.key).value_or("<none>");
        default: {
            auto bag = PlayerData::GetInventory();
            if (!bag) return "<none>";
            // The first slot that is not "void" is returned in brackets and so fails the
            // comparison by name. If all are void, the size is added, as in "void x16".
            for (auto& slot : *bag)
                if (slot != "void") return "<" + slot.value_or("null") + ">";
            return "void x" + std::to_string(bag->size());
        }
    }
}

// The keys of one file in the order its dictionary holds them.
template <class V>
std::vector<std::string> keysOf(MemoryFileSystem& fs, const std::string& path) {
    std::vector<std::string> keys;
    // Decodes the file itself and does not ask PlayerData, so the test sees the order on disk. V
    // must be the value type of that file's dictionary.
    auto dict = nrbf::dictionaryFromGraph<V>(nrbf::read(fs.get(path).value()));
    for (auto& [key, value] : dict.value().pairs()) keys.push_back(key);
    return keys;
}

std::vector<std::string> keysIn(const std::vector<Saved>& table, char store) {
    std::vector<std::string> keys;
    for (const Saved& s : table)
        if (s.store == store) keys.push_back(s.key);
    return keys;
}

TEST(MenuNewGame, AFirstRunWritesTheWholeSaveInOrderWithTheGamePhaseLast) {
    auto fs = dataFolder();
    std::vector<std::string> replaced;
    TestEngine t(on(fs, &replaced));
    startMenu(t);
    EXPECT_THAT(t.faults(), IsEmpty());

    // The time is written into the save as text. Parsing the text must give the same moment back,
    // or the comparison with the saved times would prove little.
    const std::string now = DateTime::now().ToString();
    EXPECT_EQ(DateTime::Parse(now), DateTime::now());
    // Language 1 is English, the system language that on() passes by default.
    const std::vector<Saved> table = newGameSave(now, 1);
    ASSERT_EQ(table.size(), 47u);

    // One file replaced a value, in the table's order.
    std::vector<std::string> files;
    for (const Saved& s : table) files.push_back(fileOf(s.store));
    // Saving a value renames a new file over the old one, so the list has one entry per row. The
    // first four rows give the bools file three times and then the ints file.
    EXPECT_THAT(replaced, ElementsAreArray(files));

    // Each file holds exactly its keys, in the order they came.
    EXPECT_THAT(keysOf<std::int32_t>(*fs, fileOf('i')), ElementsAreArray(keysIn(table, 'i')));
    EXPECT_THAT(keysOf<bool>(*fs, fileOf('b')), ElementsAreArray(keysIn(table, 'b')));
    EXPECT_THAT(keysOf<float>(*fs, fileOf('f')), ElementsAreArray(keysIn(table, 'f')));
    // The string values are optional, because this dictionary may hold null.
    EXPECT_THAT(keysOf<std::optional<std::string>>(*fs, fileOf('s')), ElementsAreArray(keysIn(table, 's')));

    for (const Saved& s : table) EXPECT_EQ(readBack(s), s.value) << s.key;
}

TEST(MenuNewGame, ALaterRunWritesNothingAndASetUpCutShortIsDoneAgain) {
    auto fs = dataFolder();
    {
        // The power goes half way through the set-up: the phase is not there yet.
        TestEngine t(on(fs));
        // The crash comes at rename 20 of 47. The gems are the fourth value and the phase is the
        // last, so the first must survive and the second must be absent.
        fs->crashAt(MemoryFileSystem::Op::Rename, 20, MemoryFileSystem::Crash::Lost);
        // The scene is loaded by hand and not through startMenu, because Start is expected to fail
        // here.
        t.engine().loadScene("Menu");
        t.step();
        EXPECT_TRUE(fs->faultStruck());
        EXPECT_THAT(t.faults(), Contains(StartsWith("MenuAdmin.Start")));
        fs->clearFaults();
        // The planned fault is cleared and the folder restarted before the store is read, so the
        // next checks see what the crash left on the disk.
        fs->restart();
        EXPECT_FALSE(PlayerData::HasKeyInt("game"));
        EXPECT_TRUE(PlayerData::HasKeyInt("gems"));
    }
    {
        // So the next start takes it as a first run and writes it all.
        std::vector<std::string> replaced;
        TestEngine t(on(fs, &replaced));
        MenuAdmin& menu = startMenu(t);
        EXPECT_THAT(t.faults(), IsEmpty());
        // All 47 values are written again, including those that had survived, so the save is not a
        // mix of two attempts.
        EXPECT_EQ(replaced.size(), 47u);
        EXPECT_EQ(menu.game, 0);
        EXPECT_EQ(PlayerData::GetInt("game"), 0);
        EXPECT_TRUE(object("Canvas/Welcome").activeSelf());
    }
    {
        // A later run reads the save and writes nothing at all.
        TestEngine t(on(fs));
        // The write that sets the phase comes before the count is taken, so any later difference
        // is the menu's own doing.
        PlayerData::SetInt("game", 2);
        const int before = fs->mutations();
        MenuAdmin& menu = startMenu(t);
        // Two seconds of running would also show a write that comes after Start.
        t.run(2);
        EXPECT_THAT(t.faults(), IsEmpty());
        EXPECT_EQ(fs->mutations(), before);
        EXPECT_EQ(menu.game, 2);
        EXPECT_TRUE(object("Canvas/Menu").activeSelf());
        EXPECT_EQ(UI::find("Canvas/Welcome"), nullptr);
    }
}

// ---- start ----

class Menu : public EngineTest {
protected:
    // The last load is static and would otherwise carry over from an earlier test.
    explicit Menu(TestOptions o = {}) : EngineTest(std::move(o)) { LoadingPanel::lastLoad.reset(); }
    MenuAdmin& start() { return startMenu(t); }
    MemoryFileSystem& files() { return *t.memoryFiles(); }
    Sprite* sprite(const std::string& name) { return t.engine().assets().get<Sprite>(name); }
};

TEST(MenuStart, TheSceneIsDressedWithOneOfFourLooksAndOneRaider) {
    struct Look {
        int sky;
        float reflection;
        bool summer;
    };
    const Look looks[] = {{1, 0, false}, {2, 0.8f, false}, {3, 1, true}, {4, 0.8f, true}};
    std::set<int> seen;
    // The seeds are fixed, so the same looks come up in every run of the test, and a new engine
    // for each keeps the draws apart.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        TestOptions o;
        o.seed = seed;
        TestEngine e(std::move(o));
        MenuAdmin& menu = startMenu(e);
        const Material* skies[] = {menu.skybox1, menu.skybox2, menu.skybox3, menu.skybox4};
        int sky = 0;
        for (int i = 0; i < 4; ++i)
            if (RenderSettings::skybox == skies[i]) sky = i + 1;
        // Zero means that no sky matched. The test must stop here, because the table is indexed
        // with sky - 1.
        ASSERT_NE(sky, 0);
        seen.insert(sky);
        const Look& look = looks[sky - 1];
        EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity, look.reflection);
        EXPECT_EQ(menu.summer->activeSelf(), look.summer);
        EXPECT_EQ(menu.winter->activeSelf(), !look.summer);
        ASSERT_EQ(menu.zidadoz.size(), 9u);
        // Adding up the active flags gives the number of raiders shown. One means that the other
        // eight were switched off.
        int shown = 0;
        for (auto& figure : menu.zidadoz) shown += figure->activeSelf();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Application::targetFrameRate, Variables::frames);
        EXPECT_THAT(e.faults(), IsEmpty());
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Menu, ALaterRunTakesTheSavedSettings) {
    // All three settings are saved as false, the opposite of the new-game values, so a menu that
    // ignored the save would be noticed.
    savedGame(3, /*sound=*/false, /*gui=*/false, /*helmet=*/false);
    MenuAdmin& menu = start();
    EXPECT_EQ(menu.game, 3);
    EXPECT_FALSE(menu.sound);
    EXPECT_FALSE(menu.gui);
    EXPECT_FALSE(menu.helmet);
    EXPECT_EQ(menu.btSound->sprite, menu.SoundOff);
    EXPECT_FALSE(menu.btGui->activeSelf());
    EXPECT_FALSE(menu.btHelmet->activeSelf());
    EXPECT_EQ(plays(AudioEvent::Kind::Play), 0);
    // The music component is fetched even with the sound off, as the sound button needs it to
    // start the music later.
    EXPECT_EQ(menu.music.get(), menu.gameObject()->GetComponent<Music>());

    // With the sound off, the handlers make no click.
    tap("Canvas/Menu/Settings");
    t.run(0.5);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(Menu, AFirstRunStartsTheMusicAndShowsTheWelcomeOverTheMenu) {
    MenuAdmin& menu = start();
    EXPECT_TRUE(menu.sound && menu.gui && menu.helmet);
    EXPECT_EQ(menu.btSound->sprite, menu.SoundOn);
    EXPECT_TRUE(menu.btGui->activeSelf());
    EXPECT_TRUE(menu.btHelmet->activeSelf());
    EXPECT_EQ(plays(AudioEvent::Kind::Play), 2);   // a song and the ambience
    EXPECT_TRUE(object("Canvas/Menu").activeSelf());

    // The welcome goes as every panel change goes: out over 0.2 s, then the menu in over 0.2 s.
    GameObject& welcome = object("Canvas/Welcome");
    // Both panels are fetched while they are active, because object() would throw for the welcome
    // once it has closed.
    GameObject& main = object("Canvas/Menu");
    tap("Canvas/Welcome/Continue");
    EXPECT_EQ(clicks(), 1);
    // Half of the 0.2 s closing time has passed, so the scale should be about 0.5.
    t.run(0.1);
    EXPECT_TRUE(welcome.activeSelf());
    EXPECT_NEAR(welcome.transform()->localScale.x, 0.5f, 0.1f);
    // At 0.22 s the welcome has closed and the menu has just begun to open. The next run ends at
    // 0.42 s, after both halves.
    t.run(0.12);
    EXPECT_FALSE(welcome.activeSelf());
    EXPECT_TRUE(main.activeSelf());
    t.run(0.2);
    EXPECT_EQ(welcome.transform()->localScale, Vector3::zero());
    // An opened panel ends with a z scale of 0, not 1, so comparing with a full unit scale would
    // fail.
    EXPECT_EQ(main.transform()->localScale, (Vector3{1, 1, 0}));
}

TEST_F(Menu, EveryPanelButtonClicksAndChangesPanels) {
    // With a saved phase there is no welcome panel, so the walk starts from the menu itself.
    savedGame(1);
    start();
    struct Step {
        const char* button;
        const char* from;
        const char* to;
    };
    const Step steps[] = {
        {"Canvas/Menu/Play", "Canvas/Menu", "Canvas/Chapters"},
        {"Canvas/Chapters/Chapter2", "Canvas/Chapters", "Canvas/Develop"},
        {"Canvas/Develop/Back", "Canvas/Develop", "Canvas/Chapters"},
        {"Canvas/Chapters/Back", "Canvas/Chapters", "Canvas/Menu"},
        {"Canvas/Menu/Credits", "Canvas/Menu", "Canvas/Credits"},
        {"Canvas/Credits/Back", "Canvas/Credits", "Canvas/Menu"},
        {"Canvas/Menu/Settings", "Canvas/Menu", "Canvas/Settings"},
        {"Canvas/Settings/Language", "Canvas/Settings", "Canvas/Language"},
        {"Canvas/Language/Back", "Canvas/Language", "Canvas/Settings"},
        {"Canvas/Settings/Back", "Canvas/Settings", "Canvas/Menu"},
    };
    int expectedClicks = 0;
    // The steps form one walk: each starts on the panel where the one before ended, so their order
    // matters. The last one returns to the menu.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        GameObject& from = object(s.from);
        tap(s.button);
        EXPECT_EQ(clicks(), ++expectedClicks);
        // Closing and opening take 0.2 s each, so 0.45 s is enough for the whole change.
        t.run(0.45);
        EXPECT_FALSE(from.activeSelf());
        EXPECT_EQ(from.transform()->localScale, Vector3::zero());
        GameObject& to = object(s.to);
        EXPECT_EQ(to.transform()->localScale, (Vector3{1, 1, 0}));
    }
}

// ---- language ----

struct LanguageCase {
    const char* device;
    int saved;   // -2: a first run
    int locale;
    const char* flag;   // null: the flag the scene shows is left alone
    int savedAfter;
};

class MenuLanguage : public ::testing::TestWithParam<LanguageCase> {};

// Covers three kinds of start: no save at all (-2), a save without a language (-1), and a save
// with an index. Only the first looks at the device language and writes the result.
TEST_P(MenuLanguage, TheLocaleFollowsTheSavedIndexOrTheDeviceOnAFirstRun) {
    const LanguageCase& c = GetParam();
    TestEngine t(device(c.device));
    if (c.saved != -2) {
        savedGame(3);
        if (c.saved != -1) PlayerData::SetInt("language", c.saved);
    }
    // Counted after the test's own saves, so that on a later run the menu must add nothing.
    const int before = t.memoryFiles()->mutations();
    // The scene is loaded without a step, which leaves time to change the flag picture before
    // Start runs. That is why startMenu is not used.
    t.engine().loadScene("Menu");
    // A loading picture is no flag, so finding it afterwards proves that the menu left the image
    // alone.
    Sprite* sceneFlag = t.engine().assets().get<Sprite>("Loading1");
    MenuAdmin* menu = nullptr;
    for (auto& go : t.engine().objects())
        if (auto* m = go->GetComponent<MenuAdmin>()) menu = m;
    ASSERT_NE(menu, nullptr);
    menu->flag->sprite = sceneFlag;   // what the scene shows: a picture that is no language's flag
    t.step(2);
    EXPECT_THAT(t.faults(), IsEmpty());
    EXPECT_EQ(LocalizationSettings::selectedLocale(), LocalizationSettings::availableLocales().at(std::size_t(c.locale)));
    EXPECT_EQ(menu->flag->sprite.get(), c.flag ? t.engine().assets().get<Sprite>(c.flag) : sceneFlag);
    EXPECT_EQ(PlayerData::GetInt("language"), c.savedAfter);
    if (c.saved != -2) {
        EXPECT_EQ(t.memoryFiles()->mutations(), before);
    }
}

// Italian has no locale here and becomes English, saved as 1. A saved 12 is beyond the ten
// locales: English stays selected, the flag is untouched and the 12 remains in the save, even on a
// Turkish device.
INSTANTIATE_TEST_SUITE_P(Cases, MenuLanguage, ::testing::Values(
    LanguageCase{"Turkish", -2, 9, "FlagTurkish", 9},
    LanguageCase{"Italian", -2, 1, "FlagEnglish", 1},
    LanguageCase{"Chinese", -2, 0, "FlagChinese", 0},
    LanguageCase{"ChineseSimplified", -2, 1, "FlagEnglish", 1},
    LanguageCase{"English", 4, 4, "FlagJapanese", 4},
    LanguageCase{"Turkish", 12, 1, nullptr, 12},
    LanguageCase{"Turkish", -1, 1, nullptr, -1}));

TEST_F(Menu, TheLanguageIsSelectedOnceTheLocalisationSystemIsReady) {
    savedGame(1);
    PlayerData::SetInt("language", 5);
    // Set before the menu starts, so that Start finds the system not ready. The start takes one
    // frame and the next step two more, so Korean is due in the fourth.
    t.engine().module<Localization>()->initializationFrames = 4;
    start();
    EXPECT_EQ(LocalizationSettings::selectedLocale().name, "English");
    t.step(2);
    EXPECT_EQ(LocalizationSettings::selectedLocale().name, "English");
    t.step();
    EXPECT_EQ(LocalizationSettings::selectedLocale().name, "Korean");
}

TEST_F(Menu, ALanguageButtonSelectsSavesAndGoesBackToTheSettings) {
    savedGame(1);
    MenuAdmin& menu = start();
    tap("Canvas/Menu/Settings");
    t.run(0.5);
    tap("Canvas/Settings/Language");
    t.run(0.5);
    // The two taps that led here have clicked already, so the language button is measured against
    // this count.
    const int before = clicks();
    tap("Canvas/Language/Turkish");
    EXPECT_EQ(LocalizationSettings::selectedLocale().name, "Turkish");
    EXPECT_EQ(menu.flag->sprite.get(), sprite("FlagTurkish"));
    // The language is saved at the tap. The sound, life bar and helmet settings wait until their
    // panel closes.
    EXPECT_EQ(PlayerData::GetInt("language"), 9);
    EXPECT_EQ(clicks(), before + 1);
    t.run(0.45);
    EXPECT_EQ(UI::find("Canvas/Language"), nullptr);
    EXPECT_EQ(object("Canvas/Settings").transform()->localScale, (Vector3{1, 1, 0}));
}

// ---- settings ----

TEST_F(Menu, SettingsActAtOnceAndAreSavedWhenTheirPanelCloses) {
    // The helmet starts off and the others on, so the taps below test a change in both directions.
    savedGame(1, /*sound=*/true, /*gui=*/true, /*helmet=*/false);
    MenuAdmin& menu = start();
    EXPECT_FALSE(menu.btHelmet->activeSelf());
    tap("Canvas/Menu/Settings");
    t.run(0.5);
    // Taken once the panel is open. The count must stay the same through all the taps that follow.
    const int before = files().mutations();

    tap("Canvas/Settings/Sound");   // off: the music stops
    EXPECT_FALSE(menu.sound);
    EXPECT_EQ(menu.btSound->sprite, menu.SoundOff);
    // One stop for the song and one for the ambience, matching the two plays at the start.
    EXPECT_EQ(plays(AudioEvent::Kind::Stop), 2);
    // The pending call for the next song must be cancelled too, or music would start again with
    // the sound off.
    EXPECT_FALSE(menu.music->isInvoking(&Music::PlayMusic));
    tap("Canvas/Settings/Sound");   // on again: a song, the ambience and the click
    EXPECT_TRUE(menu.sound);
    EXPECT_EQ(menu.btSound->sprite, menu.SoundOn);
    // Two plays from the start and two from switching the sound on again.
    EXPECT_EQ(plays(AudioEvent::Kind::Play), 4);
    tap("Canvas/Settings/Sound");   // and off
    tap("Canvas/Settings/Helmet");
    EXPECT_TRUE(menu.helmet);
    EXPECT_TRUE(menu.btHelmet->activeSelf());
    tap("Canvas/Settings/LifeBars");
    EXPECT_FALSE(menu.gui);
    EXPECT_FALSE(menu.btGui->activeSelf());
    t.run(1);
    EXPECT_EQ(files().mutations(), before);
    // The store still has the old values while the menu already works with the new ones. This
    // difference lasts until the panel closes.
    EXPECT_EQ(PlayerData::GetBool("sound"), 1);
    EXPECT_EQ(PlayerData::GetBool("gui"), 1);
    EXPECT_EQ(PlayerData::GetBool("helmet"), 0);

    tap("Canvas/Settings/Back");
    EXPECT_EQ(PlayerData::GetBool("sound"), 0);
    EXPECT_EQ(PlayerData::GetBool("gui"), 0);
    EXPECT_EQ(PlayerData::GetBool("helmet"), 1);
}

TEST(MenuSettings, TheyAreSavedLifeBarsFirstThenSoundThenHelmet) {
    // A failing disk stops the saving at the nth write: what came before it is kept.
    const char* saved[] = {"", "gui", "gui sound", "gui sound helmet"};
    // With n = 2 the first rename succeeds and the second fails, which leaves "gui" alone. With n
    // = 4 there is no fourth write to fail, so all three are saved.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        TestEngine t;
        savedGame(1, true, true, true);
        MenuAdmin& menu = startMenu(t);
        menu.sound = menu.gui = menu.helmet = false;
        // The failure is armed after the save and the start, so those writes do not use it up.
        t.memoryFiles()->failAt(MemoryFileSystem::Op::Rename, n);
        try {
            menu.hideGuiSettings();
        } catch (const PlayerDataError&) {
        }
        std::string written;
        // A setting counts as written when its saved true has become false. This loop has a fixed
        // order, so the saving order shows in which settings appear as n grows.
        for (const char* key : {"gui", "sound", "helmet"})
            if (PlayerData::GetBool(key) == 0) written += (written.empty() ? "" : " ") + std::string(key);
        EXPECT_EQ(written, saved[n - 1]);
    }
}

// ---- outside addresses ----

TEST_F(Menu, RatingSavesItsFlagAndOpensTheStorePageAndTheSocialButtonItsPage) {
    savedGame(1);
    MenuAdmin& menu = start();
    ASSERT_THAT(menu.storeUrl, StartsWith("https://"));
    ASSERT_THAT(menu.socialUrl, StartsWith("https://"));
    tap("Canvas/Menu/Rate");
    EXPECT_EQ(PlayerData::GetBool("rate"), 1);
    tap("Canvas/Menu/Facebook");
    // The addresses must be opened in the order of the taps, the store page first.
    EXPECT_THAT(Device::get().openedUrls(), ElementsAreArray({menu.storeUrl, menu.socialUrl}));
    EXPECT_EQ(clicks(), 2);
}

// ---- the chapter ----

TEST(MenuChapter, TheGamePhaseNamesTheSceneToLoad) {
    struct Case {
        int game;   // -1: no save
        const char* scene;
    };
    // The first three phases have a tutorial each, and from 3 on the city is loaded, shown here
    // with 3 and 7. Without a save the first run sets phase 0 and leads to the first tutorial.
    const Case cases[] = {{0, "tutorial0"}, {1, "tutorial1"}, {2, "tutorial2"}, {3, "CityA"}, {7, "CityA"},
                          {-1, "tutorial0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        TestEngine t;
        // Cleared so that the load found below belongs to this case and not to the one before.
        LoadingPanel::lastLoad.reset();
        if (c.game >= 0) savedGame(c.game);
        MenuAdmin& menu = startMenu(t);
        tap("Canvas/Menu/Play");
        t.run(0.5);
        // Opening the chapters has clicked already, so only the chapter button's click is counted
        // from here.
        const int before = clicks();
        tap("Canvas/Chapters/Chapter1");
        EXPECT_EQ(clicks(), before + 1);
        ASSERT_NE(LoadingPanel::lastLoad, nullptr);
        EXPECT_EQ(LoadingPanel::lastLoad->scene, c.scene);
        EXPECT_FALSE(menu.guiMenu2->activeSelf());
        EXPECT_TRUE(menu.guiLoad->activeSelf());
        // The picture may be any of the loading pictures, so the test asks only that it comes from
        // the list.
        EXPECT_THAT(menu.imgsLoad, Contains(menu.guiLoad->GetComponent<Image>()->sprite));
        EXPECT_EQ(menu.textLoading->text, "0%");
        // A scene the content does not hold yet is refused by the engine; nothing else may fault.
        EXPECT_THAT(t.faults(), Each(StartsWith("scene " + std::string(c.scene) + ": ")));
    }
}

TEST(MenuChapter, TheFewestThingsTheSceneMustHold) {
    // Ten flags and locales, fifteen pictures, nine raiders, four skies: the content the handlers index.
    TestEngine t;
    MenuAdmin& menu = startMenu(t);
    EXPECT_EQ(menu.flags.size(), 10u);
    EXPECT_EQ(menu.imgsLoad.size(), 15u);
    EXPECT_EQ(menu.zidadoz.size(), 9u);
    EXPECT_TRUE(menu.skybox1 && menu.skybox2 && menu.skybox3 && menu.skybox4);
    EXPECT_GE(LocalizationSettings::availableLocales().size(), 10u);
    std::vector<int> buttons;
    for (auto& go : t.engine().objects())
        if (auto* b = go->GetComponent<ButtonLanguage>()) buttons.push_back(b->n);
    std::sort(buttons.begin(), buttons.end());
    // After sorting, the buttons must carry 0 to 9 once each. A repeated or missing index would
    // leave a language that cannot be chosen.
    EXPECT_THAT(buttons, ElementsAreArray({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Needs no engine, as the mapping is a static function. Only plain "Chinese" gives 0; both longer
// Chinese names fall back to English, as Italian does.
TEST(MenuLanguageIndex, DeviceLanguagesMapToTheirIndexOrEnglish) {
    const std::pair<const char*, int> cases[] = {
        {"Chinese", 0}, {"English", 1}, {"French", 2}, {"German", 3}, {"Japanese", 4}, {"Korean", 5},
        {"Portuguese", 6}, {"Russian", 7}, {"Spanish", 8}, {"Turkish", 9}, {"Italian", 1},
        {"ChineseSimplified", 1}, {"ChineseTraditional", 1}, {"", 1}};
    for (auto [name, index] : cases) EXPECT_EQ(MenuAdmin::systemLanguageIndex(name), index) << name;
}

}  // namespace
