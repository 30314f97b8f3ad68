// Every post list of the shipped content against the largest group that can be asked to stand on it. The
// sizes come from the game's own steps, not from here: the first tutorial saves an army of 6 and each house
// the city builds adds 2, so a played game reaches 24 (6 and nine houses); the roster turns each saved size
// and difficulty into the size of the player's army, of an attack column and of a guard troop, and into the
// castles' garrisons and sorties. A castle's posts hold only the units outside, never more than its sortie
// nor than its garrison (12 at most: half of 24); the duel's champion fields the army's size, each troop with
// a spawn point and a post; the player's army stands from post 6 on on difficulty 3, behind the companions.
// Each list also needs its six facing markers, used in turn. A bigger city, a new difficulty row or a shorter
// list breaks the rule here.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "NewGameSave.h"
#include "SceneContent.h"
#include "city/AdministratorCity.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/DuelArmy.h"
#include "raid/GuardsArmy.h"
#include "raid/MainArmy.h"
#include "raid/Warriors.h"
#include "raid/tutorial0.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

using Posts = std::vector<Ref<Transform>>;

constexpr int kViews = 6;
constexpr int kFirstPostOnDifficulty3 = 6;  // the player's army stands behind the companions there

// The most posts each owner can be asked to fill.
struct Needs {
    int army = 0;    // the player's army, with the posts it skips
    int troop = 0;   // an attack column or a guard troop
    int castle = 0;  // a castle's units outside
    int duel = 0;    // the champion's troops, each with its spawn point and post
};

// The posts set at the front of a list: a missing one stops the count, as a unit sent there would stand
// nowhere.
int postsSet(const Posts& list) {
    const auto gap = std::find_if(list.begin(), list.end(), [](const Ref<Transform>& p) { return !p; });
    return int(gap - list.begin());
}

class PostLists : public EngineTest {
protected:
    PostLists() { zd::testing::resetGameStatics(); }
    ~PostLists() override { zd::testing::resetGameStatics(); }

    // A component on an inactive object: only the steps called here run.
    template <class T>
    T* asleep(const std::string& name) {
        GameObject* go = t.create(name);
        go->SetActive(false);
        return go->AddComponent<T>();
    }

    // The largest army a played game saves: the first tutorial's, then every construction step of the city.
    int largestSavedArmy() {
        tutorial0::saveLesson();
        AdministratorCity* city = asleep<AdministratorCity>("City");
        AdministratorCity::castel = 0;
        AdministratorCity::armySize = PlayerData::GetInt(Variables::cityD + "armySize");
        for (int step = 0; step < AdministratorCity::kSteps; ++step) city->build();
        return PlayerData::GetInt(Variables::cityD + "armySize");
    }

    // The champion's troops at an army size, over the draws that give the fewest and the most: the types'
    // counts may pass the size when they are drawn high.
    int largestDuelArmy(int size) {
        int most = 0;
        for (const DuelArmy::Draw& draw :
             {DuelArmy::Draw([](int lo, int) { return lo; }), DuelArmy::Draw([](int, int hi) { return hi; })}) {
            DuelArmy* duel = asleep<DuelArmy>("Duel");
            duel->size = size;
            duel->calculateWarriors(draw);
            int troops = 0;
            for (int count : duel->number) troops += count;
            most = std::max(most, troops);
        }
        return most;
    }

    // The roster's sizes over every difficulty and every saved army up to the largest.
    Needs needs() {
        const int largest = largestSavedArmy();
        Warriors* roster = asleep<Warriors>("Roster");
        Needs n;
        for (int difficulty = 1; difficulty <= 3; ++difficulty)
            for (int saved = 0; saved <= largest; ++saved) {
                Variables::difficulty = difficulty;
                PlayerData::SetInt(Variables::cityD + "armySize", saved);
                roster->Awake();
                const int first = difficulty == 3 ? kFirstPostOnDifficulty3 : 0;
                n.army = std::max(n.army, first + Warriors::armySize);
                n.troop = std::max(n.troop, Warriors::armySize);
                n.castle = std::max({n.castle, std::min(Warriors::armyCatelOutA, Warriors::armyCatelA),
                                     std::min(Warriors::armyCatelOutB, Warriors::armyCatelB)});
                n.duel = std::max(n.duel, largestDuelArmy(Warriors::armySize));
            }
        Variables::difficulty = 1;
        return n;
    }

    void load(const std::string& scene) { zd::testing::loadOnNewGame(t, scene); }

    // "owner: 23 posts of 24" for every list of the loaded scene (and of the columns its castles send)
    // shorter than the group it must hold.
    std::vector<std::string> shortLists(const Needs& n) {
        std::vector<std::string> out;
        auto check = [&out](const std::string& owner, const Posts& numbers, const Posts& views, int need) {
            if (postsSet(numbers) < need)
                out.push_back(owner + ": " + std::to_string(postsSet(numbers)) + " posts of " + std::to_string(need));
            if (postsSet(views) < kViews)
                out.push_back(owner + ": " + std::to_string(postsSet(views)) + " facing markers of " +
                              std::to_string(kViews));
        };
        GameObject* columns = t.create("Columns");
        columns->SetActive(false);  // nothing of a column wakes: only its lists are read
        std::vector<GameObject*> scene;
        for (const auto& go : t.engine().objects()) scene.push_back(go.get());
        for (GameObject* go : scene) {
            if (auto* a = go->GetComponent<MainArmy>()) check(go->name + " (army)", a->numbers, a->views, n.army);
            if (auto* g = go->GetComponent<GuardsArmy>()) check(go->name + " (guards)", g->numbers, g->views, n.troop);
            if (auto* d = go->GetComponent<DuelArmy>()) {
                check(go->name + " (duel)", d->numbers, d->views, n.duel);
                check(go->name + "'s spawn points", d->places0, d->views, n.duel);
            }
            if (auto* c = go->GetComponent<Castel>()) {
                check(go->name + " (castle)", c->numbers, c->views, n.castle);
                if (!c->ArmyPrefab) {
                    out.push_back(go->name + ": no attack column");
                    continue;
                }
                GameObject* column =
                    t.engine().instantiate(*c->ArmyPrefab, Vector3{}, Quaternion::identity(), columns->transform());
                if (auto* army = column->GetComponent<Army>())
                    check(go->name + "'s column", army->numbers, army->views, n.troop);
                else
                    out.push_back(go->name + "'s column: no Army");
            }
        }
        return out;
    }

    int owners() {
        int count = 0;
        for (const auto& go : t.engine().objects())
            if (go->GetComponent<MainArmy>() || go->GetComponent<GuardsArmy>() || go->GetComponent<Castel>() ||
                go->GetComponent<DuelArmy>())
                ++count;
        return count;
    }
};

TEST_F(PostLists, ThePlayedGameReachesAnArmyOf24AndTheRosterAsksForPostsFromIt) {
    const Needs n = needs();
    EXPECT_EQ(largestSavedArmy(), 24);
    EXPECT_EQ(n.army, 24);    // difficulty 1 fields the whole army; difficulty 3 only 12 behind 6 skipped posts
    EXPECT_EQ(n.troop, 24);   // columns and guard troops are the army's size
    EXPECT_EQ(n.castle, 12);  // the sortie of half the army, capped by no smaller garrison
    EXPECT_EQ(n.duel, 24);    // the champion fields the army's size; high draws pass it only for small ones
}

TEST_F(PostLists, EveryShippedSceneGivesEachOwnerPostsForTheLargestGroupItHolds) {
    const Needs n = needs();
    int scenesWithOwners = 0;
    for (const std::string& scene : zd::testing::contentNames("scenes")) {
        SCOPED_TRACE(scene);
        load(scene);
        if (owners() > 0) ++scenesWithOwners;
        EXPECT_THAT(shortLists(n), ::testing::IsEmpty());
    }
    EXPECT_GE(scenesWithOwners, 9);  // six raid maps, the duel and two tutorials
}

TEST_F(PostLists, APlayersArmyOfTwentyThreePostsIsShortOfTheTwentyFourth) {
    const Needs n = needs();
    load("Amap0");
    MainArmy* army = nullptr;
    for (const auto& go : t.engine().objects())
        if (auto* a = go->GetComponent<MainArmy>()) army = a;
    ASSERT_TRUE(army);
    army->numbers.resize(std::size_t(n.army - 1));
    EXPECT_THAT(shortLists(n), ::testing::ElementsAre("Army (army): 23 posts of 24"));
}

TEST_F(PostLists, AGuardTroopWithAMissingPostOrMarkerIsShort) {
    const Needs n = needs();
    load("Amap0");
    GuardsArmy* guards = nullptr;
    for (const auto& go : t.engine().objects())
        if (auto* g = go->GetComponent<GuardsArmy>(); g && !guards) guards = g;
    ASSERT_TRUE(guards);
    guards->numbers.at(std::size_t(n.troop - 1)) = nullptr;
    guards->views.at(3) = nullptr;
    EXPECT_THAT(shortLists(n),
                ::testing::UnorderedElementsAre(guards->gameObject()->name + " (guards): 23 posts of 24",
                                                guards->gameObject()->name + " (guards): 3 facing markers of 6"));
}

TEST_F(PostLists, ADuelWithASpawnPointMissingIsShort) {
    const Needs n = needs();
    load("Duel");
    DuelArmy* duel = nullptr;
    for (const auto& go : t.engine().objects())
        if (auto* d = go->GetComponent<DuelArmy>()) duel = d;
    ASSERT_TRUE(duel);
    duel->places0.resize(std::size_t(n.duel - 1));
    EXPECT_THAT(shortLists(n), ::testing::ElementsAre("Duel's spawn points: 23 posts of 24"));
}

}  // namespace
