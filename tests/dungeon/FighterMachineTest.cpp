// The field's fighter machine runs a dungeon creature: it notices the hero, closes in and strikes him
// through the dungeon's own combat model.
#include "DungeonFixture.h"
#include "combat/FighterAI.h"
#include "platform/Collider.h"
#include "platform/NavMeshAgent.h"

using namespace zd;
using zd::testing::DungeonTest;

namespace {

class FighterMachineTest : public DungeonTest {};

TEST_F(FighterMachineTest, ADungeonCreatureFindsChasesAndStrikesTheHero) {
    scene();
    hero->transform()->setPosition({0, 0, 6});
    AdministratorDungeon::addEnemy(hero->transform(), "TeamB");
    StatsD& creature = fighter("Creature", StatsD::Type::normal, "TeamA", {0, 0, 0});
    creature.number = t.create("Post")->transform();
    creature.view = creature.number;
    auto* sight = creature.gameObject()->AddComponent<SphereCollider>();
    sight->isTrigger = true;
    sight->radius = 8;
    auto* ai = creature.gameObject()->AddComponent<oneHandAI>();
    ai->slash = asset<AudioClip>("Exp");
    ai->volume = 5;
    t.step(2);
    EXPECT_FALSE(ai->myStats);  // the typed fields are the field fighter's

    const float life = hero->heal;
    t.run(8);
    EXPECT_EQ(creature.target.get(), hero->transform());
    EXPECT_LT(hero->heal, life);
    EXPECT_LT(Vector3::Distance(creature.transform()->position(), hero->transform()->position()), 2.5f);
    EXPECT_THAT(sounds(), ::testing::Contains("Exp x5"));  // the swing, with the dungeon's sound on
}

}  // namespace
