// The ground's edges. A hero walks by the stick wherever he is pushed, not along the navigation mesh, so a
// ground that simply ends lets him walk off it and fall for ever, out of the fight and out of reach: every scene
// with a ground rings it with walls, cut from the mesh exactly as they stand (outside the ground, so the mesh
// keeps its edge), taller than any fighter. Walked to each side on the shipped scenes, the hero stops there.
#include <cmath>
#include <regex>
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "SceneContent.h"
#include "app/Player.h"

using nlohmann::json;
using ::testing::IsEmpty;
using zd::testing::TempDir;

namespace {

struct Box {
    double x, z, sx, sy, sz;
};

std::vector<double> vec(const json& j, const char* key, std::vector<double> otherwise) {
    return j.contains(key) ? j.at(key).get<std::vector<double>>() : otherwise;
}

// What is wrong with the walls around the ground of one scene file.
std::vector<std::string> edgeFaults(const json& scene) {
    std::vector<std::string> faults;
    const json* ground = nullptr;
    const json* edges = nullptr;
    for (const json& o : scene.at("objects")) {
        if (o.value("name", "") == "Ground") ground = &o;
        if (o.value("name", "") == "Edges") edges = &o;
    }
    if (!ground) return faults;
    if (!edges) return {"no Edges around the ground"};
    const auto box = zd::testing::componentsOf(*ground, "BoxCollider");
    const std::vector<double> size = vec(*box.at(0), "size", {1, 1, 1});
    const double halfX = size[0] / 2, halfZ = size[2] / 2;
    const auto modifier = zd::testing::componentsOf(*edges, "NavMeshModifier");
    if (modifier.empty() || !modifier[0]->value("noMargin", false)) faults.push_back("the edges keep a margin");
    std::vector<Box> walls;
    for (const json& w : edges->value("children", json::array())) {
        if (!zd::testing::componentsOf(w, "Rigidbody").empty()) faults.push_back(w.value("name", "") + " moves");
        for (const json* c : zd::testing::componentsOf(w, "BoxCollider")) {
            if (c->value("isTrigger", false)) faults.push_back(w.value("name", "") + " is a trigger");
            const std::vector<double> p = vec(w, "position", {0, 0, 0}), s = vec(*c, "size", {1, 1, 1});
            if (p[1] + s[1] / 2 < 2.5) faults.push_back(w.value("name", "") + " is lower than a fighter");
            walls.push_back({p[0], p[2], s[0], s[1], s[2]});
        }
    }
    // Each side: a wall whose inner face stands on it, outside the ground, along its whole length.
    const auto side = [&](const char* name, auto covers) {
        bool found = false;
        for (const Box& b : walls) found = found || covers(b);
        if (!found) faults.push_back(std::string("nothing closes the ") + name + " side");
    };
    constexpr double kFlush = 0.05;
    side("north", [&](const Box& b) {
        return std::abs(b.z - b.sz / 2 - halfZ) < kFlush && b.x - b.sx / 2 <= -halfX && b.x + b.sx / 2 >= halfX;
    });
    side("south", [&](const Box& b) {
        return std::abs(b.z + b.sz / 2 + halfZ) < kFlush && b.x - b.sx / 2 <= -halfX && b.x + b.sx / 2 >= halfX;
    });
    side("east", [&](const Box& b) {
        return std::abs(b.x - b.sx / 2 - halfX) < kFlush && b.z - b.sz / 2 <= -halfZ && b.z + b.sz / 2 >= halfZ;
    });
    side("west", [&](const Box& b) {
        return std::abs(b.x + b.sx / 2 + halfX) < kFlush && b.z - b.sz / 2 <= -halfZ && b.z + b.sz / 2 >= halfZ;
    });
    return faults;
}

TEST(MapEdges, EveryGroundIsRingedByWallsTheHeroCannotPass) {
    int grounds = 0;
    for (const std::string& scene : zd::testing::contentNames("scenes")) {
        const json file = zd::testing::contentJson("scenes/" + scene + ".json");
        for (const json& o : file.at("objects")) grounds += o.value("name", "") == "Ground";
        EXPECT_THAT(edgeFaults(file), IsEmpty()) << scene;
    }
    EXPECT_GE(grounds, 11);
}

TEST(MapEdges, TheRuleFindsAnOpenSideALowWallAndAMargin) {
    json scene = zd::testing::contentJson("scenes/Amap0.json");
    for (json& o : scene.at("objects"))
        if (o.value("name", "") == "Edges") {
            o.at("components").clear();
            o.at("children").erase(o.at("children").begin());
            o.at("children").at(0)["position"] = json::array({0, 0.5, -100.5});
        }
    EXPECT_THAT(edgeFaults(scene), ::testing::UnorderedElementsAre("the edges keep a margin", "South is lower than a fighter",
                                                                   "nothing closes the north side"));
}

struct Walk {
    const char* scene;
    const char* prelude;  // from the scene's first moment to the stick in hand
    const char* stick;
    double half;  // the ground's half size on the way he walks
};

const char* const kRaid =
    "wait 1.5\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Ok\nwait 0.5\n"
    "tap Canvas/Bottom/Str/ToThird\n";

class MapEdgesRun : public ::testing::TestWithParam<Walk> {};

TEST_P(MapEdgesRun, TheHeroWalkedToASideStopsOnTheGround) {
    const Walk& w = GetParam();
    TempDir dir;
    dir.write("walk.txt", std::string(w.prelude) + "stick " + w.stick + "\nwait 45\nscreen\n");
    std::ostringstream out, err;
    ASSERT_EQ(zd::app::run({"--data", dir.path() + "/data", "--scene", w.scene, "--script", dir.path() + "/walk.txt"},
                           out, err),
              0)
        << err.str();
    std::smatch m;
    const std::string transcript = out.str();
    ASSERT_TRUE(std::regex_search(transcript, m, std::regex(R"(hero \w+ at \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\))")))
        << transcript.substr(transcript.size() > 2000 ? transcript.size() - 2000 : 0);
    const double x = std::stod(m[1]), y = std::stod(m[2]), z = std::stod(m[3]);
    EXPECT_NEAR(y, 0, 0.1) << "he fell";
    EXPECT_LE(std::max(std::abs(x), std::abs(z)), w.half);
    EXPECT_GE(std::max(std::abs(x), std::abs(z)), w.half - 1) << "he reached the side";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, MapEdgesRun,
    ::testing::Values(Walk{"Amap0", kRaid, "1 0", 100}, Walk{"Amap0", kRaid, "-1 0", 100},
                      Walk{"Amap3", kRaid, "0 -1", 100}, Walk{"dungeon1", "wait 2\n", "1 0", 40},
                      Walk{"dungeon1", "wait 2\n", "0 -1", 60}),
    [](const ::testing::TestParamInfo<Walk>& w) {
        std::string name = std::string(w.param.scene) + "Stick" + w.param.stick;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
