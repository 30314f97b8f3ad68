// The player's army on a raid map: the companions and the korlan troops of the roster, joined by portal
// skeletons. Spawns them when the map starts, keeps them on formation posts that follow the hero, takes them
// into a building with the hero and rebuilds them from the roster's counts at its door, and holds the forge
// and market bonus counters.
#pragma once

#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class Stats;

class MainArmy : public zd::Behaviour {
public:
    using Posts = std::vector<zd::Ref<zd::Transform>>;

    std::vector<zd::Ref<Stats>> warriorsPlayer;  // korlan troops and skeletons, by slot
    std::vector<zd::Ref<Stats>> companionsPlayer;
    // Members on their way into the building the hero entered: counted in already, so one still outside when
    // he comes out goes in then, and the rebuild at the door does not meet it a second time.
    std::vector<zd::Ref<Stats>> entering;
    Posts numbers;                             // formation posts by slot
    Posts views;                               // facing markers, used in turn
    Posts center;                              // the formation's centre for each of the four army sizes
    Posts companionsNumber, companionsView;    // the pair in use
    Posts companionsNumberD, companionsViewD;  // on difficulty 3
    Posts companionsNumberE, companionsViewE;  // otherwise
    int forge = -1;   // -1 before the first forge purchase, then members (by slot) carrying its bonus
    int market = -1;  // the same for the market
    int skeletons = 0;
    // While the army is spawned at a door; the hero may not enter a building meanwhile.
    static inline bool creating = false;

    static constexpr float forgeBonus = 5;   // damage
    static constexpr float marketBonus = 4;  // defence

    static void resetStatics();

    void Awake() override;
    void Start() override;

    zd::Routine createArmy();
    void updateDistance();
    void reorder(Stats* warriorDeath);
    void removeHero(Stats* warriorDeath);
    void enter(zd::Transform* door);
    zd::Routine Exit(zd::Ref<zd::Transform> door);
    // The members still walking in reach the building at once.
    void takeInStragglers();
    void destroy();

    void InstansiateKorlan(int type, int slot, int view, zd::Transform* place);
    void InstansiateCompanions(int index, int i, zd::Transform* place);
    void InstansiateSkeleton(int slot, int view, zd::Transform* place);
    zd::Routine addBonus(zd::Ref<Stats> stats, int slot);
    // Waits, 0.5 s at a time, until a new member's own start has run (its bonuses would be overwritten
    // before) or it is gone.
    static zd::Routine untilStarted(zd::Ref<Stats> member);

private:
    // Spawns one member at the place and, once it exists, files it in the list with its post, its troop
    // type (1..7; 0 keeps the template's) and its bonuses.
    void spawn(const zd::AssetReference& ref, zd::Transform* place, std::vector<zd::Ref<Stats>>& list,
               zd::Ref<zd::Transform> number, zd::Ref<zd::Transform> view, int slot, int type);
    // The troops of every type in priority order from slot s and view v on, one every `gap` seconds; at
    // their own posts (none given) or at a place.
    zd::Routine troops(int s, int v, zd::Ref<zd::Transform> place, double gap);
};
