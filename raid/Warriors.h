// The raid's troop roster: the army settings of the current city, read from the save store when the roster is
// created and published as statics for the whole scene (the enemy's strength and pace follow the difficulty
// and the hero's level); then the preload of every troop, knight and companion template the map can need,
// after which the raid controller builds the map, and their release before the scene is left.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Object.h"

class Warriors : public zd::Behaviour {
public:
    using Templates = std::vector<zd::AssetReference>;
    static constexpr int kTroopTypes = 7;
    static constexpr int kKnightTiers = 18;
    static constexpr int kCompanions = 10;
    static constexpr int kTroopTemplates = 3;  // loaded per unlocked troop type, whatever its list holds

    // Published by the reading step.
    static inline zd::Ref<Warriors> warriors;
    static inline std::array<std::string, kTroopTypes> zidadozLevels;    // decimal text per troop type; "0" locked
    static inline std::array<std::string, kTroopTypes> zidadozPriority;  // 1-based type numbers in spawn order
    static inline std::array<std::string, kTroopTypes> zidadozWarriors;  // troops of each type in the army
    static constexpr std::array<int, kTroopTypes> kZidadozCosts = {24, 24, 24, 24, 28, 28, 28};
    static inline std::array<int, kTroopTypes> zidadozCosts = kZidadozCosts;
    static inline int armySize = 0;
    static inline int armyCatelA = 0, armyCatelOutA = 0;  // an enemy castle's garrison and sortie
    static inline int armyCatelB = 0, armyCatelOutB = 0;  // the same for the player's castles
    static inline int army = 0;
    static inline int playerLevel = 0;
    static inline int knightsLevel = 0;
    static inline int minKnigtsArmy = 0, minKnigtsCastel = 0, maxKnigtsArmy = 0;  // tiers; the bound is exclusive
    static inline int timeAtmin = 0, timeAtmax = 0;  // seconds between two enemy offensives
    static inline std::vector<int> companoinsActive;
    static inline std::array<Templates, kTroopTypes> zidadozTypesAd;
    static inline std::array<Templates, kKnightTiers> knightsTypesAd;

    // Set in the scene.
    Templates companionsAd = Templates(kCompanions);
    Templates zidadozType1Ad = Templates(3), zidadozType2Ad = Templates(3), zidadozType3Ad = Templates(3),
              zidadozType4Ad = Templates(3), zidadozType5Ad = Templates(3), zidadozType6Ad = Templates(3),
              zidadozType7Ad = Templates(3);
    Templates knightsType1Ad = Templates(6), knightsType2Ad = Templates(6), knightsType3Ad = Templates(4),
              knightsType4Ad = Templates(4), knightsType5Ad = Templates(4), knightsType6Ad = Templates(4),
              knightsType7Ad = Templates(4), knightsType8Ad = Templates(4), knightsType9Ad = Templates(4),
              knightsType10Ad = Templates(4), knightsType11Ad = Templates(4), knightsType12Ad = Templates(4),
              knightsType13Ad = Templates(4), knightsType14Ad = Templates(4), knightsType15Ad = Templates(4),
              knightsType16Ad = Templates(4), knightsType17Ad = Templates(4), knightsType18Ad = Templates(4);

    // The preload's counters, and how many times it had the map built (once a scene).
    int addressN = 0;
    int addressLoaded = 0;
    int buildOrders = 0;

    // Every static back to its value at the program's start (a fresh run: tests and benchmarks); the
    // reading step sets them all anew.
    static void resetStatics();

    void Awake() override;  // the reading step
    void Start() override { loadWarriors(); }

    void loadWarriors();
    void loadKnight(int tier, int entry);
    void loadKorlan(int type, int entry);
    void loadCompanion(int index);
    void finish();
    void releasWarriors();

private:
    struct Load {
        zd::AssetReference ref;
        zd::AsyncHandle<zd::Template*> op;
    };
    // Outlives the roster, so a load that completes after the release, or after the scene went, still gives
    // its hold back.
    struct Preload {
        std::vector<Load> knights, korlans, companions;
        bool released = false;
    };
    void load(std::vector<Load>& group, const zd::AssetReference& ref);

    std::shared_ptr<Preload> preload_ = std::make_shared<Preload>();
};
