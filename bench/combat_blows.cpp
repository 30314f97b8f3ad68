// Cost of blows between fighters that carry every power: the attacker's powers, the victim's defence step with
// the attacker's list, blood, sounds and the cool-down sequences, with a frame stepped every few blows.
#include <benchmark/benchmark.h>

#include "CombatScene.h"

using namespace zd;

namespace {

constexpr int kBlows = 10000;

struct Duel {
    bench::CombatScene scene;
    std::vector<Stats*> a, b;

    explicit Duel(int pairs) {
        for (int i = 0; i < pairs; ++i) {
            a.push_back(&fighter("A" + std::to_string(i), "TeamA", {float(i) * 3, 0, 0}));
            b.push_back(&fighter("B" + std::to_string(i), "TeamB", {float(i) * 3, 0, 1}));
        }
        scene.t.step();
    }
    Stats& fighter(const std::string& name, const std::string& tag, Vector3 at) {
        Stats& s = scene.fighter(name, tag, at);
        s.number = s.transform();
        Powers& p = *s.gameObject()->GetComponent<Powers>();
        for (bool Powers::*flag :
             {&Powers::ferocity, &Powers::triumph, &Powers::soulsA, &Powers::soulsD, &Powers::penetration,
              &Powers::obstinacy, &Powers::mortal, &Powers::lethal, &Powers::reflection, &Powers::specialDefense,
              &Powers::immunity, &Powers::triple, &Powers::doble, &Powers::vampirism, &Powers::restoration,
              &Powers::specialAttack, &Powers::fury})
            p.*flag = true;
        s.heal = 1e6f;
        s.energy = 40;
        return s;
    }
    // Each blow in turn from one side to the other; fighters are kept alive and rested, so every power
    // that its readiness allows fires.
    void blows(bool allReady, int perFrame) {
        for (int i = 0; i < kBlows; ++i) {
            const std::size_t k = std::size_t(i / 2) % a.size();
            Stats& attacker = i % 2 ? *b[k] : *a[k];
            Stats& victim = i % 2 ? *a[k] : *b[k];
            if (allReady) attacker.readyA = victim.readyD = true;
            attacker.energy = victim.energy = 40;
            // Fury and vampirism fire above half life; the victim stays above a quarter, so no blow kills.
            attacker.heal = attacker.healMax * 0.6f;
            victim.heal = victim.healMax * 0.3f;
            Powers& p = *attacker.power;
            victim.takeDamage(p.attackPowers(), attacker.height * 0.6f, 0, attacker.transform(), p.powers);
            if (i % perFrame == perFrame - 1) scene.t.step();
        }
    }
};

void BM_Blows(benchmark::State& state) {
    Duel duel(int(state.range(0)));
    const bool allReady = state.range(1) != 0;
    const int perFrame = int(state.range(2));
    for (auto _ : state) duel.blows(allReady, perFrame);
    state.SetItemsProcessed(state.iterations() * kBlows);
    state.counters["ns_per_blow"] = benchmark::Counter(double(state.iterations()) * kBlows,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Args: pairs of fighters; every power ready at each blow (1) or as the cool-downs allow (0); blows a frame
// (100: a dense burst, 6000 a second with 12000 blood effects pending; 5: a raid battle's pace).
BENCHMARK(BM_Blows)->Args({50, 1, 100})->Args({50, 0, 100})->Args({50, 1, 5})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
