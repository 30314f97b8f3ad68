// The raid controller's two team registries: living fighters, each once, in the order they were noticed.
#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/Powers.h"
#include "combat/Stats.h"
#include "raid/AdministratorRansak.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

class TeamLists : public EngineTest {
protected:
    // The lists are static, so they are reset before the controller is added and again after the
    // test.
    TeamLists() {
        zd::testing::resetGameStatics();
        t.add<AdministratorRansak>("Admin");
    }
    ~TeamLists() override { zd::testing::resetGameStatics(); }

    // `heal` is the life that decides whether a unit counts as living: 0 makes a dead one.
    Transform* unit(const std::string& name, float heal) {
        GameObject* go = t.create(name);
        go->AddComponent<Stats>()->heal = heal;
        go->AddComponent<Powers>();
        return go->transform();
    }
    // Unwraps the references so that ElementsAre can compare plain pointers, order included.
    static std::vector<Transform*> listed(const AdministratorRansak::TeamList& list) {
        std::vector<Transform*> out;
        for (const Ref<Transform>& r : list) out.push_back(r.get());
        return out;
    }
};

TEST_F(TeamLists, LivingFightersAreListedOnceByTheTeamTheyAreReportedFor) {
    Transform* a = unit("A", 10);
    Transform* b = unit("B", 10);
    Transform* dead = unit("Dead", 0);
    GameObject* wall = t.create("Wall");
    // Only the first two calls add to TeamA: the third repeats `a`, `dead` has no life and the
    // wall has no Stats.
    AdministratorRansak::addEnemy(a, "TeamA");
    AdministratorRansak::addEnemy(b, "TeamA");
    AdministratorRansak::addEnemy(a, "TeamA");
    AdministratorRansak::addEnemy(dead, "TeamA");
    AdministratorRansak::addEnemy(wall->transform(), "TeamA");
    // `b` is already in TeamA and still joins TeamB: the reported name picks the list, and one
    // list does not check the other. A name that is neither team changes nothing.
    AdministratorRansak::addEnemy(b, "TeamB");
    AdministratorRansak::addEnemy(a, "Neutral");
    EXPECT_THAT(listed(AdministratorRansak::TeamA), ::testing::ElementsAre(a, b));
    EXPECT_THAT(listed(AdministratorRansak::TeamB), ::testing::ElementsAre(b));

    AdministratorRansak::removeEnemy(a, "TeamA");
    AdministratorRansak::removeEnemy(a, "TeamA");  // no longer listed: nothing happens
    AdministratorRansak::removeEnemy(b, "Neutral");
    EXPECT_THAT(listed(AdministratorRansak::TeamA), ::testing::ElementsAre(b));
}

TEST_F(TeamLists, ANewControllerStartsWithEmptyLists) {
    AdministratorRansak::addEnemy(unit("A", 10), "TeamA");
    AdministratorRansak::placesB = 3;
    // The lists and the place count are static and would carry over into the next scene; adding a
    // controller is what empties them.
    t.add<AdministratorRansak>("NextScene");
    EXPECT_TRUE(AdministratorRansak::TeamA.empty());
    EXPECT_EQ(AdministratorRansak::placesB, 0);
}

}  // namespace
