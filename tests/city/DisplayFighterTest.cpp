// The city's sparring figures: their combos on the field fighters' timelines, the cool-downs around them, and
// the restart when a figure is enabled again.
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "city/DisplayFighter.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using namespace zd;

namespace {

// The moments a figure switched a pose on, from watching its animator every frame.
struct Switch {
    double at;
    std::string pose;
};

class DisplayFighters : public zd::testing::EngineTest {
public:
    DisplayFighters() { zd::testing::resetGameStatics(); }

    template <class T>
    GameObject& figure() {
        GameObject* go = t.create("Figure");
        go->SetActive(false);
        go->AddComponent<Animator>()->controller = t.engine().assets().get<AnimatorController>("Fighter");
        go->AddComponent<T>();
        return *go;
    }
    // Frames for that long; each pose that comes on is noted.
    std::vector<Switch> watch(GameObject& go, double seconds) {
        std::vector<Switch> out;
        const Animator& animator = *go.GetComponent<Animator>();
        std::string on;
        const double end = Time::time + seconds;
        while (Time::time < end) {
            t.step();
            for (const char* pose : {"Attack1", "Attack2", "Idle"})
                if (animator.GetBool(pose) && on != pose) {
                    on = pose;
                    out.push_back({Time::time, pose});
                }
        }
        return out;
    }
    double frame() { return t.engine().frameTime(); }
};

// The combo's waits up to its "Idle", and its tail.
struct Timeline {
    double toIdle, tail;
};

TEST_F(DisplayFighters, EachKindReplaysItsFieldFightersCombosWithWholeSecondCoolDowns) {
    struct Case {
        const char* kind;
        GameObject& (DisplayFighters::*make)();
        Timeline attack1, attack2;
    };
    const Case cases[] = {
        {"OneHandCAI", &DisplayFighters::figure<OneHandCAI>, {0.63, 1.3}, {1.39, 0.9}},
        {"ShildCAI", &DisplayFighters::figure<ShildCAI>, {0.52, 0.9}, {0.66, 0.9}},
        {"TowHandsCAI", &DisplayFighters::figure<TowHandsCAI>, {0.58, 0.7}, {0.68, 0.8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject& go = (this->*c.make)();
        const double enabled = Time::time;
        go.SetActive(true);
        const std::vector<Switch> seen = watch(go, 120);
        ASSERT_GE(seen.size(), 20u);
        // The first combo 0 or 1 s after enabling.
        std::size_t i = 0;
        while (seen[i].pose == "Idle") ++i;
        const double first = seen[i].at - enabled;
        EXPECT_TRUE(std::fabs(first - std::round(first)) < 2 * frame() && std::round(first) <= 1) << first;
        std::vector<int> coolDowns(3, 0);
        int combos[2] = {0, 0};
        for (; i + 2 < seen.size(); i += 2) {
            const Switch& combo = seen[i];
            const Switch& idle = seen[i + 1];
            ASSERT_NE(combo.pose, "Idle");
            ASSERT_EQ(idle.pose, "Idle");
            const Timeline& line = combo.pose == "Attack1" ? c.attack1 : c.attack2;
            ++combos[combo.pose == "Attack1" ? 0 : 1];
            EXPECT_NEAR(idle.at - combo.at, line.toIdle, 2 * frame());
            // The next combo 0, 1 or 2 s after the tail.
            const double rest = seen[i + 2].at - idle.at - line.tail;
            const long whole = std::lround(rest);
            EXPECT_NEAR(rest, double(whole), 2 * frame());
            ASSERT_GE(whole, 0);
            ASSERT_LE(whole, 2);
            ++coolDowns[std::size_t(whole)];
        }
        EXPECT_GT(combos[0], 0);
        EXPECT_GT(combos[1], 0);
        for (int n : coolDowns) EXPECT_GT(n, 0);
        Destroy(&go);
        t.step();
    }
}

TEST_F(DisplayFighters, EnablingAgainStartsTheLoopOver) {
    GameObject& go = figure<ShildCAI>();
    go.SetActive(true);
    // Into a combo, then away mid-swing.
    std::vector<Switch> seen = watch(go, 1.2);
    while (seen.empty() || seen.back().pose == "Idle") {
        const auto more = watch(go, 0.05);
        seen.insert(seen.end(), more.begin(), more.end());
    }
    go.SetActive(false);
    t.step(30);
    const double back = Time::time;
    go.SetActive(true);
    seen = watch(go, 4);
    ASSERT_FALSE(seen.empty());
    std::size_t i = 0;
    while (i < seen.size() && seen[i].pose == "Idle") ++i;
    ASSERT_LT(i, seen.size());
    // The old swing's "Idle" never comes: the first combo falls on a whole second after enabling.
    const double first = seen[i].at - back;
    EXPECT_NEAR(first, std::round(first), 2 * frame());
    EXPECT_LE(std::round(first), 1);
}

TEST_F(DisplayFighters, APoseIsSetEvenWhenItIsOnAlready) {
    GameObject& go = figure<OneHandCAI>();
    go.SetActive(true);
    auto& figure = *go.GetComponent<OneHandCAI>();
    Animator& animator = *go.GetComponent<Animator>();
    figure.changeAnimation("Idle");
    animator.SetBool("Walk", true);
    figure.changeAnimation("Idle");
    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_FALSE(animator.GetBool("Walk"));
}

}  // namespace
