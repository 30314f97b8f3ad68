// The menu's controller. Settings change in memory at once and reach the save store when the settings panel
// closes; the new-game save writes "game" last, so a set-up cut short is done again at the next start.
#include "core/MenuAdmin.h"

#include <array>

#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Runs the main menu from its start to the loading of a chapter. Start makes the save if there is
// none, copies the saved settings into members and starts a timed sequence that selects the locale
// once localization is ready. The panel handlers share one path, panelChange into changePanel,
// which clicks and then swaps two panels by scaling. Sound, life-bar and helmet buttons change
// only the members and the picture, and hideGuiSettings writes those members back. The chapter
// button turns the phase read in Start into a scene name and hands it to LoadingPanel.
ZD_REGISTER(MenuAdmin) {
    ZD_FIELD(guiMenu1);
    ZD_FIELD(guiMenu2);
    ZD_FIELD(guiCredits);
    ZD_FIELD(guiOdevelop);
    ZD_FIELD(guiSettings);
    ZD_FIELD(guiLanguage);
    ZD_FIELD(guiLoad);
    ZD_FIELD(guiWelcome);
    ZD_FIELD(flag);
    ZD_FIELD(flags);
    ZD_FIELD(textLoading);
    ZD_FIELD(imgsLoad);
    ZD_FIELD(clic);
    ZD_FIELD(btSound);
    ZD_FIELD(SoundOn);
    ZD_FIELD(SoundOff);
    ZD_FIELD(btGui);
    ZD_FIELD(btHelmet);
    ZD_FIELD(skybox1);
    ZD_FIELD(skybox2);
    ZD_FIELD(skybox3);
    ZD_FIELD(skybox4);
    ZD_FIELD(zidadoz);
    ZD_FIELD(summer);
    ZD_FIELD(winter);
    ZD_FIELD(music);
    ZD_FIELD(gui);
    ZD_FIELD(sound);
    ZD_FIELD(helmet);
    ZD_FIELD(game);
    ZD_FIELD(language);
    ZD_FIELD(storeUrl);
    ZD_FIELD(socialUrl);
    ZD_METHOD(showGuiMenu2);
    ZD_METHOD(hideGuiMenu2);
    ZD_METHOD(hideWelcome);
    ZD_METHOD(showGuiCedits);
    ZD_METHOD(hideGuiCredits);
    ZD_METHOD(showGuiSettings);
    ZD_METHOD(hideGuiSettings);
    ZD_METHOD(showGuiLanguage);
    ZD_METHOD(hideGuiLanguage);
    ZD_METHOD(openChapterClose);
    ZD_METHOD(hideChapterClose);
    ZD_METHOD(openChapter1);
    ZD_METHOD(buttonSound);
    ZD_METHOD(buttonGui);
    ZD_METHOD(buttonHelmet);
    ZD_METHOD(rateGame);
    ZD_METHOD(facebook);
    ZD_METHOD(saveLanguage);
    ZD_METHOD(clickSound);
}

namespace {

// The ten languages in the order of their indices, as the device names them.
constexpr std::array<const char*, 10> kLanguages = {"Chinese",    "English", "French",  "German",  "Japanese",
                                                    "Korean",     "Portuguese", "Russian", "Spanish", "Turkish"};
// The place of "English" in kLanguages, used as the fallback index; it has to move if the list is
// reordered.
constexpr int kEnglish = 1;

// Puts the comma before each entry but the first, so none trails: repeated("0", 3) gives "0,0,0"
// and a count of 0 gives "". A trailing comma would read as one more, empty entry to
// CommaList::split.
std::string repeated(const char* entry, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += entry;
    }
    return out;
}

}  // namespace

// The order matters: the save has to exist before the settings are read from it, and `language`
// has to be set before selectLanguageE starts, which reads the member. On a first run the reads
// below return what newGame has just written.
void MenuAdmin::Start() {
    // Language buttons reach this controller through `admin`.
    admin = this;
    Variables::applyFrameRate();
    dressScene();
    if (PlayerData::HasKeyInt("game")) {
        guiMenu1->SetActive(true);
        guiWelcome->SetActive(false);
        game = PlayerData::GetInt("game");
    } else {
        newGame();
        game = 0;
        guiMenu1->SetActive(true);   // the welcome panel stays as the scene has it, over the menu
    }
    music = gameObject()->GetComponent<Music>();
    if (PlayerData::GetBool("sound") == 1) {
        sound = true;
        btSound->sprite = SoundOn;
        music->PlayMusic();
        music->PlaySound();
    } else {
        sound = false;
        btSound->sprite = SoundOff;
    }
    gui = PlayerData::GetBool("gui") == 1;
    // Only the off case is handled: when the setting is on, the mark stays as the scene has it.
    // The helmet mark below works the same way.
    if (!gui) btGui->SetActive(false);
    helmet = PlayerData::GetBool("helmet") == 1;
    if (!helmet) btHelmet->SetActive(false);
    language = PlayerData::GetInt("language");
    StartCoroutine(selectLanguageE());
}

// Sky, reflection and season are drawn together as one row, so a summer sky never comes with the
// winter objects. Index 2, for example, gives skybox3, reflection 1 and summer. The raider figure
// is drawn separately.
void MenuAdmin::dressScene() {
    struct Look {
        Ref<Material> sky;
        float reflection;
        Ref<GameObject> season;
    };
    const Look looks[] = {{skybox1, 0, winter}, {skybox2, 0.8f, winter}, {skybox3, 1, summer}, {skybox4, 0.8f, summer}};
    const Look& look = looks[Random::Range(0, 3)];
    RenderSettings::skybox = look.sky;
    RenderSettings::reflectionIntensity = look.reflection;
    look.season->SetActive(true);
    zidadoz.at(std::size_t(Random::Range(0, int(zidadoz.size()) - 1)))->SetActive(true);
}

// The match is exact, including case: "Russian" gives 7, while "Italian" is not in the list and
// gives 1, English.
int MenuAdmin::systemLanguageIndex(const std::string& systemLanguage) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (systemLanguage == kLanguages[i]) return int(i);
    return kEnglish;
}

// Phases 0 to 2 each have their tutorial; any other value, negative ones included, leads to the
// city.
std::string MenuAdmin::chapterScene(int phase) {
    switch (phase) {
        case 0: return "tutorial0";
        case 1: return "tutorial1";
        case 2: return "tutorial2";
        default: return "CityA";
    }
}

// Writes each key with its starting value, whatever an earlier, unfinished set-up left there. The
// lists are comma-joined texts, so their number of entries is part of the save's format.
void MenuAdmin::newGame() {
    PlayerData::SetBool("sound", true);
    PlayerData::SetBool("gui", true);
    PlayerData::SetBool("helmet", true);
    PlayerData::SetInt("gems", 96468992);
    PlayerData::SetInt("playerLevel", 1);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("runes", 1);
    PlayerData::SetString("companions", repeated("0", 20));
    PlayerData::SetInt("companion1", -1);
    PlayerData::SetInt("companion2", -1);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetString("zidadozPowers", "0,0,0,0,0,0,0");
    PlayerData::SetString("mission", DateTime::now().ToString());
    PlayerData::SetString("helmet", "void");
    PlayerData::SetString("armor", "a,1,0,na");
    PlayerData::SetString("weapon", "w,1,0,na");
    PlayerData::SetString("shild", "s,5,0,na");
    PlayerData::SetInventory(PlayerData::Slots(16, std::string("void")));
    PlayerData::SetString("chest1", "");
    PlayerData::SetString("chest2", "");
    PlayerData::SetString("chest3", "");
    PlayerData::SetInt("chest4", 0);
    PlayerData::SetInt("chest5", 0);
    PlayerData::SetInt("language", systemLanguageIndex(services().systemLanguage));
    PlayerData::SetInt("missionTypeA", -1);
    PlayerData::SetInt("missionPlaceA", -1);
    PlayerData::SetFloat("Agold", 0);
    PlayerData::SetFloat("Asplendor", 0);
    PlayerData::SetString("Aburning", "");
    PlayerData::SetInt("Aships", 3);
    PlayerData::SetInt("Aarena", 0);
    PlayerData::SetInt("Asmithy", 0);
    PlayerData::SetInt("Aport", 1);
    PlayerData::SetInt("Acastel", 0);
    PlayerData::SetInt("Adungeon", 0);
    PlayerData::SetBool("Abuilding", false);
    PlayerData::SetInt("AknightsLevel", 1);
    PlayerData::SetString("AkorlansLevels", "1,0,0,0,0,0,0");
    PlayerData::SetString("AkorlansPriority", "1,2,3,4,5,6,7");
    PlayerData::SetString("AkorlansWarriors", "18,0,0,0,0,0,0");
    PlayerData::SetString("Adifficulties", repeated("1", 20));
    // Equals the sum of the AkorlansWarriors entries above, 18 and six zeros; change the two
    // together.
    PlayerData::SetInt("AarmySize", 18);
    // Read once, so that the four times below start out identical.
    const std::string now = DateTime::now().ToString();
    PlayerData::SetString("ATimeAttack", now);
    PlayerData::SetString("ATimeBuild", now);
    PlayerData::SetString("ATimeMission", now);
    PlayerData::SetString("ATimePort", now);
    // Last: until it is there, the next start takes the save as not made and writes it all again.
    PlayerData::SetInt("game", 0);
}

// Runs beside the menu, which is usable while this waits. An index outside the ten selects English
// and leaves the flag picture as it was.
Routine MenuAdmin::selectLanguageE() {
    // A named awaiter: g++ 12 destroys a lambda with a non-trivial capture twice when it is a temporary of
    // the co_await expression itself.
    auto ready = waitUntil([init = LocalizationSettings::initializationOperation()] { return init.isDone(); });
    co_await ready;
    if (selectLocale(language)) flag->sprite = flags.at(std::size_t(language));
}

bool MenuAdmin::selectLocale(int index) {
    // The bounds follow the ten entries of kLanguages, and `flags` needs a sprite for each index
    // accepted here. An index of 12 selects locale 1 and returns false.
    const bool known = index >= 0 && index <= 9;
    LocalizationSettings::setSelectedLocale(known ? index : kEnglish);
    return known;
}

// ---- panels ----

Routine MenuAdmin::changePanel(Ref<GameObject> from, Ref<GameObject> to) {
    // The panels are taken by value, so the suspended sequence keeps its own references. The wait
    // lasts as long as this tween; a shorter one would switch the panel off while it is still
    // shrinking.
    Tween::scale(from.get(), Vector3::zero(), 0.2f);
    co_await wait(0.2);
    from->SetActive(false);
    to->SetActive(true);
    Tween::scale(to.get(), Vector3{1, 1, 0}, 0.2f);
}

// The click comes at once, the swap over the following frames; callers go on before the new panel
// is up.
void MenuAdmin::panelChange(const Ref<GameObject>& from, const Ref<GameObject>& to) {
    clickSound();
    StartCoroutine(changePanel(from, to));
}

void MenuAdmin::showGuiMenu2() { panelChange(guiMenu1, guiMenu2); }
void MenuAdmin::hideGuiMenu2() { panelChange(guiMenu2, guiMenu1); }
void MenuAdmin::hideWelcome() { panelChange(guiWelcome, guiMenu1); }
void MenuAdmin::showGuiCedits() { panelChange(guiMenu1, guiCredits); }
void MenuAdmin::hideGuiCredits() { panelChange(guiCredits, guiMenu1); }
void MenuAdmin::showGuiSettings() { panelChange(guiMenu1, guiSettings); }
void MenuAdmin::showGuiLanguage() { panelChange(guiSettings, guiLanguage); }
void MenuAdmin::hideGuiLanguage() { panelChange(guiLanguage, guiSettings); }
void MenuAdmin::openChapterClose() { panelChange(guiMenu2, guiOdevelop); }
void MenuAdmin::hideChapterClose() { panelChange(guiOdevelop, guiMenu2); }

// The settings are stored right away, without waiting for the panel to finish closing.
void MenuAdmin::hideGuiSettings() {
    panelChange(guiSettings, guiMenu1);
    PlayerData::SetBool("gui", gui);
    PlayerData::SetBool("sound", sound);
    PlayerData::SetBool("helmet", helmet);
}

// Unlike the other settings, the language is stored as soon as it is picked. Both at() calls throw
// on an index out of range, and they come before SetInt, so such an index never reaches the save.
void MenuAdmin::saveLanguage(int index) {
    LocalizationSettings::setSelectedLocale(LocalizationSettings::availableLocales().at(std::size_t(index)));
    flag->sprite = flags.at(std::size_t(index));
    PlayerData::SetInt("language", index);
    hideGuiLanguage();
}

// ---- settings ----

void MenuAdmin::buttonSound() {
    // switchSound flips `sound` through its reference before it returns, so clickSound already
    // sees the new value: switching on clicks, switching off is silent.
    if (music->switchSound(sound, *btSound, SoundOn, SoundOff)) clickSound();
}

void MenuAdmin::buttonGui() {
    clickSound();
    gui = !gui;
    btGui->SetActive(gui);
}

void MenuAdmin::buttonHelmet() {
    clickSound();
    helmet = !helmet;
    btHelmet->SetActive(helmet);
}

void MenuAdmin::rateGame() {
    clickSound();
    PlayerData::SetBool("rate", true);
    Application::OpenURL(storeUrl);
}

void MenuAdmin::facebook() {
    clickSound();
    Application::OpenURL(socialUrl);
}

// Silent while the sound is off, and the audio source is then not looked up either; a missing one
// throws only when a click is due.
void MenuAdmin::clickSound() {
    if (!sound) return;
    AudioSource* source = gameObject()->GetComponent<AudioSource>();
    if (!source) throw std::logic_error("the menu's controller has no audio source for the click");
    source->PlayOneShot(clic, 2);
}

// ---- leaving ----

void MenuAdmin::openChapter1() {
    // Uses the phase held in `game` since Start. The load runs as a sequence of this controller,
    // not of the chapter panel, which is hidden here.
    clickSound();
    LoadingPanel::show(*guiMenu2, *guiLoad, imgsLoad);
    loadLevel(chapterScene(game));
}

void MenuAdmin::loadLevel(const std::string& levelString) {
    StartCoroutine(LoadingPanel::loadLevel(levelString, textLoading));
}
