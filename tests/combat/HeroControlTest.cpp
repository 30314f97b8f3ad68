// The hero under the player's hand in the third-person view: the stick, the combo and the special attacks,
// the rays, the target pick, the potion, the camera boom, and a panel opened in the middle of a swing.
#include "CombatFixture.h"
#include "HeroHud.h"
#include "combat/ButtomDefense.h"
#include "combat/ButtonAttack.h"
#include "combat/ButtonAttack3.h"
#include "combat/ButtonAttack4.h"
#include "combat/ButtonPotion.h"
#include "combat/CameraCollision.h"
#include "combat/UnlockJoystick.h"
#include "combat/Weapon.h"
#include "combat/playerController.h"
#include "core/PlayerData.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Text.h"
#include "platform/TouchField.h"
#include "platform/UI.h"

using namespace zd;
using ::testing::ElementsAre;
using zd::testing::CombatTest;
using zd::testing::HeroHud;

namespace {

// Drives the hero through the same inputs a player has, the stick, the buttons and the touch
// field, or by calling the controller directly, and then reads the controller, the animation and
// the HUD. The constructor builds the hero, the controller and a HUD wired to it. Most tests then
// call thirdPerson(), which runs start-up, switches the view and unlocks walking; anything
// start-up must see has to be set before it. Time moves only when a test steps the engine.
class HeroControlTest : public CombatTest {
protected:
    HeroControlTest() {
        // The order matters: the controller needs the hero's object, and the HUD is built around
        // the controller. The pointers kept here are shortcuts into that HUD.
        hero = &fighter("Hero", "TeamB");
        hero->rank = Stats::Rank::player;
        hero->Commander = Stats::Command::main;
        GameObject* go = hero->gameObject();
        admin->PlayerB = go;
        pc = go->AddComponent<playerController>();
        h = HeroHud::build<ButtonAttack, ButtonAttack3, ButtonAttack4, ButtomDefense, ButtonPotion, UnlockJoystick>(
            t, *pc);
        body = h->body;
        pivot = h->pivot;
        hud = h->hud;
        attack = h->attack;
        potion = h->potion;
        hero->character = body;
        // Saved before any frame runs, so that the controller finds it when it starts. A test
        // wanting another count overwrites it before thirdPerson(), as the last potion's does with
        // 1.
        PlayerData::SetInt("potions", 4);
    }

    // Switches to the third person as the raid controller does, and lets the stick walk the hero.
    void thirdPerson() {
        // Start-up has to run before the view is switched; the second step below lets the switch
        // take effect before the joystick is touched.
        t.step();
        AdministratorRansak::strCamera = false;
        pc->setEnabled(true);
        pc->changeCameraOn();
        hero->move3D = true;
        hero->state = Stats::State::Void;
        t.step();
        // A single tap on the joystick is what lifts the lock on walking, hence the check of
        // movePlayer right after it.
        ASSERT_TRUE(UI::press(*UI::find("Canvas/Third/Joystick")));
        ASSERT_TRUE(UI::release(*UI::find("Canvas/Third/Joystick")));
        ASSERT_TRUE(AdministratorRansak::movePlayer);
    }

    Sprite* sprite(const std::string& n) const { return h->sprite(n); }
    void stick(Vector2 axes) { h->stick(axes); }
    void letGo() { h->letGo(); }
    std::string playing() const { return h->playing(); }

    // Puts the foe on the side's list at once, so the target pick can find it without its having
    // to walk into a detection sphere.
    Stats& foe(const std::string& name, Vector3 at) {
        Stats& s = fighter(name, "TeamA", at);
        AdministratorRansak::addEnemy(s.transform(), "TeamA");
        return s;
    }

    Stats* hero = nullptr;
    playerController* pc = nullptr;
    std::unique_ptr<HeroHud> h;
    // The visible figure, which turns apart from the hero's root in the third-person view. Facing
    // is read from here, position from the root.
    Transform* body = nullptr;
    // Carries the camera's heading; the camera boom hangs from it.
    Transform* pivot = nullptr;
    GameObject* hud = nullptr;
    GameObject* attack = nullptr;
    GameObject* potion = nullptr;
};

TEST_F(HeroControlTest, StickRunsForwardWalksBackFacingTheCameraAndIgnoresASmallPush) {
    // A push counts by its length, not by axis: {0, 0.39} is too small, while {0.3, -0.39}, about
    // 0.49 long, moves him though neither axis reaches 0.4. Walking back starts at y = -0.4 and
    // keeps the body facing as the camera does. Just above that he turns and runs, here to a yaw
    // of about 142 degrees.
    const struct {
        const char* name;
        Vector2 axes;
        const char* animation;
        float speed;
        float bodyYaw;  // with the camera looking along +z
    } cases[] = {
        {"small", {0, 0.39f}, "Idle", 0, 0},
        {"straight down", {0, -1}, "WalkBack", 3, 0},
        {"down at the threshold", {0, -0.4f}, "WalkBack", 3, 0},
        {"just above it", {0.3f, -0.39f}, "Run", 4, std::atan2(0.3f, -0.39f) * Mathf::Rad2Deg},
        {"forward right", {1, 0}, "Run", 4, 90},
    };
    thirdPerson();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stick(c.axes);
        const Vector3 from = hero->transform()->position();
        // Over exactly one second the distance covered equals the speed, so it can be compared
        // with 3 or 4 directly.
        t.run(1);
        EXPECT_EQ(playing(), c.animation);
        const Vector3 moved = hero->transform()->position() - from;
        EXPECT_NEAR(moved.magnitude(), c.speed, 0.1f);
        if (c.speed > 0) {
            // It walks where the stick points, whichever way it faces.
            const Vector3 way =
                Quaternion::Euler(0, std::atan2(c.axes.x, c.axes.y) * Mathf::Rad2Deg, 0) * Vector3::forward();
            EXPECT_LT(Vector3::Angle(moved, way), 1);
            EXPECT_NEAR(Mathf::DeltaAngle(body->eulerAngles().y, c.bodyYaw), 0, 0.5f);
        }
        letGo();
        t.step();
        EXPECT_EQ(playing(), "Idle");
    }
    // The touch field turns the camera a third of a degree a pixel.
    const float yaw = pivot->eulerAngles().y;
    // A frame passes after the touch, the move and the release, so the field sees a drag of 50
    // pixels between two frames.
    Input::touchDown(2, {1500, 500});
    t.step();
    Input::touchMove(2, {1550, 500});
    t.step();
    Input::touchUp(2);
    t.step();
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, pivot->eulerAngles().y), 16, 0.01f);
}

TEST_F(HeroControlTest, HeldAttackChainsTheComboWhichStartsOverAfterASecond) {
    thirdPerson();
    // Every change of the animation playing, while the button is held.
    std::vector<std::string> swings;
    // Records only changes, so a swing lasting many frames is one entry. The first entry is
    // already Attack1 because the button is pressed before the first step.
    auto watch = [&](double seconds) {
        for (const double end = Time::time + seconds; Time::time < end;) {
            t.step();
            if (swings.empty() || swings.back() != playing()) swings.push_back(playing());
        }
    };
    ASSERT_TRUE(UI::press(*attack));
    watch(3.9);
    ASSERT_TRUE(UI::release(*attack));
    // The combo has two swings and wraps round: the third is Attack1 again.
    EXPECT_THAT(swings, ElementsAre("Attack1", "Idle", "Attack2", "Idle", "Attack1", "Idle"));
    // Within a second of the end the next swing goes on with the combo; later it starts over.
    ASSERT_TRUE(t.runUntil([&] { return !pc->attacking; }, 2));
    // The last swing was Attack1. Half a second later the combo goes on with Attack2; after that
    // one, 1.1 s is past the limit of one second and it starts over with Attack1.
    t.run(0.5);
    pc->act(pc->Attack());
    EXPECT_EQ(playing(), "Attack2");
    ASSERT_TRUE(t.runUntil([&] { return !pc->attacking; }, 2));
    t.run(1.1);
    pc->act(pc->Attack());
    EXPECT_EQ(playing(), "Attack1");
}

TEST_F(HeroControlTest, SwordStrikesEachFoeOnceASwingAndOnlyTheFirstOfABasicSwingEarnsARay) {
    Stats& a = foe("A", {0, 0, 0.8f});
    Stats& b = foe("B", {0.5f, 0, 0.8f});
    GameObject* sword = t.create("Sword", body);
    auto* box = sword->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The box reaches from -0.8 to 0.8 across and from 0.3 to 1.3 ahead, so both foes, at x = 0
    // and x = 0.5, are inside for the whole swing.
    box->size = {1.6f, 1, 1};
    box->center = {0, 0, 0.8f};
    auto* weapon = sword->AddComponent<Weapon>();
    weapon->character = pc;
    weapon->stats = hero;
    thirdPerson();
    pc->calculateRays(-4);

    const struct {
        int attack;  // 1 basic, 3 or 4 a special
        int raysBefore, raysAfter;
        // The basic swing hits two foes but earns one ray, from 0 to 1. The specials cost 3 and 2,
        // which leaves 0 from the rays given here, and their hits earn nothing back.
        float dealt;
    } swings[] = {{1, 0, 1, 10}, {3, 3, 0, 16}, {4, 2, 0, 20}};
    for (const auto& s : swings) {
        SCOPED_TRACE(s.attack);
        pc->ray = s.raysBefore;
        a.heal = b.heal = 100;
        pc->act(s.attack == 1 ? pc->Attack() : s.attack == 3 ? pc->Attack3() : pc->Attack4());
        ASSERT_TRUE(pc->attacking);
        // The window is opened and closed by hand, so its length does not depend on the animation.
        pc->weaponOn();
        t.run(0.3);  // many physics steps with both inside
        pc->weaponOff();
        // Both foes are still inside the box after the window has closed; any blow landing now
        // would show in the health checked below.
        t.run(0.3);
        EXPECT_FLOAT_EQ(a.heal, 100 - s.dealt);
        EXPECT_FLOAT_EQ(b.heal, 100 - s.dealt);
        EXPECT_EQ(pc->ray, s.raysAfter);
        ASSERT_TRUE(t.runUntil([&] { return !pc->attacking; }, 3));
        t.run(1.1);  // past every cool-down of the blows
    }
}

TEST_F(HeroControlTest, RaysPayForTheSpecialsAndDarkenTheirButtons) {
    thirdPerson();
    auto pips = [&] { return h->pips(); };
    // The hero starts with 4 rays, so this leaves 2: enough for the fourth attack, which costs 2,
    // but not for the third, which costs 3.
    pc->calculateRays(-2);
    EXPECT_EQ(pc->ray, 2);
    EXPECT_EQ(pips(), 2);
    EXPECT_EQ(pc->btnAttack3->sprite.get(), sprite("dark3"));
    EXPECT_EQ(pc->btnAttack4->sprite.get(), sprite("lit4"));
    // A special he cannot pay for is refused outright: no swing starts and no ray is spent.
    pc->act(pc->Attack3());
    EXPECT_FALSE(pc->attacking);
    EXPECT_EQ(pc->ray, 2);
    pc->act(pc->Attack4());
    EXPECT_TRUE(pc->attacking);
    EXPECT_EQ(playing(), "Attack4");
    // Doubles the blow, which is how the same attack deals 20 against the basic 10 in the sword
    // test.
    EXPECT_FLOAT_EQ(pc->comboBonus, 2);
    EXPECT_EQ(pc->ray, 0);
    EXPECT_EQ(pips(), 0);
    EXPECT_EQ(pc->btnAttack3->sprite.get(), sprite("dark3"));
    EXPECT_EQ(pc->btnAttack4->sprite.get(), sprite("dark4"));
    // Rays never go past the ends.
    pc->calculateRays(-1);
    EXPECT_EQ(pc->ray, 0);
    // 0 + 9 is held at 4, as 0 - 1 was held at 0.
    pc->calculateRays(9);
    EXPECT_EQ(pc->ray, 4);
    EXPECT_EQ(pips(), 4);
    EXPECT_EQ(pc->btnAttack3->sprite.get(), sprite("lit3"));
}

TEST_F(HeroControlTest, TargetPickPrefersTheFoeMostInFrontWithinReach) {
    // Angles are measured from straight ahead, +z, and grow towards +x, matching the body's
    // unturned rotation.
    auto at = [](float degrees, float distance) {
        const float r = degrees * Mathf::Deg2Rad;
        return Vector3{distance * std::sin(r), 0, distance * std::cos(r)};
    };
    // The angle decides and distance only rules foes out. In the first case 20 degrees at 2.2 wins
    // over 45 degrees at 0.5. In the second the foe dead ahead at 2.4 is out of reach, so the one
    // at 70 degrees is taken. Foes at 105 degrees or more are not picked even when near.
    const struct {
        const char* name;
        std::vector<std::pair<float, float>> foes;  // angle, distance
        int picked;                                 // -1 for none
    } cases[] = {
        {"in front over nearest", {{60, 1}, {20, 2.2f}, {45, 0.5f}}, 1},
        {"too far straight ahead", {{0, 2.4f}, {70, 2}}, 1},
        {"only to the side and behind", {{105, 1}, {150, 1}}, -1},
        {"equal angles: the first", {{30, 1}, {-30, 2}}, 0},
    };
    thirdPerson();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A pick turns the body towards its target, so the turn left by the previous case has to
        // be undone or the angles would be off.
        body->setRotation(Quaternion::identity());
        std::vector<Stats*> foes;
        for (std::size_t i = 0; i < c.foes.size(); ++i)
            foes.push_back(&foe("Foe" + std::to_string(i), at(c.foes[i].first, c.foes[i].second)));
        pc->searchEnemy();
        EXPECT_EQ(hero->foes, AdministratorRansak::team("TeamA"));
        if (c.picked < 0) {
            EXPECT_FALSE(pc->target);
            EXPECT_EQ(body->rotation(), Quaternion::identity());
        } else {
            Transform* want = foes[std::size_t(c.picked)]->transform();
            EXPECT_EQ(pc->target.get(), want);
            EXPECT_LT(Vector3::Angle(body->forward(), want->position() - body->position()), 0.1f);
        }
        for (Stats* f : foes) {
            // Off the list before being destroyed, so that the next case picks among its own foes
            // only; the step below completes the removal.
            AdministratorRansak::removeEnemy(f->transform(), "TeamA");
            Destroy(f->gameObject());
        }
        t.step();
    }
}

TEST_F(HeroControlTest, PotionHealsOnlyAWoundedHeroAndLocksTheButtonEitherWay) {
    thirdPerson();
    Stats& me = *hero;
    // At 95 the drink is refused and no potion is used, yet the press still locks the button.
    me.heal = 95;
    ASSERT_TRUE(UI::press(*potion));
    UI::release(*potion);
    EXPECT_FLOAT_EQ(me.heal, 95);
    EXPECT_EQ(pc->potions, 4);
    EXPECT_TRUE(potion->GetComponent<ButtonPotion>()->cooldown);
    me.heal = 50;
    t.run(1.9);
    UI::press(*potion);
    UI::release(*potion);
    EXPECT_FLOAT_EQ(me.heal, 50);  // still locked
    // The lock lasts about two seconds from the first press: closed at 1.9 s, open at 2.1 s. The
    // press refused at 1.9 s does not start it anew, or this one would fail too.
    t.run(0.2);
    UI::press(*potion);
    UI::release(*potion);
    EXPECT_FLOAT_EQ(me.heal, 100);
    // One drink must show in three places: the controller's count, the text on the HUD and the
    // saved data.
    EXPECT_EQ(pc->potions, 3);
    EXPECT_EQ(pc->potionsText->text, "3");
    EXPECT_EQ(PlayerData::GetInt("potions"), 3);
    EXPECT_EQ(pc->btnPotion->sprite.get(), nullptr);  // not dark while potions are left
}

TEST_F(HeroControlTest, TheLastPotionDarkensTheButtonAndNoneIsNothing) {
    PlayerData::SetInt("potions", 1);
    thirdPerson();
    hero->heal = 10;
    // Called directly rather than through the button, so the button's lock cannot be what stops
    // the second drink below.
    pc->drink();
    EXPECT_FLOAT_EQ(hero->heal, 100);
    EXPECT_EQ(pc->btnPotion->sprite.get(), sprite("potionDark"));
    hero->heal = 10;
    pc->drink();
    EXPECT_FLOAT_EQ(hero->heal, 10);
    // The count stays at 0 instead of going to -1, and the hero's health is left as it was.
    EXPECT_EQ(PlayerData::GetInt("potions"), 0);
}

TEST_F(HeroControlTest, CameraBoomComesInBeforeAWallAndGoesBackOutWhenTheLineClears) {
    // The wall's near face is 2.0 behind the pivot. The boom is held at 0.8 there, unless
    // minDistance is larger: with 1.2 it stays at 1.2.
    const struct { float minDistance, held; } cases[] = {{0.5f, 0.8f}, {1.2f, 1.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minDistance);
        GameObject* cam = t.create("Camera", pivot);
        // The full length of the boom, 2.8, which it has to return to once the wall is gone.
        cam->transform()->localPosition = {0, 0, -2.8f};
        auto* boom = cam->AddComponent<CameraCollision>();
        boom->minDistance = c.minDistance;
        GameObject* wall = t.create("Wall");
        wall->transform()->setPosition(pivot->position() + Vector3{0, 0, -2.05f});
        wall->AddComponent<BoxCollider>()->size = {4, 4, 0.1f};
        // A full second lets the camera settle; its position is given a wider tolerance than the
        // distance it is heading for.
        t.run(1);
        EXPECT_NEAR(boom->distance, c.held, 0.001f);
        EXPECT_NEAR(cam->transform()->localPosition.z, -c.held, 0.01f);
        Destroy(wall);
        t.run(1);
        EXPECT_FLOAT_EQ(boom->distance, 2.8f);
        EXPECT_NEAR(cam->transform()->localPosition.z, -2.8f, 0.01f);
        // Removes this case's boom from the pivot so the next one is tested alone.
        Destroy(cam);
        t.step();
    }
}

TEST_F(HeroControlTest, APanelOpenedMidSwingLeavesTheHeroFreeOnceItCloses) {
    thirdPerson();
    ASSERT_TRUE(UI::press(*attack));
    t.run(0.3);
    ASSERT_TRUE(pc->attacking);
    hud->SetActive(false);  // a panel takes the HUD away, finger still down
    // Longer than a swing takes. The swing has to end by itself although the button that began it
    // is hidden and has not seen the finger lift.
    t.run(2);
    UI::release(*attack);
    EXPECT_FALSE(pc->attacking);
    EXPECT_FALSE(pc->defending);
    hud->SetActive(true);
    t.step();
    // The flags being down is not enough: he must also run and start a new swing, which shows that
    // neither the stick nor the button is stuck.
    stick({0, 1});
    t.run(0.2);
    EXPECT_EQ(playing(), "Run");
    letGo();
    ASSERT_TRUE(UI::press(*attack));
    t.step();
    EXPECT_TRUE(pc->attacking);
    UI::release(*attack);

    // The block's button works the same way.
    ASSERT_TRUE(t.runUntil([&] { return !pc->attacking; }, 2));
    // The block is started only after the new swing is over, so that the two do not mix.
    GameObject& defense = *UI::find("Canvas/Third/Defense");
    ASSERT_TRUE(UI::press(defense));
    t.step();
    EXPECT_TRUE(pc->defending);
    hud->SetActive(false);
    t.run(1.5);
    EXPECT_FALSE(pc->defending);
    UI::release(defense);
}

// A scene loading behind a held button (the lesson started again after a fall) has its battle current before
// its hero is in play: the buttons wait for him rather than start a swing or a drink on him.
TEST_F(HeroControlTest, HeldButtonsLeaveAHeroOutOfPlayAlone) {
    thirdPerson();
    hero->heal = 50;  // wounded, so a drink would be taken
    ASSERT_TRUE(UI::press(*attack));
    hero->gameObject()->SetActive(false);
    // The button is still held from before, so a second of frames would start a swing if it did
    // not check that the hero is in play.
    t.run(1);
    UI::press(*potion);
    UI::release(*potion);
    EXPECT_FALSE(pc->attacking);
    EXPECT_FLOAT_EQ(hero->heal, 50);
    EXPECT_EQ(pc->potions, 4);
    UI::release(*attack);
    hero->gameObject()->SetActive(true);
    t.step();
    // With the hero back, a fresh press works at once: the time he was out leaves nothing blocked.
    ASSERT_TRUE(UI::press(*attack));
    t.step();
    EXPECT_TRUE(pc->attacking);
    UI::release(*attack);
}

TEST_F(HeroControlTest, ViewSwitchesHandTheHeadingOverAndClearTheFlags) {
    t.step();
    // The heading has to be set before the view is switched, so this test does the switch itself
    // instead of calling thirdPerson().
    hero->transform()->setEulerAngles({0, 30, 0});
    pc->setEnabled(true);
    pc->changeCameraOn();
    // In the third-person view the root stands unturned while the body and the pivot take over its
    // 30 degrees, so nothing appears to turn at the switch.
    EXPECT_EQ(hero->transform()->rotation(), Quaternion::identity());
    EXPECT_NEAR(Mathf::DeltaAngle(body->eulerAngles().y, 30), 0, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(pivot->eulerAngles().y, 30), 0, 0.01f);

    t.step();
    body->setEulerAngles({0, 75, 0});
    // Raises the block, shield and weapon flags together, to prove that leaving the view clears
    // them all.
    pc->act(pc->block());
    pc->shildOn();
    pc->weaponOn();
    ASSERT_TRUE(pc->defending && pc->shild && pc->attack);
    pc->changeCameraOff();
    pc->setEnabled(false);
    EXPECT_FALSE(pc->defending || pc->shild || pc->attack || pc->attacking || pc->getRay);
    // The way back is the reverse: the root takes the body's 75 degrees and the body's own
    // rotation returns to zero, so its heading in the world stays 75.
    EXPECT_NEAR(Mathf::DeltaAngle(hero->transform()->eulerAngles().y, 75), 0, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(body->eulerAngles().y, 75), 0, 0.01f);
    EXPECT_EQ(body->localRotation, Quaternion::identity());
    // The block under way ends with the view: it does not come back to pose the hero.
    hero->animator->SetBool("Run", true);
    t.run(1.5);
    EXPECT_TRUE(hero->animator->GetBool("Run"));
    // Switched off, the controls ignore the animation events.
    pc->weaponOn();
    pc->shildOn();
    EXPECT_FALSE(pc->attack || pc->shild);
}

TEST_F(HeroControlTest, FoesThatComeNearAreNoticedForTheSideList) {
    GameObject* detection = t.create("Detection", hero->transform());
    auto* sphere = detection->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 5;
    // Made with fighter() rather than foe(), so neither is on a list beforehand. Both start 20
    // away, outside the sphere of radius 5, and enter it only after the view has been switched.
    Stats& enemy = fighter("Enemy", "TeamA", {0, 0, 20});
    Stats& friendly = fighter("Friend", "TeamB", {0, 0, -20});
    thirdPerson();
    enemy.transform()->setPosition({0, 0, 3});
    friendly.transform()->setPosition({0, 0, -3});
    t.run(0.1);
    // The enemy is listed, and exactly once, while the friend, just as near, is not added to his
    // own side's list.
    EXPECT_THAT(AdministratorRansak::TeamA, ElementsAre(Ref<Transform>(enemy.transform())));
    EXPECT_THAT(AdministratorRansak::TeamB, ::testing::Not(::testing::Contains(Ref<Transform>(friendly.transform()))));
}

}  // namespace
