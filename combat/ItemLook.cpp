// The head and body tables of the modular hero.
#include "combat/ItemLook.h"

#include <array>

namespace item {

namespace {

// A model text "1".."last", as the game writes it; 0 for anything else ("01", "14", "x").
int modelNumber(std::string_view text, int last) {
    for (int m = 1; m <= last; ++m)
        if (text == std::to_string(m)) return m;
    return 0;
}

// One row of the body table; -1 for none. A pair column names the right and the left part.
struct Body {
    // Adds the single part `Back4`.
    bool back;
    // A pair numbered -1 is left out, as the shoulders are in the first rows. The torso has no
    // such check and needs a real number in every row.
    int shoulders, torso, upperArms, lowerArms, hands;
    // Rows name one to three parts; the places left unfilled are empty views, which `bodyParts`
    // skips.
    std::array<std::string_view, 3> hips;  // hips and knees
    int legs;
};

// Row 0 is the bare body ("void"), row m armour model m.
constexpr std::array<Body, 14> kBodies = {{
    {false, -1, 0, 0, 0, 0, {"Hips14"}, 0},
    {false, -1, 28, 0, 1, 0, {"Hips14"}, 19},
    {true, -1, 18, 16, 10, 0, {"Hips14"}, 9},
    {true, -1, 14, 11, 1, 2, {"Hips4"}, 19},
    {true, -1, 12, 16, 10, 0, {"Hips25A"}, 19},
    {false, 9, 2, 11, 1, 0, {"Hips1"}, 9},
    {true, 16, 6, 16, 10, 0, {"Hips5"}, 18},
    {true, 16, 13, 9, 3, 3, {"Hips21"}, 18},
    {true, 8, 17, 19, 15, 1, {"Hips25B", "KneeR8", "KneeL8"}, 7},
    {true, 11, 21, 19, 6, 1, {"Hips9"}, 16},
    {true, 11, 19, 4, 15, 1, {"Hips10", "KneeR8"}, 7},
    {true, 20, 22, 4, 15, 1, {"Hips9"}, 16},
    {true, 11, 20, 12, 7, 1, {"Hips9"}, 16},
    {true, 20, 25, 12, 7, 1, {"Hips12"}, 16},
}};

}  // namespace

HeadLook headLook(const ItemFields& helmet, bool helmetShown) {
    // Tested before the kind and model, so a helmet that is not shown gives the bare head even
    // when its model is unknown. The braces fill head, hair, beard and parts in that order.
    if (isVoid(helmet) || !helmetShown) return {true, true, true, {}};
    // Empty braces take the defaults of `HeadLook`: all three flags false and no parts.
    if (kind(helmet) != "h") return {};
    switch (modelNumber(model(helmet), 6)) {
        case 1:
            return {true, false, true, {"HelmetCov9"}};
        case 2:
            return {true, false, true, {"HelmetCov10"}};
        case 3:
            return {false, false, false, {"Helmet2", "HelmetAtachH1"}};
        case 4:
            return {false, false, false, {"Helmet3", "HelmetAtach4"}};
        case 5:
            return {false, false, false, {"Helmet5", "HelmetAtachH2"}};
        case 6:
            return {false, false, false, {"Helmet8", "HelmetAtach6"}};
        default:
            return {};
    }
}

std::vector<std::string> bodyParts(const ItemFields& armour) {
    // Row 0 comes out both for an empty slot and for an armour that is not recognised; the next
    // line tells them apart, so that only the empty slot gets the bare body.
    const int row = isVoid(armour) ? 0 : kind(armour) == "a" ? modelNumber(model(armour), 13) : 0;
    if (row == 0 && !isVoid(armour)) return {};
    // The row is 0 to 13 here, as `modelNumber` is capped at 13, which fits the 14 rows; raising
    // the cap needs new rows in the table.
    const Body& b = kBodies[std::size_t(row)];
    std::vector<std::string> parts;
    // Adds the right part, then the left: ("Shoulder", 9) gives `ShoulderR9` and `ShoulderL9`.
    const auto pair = [&](const char* prefix, int n) {
        if (n < 0) return;
        parts.push_back(prefix + std::string("R") + std::to_string(n));
        parts.push_back(prefix + std::string("L") + std::to_string(n));
    };
    // Model 5, for instance, has no back part and yields `ShoulderR9`, `ShoulderL9`, `Torso2`,
    // `ArmUpperR11`, `ArmUpperL11`, `ArmLowerR1`, `ArmLowerL1`, `HandR0`, `HandL0`, `Hips1`,
    // `LegR9` and `LegL9`.
    if (b.back) parts.push_back("Back4");
    pair("Shoulder", b.shoulders);
    parts.push_back("Torso" + std::to_string(b.torso));
    pair("ArmUpper", b.upperArms);
    pair("ArmLower", b.lowerArms);
    pair("Hand", b.hands);
    for (std::string_view h : b.hips)
        if (!h.empty()) parts.emplace_back(h);
    pair("Leg", b.legs);
    return parts;
}

std::string weaponPart(const ItemFields& weapon) {
    if (isVoid(weapon)) return "Weapon1";
    // The kind is checked as well as the number, so a shield "s,5" does not show `Weapon5`; 0
    // stands for no match and ends as the empty name.
    const int m = kind(weapon) == "w" ? modelNumber(model(weapon), 13) : 0;
    return m ? "Weapon" + std::to_string(m) : "";
}

std::string shieldPart(const ItemFields& shield) {
    // An empty slot looks the same as shield model 5, so the part's name does not tell whether a
    // shield is equipped.
    if (isVoid(shield)) return "Shild5";
    const int m = kind(shield) == "s" ? modelNumber(model(shield), 13) : 0;
    return m ? "Shild" + std::to_string(m) : "";
}

}  // namespace item
