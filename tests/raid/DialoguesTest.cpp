// The raid's dialogue boxes: which boxes a map keeps, the pages and their buttons, the spoken lines, the
// openings by trigger and by themselves, and the captain's box that counts his place once.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/Localization.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/MusicRansack.h"
#include "raid/dialogues.h"
#include "raid/dialoguesDeath.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// Builds a small raid map and its dialogue boxes by hand, then plays them through show(), next(),
// ok() and trigger entries while the engine's time is run forward. A test calls map() before
// box(), because whether a box stays depends on the city's step and the chosen difficulty that
// map() sets. What happened is read from the panel and its buttons, the recorded sounds and the
// static count placesB. The step, difficulty, sound switch and place count are statics shared by
// all tests, so they are reset before and after each one.
class RaidDialogues : public EngineTest {
protected:
    RaidDialogues() { zd::testing::resetGameStatics(); }
    ~RaidDialogues() override { zd::testing::resetGameStatics(); }

    // The map's step as its city saved it, and the difficulty the player chose.
    static void onStep(const std::string& step, int chosen) {
        // Index 1 is the same number map() gives to admin->level; a box is judged by this entry
        // together with the chosen difficulty.
        AdministratorRansak::difficulties.at(1) = step;
        Variables::difficulty = chosen;
    }
    // A map of number 1 whose city saved `step` for it.
    void map(const std::string& step = "1", int chosen = 1) {
        onStep(step, chosen);
        GameObject* go = t.create("RaidAdmin");
        // The object stays inactive until its level, click sound and hero are set, so nothing that
        // runs on activation finds them empty.
        go->SetActive(false);
        admin = go->AddComponent<AdministratorRansak>();
        go->AddComponent<AudioSource>();
        go->AddComponent<MusicRansack>();
        admin->level = 1;
        admin->clic = t.engine().assets().get<AudioClip>("Click");
        heroObject = t.create("Hero");
        // Tests hand this collider to OnTriggerEnter themselves, so no walking is needed to enter
        // a box.
        heroCollider = heroObject->AddComponent<SphereCollider>();
        admin->PlayerB = heroObject;
        go->SetActive(true);
        t.step();
        onStep(step, chosen);  // the controller read its city's steps when created
    }

    // A box of `pages` pages ("map0a", "map0b", "map0c"...) with its panel and two buttons.
    template <class Box>
    Box* box(const std::string& condition, int pages, bool start = false) {
        // The number keeps names unique. spoken() matches sounds by object name, so two boxes with
        // one name would be counted together.
        GameObject* go = t.create("Box" + std::to_string(++boxes_));
        go->SetActive(false);
        Box* b = go->AddComponent<Box>();
        go->AddComponent<AudioSource>();
        go->AddComponent<SphereCollider>()->isTrigger = true;
        b->condition = condition;
        b->start = start;
        GameObject* panel = t.create("Panel", go->transform());
        // Zero scale and inactive is the closed state: show() has to grow the panel from here, and
        // ok() has to bring it back to the same state.
        panel->transform()->localScale = Vector3::zero();
        panel->SetActive(false);
        b->guiDialigue = panel;
        b->textDialog = t.create("Text", panel->transform())->AddComponent<Text>();
        b->picture = t.create("Picture", panel->transform())->AddComponent<Image>();
        b->buttonOk = t.create("Ok", panel->transform());
        b->buttonNext = t.create("Next", panel->transform());
        // Both buttons start hidden, so a button seen later was switched on by the box.
        b->buttonOk->SetActive(false);
        b->buttonNext->SetActive(false);
        const char* keys[] = {"map0a", "map0b", "map0c"};
        // The three lists grow together, so one index means one page: two pages give map0a and
        // map0b with a voice clip and a portrait each. The remainder keeps the index inside the
        // three keys, so a fourth page would repeat map0a.
        for (int i = 0; i < pages; ++i) {
            b->dialogue.push_back(keys[i % 3]);
            b->dialogueAd.push_back(t.engine().assets().get<AudioClip>("Talk1"));
            b->pictures.push_back(t.engine().assets().get<Sprite>("PortraitHero"));
        }
        b->volumen = 0.7f;
        go->SetActive(true);
        // The box may remove itself on the next step if its condition does not fit, so a test that
        // expects this holds the result in a Ref.
        return b;
    }

    // The lines the box's own source spoke.
    static int spoken(const DialogueBox& b) {
        // Counts from the last clear() of the record, and skips sounds played by other objects.
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::Play && e.object == b.gameObject()->name) ++n;
        return n;
    }
    // Asks for the object's own switch, not its parents': a button can count as shown while its
    // panel is hidden.
    static bool shows(const Ref<GameObject>& go) { return go->activeSelf(); }

    AdministratorRansak* admin = nullptr;
    GameObject* heroObject = nullptr;
    Collider* heroCollider = nullptr;

private:
    int boxes_ = 0;
};

// Both the step and the chosen difficulty must fit: "d1" stays on step "1" chosen 1, and goes if
// either is 2. "tutorial" and "compa" stay whatever the two are, but only as plain boxes. In these
// rows the captain's kind stays for "d1" alone, and goes even where a plain "d2" box stays.
TEST_F(RaidDialogues, AMapKeepsTheBoxesOfItsStepAndTheChosenDifficulty) {
    map();
    struct Case {
        const char* condition;
        const char* step;
        int chosen;
        bool box, captainsBox;
    };
    const Case cases[] = {
        {"d1", "1", 1, true, true},        {"d1", "1", 2, false, false},     {"d1", "2", 1, false, false},
        {"d2", "2", 2, true, false},       {"d2", "1", 2, false, false},     {"d2", "2", 1, false, false},
        {"d1", "", 1, false, false},  // a map its city has no step for
        {"tutorial", "3", 3, true, false}, {"tutorial", "", 1, true, false}, {"compa", "2", 1, true, false},
        {"other", "1", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " on step '" + c.step + "' chosen " + std::to_string(c.chosen));
        onStep(c.step, c.chosen);
        // A Ref turns false once its box is destroyed, which is how the removal is seen after the
        // step.
        Ref<dialogues> plain = box<dialogues>(c.condition, 1);
        Ref<dialoguesDeath> captains = box<dialoguesDeath>(c.condition, 1);
        t.step();
        EXPECT_EQ(bool(plain), c.box);
        EXPECT_EQ(bool(captains), c.captainsBox);
    }
}

TEST_F(RaidDialogues, PagesTurnWithNextUntilTheLastOneShowsOk) {
    PlayerData::SetBool("sound", true);
    map();
    // With one page the first is also the last, so OK must show at once and next() is not called.
    for (int pages : {3, 1}) {
        SCOPED_TRACE(std::to_string(pages) + " pages");
        dialogues& b = *box<dialogues>("tutorial", pages);
        t.step();
        // Forgets earlier sounds, so page 1 must bring the count to exactly 1 and page 3 to 3.
        AudioRecord::get().clear();
        b.show();
        // Longer than the opening takes; the full-scale check below would fail on a panel still
        // growing.
        t.run(0.3);
        const std::vector<std::string> texts = {"These lands belong to a lord whose castles are well guarded.",
                                                "Take one castle first; our troops will hold it.",
                                                "When every place is ours, the land is conquered."};
        for (int page = 0; page < pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            EXPECT_EQ(b.guiDialigue->transform()->localScale, (Vector3{1, 1, 0}));
            EXPECT_EQ(b.textDialog->text, texts.at(std::size_t(page)));
            EXPECT_EQ(b.picture->sprite.get(), t.engine().assets().get<Sprite>("PortraitHero"));
            EXPECT_EQ(spoken(b), page + 1);
            const bool last = page == pages - 1;
            EXPECT_EQ(shows(b.buttonNext), !last);
            ASSERT_EQ(shows(b.buttonOk), last);
            if (!last) {
                // Turning uses up a page: two calls on three pages leave one entry, which the size
                // check after the loop relies on.
                b.next();
                t.step(2);
            }
        }
        EXPECT_EQ(b.dialogue.size(), 1u);  // the page shown last stays for a later show
        b.ok();
        // The closing takes between 0.1 and 0.25 seconds: the panel is still shown at the first
        // check and gone at the second.
        t.run(0.1);
        EXPECT_TRUE(shows(b.guiDialigue));  // still closing
        t.run(0.15);
        EXPECT_FALSE(shows(b.guiDialigue));
        EXPECT_FALSE(shows(b.buttonOk));
        EXPECT_EQ(b.guiDialigue->transform()->localScale, Vector3::zero());
    }
}

TEST_F(RaidDialogues, WithTheSoundOffThePagesTurnButNoLineIsSpoken) {
    PlayerData::SetBool("sound", false);
    map();
    dialogues& b = *box<dialogues>("tutorial", 2);
    t.step();
    b.show();
    b.next();
    t.step(2);
    EXPECT_EQ(b.textDialog->text, "Take one castle first; our troops will hold it.");
    EXPECT_EQ(spoken(b), 0);
    // The static switch is turned on with the map already running, and the next show() speaks. One
    // page is left after next(), so a single line is expected.
    AdministratorRansak::sound = true;
    b.show();
    // Stops the test if nothing was spoken, since back() below needs at least one event.
    ASSERT_EQ(spoken(b), 1);
    const AudioEvent& line = AudioRecord::get().events().back();
    EXPECT_EQ(line.clip, "Talk1");
    EXPECT_FLOAT_EQ(line.volume, 0.7f);
}

TEST_F(RaidDialogues, ABoxOpensOnceByTheHerosWalkOrByItselfAfterASecond) {
    map();
    dialogues& walked = *box<dialogues>("tutorial", 2);
    dialogues& itself = *box<dialogues>("tutorial", 2, true);
    dialogues& compa = *box<dialogues>("compa", 2, true);
    Collider& other = *t.create("Soldier")->AddComponent<SphereCollider>();
    t.step();
    walked.OnTriggerEnter(other);
    EXPECT_FALSE(shows(walked.guiDialigue));
    walked.OnTriggerEnter(*heroCollider);
    // The hero's entry raises the same flag that a box opening by itself is built with.
    EXPECT_TRUE(walked.start);
    EXPECT_TRUE(shows(walked.guiDialigue));
    walked.next();
    walked.ok();
    t.run(0.3);
    walked.OnTriggerEnter(*heroCollider);  // once only
    EXPECT_FALSE(shows(walked.guiDialigue));

    // With the 0.3 seconds above this makes 0.9, just short of the second; the 0.2 that follow
    // bring it to 1.1.
    t.run(0.6);
    EXPECT_FALSE(shows(itself.guiDialigue));
    t.run(0.2);
    EXPECT_TRUE(shows(itself.guiDialigue));
    // Closes from the first of two pages; ok() does not need the last page to be reached.
    itself.ok();
    t.run(0.3);
    itself.OnTriggerEnter(*heroCollider);  // it opened by itself: never by its trigger
    EXPECT_FALSE(shows(itself.guiDialigue));
    EXPECT_FALSE(shows(compa.guiDialigue));  // kept, but it does not open by itself
}

TEST_F(RaidDialogues, ACaptainsBoxClosedTwiceCountsHisPlaceOnce6SecondsAfterTheFirstClose) {
    map("1", 1);
    admin->addPlaces();
    admin->addPlaces();
    dialoguesDeath& b = *box<dialoguesDeath>("d1", 1);
    t.step();
    b.show();
    t.run(0.3);
    EXPECT_FALSE(b.closed);
    b.ok();
    t.run(0.1);
    b.ok();  // a second tap while the panel closes
    t.run(0.15);
    EXPECT_TRUE(b.closed);
    t.run(0.1);  // the second tween's end
    // 0.1 + 0.15 + 0.1 + 5.6 is 5.95 seconds since the first tap, so the place cannot be due yet.
    // The next 0.4 make it 6.35, past the closing and the 6 seconds after it.
    t.run(5.6);
    EXPECT_EQ(AdministratorRansak::placesB, 0);
    t.run(0.4);
    EXPECT_EQ(AdministratorRansak::placesB, 1);
    // Long enough for a second count started by the second tap to show up, if there were one.
    t.run(8);
    EXPECT_EQ(AdministratorRansak::placesB, 1);
}

TEST_F(RaidDialogues, ACaptainsDeathOpensHisBoxOrCountsHisPlaceWhenTheBoxIsGone) {
    map("1", 1);
    for (int i = 0; i < 3; ++i) admin->addPlaces();
    Ref<dialoguesDeath> kept = box<dialoguesDeath>("d1", 1);
    Ref<dialoguesDeath> removed = box<dialoguesDeath>("d2", 1);
    t.step();
    ASSERT_TRUE(kept);
    ASSERT_FALSE(removed);
    // Makes a captain who has not fought; the test reports his fall to the controller directly.
    auto captain = [&](const Ref<dialoguesDeath>& box) {
        Stats* s = t.create("Captain")->AddComponent<Stats>();
        s->rank = Stats::Rank::captain;
        s->Commander = Stats::Command::free;
        s->dialogue = box;
        return s;
    };
    admin->fell(*captain(kept));
    EXPECT_TRUE(shows(kept->guiDialigue));
    admin->fell(*captain(removed));
    // The first captain's box is open all this time and adds nothing; his place waits for its
    // ok().
    t.run(6.1);
    EXPECT_EQ(AdministratorRansak::placesB, 1);  // the captain without a box
    kept->ok();
    // Covers the closing, under 0.25 seconds, and the 6 seconds that follow it.
    t.run(6.3);
    EXPECT_EQ(AdministratorRansak::placesB, 2);
}

}  // namespace
