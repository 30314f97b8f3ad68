// Cost of one physics step and one navigation step for a battle: moving agents with a capsule, a detection trigger
// of radius 15 and a kinematic body each, on a ground box with its navigation mesh, at the same crowding (one
// agent per 100 square units) whatever their number, so the cost should grow with the count and not with its
// square. And the load of a raid map with its baked navigation mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/TestEngine.h"
#include "platform/TypeRegistry.h"

using namespace zd;

namespace {

class Fighter : public Behaviour {
public:
    int noticed = 0;
    void OnTriggerEnter(Collider&) override { ++noticed; }
};

class Battle {
public:
    explicit Battle(int n) : side_(std::sqrt(float(n) * 100)), random_(42) {
        GameObject* ground = t_.create("Ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {side_ + 40, 1, side_ + 40};
        for (int i = 0; i < n; ++i) {
            GameObject* go = t_.create("Fighter");
            go->tag = i % 2 ? "TeamA" : "TeamB";
            go->transform()->setPosition(spot());
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->center = {0, 1, 0};
            auto* zone = go->AddComponent<SphereCollider>();
            zone->isTrigger = true;
            zone->radius = 15;
            go->AddComponent<Rigidbody>()->isKinematic = true;
            go->AddComponent<Fighter>();
            auto* agent = go->AddComponent<NavMeshAgent>();
            agent->speed = 4.2f;
            agent->stoppingDistance = 1.4f;
            agent->SetDestination(spot());
            agents_.push_back(agent);
        }
        Navigation::instance()->build();
        Time::deltaTime = 1 / 60.f;
        Time::fixedDeltaTime = 0.02f;
        physics_ = Physics::instance();
        navigation_ = Navigation::instance();
        for (int i = 0; i < 5; ++i) {
            stepNavigation();
            physics_->fixedStep();
        }
    }

    void stepNavigation() {
        navigation_->afterUpdate();
        for (NavMeshAgent* a : agents_)
            if (a->remainingDistance() <= a->stoppingDistance) a->SetDestination(spot());
    }
    Physics& physics() { return *physics_; }

private:
    Vector3 spot() { return {random_.range(-side_ / 2, side_ / 2), 0, random_.range(-side_ / 2, side_ / 2)}; }

    TestEngine t_;
    float side_;
    RandomSource random_;
    std::vector<NavMeshAgent*> agents_;
    Physics* physics_ = nullptr;
    Navigation* navigation_ = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
    Battle battle(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) battle.stepNavigation();   // a little over one physics step of walking
        state.ResumeTiming();
        battle.physics().fixedStep();
    }
    state.counters["touching_pairs"] = double(battle.physics().contactCount());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oNLogN);

void BM_NavigationStep(benchmark::State& state) {
    Battle battle(int(state.range(0)));
    for (auto _ : state) battle.stepNavigation();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NavigationStep)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oNLogN);

void BM_LoadRaidMap(benchmark::State& state) {
    TestEngine t;
    for (auto _ : state) {
        t.engine().loadScene("Amap0");
        state.PauseTiming();
        t.step();   // the scene starts, as it would on its first frame
        state.ResumeTiming();
    }
    state.counters["navigation_mesh"] = Navigation::instance()->hasMesh();
}
BENCHMARK(BM_LoadRaidMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
