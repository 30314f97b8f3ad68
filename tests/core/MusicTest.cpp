// Variables' fit to the device and its single survivor, and Music's two loops on game time.
#include "EngineTest.h"
#include "core/Music.h"
#include "core/Variables.h"
#include "platform/Render.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;

namespace {

// The temporary content directory that the engines in these tests load from. Both statics are set
// up on the first call, so the files are written once and later calls only return the same
// directory. The clip lengths (10, 20 and 4 s) are the numbers the expected play times below are
// worked out from.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        d.write("assets/AudioClip.json", R"j({"song": {"length": 10}, "other": {"length": 20}, "wind": {"length": 4}})j");
        d.write("scenes/Menu.json", R"j({"objects": [{"name": "Variables", "components": [{"type": "Variables"}]},
                                                    {"name": "Admin"}]})j");
        return true;
    }();
    return d;
}

// The default of 4096 MB lies inside the middle memory band, away from the edges that the
// frame-rate test probes.
TestOptions options(int memory = 4096) {
    TestOptions o;
    o.contentPath = content().path();
    o.memoryMB = memory;
    return o;
}

TEST(VariablesTest, FrameRateAndResolutionFollowTheDeviceMemory) {
    struct Case {
        int memory, frames;
        float factor;
    };
    // The cases sit on both sides of each limit. 3072 is the last size that gets 30 frames and
    // 3073 the first that gets 60; 5120 is the last that gets factor 0.9. From 5121 the expected
    // 0.5 is simply the value set before the scene loads, so it shows that the factor is left
    // alone.
    const Case cases[] = {{3072, 30, 0.8f}, {3073, 60, 0.9f}, {5120, 60, 0.9f}, {5121, 60, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memory);
        TestEngine t(options(c.memory));
        QualitySettings::resolutionScalingFixedDPIFactor = 0.5f;   // what the engine had
        t.engine().loadScene("Menu");
        EXPECT_EQ(Variables::frames, c.frames);
        EXPECT_FLOAT_EQ(QualitySettings::resolutionScalingFixedDPIFactor, c.factor);
        Variables::applyFrameRate();
        EXPECT_EQ(Application::targetFrameRate, c.frames);
    }
}

TEST(VariablesTest, AReloadedMenuKeepsTheStaticsAndOneSurvivor) {
    TestEngine t(options(3000));
    t.engine().loadScene("Menu");
    Variables* first = Variables::instance.get();
    ASSERT_NE(first, nullptr);
    Variables::cityD = "B";
    Variables::difficulty = 3;
    Variables::reward = 2500;
    Variables::levelDungeon = 2;
    // 8000 MB would give 60 frames if the device were measured again, so the 30 expected below can
    // only come from the first load at 3000 MB.
    t.engine().services().memoryMB = 8000;   // a second copy must not fit the device again
    t.engine().loadScene("Menu");
    t.step();
    EXPECT_EQ(Variables::instance.get(), first);
    EXPECT_EQ(Variables::frames, 30);
    EXPECT_EQ(Variables::cityD, "B");
    EXPECT_EQ(Variables::difficulty, 3);
    EXPECT_EQ(Variables::reward, 2500);
    EXPECT_EQ(Variables::levelDungeon, 2);
    int copies = 0;
    for (auto& go : t.engine().objects()) copies += go->GetComponent<Variables>() != nullptr;
    EXPECT_EQ(copies, 1);
    // Statics outlive the engine, so the values set here would otherwise reach whichever test runs
    // next in the process.
    Variables::resetStatics();
}

class MusicLoops : public EngineTest {
protected:
    // Builds what Music needs by hand instead of loading a scene. `songs` and `volumes` are
    // parallel lists: a song's volume stands at the same index, so a test that adds to one must
    // add to the other.
    MusicLoops() : EngineTest(options()) {
        Application::targetFrameRate = 50;
        GameObject* admin = t.create("Admin");
        m = admin->AddComponent<Music>();
        m->music = t.create("Songs")->AddComponent<AudioSource>();
        m->sound = t.create("Ambience")->AddComponent<AudioSource>();
        m->songs = {t.engine().assets().get<AudioClip>("song")};
        m->volumes = {0.7f};
        m->nature = t.engine().assets().get<AudioClip>("wind");
        m->natureVol = 0.3f;
        t.create("Listener")->AddComponent<AudioListener>();
    }
    // Game times at which the object started a clip.
    std::vector<double> plays(const std::string& object) const {
        std::vector<double> out;
        for (auto& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::Play && e.object == object) out.push_back(std::round(e.time * 100) / 100);
        return out;
    }
    Music* m;
};

TEST_F(MusicLoops, OneSongRepeatsHalfASecondAfterItEnds) {
    m->PlayMusic();
    // A 10 s song plus the half-second gap gives starts at 0, 10.5 and 21. The run stops just past
    // the third.
    t.run(21.05);
    EXPECT_EQ(plays("Songs"), (std::vector<double>{0, 10.5, 21}));
    EXPECT_FLOAT_EQ(m->music->volume, 0.7f);
    EXPECT_EQ(m->random, 0);
}

TEST_F(MusicLoops, SoundOffAndOnLeavesOneLoopOfEach) {
    m->PlayMusic();
    m->PlaySound();
    t.run(3);
    // Stopping the sources is not enough: a pending repeat left over from before the mute would
    // start a second loop beside the new one, for example a song at 10.5.
    m->mute();
    EXPECT_FALSE(m->music->isPlaying());
    EXPECT_FALSE(m->isInvoking(&Music::PlayMusic));
    EXPECT_FALSE(m->isInvoking(&Music::PlaySound));
    t.run(1);
    m->PlayMusic();
    m->PlaySound();
    t.run(20);
    // From the restart at 4 s: songs at 4, 14.5; ambience every 4 s from 4.
    EXPECT_EQ(plays("Songs"), (std::vector<double>{0, 4, 14.5}));
    EXPECT_EQ(plays("Ambience"), (std::vector<double>{0, 4, 8, 12, 16, 20, 24}));
}

TEST_F(MusicLoops, APauseHoldsTheNextSongBack) {
    m->PlayMusic();
    t.run(1);
    Time::timeScale = 0;
    t.run(30);   // the song ends at 10 s of real time; the next waits for game time
    EXPECT_FALSE(m->music->isPlaying());
    EXPECT_EQ(plays("Songs").size(), 1u);
    Time::timeScale = 1;
    // Game time stood still at 1 s, so 9.55 s more reaches 10.55, just past the start due at 10.5.
    t.run(9.55);
    EXPECT_EQ(plays("Songs"), (std::vector<double>{0, 10.5}));
}

TEST_F(MusicLoops, EachSongIsDrawnFromTheWholeList) {
    m->songs.push_back(t.engine().assets().get<AudioClip>("other"));
    m->volumes.push_back(0.2f);
    std::set<int> seen;
    // With even draws from two songs, 40 tries miss one of them about once in 2^39 runs. The mute
    // in each round cancels the repeat just scheduled, so the loops do not pile up.
    for (int i = 0; i < 40; ++i) {
        m->PlayMusic();
        seen.insert(m->random);
        m->mute();
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

}  // namespace
