// The city's dialogue box as "CityA" carries it: never open at start, opened once by the walking hero's trigger
// or by the missions' start, its pages from the city's texts.
#include <algorithm>

#include "CityFixture.h"
#include "city/dialoguesC.h"
#include "platform/Collider.h"

using namespace zd;

namespace {

class CityDialogue : public zd::testing::CityScene {
protected:
    int si() { return int(std::count(t.log().lines.begin(), t.log().lines.end(), "si")); }
};

TEST_F(CityDialogue, OpensOnceByTheWalkingHeroNeverByItselfAtStart) {
    PlayerData::SetInt("game", 5);  // past the tutorial mission, whose start opens the box
    create();
    dialoguesC& box = *GameObject::Find("DialogueCity")->GetComponent<dialoguesC>();
    box.start = true;  // whatever the scene gives
    t.step();
    EXPECT_FALSE(box.start);
    t.run(1.5);
    EXPECT_FALSE(box.guiDialigue->activeSelf());

    GameObject* hero = t.create("Walker");
    Collider& heroCollider = *hero->AddComponent<SphereCollider>();
    AdministratorCity::Player = hero;
    Collider& other = *t.create("Passer")->AddComponent<SphereCollider>();
    box.OnTriggerEnter(other);
    EXPECT_EQ(si(), 1);
    EXPECT_FALSE(box.guiDialigue->activeSelf());
    box.OnTriggerEnter(heroCollider);
    EXPECT_EQ(si(), 3);
    t.run(0.3);
    EXPECT_TRUE(box.guiDialigue->activeSelf());
    EXPECT_EQ(box.textDialog->text, "Welcome back to the city, chief.");
    EXPECT_TRUE(box.buttonNext->activeSelf());
    box.next();
    t.step(2);
    EXPECT_EQ(box.textDialog->text, "Build with gold; the city's splendour opens new territories.");
    EXPECT_TRUE(box.buttonOk->activeSelf());
    box.ok();
    t.run(0.3);
    EXPECT_FALSE(box.guiDialigue->activeSelf());
    box.OnTriggerEnter(heroCollider);
    EXPECT_EQ(si(), 4);  // once open by the hero, the trigger only logs
    EXPECT_FALSE(box.guiDialigue->activeSelf());
}

TEST_F(CityDialogue, TheMissionsOpenItASecondAfterTheyStartIt) {
    open();
    dialoguesC& box = *GameObject::Find("DialogueCity")->GetComponent<dialoguesC>();
    box.StartCoroutine(box.startE());
    t.run(0.9);
    EXPECT_FALSE(box.guiDialigue->activeSelf());
    t.run(0.2);
    EXPECT_TRUE(box.guiDialigue->activeSelf());
}

}  // namespace
