// The duel's opponent side: the champion's army drawn from the player's own kinds when the scene starts
// (companions and one to three troop types, as many troops as the player's army), spawned as foes; the move of
// both sides to the fight, the per-frame watch over the hero's and the champion's life, the ending, and the
// prize paid into the city's gold.
#pragma once

#include <functional>
#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class Text;
}

class Stats;

class DuelArmy : public zd::Behaviour {
public:
    using Posts = std::vector<zd::Ref<zd::Transform>>;
    // A whole number from a to b, both included: the engine's draw in the game, a script in a test.
    using Draw = std::function<int(int, int)>;

    zd::Ref<Stats> duelPlayer;  // the champion
    zd::Ref<Stats> Player;      // the hero
    zd::Ref<zd::GameObject> guiDuel;
    zd::Ref<zd::Text> textReward;
    zd::Ref<zd::GameObject> playerN, armyPlayer;
    zd::Ref<zd::Transform> placeFightA, placeFightB, placeRetreatA, placeRetreatB, placeStartA, placeStartB;
    zd::Ref<zd::Sprite> lifeBar;
    std::vector<zd::Ref<Stats>> warriorsPlayer;    // as they finish loading
    std::vector<zd::Ref<Stats>> companionsPlayer;  // kept for the scene's layout; nothing fills it
    Posts numbers = Posts(24);
    Posts views = Posts(6);
    Posts places0 = Posts(18);
    Posts placesHero0 = Posts(2);
    Posts companionsNumber = Posts(2), companionsView = Posts(2);
    std::vector<int> companions;  // companion indices of the champion's companions
    zd::Ref<zd::AudioClip> battlecry;
    bool end = false;
    int size = 0;
    std::vector<int> priority = {2, 0, 4, 6, 3, 5, 1};  // by troop-type index, lower spawns first
    std::vector<int> number = std::vector<int>(3);      // troops per chosen type
    std::vector<int> candidates = {0, 1, 2, 3, 4, 5, 6};
    std::vector<int> chosen;  // troop-type indices
    int types = 0;

    void Start() override;
    void Update() override;

    // Draws the champion's companions, troop types and their counts, and puts the types in spawn order.
    void calculateWarriors();
    void calculateWarriors(const Draw& draw);

    zd::Routine createArmy();
    void InstansiateKorlan(int index, int k, int l);
    void InstansiateComapnion(int index, int i);
    zd::Routine clear(zd::Ref<Stats> stats);
    zd::Routine startDuel();
    zd::Routine loseFight();
    zd::Routine winFight();
    void Get();

private:
    void spawn(const zd::AssetReference& ref, zd::Transform* place, zd::Ref<zd::Transform> post,
               zd::Ref<zd::Transform> facing, bool troop);
};
