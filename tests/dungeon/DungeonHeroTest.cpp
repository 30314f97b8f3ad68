// The dungeon hero under the player's hand: where it differs from the field hero (acting from the start, frozen
// while the dungeon holds the stick, the potion button without its lock and dead to a fallen hero, the win's
// hand-over to the fixed camera), and that the shared controls drive it with the dungeon's click.
#include "DungeonFixture.h"
#include "combat/CameraCollision.h"
#include "combat/HeroHud.h"
#include "dungeon/ButtonAttackD.h"
#include "dungeon/ButtonAttackD3.h"
#include "dungeon/ButtonAttackD4.h"
#include "dungeon/ButtonDefenseD.h"
#include "dungeon/ButtonPotionD.h"
#include "dungeon/UnlockJoystickD.h"
#include "dungeon/WeaponD.h"
#include "platform/Collider.h"
#include "platform/UI.h"

using namespace zd;
using zd::testing::DungeonTest;
using zd::testing::HeroHud;

namespace {

class DungeonHeroTest : public DungeonTest {
protected:
    DungeonHeroTest() {
        PlayerData::SetInt("potions", 4);
        scene();
        pc = hero->gameObject()->GetComponent<playerControllerD>();
        h = HeroHud::build<ButtonAttackD, ButtonAttackD3, ButtonAttackD4, ButtonDefenseD, ButtonPotionD,
                           UnlockJoystickD>(t, *pc);
        hero->character = h->body;
        t.step();
    }

    int clicks() const {
        int n = 0;
        for (const std::string& s : sounds()) n += s == "Click x2";
        return n;
    }
    void tapPotion() {
        ASSERT_TRUE(UI::press(*h->potion));
        UI::release(*h->potion);
    }

    playerControllerD* pc = nullptr;
    std::unique_ptr<HeroHud> h;
};

TEST_F(DungeonHeroTest, ActsFromTheStartAndStandsFrozenWhileTheStickIsHeldUntilTheAreaIsTouched) {
    // No scene switch is needed: the control is on, and its animation events act.
    EXPECT_TRUE(pc->enabled());
    pc->shildOn();
    EXPECT_TRUE(pc->shild);
    pc->shildOff();

    h->stick({0, 1});
    Vector3 from = hero->transform()->position();
    t.run(0.5);
    EXPECT_EQ(h->playing(), "Run");
    EXPECT_NEAR((hero->transform()->position() - from).magnitude(), 2, 0.1f);

    a->showMainUI();  // as when the pause panel closes
    from = hero->transform()->position();
    t.run(1);
    h->letGo();
    t.run(1);
    // Neither the pushed stick nor its release moves it or turns it to "Idle".
    EXPECT_EQ(hero->transform()->position(), from);
    EXPECT_EQ(h->playing(), "Run");

    h->stick({0, 1});  // the finger on the stick area unlocks it
    EXPECT_TRUE(AdministratorDungeon::movePlayer);
    t.run(0.5);
    EXPECT_GT((hero->transform()->position() - from).magnitude(), 1.5f);
    h->letGo();
    t.step();
    EXPECT_EQ(h->playing(), "Idle");
}

TEST_F(DungeonHeroTest, PotionButtonDrinksWithoutALockAndNoButtonActsForAFallenHero) {
    const float full = hero->healMax;
    hero->heal = full / 2;
    tapPotion();
    tapPotion();  // the second finds life full
    EXPECT_FLOAT_EQ(hero->heal, full);
    EXPECT_EQ(pc->potions, 3);
    EXPECT_EQ(PlayerData::GetInt("potions"), 3);
    EXPECT_EQ(clicks(), 2);
    // No lock: a wound right after is healed by the next press.
    hero->heal = full / 2;
    tapPotion();
    EXPECT_FLOAT_EQ(hero->heal, full);
    EXPECT_EQ(pc->potions, 2);
    EXPECT_EQ(pc->potionsText->text, "2");

    // A fallen hero: no click, no potion, no life.
    hero->heal = 0;
    tapPotion();
    EXPECT_FLOAT_EQ(hero->heal, 0);
    EXPECT_EQ(pc->potions, 2);
    EXPECT_EQ(clicks(), 3);
    // Nor does it get up to swing or block.
    for (GameObject* held : {h->attack, h->defense}) {
        ASSERT_TRUE(UI::press(*held));
        t.run(0.5);
        UI::release(*held);
        EXPECT_FALSE(pc->attacking || pc->defending);
    }
}

TEST_F(DungeonHeroTest, HoldButtonsDriveTheHeroWithTheDungeonsClickAndAPanelEndsTheSwing) {
    ASSERT_TRUE(UI::press(*h->attack));
    t.step();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(pc->attacking);
    EXPECT_EQ(h->playing(), "Attack1");
    // The swings run on the hero: the buttons going away mid-swing do not leave it stuck.
    h->hud->SetActive(false);
    t.run(2);
    UI::release(*h->attack);
    EXPECT_FALSE(pc->attacking);
    h->hud->SetActive(true);
    t.step();

    // The pause panel closing ends a swing under way: the swing does not come back to pose the frozen hero.
    ASSERT_TRUE(UI::press(*h->defense));
    t.step();
    UI::release(*h->defense);
    ASSERT_TRUE(pc->defending);
    EXPECT_EQ(h->playing(), "Block");
    a->showMainUI();
    EXPECT_FALSE(pc->defending);
    t.run(1.5);
    EXPECT_EQ(h->playing(), "Block");
    // A new action can start at once.
    pc->act(pc->Attack());
    EXPECT_TRUE(pc->attacking);
}

TEST_F(DungeonHeroTest, TheBossDoorsRaysLightBothSpecials) {
    pc->calculateRays(-4);
    EXPECT_EQ(pc->btnAttack3->sprite.get(), h->sprite("dark3"));
    EXPECT_EQ(pc->btnAttack4->sprite.get(), h->sprite("dark4"));
    pc->calculateRays(4);
    EXPECT_EQ(pc->ray, 4);
    EXPECT_EQ(h->pips(), 4);
    EXPECT_EQ(pc->btnAttack3->sprite.get(), h->sprite("lit3"));
    EXPECT_EQ(pc->btnAttack4->sprite.get(), h->sprite("lit4"));
}

TEST_F(DungeonHeroTest, TheWinsCameraTakesOverWithoutHandingTheHeadingToTheObject) {
    hero->transform()->setEulerAngles({0, 30, 0});
    h->body->setEulerAngles({0, 75, 0});
    h->pivot->setEulerAngles({0, 20, 0});
    pc->act(pc->block());
    pc->shildOn();
    pc->weaponOn();
    pc->getRay = true;
    AdministratorDungeon::movePlayer = false;  // the win holds the stick
    ASSERT_EQ(h->playing(), "Block");
    pc->changeCameraOff();
    EXPECT_FALSE(pc->defending || pc->shild || pc->attack || pc->attacking);
    EXPECT_TRUE(pc->getRay);
    EXPECT_EQ(h->playing(), "Block");  // no animation is played
    EXPECT_NEAR(Mathf::DeltaAngle(hero->transform()->eulerAngles().y, 30), 0, 0.01f);
    // Body and pivot face the world's forward, whatever the object's heading.
    for (Transform* turned : {h->body, h->pivot})
        EXPECT_LT(Quaternion::Angle(turned->rotation(), Quaternion::identity()), 0.01f);
    t.run(1.5);  // the block under way ended with it
    EXPECT_EQ(h->playing(), "Block");

    // The win itself also switches the camera boom off.
    GameObject* cam = t.create("Camera", a->Camera);
    cam->transform()->localPosition = {0, 0, -2.8f};
    auto* boom = cam->AddComponent<CameraCollision>();
    a->win();
    t.run(2.6);
    EXPECT_FALSE(boom->enabled());
    EXPECT_EQ(hero->transform()->position(), a->pointPlayer->position());
}

TEST_F(DungeonHeroTest, TheSwordStrikesCreaturesAndNearFoesAreNoticedForTheTargetPick) {
    GameObject* detection = t.create("Detection", hero->transform());
    auto* sphere = detection->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 5;
    StatsD& creature = fighter("Creature", StatsD::Type::normal, "TeamA", {0, 0, 20});
    StatsD& other = fighter("Other", StatsD::Type::normal, "TeamA", {0, 0, 30});
    GameObject* sword = t.create("Sword", h->body);
    auto* box = sword->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1.6f, 1, 1};
    box->center = {0, 0, 0.8f};
    auto* weapon = sword->AddComponent<WeaponD>();
    weapon->character = pc;
    weapon->stats = hero;
    t.step();
    creature.transform()->setPosition({0.3f, 0, 0.8f});
    t.run(0.1);
    EXPECT_THAT(AdministratorDungeon::TeamA, ::testing::ElementsAre(Ref<Transform>(creature.transform())));

    h->body->setEulerAngles({0, 90, 0});
    pc->calculateRays(-4);
    const float before = creature.heal;
    pc->act(pc->Attack());
    EXPECT_EQ(pc->target.get(), creature.transform());  // turned to face it
    EXPECT_EQ(hero->foes, &AdministratorDungeon::TeamA);
    pc->weaponOn();
    t.run(0.3);
    pc->weaponOff();
    // The hero's damage scaled by its level, against the creature's defence; once, with one ray.
    EXPECT_LT(creature.heal, before);
    EXPECT_EQ(pc->ray, 1);
    EXPECT_FLOAT_EQ(other.heal, other.healMax);
}

}  // namespace
