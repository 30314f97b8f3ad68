// The second tutorial as "tutorial1" carries it, over the save the first tutorial leaves: the guide facing the
// hero until he arrives, the guide's talk closed by the first skip button, the talk at the port, and the second
// skip button that saves the step and asks for the third tutorial behind the loading panel.
#include <cmath>
#include <string>

#include "CityFixture.h"
#include "city/dialoguesC.h"
#include "city/tutorial1.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Image.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

using namespace zd;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class SecondTutorial : public zd::testing::CityScene {
protected:
    SecondTutorial() {
        // What the first tutorial's end leaves.
        PlayerData::SetInt("game", 1);
        PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0");
        PlayerData::SetInt("AarmySize", 6);
        PlayerData::SetBool("sound", true);
    }
    tutorial1& load() {
        t.engine().loadScene("tutorial1");
        t.step();
        return *GameObject::Find("Guide")->GetComponent<tutorial1>();
    }
    static Transform& hero() { return *AdministratorCity::Player->transform(); }
    static Vector3 guideAt() { return GameObject::Find("Guide")->transform()->position(); }
    // The guide's facing and the way to the hero, both on the ground.
    static float headingTo(const tutorial1& lesson, Vector3 point) {
        const Transform& guide = *lesson.Npc->transform();
        const Vector3 f = guide.forward();
        const Vector3 to = point - guide.position();
        return std::atan2(f.x, f.z) - std::atan2(to.x, to.z);
    }
    static float sameAngle(float radians) { return std::remainder(radians, 2 * 3.14159265f); }
    void walkTo(Vector3 point) {
        hero().setPosition(point);
        pass(0.2);
    }
    void tap(const char* path) {
        GameObject* control = UI::find(path);
        ASSERT_NE(control, nullptr) << path;
        ASSERT_TRUE(UI::tap(*control)) << path;
    }
    // The third tutorial may not be in the content: its refused load is then the one fault.
    void thirdTutorialRequested() {
        EXPECT_EQ(requested(), "tutorial2");
        expectNoFaults = false;
        EXPECT_THAT(t.faults(), ::testing::Each(::testing::HasSubstr("scene tutorial2")));
    }
};

TEST_F(SecondTutorial, TheGuideFacesTheHeroWhereverHeWalksUntilHeArrivesThenKeepsHisDirection) {
    tutorial1& lesson = load();
    const Vector3 guide = guideAt();
    Animator& animator = *lesson.Npc->GetComponent<Animator>();
    const Vector3 around[] = {{0, 0, 0}, {-6, 0, 8}, {9, 0, 14}, {guide.x, 0, guide.z + 7}, {guide.x + 5, 0, 4}};
    for (Vector3 at : around) {
        SCOPED_TRACE(at.x * 100 + at.z);
        walkTo(at);
        EXPECT_NEAR(sameAngle(headingTo(lesson, at)), 0, 1e-3f);
        EXPECT_NEAR(lesson.Npc->transform()->forward().y, 0, 1e-5f) << "upright";
        EXPECT_FALSE(lesson.talk);
        EXPECT_EQ(animator.currentState(), "Wave");
    }

    // Something else walking up to him is not the hero.
    GameObject* crate = t.create("Crate");
    crate->AddComponent<Rigidbody>()->useGravity = false;
    crate->AddComponent<BoxCollider>();
    crate->transform()->setPosition(guide);
    pass(0.2);
    EXPECT_FALSE(lesson.talk);
    Destroy(crate);

    const Vector3 arrival = {guide.x - 2, 0, guide.z - 1};
    walkTo(arrival);
    EXPECT_TRUE(lesson.talk);
    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_EQ(animator.currentState(), "Idle");
    const Quaternion met = lesson.Npc->transform()->rotation();
    for (Vector3 at : around) {
        walkTo(at);
        EXPECT_EQ(lesson.Npc->transform()->rotation(), met);
    }
}

TEST_F(SecondTutorial, TheGuidesTalkClosesOnTheFirstSkipAndThePortsTalkEndsOnTheSecond) {
    tutorial1& lesson = load();
    EXPECT_FALSE(lesson.dialog->activeSelf());
    walkTo({guideAt().x - 2, 0, guideAt().z - 1});
    pass(0.3);
    EXPECT_EQ(text("Canvas/Dialogue/Text"),
              "Welcome home, chief! Your city grows with the gold your raids bring back. Walk on to the port: your "
              "ship is waiting.");
    EXPECT_TRUE(shown("Canvas/Dialogue/Skip1"));
    EXPECT_FALSE(shown("Canvas/Dialogue/Next"));
    EXPECT_FALSE(lesson.skip2->activeSelf());

    const int clicks = oneShots("Click");
    tap("Canvas/Dialogue/Skip1");
    EXPECT_EQ(oneShots("Click"), clicks + 1);
    EXPECT_FALSE(lesson.skip1->activeSelf());
    EXPECT_TRUE(lesson.skip2->activeSelf());
    pass(0.3);
    EXPECT_FALSE(lesson.dialog->activeSelf()) << "the guide's box closed";
    EXPECT_EQ(requested(), "none");

    walkTo(GameObject::Find("DialoguePort")->transform()->position() + Vector3{0, 0, -2});
    pass(0.3);
    EXPECT_EQ(text("Canvas/PortDialogue/Text"), "There is my ship. The lord's lands lie across the water.");
    EXPECT_TRUE(shown("Canvas/PortDialogue/Next"));
    EXPECT_FALSE(shown("Canvas/PortDialogue/Skip2"));
    tap("Canvas/PortDialogue/Next");
    pass(0.1);
    EXPECT_EQ(text("Canvas/PortDialogue/Text"), "I will recruit warriors there and take his castle.");
    EXPECT_TRUE(shown("Canvas/PortDialogue/Skip2"));
    EXPECT_EQ(text("Canvas/PortDialogue/Skip2/Label"), "Set sail");
    EXPECT_EQ(PlayerData::GetInt("game"), 1);
    tap("Canvas/PortDialogue/Skip2");
    thirdTutorialRequested();
}

TEST_F(SecondTutorial, TheSecondSkipSavesTheThirdStepBeforeTheLoadBehindTheLoadingPanel) {
    tutorial1& lesson = load();
    AdministratorCity& a = *AdministratorCity::admin;
    const int clicks = oneShots("Click");
    lesson.dialog->SetActive(true);
    lesson.ok2();
    // The load was asked for in this call and has not taken over: the step is already saved.
    EXPECT_EQ(PlayerData::GetInt("game"), 2);
    EXPECT_EQ(t.engine().sceneName(), "tutorial1");
    EXPECT_EQ(oneShots("Click"), clicks + 1);
    EXPECT_FALSE(lesson.dialog->activeSelf());
    EXPECT_FALSE(a.guiMain->activeSelf());
    EXPECT_FALSE(a.guiMainB->activeSelf());
    EXPECT_TRUE(a.guiLoad->activeSelf());
    EXPECT_THAT(a.imgsLoad, Contains(a.guiLoad->GetComponent<Image>()->sprite));
    EXPECT_EQ(PlayerData::GetString("AkorlansWarriors"), "0,0,0,0,0,0,0") << "nothing else written";
    thirdTutorialRequested();
}

TEST_F(SecondTutorial, ItsLoadingTextReads100PercentOnceTheLoadReachesNineTenths) {
    tutorial1& lesson = load();
    const Text* percent = AdministratorCity::admin->textLoading.get();
    // Every text the load writes, with the load's progress as it was written; the scene that takes over
    // removes the text in the frame of the last one.
    std::vector<std::pair<std::string, float>> written;
    TextWatch::get().listener = [&](Text& changed) {
        if (&changed != percent || (!written.empty() && written.back().first == changed.text.str())) return;
        written.emplace_back(changed.text.str(), LoadingPanel::lastLoad ? LoadingPanel::lastLoad->progress : -1);
    };
    lesson.StartCoroutine(lesson.loadLevel("Menu"));
    EXPECT_EQ(percent->text, "0%");
    ASSERT_TRUE(t.runUntil([&] { return t.engine().sceneName() == "Menu"; }, 1));
    TextWatch::get().listener = nullptr;
    using ::testing::FloatNear;
    using ::testing::Pair;
    EXPECT_THAT(written, ElementsAre(Pair("33%", FloatNear(0.3f, 1e-6f)), Pair("67%", FloatNear(0.6f, 1e-6f)),
                                     Pair("100%", FloatNear(0.9f, 1e-6f))));
}

}  // namespace
