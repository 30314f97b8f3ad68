// Audio: what sources play and for how long (on real time, so through a pause), and the record of every
// play, one-shot and stop that tests and the headless player read.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Audio.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Plays clips through sources in a stepped engine and compares the audio record with what was
// asked for. Playing and stopping act at once and add an event carrying game time, real time and
// whether a listener was enabled; steps move the playing position on. The fixture sets up a
// listener, one source at volume 0.8 and two clips, and heard() turns the record into text. The
// frame length below must match the fixture's frame rate, since expected times are counted in
// frames.
constexpr double kFrame = 1.0 / 64;

const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        // The faulty entries share a file with the good ones, so the fixture's own loads of Song
        // and Slash also show that a bad neighbour does no harm.
        d.write("assets/AudioClip.json", R"j({"Song": {"length": 0.5}, "Slash": {"length": 0.1},
                                              "Negative": {"length": -1}, "Odd": {"length": 1, "pitch": 2},
                                              "Silent": {}})j");
        return true;
    }();
    return d;
}

class Sound : public EngineTest {
protected:
    Sound() : EngineTest(options()) {
        // A frame of 1/64 s is a binary fraction, so frame times add up without rounding and the
        // 0.5 s song lasts exactly 32 frames.
        Application::targetFrameRate = 64;
        // Without an enabled listener the events would be marked as unheard.
        t.add<AudioListener>("Ears");
        source = t.add<AudioSource>("Music");
        source->volume = 0.8f;
        song = clip("Song");
        slash = clip("Slash");
    }
    static TestOptions options() { return content().options(); }
    AudioClip* clip(const std::string& name) { return t.engine().assets().get<AudioClip>(name); }
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (const AudioEvent& e : AudioRecord::get().events()) out.push_back(AudioRecord::describe(e));
        return out;
    }
    AudioSource* source;
    AudioClip* song;
    AudioClip* slash;
};

TEST_F(Sound, ASongPlaysForItsLengthOfRealTimeAlsoWhileTheGameIsPaused) {
    // Two frames first, so that the frame number and both clocks are checked against values other
    // than zero.
    t.step(2);
    Time::timeScale = 0;
    source->clip = song;
    source->Play();
    ASSERT_EQ(AudioRecord::get().events().size(), 1u);
    const AudioEvent& e = AudioRecord::get().events()[0];
    EXPECT_EQ(e.kind, AudioEvent::Kind::Play);
    EXPECT_EQ(e.frame, 2);
    EXPECT_DOUBLE_EQ(e.time, 2 * kFrame);
    EXPECT_DOUBLE_EQ(e.realTime, 2 * kFrame);
    EXPECT_EQ(e.object, "Music");
    EXPECT_EQ(e.clip, "Song");
    EXPECT_FLOAT_EQ(e.volume, 0.8f);
    EXPECT_TRUE(e.listening);

    t.step(16);
    EXPECT_TRUE(source->isPlaying());
    // 16 frames of 1/64 s are 0.25 s, counted on real time because the game's time scale is 0.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    t.step(15);
    EXPECT_TRUE(source->isPlaying());   // 31/64 s of the 32/64
    t.step(1);
    // The 32nd frame reaches the clip's length: the source falls silent and its position returns
    // to 0.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_DOUBLE_EQ(Time::time, 2 * kFrame);   // the game stood still all along
}

TEST_F(Sound, LoopsPlayUntilStoppedAndEveryStopAndOneShotIsRecorded) {
    source->clip = song;
    source->loop = true;
    source->Play();
    t.step(100);
    EXPECT_TRUE(source->isPlaying());
    // 100 frames are 1.5625 s; less three whole passes of 0.5 s, that leaves 0.0625 s.
    EXPECT_FLOAT_EQ(source->time(), float(100 * kFrame - 3 * 0.5));   // a fourth pass
    source->PlayOneShot(slash, 6);   // leaves the clip and its playing alone
    EXPECT_EQ(source->clip.get(), song);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Stop();   // a second stop finds it silent
    source->PlayOneShot(nullptr);   // warned, not recorded
    // The one-shot's scale is recorded beside the source's volume, neither multiplied in nor
    // clamped to 1.
    EXPECT_THAT(heard(), ElementsAre("0s Song on Music: play at 0.8", "1.5625s Slash on Music: once at 0.8 x6",
                                     "1.5625s Song on Music: stop", "1.5625s Song on Music: stop (silent)"));
}

TEST_F(Sound, ASourceSwitchedOffPlaysNothingAndGoesQuietWhenSwitchedOffPlaying) {
    source->clip = song;
    source->setEnabled(false);
    source->Play();
    source->PlayOneShot(slash);
    EXPECT_FALSE(source->isPlaying());
    // A refused play leaves no event at all, not even a silent one.
    EXPECT_THAT(heard(), ::testing::IsEmpty());

    source->setEnabled(true);
    source->Play();
    t.step();
    source->gameObject()->SetActive(false);   // cut off mid-song
    source->gameObject()->SetActive(true);
    // Switching the object off stops the song and records it one frame in, at 1/64 = 0.015625 s.
    // Switching it on again does not resume it.
    EXPECT_FALSE(source->isPlaying());

    // Without an enabled listener the record says nobody heard it.
    t.engine().find("Ears")->SetActive(false);
    auto* door = t.create("Door")->AddComponent<AudioSource>();
    door->clip = slash;
    door->playOnAwake = true;
    // The component was added to an active object before its clip and flag were set, so the object
    // is switched off and on to make it start with them. Being silent, it records no stop on the
    // way.
    door->gameObject()->SetActive(false);
    door->gameObject()->SetActive(true);   // plays as it comes alive
    EXPECT_THAT(heard(), ElementsAre("0s Song on Music: play at 0.8", "0.015625s Song on Music: stop",
                                     "0.015625s Slash on Door: play at 1 (no listener)"));
    EXPECT_FALSE(AudioRecord::get().events().back().listening);
}

TEST_F(Sound, OnlyWhatSoundsIsMarkedUnheardWithNobodyListening) {
    source->clip = song;
    source->Play();
    t.engine().find("Ears")->SetActive(false);
    source->PlayOneShot(slash, 2);
    source->Stop();
    // The song began while the listener was on, so its line has no mark. The stop has none either,
    // although its listening flag is false: the text mentions a missing listener for sounds, not
    // for stops.
    EXPECT_THAT(heard(), ElementsAre("0s Song on Music: play at 0.8", "0s Slash on Music: once at 0.8 x2 (no listener)",
                                     "0s Song on Music: stop"));
    EXPECT_FALSE(AudioRecord::get().events().back().listening);
}

TEST_F(Sound, ThePlayerCanFollowTheRecordAsItGrows) {
    std::vector<std::string> live;
    // The callback runs inside the play call itself, so both clips arrive without a step.
    AudioRecord::get().onEvent = [&](const AudioEvent& e) { live.push_back(e.clip); };
    source->PlayOneShot(slash, 2);
    source->clip = song;
    source->Play();
    EXPECT_THAT(live, ElementsAre("Slash", "Song"));
    AudioRecord::get().onEvent = nullptr;   // `live` goes before the engine's last stops
    AudioRecord::get().clear();
    EXPECT_THAT(AudioRecord::get().events(), ::testing::IsEmpty());
}

TEST_F(Sound, BadClipEntriesAreRefusedWithTheirFileAndPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"Negative", "assets/AudioClip.json: /Negative/length: a length is 0 or more seconds"},
        {"Odd", "assets/AudioClip.json: /Odd: unknown key 'pitch'"},
        {"Silent", "assets/AudioClip.json: /Silent: missing 'length'"},
        {"Nothing", "assets/AudioClip.json: no entry 'Nothing'"},
    };
    for (auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        try {
            clip(name);
            // Reached when the load did not throw, which would otherwise let a wrongly accepted
            // entry pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
    // The refused entries leave the clip loaded earlier as it was.
    EXPECT_FLOAT_EQ(song->length, 0.5f);
}

}  // namespace
