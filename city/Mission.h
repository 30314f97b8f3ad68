// The city's mission board: the tutorial texts, the raid mission of the city drawn every 12 hours on the wall
// clock with its two reminders, the player's runes, and the black market re-armed at each look.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DateTime.h"

namespace zd {
class GameObject;
class Text;
}  // namespace zd

class dialoguesC;

class Mission : public zd::Behaviour {
public:
    static constexpr int kPlaces = 20;
    static constexpr double kMissionHours = 12, kShipHours = 4;

    // Kept while other scenes run: the temple and the black market read them.
    static inline zd::Ref<Mission> mission;
    static inline int game = 0;              // the GamePhase at the last look
    static inline int runes = 0;             // mirror of int "runes"
    static inline zd::DateTime TimeMission;  // the mission moment as it stood when the last look began
    static inline double hoursMission = 0;
    static void resetStatics();

    // Set in the scene.
    zd::Ref<zd::GameObject> guiMission;  // the banner
    zd::Ref<zd::Text> textMission;
    zd::Ref<zd::GameObject> gemsGui;  // the reward picture, hidden for the tutorial texts
    zd::Ref<zd::GameObject> dialog;   // carries the tutorial mission's dialogue box
    std::vector<std::string> places = {"Ennae",  "Conaill", "Eogain",  "Ciannacht", "Mannach", "Corca",  "Mruad",
                                       "Baisid", "Tuascri", "Connac",  "Murdorna",  "Cenel",   "Meith",  "Dairtre",
                                       "Corae",  "Mruaill", "Baigain", "Tuannacht", "Cescri",  "Meirtre"};
    std::vector<std::string> missions = {"m0", "m1", "m2", "m3", "m4"};
    // The reminders' pictures on the device: the message kind's small icon and the app's icon.
    std::string smallIcon, largeIcon;
    zd::Ref<dialoguesC> dialogue;  // taken from `dialog`

    float positionMission = 0;  // the banner's resting x, taken when created
    int placeN = 0, missionN = 0;
    bool ready = false;

    void Awake() override;

    void calculate();
    void show();
    void hide();
    void close();
    static void addRunes(int amount);

private:
    void missionText();
    void startDialogue();
    void notify(const std::string& text, double hours) const;
};
