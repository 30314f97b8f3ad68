// The controller of the "Menu" scene, where every run begins: dresses the scene, writes the new-game save on
// a first run, applies the sound, life-bar and helmet settings, selects the interface language, and leads
// through its panels to the chapter that the game phase names.
#pragma once

#include <string>
#include <vector>

#include "core/Music.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/Text.h"

class MenuAdmin : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> guiMenu1;      // the main menu
    zd::Ref<zd::GameObject> guiMenu2;      // the chapter menu
    zd::Ref<zd::GameObject> guiCredits;
    zd::Ref<zd::GameObject> guiOdevelop;   // a chapter that cannot be opened yet
    zd::Ref<zd::GameObject> guiSettings;
    zd::Ref<zd::GameObject> guiLanguage;
    zd::Ref<zd::GameObject> guiLoad;       // the loading panel, with its image
    zd::Ref<zd::GameObject> guiWelcome;    // a first run's welcome
    zd::Ref<zd::Image> flag;               // the current language's flag
    std::vector<zd::Ref<zd::Sprite>> flags;     // one a language index, 0 to 9
    zd::Ref<zd::Text> textLoading;
    std::vector<zd::Ref<zd::Sprite>> imgsLoad;  // the loading pictures
    static inline zd::Ref<MenuAdmin> admin;
    static void resetStatics() { admin = nullptr; }  // set again when the menu's controller is created
    zd::Ref<zd::AudioClip> clic;
    zd::Ref<zd::Image> btSound;
    zd::Ref<zd::Sprite> SoundOn, SoundOff;
    zd::Ref<zd::GameObject> btGui;         // shown while the life bars are on
    zd::Ref<zd::GameObject> btHelmet;      // shown while the helmet is shown
    zd::Ref<zd::Material> skybox1, skybox2, skybox3, skybox4;
    std::vector<zd::Ref<zd::GameObject>> zidadoz;   // raider figures, hidden in the scene; one is shown
    zd::Ref<zd::GameObject> summer, winter;         // seasons, hidden in the scene; one is shown
    zd::Ref<Music> music;
    bool gui = false;      // life bars over the fighters
    bool sound = false;
    bool helmet = false;   // the hero's helmet is shown
    int game = 0;          // the game phase read at start
    int language = -1;     // the saved language index
    // Addresses of the build, set in the scene.
    std::string storeUrl;    // the app's store page
    std::string socialUrl;   // the game's social page

    void Start() override;

    // The interface's handlers.
    void showGuiMenu2();
    void hideGuiMenu2();
    void hideWelcome();
    void showGuiCedits();
    void hideGuiCredits();
    void showGuiSettings();
    void hideGuiSettings();
    void showGuiLanguage();
    void hideGuiLanguage();
    void openChapterClose();
    void hideChapterClose();
    void openChapter1();
    void buttonSound();
    void buttonGui();
    void buttonHelmet();
    void rateGame();
    void facebook();

    // Selects the locale of that index, shows its flag, saves it and goes back to the settings.
    void saveLanguage(int index);
    void clickSound();
    void loadLevel(const std::string& levelString);

    // The language index of the device's language: its place among the ten, English for any other.
    static int systemLanguageIndex(const std::string& systemLanguage);
    // The scene the chapter button loads for a game phase.
    static std::string chapterScene(int phase);
    // The whole save of a new game.
    static void newGame();
    // Selects the locale of a saved language index; English for an index outside the ten. Returns whether the
    // index was one of the ten.
    static bool selectLocale(int index);

private:
    void dressScene();
    zd::Routine selectLanguageE();
    // Scales `from` away, hides it, then shows `to` and scales it in.
    zd::Routine changePanel(zd::Ref<zd::GameObject> from, zd::Ref<zd::GameObject> to);
    void panelChange(const zd::Ref<zd::GameObject>& from, const zd::Ref<zd::GameObject>& to);
};
