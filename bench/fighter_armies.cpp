// Cost of a frame while two armies of melee fighters are in contact on open ground with its navigation mesh, from
// 100 to 1,600 fighters. Each side is an attack column; nobody falls (their life outlasts the measure), so the
// count in contact stays fixed. Once the fronts meet and the fight has spread, frames are timed one by one over a
// window, and the median and the 99th percentile are printed: in processor time of the one thread that runs the
// game, so other work on a shared machine does not count.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>

#include "CombatScene.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "raid/Army.h"

using namespace zd;

namespace {

constexpr float kSpacing = 1.5f;
constexpr double kMeetLimit = 60;   // seconds of game time for the fronts to meet
constexpr double kSpread = 3;       // seconds after they meet before the measure
constexpr int kWindow = 600;        // frames measured
constexpr int kSightLayer = 9;      // where the fighters' sight zones are, as in their templates

struct Clash {
    bench::CombatScene scene;
    std::vector<Ref<Stats>> sides[2];

    explicit Clash(int fighters) {
        GameObject* ground = scene.t.create("Ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {240, 1, 240};
        const int perSide = fighters / 2;
        const int columns = std::max(1, int(std::lround(std::sqrt(perSide * 2.0))));
        for (int side = 0; side < 2; ++side) {
            const float ahead = side == 0 ? 1 : -1;  // side 0 faces +z
            const std::string tag = side == 0 ? "TeamA" : "TeamB";
            GameObject* anchor = scene.t.create(tag + "Column");
            Army* army = anchor->AddComponent<Army>();
            AdministratorRansak::Armies.push_back(army);
            for (int v = 0; v < 6; ++v) {
                Transform* view = scene.t.create("View", anchor->transform())->transform();
                view->setPosition({float(v - 3) * 4, 0, ahead * 100});
                army->views.push_back(view);
            }
            // Posts from the centre of the front outward, then row by row backward.
            for (int i = 0; i < perSide; ++i) {
                const int row = i / columns, k = i % columns;
                const float x = (k % 2 ? -1.f : 1.f) * float((k + 1) / 2) * kSpacing;
                Transform* p = scene.t.create("Post", anchor->transform())->transform();
                p->setPosition({x, 0, -ahead * (1 + float(row) * kSpacing)});
                army->numbers.push_back(p);
            }
            for (int i = 0; i < perSide; ++i) {
                const Vector3 at = army->numbers[std::size_t(i)]->position() - Vector3{0, 0, ahead * 6};
                Stats& s = unit(i, tag, at);
                s.Commander = Stats::Command::army;
                s.command = anchor;
                s.number = army->numbers[std::size_t(i)];
                s.view = army->views[std::size_t(i % 6)];
                army->warriors.push_back(&s);
                sides[side].push_back(&s);
            }
        }
        Navigation::instance()->build();
        scene.t.step();
    }

    Stats& unit(int i, const std::string& tag, Vector3 at) {
        Stats& s = scene.fighter(tag + std::to_string(i), tag, at);
        s.regLife = 1;
        s.heal = 1e9f;   // outlasts the measure
        GameObject* go = s.gameObject();
        GameObject* eye = scene.t.create("Detection", go->transform());
        eye->layer = kSightLayer;
        auto* sight = eye->AddComponent<SphereCollider>();
        sight->isTrigger = true;
        sight->radius = 4;
        FighterAI* ai = nullptr;
        switch (i % 4) {
            case 0:
                ai = go->AddComponent<oneHandAI>();
                break;
            case 1:
                ai = go->AddComponent<twoHandsAI>();
                break;
            case 2:
                ai = go->AddComponent<shildAI>();
                break;
            default:
                ai = go->AddComponent<heavyWaeponAI>();
                break;
        }
        ai->slash = scene.clips[4].get();
        return s;
    }

    int alive(int side) const {
        int n = 0;
        for (const Ref<Stats>& s : sides[side])
            if (s && s->heal > 0) ++n;
        return n;
    }
    int fighting() const {
        int n = 0;
        for (const auto& side : sides)
            for (const Ref<Stats>& s : side)
                if (s && (s->state == Stats::State::Combat || s->state == Stats::State::Attack)) ++n;
        return n;
    }
};

double threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void BM_ArmiesInContact(benchmark::State& state) {
    const int fighters = int(state.range(0));
    std::vector<double> frameMs;
    double metAfter = 0, fighting = 0, pairs = 0, alive = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto clash = std::make_unique<Clash>(fighters);
        const double started = Time::time;
        // The fronts meet once some tenth of the fighters fight; then the fight spreads for a while.
        while (clash->fighting() < fighters / 10 && Time::time - started < kMeetLimit) clash->scene.t.step();
        metAfter = Time::time - started;
        clash->scene.t.run(kSpread);
        state.ResumeTiming();
        frameMs.clear();
        for (int i = 0; i < kWindow; ++i) {
            const double t0 = threadMs();
            clash->scene.t.step();
            frameMs.push_back(threadMs() - t0);
        }
        state.PauseTiming();
        fighting = clash->fighting();
        pairs = double(Physics::instance()->contactCount());
        alive = clash->alive(0) + clash->alive(1);
        clash.reset();
        state.ResumeTiming();
    }
    state.counters["frame_median_ms"] = percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
    state.counters["fighters_alive"] = alive;
    state.counters["fighters_fighting"] = fighting;
    state.counters["touching_pairs"] = pairs;
    state.counters["met_after_s"] = metAfter;
}
BENCHMARK(BM_ArmiesInContact)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
