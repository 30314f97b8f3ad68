// The knight tiers a roster names, weighed against the troops it names. A guard troop or a castle's garrison is
// as big as the player's army and levels with his troops, and the hero's level alone opens the higher tiers, so
// a tier that outweighs the troops at equal numbers and level makes every map the hero's level leads to
// unwinnable: the later territories were, with the last tier at twelve times the strongest troop.
#include <gmock/gmock.h>

#include <algorithm>

#include "SceneContent.h"

namespace {

using zd::testing::componentsOf;
using zd::testing::contentJson;
using zd::testing::eachObjectOf;

// A fighter's worth in a fight of equals: how long it lasts times how hard it hits.
double worth(const std::string& templateName) {
    double w = 0;
    eachObjectOf(contentJson("templates/" + templateName + ".json"), [&](const std::string&, const nlohmann::json& o) {
        for (const nlohmann::json* stats : componentsOf(o, "Stats"))
            w = stats->at("heal").get<double>() * stats->at("damage").get<double>();
    });
    return w;
}

struct Roster {
    std::vector<std::vector<std::string>> knights;  // by tier
    std::vector<std::string> troops;
};

Roster rosterOf(const std::string& scene) {
    Roster r;
    eachObjectOf(contentJson("scenes/" + scene + ".json"), [&](const std::string&, const nlohmann::json& o) {
        for (const nlohmann::json* w : componentsOf(o, "Warriors")) {
            for (int tier = 1; tier <= 18; ++tier)
                r.knights.push_back(w->value("knightsType" + std::to_string(tier) + "Ad", std::vector<std::string>{}));
            for (int type = 1; type <= 7; ++type)
                for (const std::string& t : w->value("zidadozType" + std::to_string(type) + "Ad", std::vector<std::string>{}))
                    r.troops.push_back(t);
        }
    });
    return r;
}

// No knight worth more than twice the strongest troop; no tier worth less than the one below it.
std::vector<std::string> outweighed(const Roster& r, double (*weigh)(const std::string&)) {
    std::vector<std::string> faults;
    double strongest = 0;
    for (const std::string& t : r.troops) strongest = std::max(strongest, weigh(t));
    double below = 0;
    for (std::size_t tier = 0; tier < r.knights.size(); ++tier) {
        double least = 1e300;
        for (const std::string& k : r.knights[tier]) {
            const double w = weigh(k);
            least = std::min(least, w);
            if (w > 2 * strongest) faults.push_back(k + " outweighs the troops");
        }
        if (r.knights[tier].empty()) continue;
        if (least < below) faults.push_back("tier " + std::to_string(tier + 1) + " is weaker than the one below");
        below = least;
    }
    return faults;
}

TEST(KnightTiers, NoKnightOfAnyRosterOutweighsTheStrongestTroopTwice) {
    const std::vector<std::string> scenes = zd::testing::scenesWith("Warriors");
    ASSERT_GE(scenes.size(), 6u);
    for (const std::string& scene : scenes) {
        const Roster r = rosterOf(scene);
        ASSERT_FALSE(r.troops.empty()) << scene;
        EXPECT_THAT(outweighed(r, worth), ::testing::IsEmpty()) << scene;
    }
}

// The tiers as they once rose (25 life, 3 damage a tier): the rule finds the last tiers.
double formerWorth(const std::string& name) {
    if (name.rfind("Knight", 0) != 0) return worth(name);
    const int tier = std::stoi(name.substr(6));
    return (90.0 + 25 * tier) * (9.0 + 3 * tier);
}

TEST(KnightTiers, TheFormerSteepTiersFailTheRule) {
    const std::vector<std::string> faults = outweighed(rosterOf("Amap5"), formerWorth);
    EXPECT_THAT(faults, ::testing::Contains("Knight18a outweighs the troops"));
    EXPECT_THAT(faults, ::testing::Not(::testing::Contains(::testing::HasSubstr("Knight2"))));
}

}  // namespace
