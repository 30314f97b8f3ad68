// The raid scene's controller: the shared raid state published as statics, the two team registries and the
// operations that fighters call on it. The rest of the scene core (HUD, views, buildings, panels) is added
// beside these members.
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class RectTransform;
}

class Stats;
class MainArmy;
class Army;
class GuardsArmy;
class Castel;

class AdministratorRansak : public zd::Behaviour {
public:
    using TeamList = std::vector<zd::Ref<zd::Transform>>;

    // Shared raid state.
    static inline zd::Ref<AdministratorRansak> admin;
    static inline TeamList TeamA;  // noticed living fighters of the foes' side
    static inline TeamList TeamB;  // noticed living fighters of the player's side
    static inline std::vector<zd::Ref<GuardsArmy>> GuardArmys;
    static inline std::vector<zd::Ref<Army>> Armies;
    static inline zd::Ref<MainArmy> mainArmy;
    static inline zd::Ref<Castel> clickedCastel;
    static inline float playerHeal = 0, playerEnergy = 0, playerAttack = 0, playerDefense = 0;
    static inline zd::Ref<Stats> enemyStats;
    static inline bool sound = false;
    static inline bool gui = false;
    static inline bool strCamera = true;
    static inline bool movePlayer = false;
    static inline float gold = 0;
    static inline int defenders = 0, defendersMax = 0;
    static inline int places = 0, placesB = 0;
    static inline int mission = -1;
    static inline bool powerPlague = false;

    // Set in the scene.
    zd::Ref<zd::GameObject> PlayerB;    // the hero
    zd::Ref<zd::RectTransform> Life;    // the hero's HUD life bar
    zd::Ref<zd::RectTransform> Energy;  // the hero's HUD energy bar
    zd::Ref<zd::Transform> eye;         // the viewing point life bars face
    int gems = 0;

    void Awake() override;

    static void addEnemy(zd::Transform* enemy, const std::string& team);
    static void removeEnemy(zd::Transform* enemy, const std::string& team);
    void addGold(int amount);
    void updatePlaces();
    void updateAttackers();
    void updateDeffenders(int amount);
    zd::Routine lost();
    zd::Routine showCanvAddGems(float time);
    void build();  // dresses the map once the roster's templates are in

    // The team list named by a tag, or none for any other text.
    static TeamList* team(const std::string& tag);
};
