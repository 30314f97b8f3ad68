// Content the raid's tests build their small scenes from: plain fighter templates, the roster that names
// them, and lists of object paths.
#pragma once

#include <string>

namespace zd::testing {

// A plain fighter of the player's side, rank as `Stats.Rank`; with a floating life bar when asked.
inline std::string fighterTemplate(const std::string& name, int rank, bool lifeBar = false) {
    const std::string bar = lifeBar ? R"(, "lifeBar": ")" + name + R"(/Bar")" : "";
    const std::string children =
        lifeBar ? R"(, "children": [{"name": "Bar", "components": [{"type": "SpriteRenderer"}]}])" : "";
    return R"({"object": {"name": ")" + name + R"(", "tag": "TeamB", "components": [
        {"type": "Stats", "Foes": "TeamA", "heal": 100, "damage": 10, "defense": 2, "rank": )" +
           std::to_string(rank) + bar + R"(}, {"type": "Powers"}])" + children + "}}";
}

// The roster component: troop type t is template "Z<t>" (three entries each), companion i "C<i>".
inline std::string rosterComponent() {
    std::string roster = R"({"type": "Warriors", "companionsAd": ["C0","C1","C2","C3","C4","C5","C6","C7","C8","C9"])";
    for (int type = 1; type <= 7; ++type) {
        const std::string z = "\"Z" + std::to_string(type) + "\"";
        roster += ", \"zidadozType" + std::to_string(type) + "Ad\": [" + z + ", " + z + ", " + z + "]";
    }
    return roster + ", \"knightsType1Ad\": [], \"knightsType2Ad\": []}";
}

// ["<parent>/<prefix>0", ...] for n objects.
inline std::string pathList(const std::string& parent, const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? ", " : "") + "\"" + parent + "/" + prefix + std::to_string(i) + "\"";
    return "[" + out + "]";
}

}  // namespace zd::testing
