// Cost of a frame while two armies of melee fighters fight to the end on open ground, from 100 to 1,600
// fighters. Each side is an attack column that gives its survivors the front posts after every death, so
// the fight closes up until one side is gone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "CombatScene.h"
#include "raid/Army.h"

using namespace zd;

namespace {

constexpr float kSpacing = 1.5f;
constexpr double kLimit = 600;  // seconds of game time

struct Clash {
    bench::CombatScene scene;
    std::vector<Ref<Stats>> sides[2];

    explicit Clash(int fighters) {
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
        scene.t.step();
    }

    Stats& unit(int i, const std::string& tag, Vector3 at) {
        Stats& s = scene.fighter(tag + std::to_string(i), tag, at);
        s.regLife = 1;
        GameObject* go = s.gameObject();
        auto* sight = go->AddComponent<SphereCollider>();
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
};

void BM_ArmiesFightToTheEnd(benchmark::State& state) {
    const int fighters = int(state.range(0));
    double frames = 0, seconds = 0, game = 0, left[2] = {0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Clash>(fighters);
        const double started = Time::time;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        int n = 0;
        while (Time::time - started < kLimit) {
            battle->scene.t.step();
            ++n;
            if (n % 30 == 0 && (battle->alive(0) == 0 || battle->alive(1) == 0)) break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += n;
        game += Time::time - started;
        state.PauseTiming();
        left[0] += battle->alive(0);
        left[1] += battle->alive(1);
        battle.reset();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["frames"] = frames / runs;
    state.counters["game_s"] = game / runs;
    state.counters["ms_per_frame"] = 1000 * seconds / frames;
    state.counters["left_A"] = left[0] / runs;
    state.counters["left_B"] = left[1] / runs;
}
BENCHMARK(BM_ArmiesFightToTheEnd)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
