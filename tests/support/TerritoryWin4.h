// The player's script that wins the territory map "Amap4" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <initializer_list>
#include <string>

#include "FirstMapWin.h"
#include "TerritoryWin5.h"
#include "core/PlayerData.h"

namespace zd::testing::territory4 {

// The army of a city at Mannach's 500 splendour: the twelve castle steps (nine houses: 6 + 18 = 24 troops),
// three ships and four smithy steps, which open types 1 to 5. Some fifty raid wins at 140 experience
// each bring the hero to level 12 (level L needs 100 L); the knights take his half, level 6, and he draws
// their tiers 3 to 14. The city keeps the troops at the knights' level, so the arena's trainings take each
// open type to 6 and no further; most of the army is of the sturdiest open type, heavy weapons (type 4), and
// four are shields. The chests of his wins dressed him in level-11 gear, below his level; four potions
// is all he may hold. Ennae to Ciannacht found him Sigrun to Torvald (2 to 5); the castle's page takes the two
// strongest along, Torvald (5) and Haldor (3).
inline void save() {
    PlayerData::SetInt("playerLevel", 12);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("Acastel", 12);
    PlayerData::SetInt("Asmithy", 5);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Asplendor", 505);
    PlayerData::SetInt("AarmySize", 24);
    PlayerData::SetInt("AknightsLevel", 6);
    PlayerData::SetString("AkorlansLevels", "6,6,6,6,6,0,0");
    PlayerData::SetString("AkorlansWarriors", "0,0,4,20,0,0,0");
    PlayerData::SetString("companions", "0,0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    PlayerData::SetInt("companion1", 5);
    PlayerData::SetInt("companion2", 3);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetString("helmet", "h,2,11,na");
    PlayerData::SetString("armor", "a,3,11,na");
    PlayerData::SetString("weapon", "w,3,11,na");
    PlayerData::SetString("shild", "s,3,11,na");
    PlayerData::SetInt("game", 4);
}

// Blows in third person after a step back out of the first rush, a pause while the troops meet it and `in`
// seconds forward into the fight again (the stick follows the camera's bearing at the take, mostly the hero's back).
// `out` seconds back after the blows take him out of a gate he followed the garrison into.
inline std::string stepBackAndFight(int seconds, std::initializer_list<int> potionsAt, int back, int pause, int in,
                                    int out = 0) {
    std::string s = "tap Canvas/Bottom/Str/ToThird\nstick 0 -1\nwait " + std::to_string(back) + "\nstick 0 0\nwait " +
                    std::to_string(pause) + "\n";
    if (in > 0) s += "stick 0 1\nwait " + std::to_string(in) + "\nstick 0 0\n";
    s += firstmap::strike(seconds, potionsAt);
    if (out > 0) s += "stick 0 -1\nwait " + std::to_string(out) + "\nstick 0 0\n";
    return s + "tap Canvas/Bottom/Third/ToStr\nwait 0.5\n";
}

// A step back from a taken castle's wall, in hand: walk orders given where the fight left him are not followed.
inline std::string stepOut(int seconds) {
    return "tap Canvas/Bottom/Str/ToThird\nstick 0 -1\nwait " + std::to_string(seconds) +
           "\nstick 0 0\ntap Canvas/Bottom/Third/ToStr\nwait 0.5\n";
}

// Blows six seconds at a time, a step after each into the foes left; a potion at the second given.
inline std::string pressOn(std::initializer_list<int> potionsAt) {
    std::string s;
    for (int potionAt : potionsAt) s += firstmap::strike(6, {potionAt}) + "stick 0 1\nwait 1\nstick 0 0\n";
    return s;
}

// One castle taken: the march, a step back from its sortie's rush and in again with the troops.
inline std::string take(const std::string& castle, int march, int seconds, std::initializer_list<int> potionsAt) {
    return firstmap::attackCastle(castle, march, "0.5") + stepBackAndFight(seconds, potionsAt, 3, 4, 4);
}

// A place met on the way to another: the hero taken in hand, a pause while the troops close up, `in` seconds
// forward to the guards' edge, `settle` while the troops meet their rush, and his blows into what is left.
inline std::string closeIn(int pause, int in, int settle, std::initializer_list<int> potionsAt) {
    return "tap Canvas/Bottom/Str/ToThird\nwait " + std::to_string(pause) + "\nstick 0 1\nwait " + std::to_string(in) +
           "\nstick 0 0\nwait " + std::to_string(settle) + "\n" + pressOn(potionsAt) +
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\n";
}

// In at a door of the player's from its panel, the army filled up with heavy troops from the raid's gold (the
// panel adds none past the army's size), and out.
inline std::string enlist(const std::string& place, const std::string& enter, int walk, int adds = 24) {
    return firstmap::recruitAt(place, "0.5", enter, walk, 3, adds, "0.2", "2");
}

// The hero taken in hand for `seconds` while the troops close up on him, and given back to the map.
inline std::string gather(int seconds) {
    return "tap Canvas/Bottom/Str/ToThird\nwait " + std::to_string(seconds) +
           "\ntap Canvas/Bottom/Third/ToStr\nwait 0.5\n";
}

// Up to the open town's guards from the fountain: halfway, the band closed up, in, and three seconds back the
// way he came (the places panel, which does not hang on the camera's bearing as the stick does), in hand.
inline std::string intoTheOpenTown() {
    return territory5::attackTown("TownOpen", 4) + gather(8) + territory5::attackTown("TownOpen", 4) +
           firstmap::travel("Fountain", 3) + "tap Canvas/Bottom/Str/ToThird\n";
}

// One wave against the forge's guards from the north castle: halfway, the band closed up, in, a step back and a
// minute for the troops; a forge already taken is walked to and back the same.
inline std::string againstTheForge() {
    return firstmap::travel("Forge", 6) + gather(8) + firstmap::travel("Forge", 8) +
           "tap Canvas/Bottom/Str/ToThird\nstick 0 -1\nwait 3\nstick 0 0\nwait 60\n" +
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\n";
}

inline std::string northRecruits(int walk) {
    return enlist("CastleNorth/Body", "Canvas/Castle/Enter", walk);
}

// From the map's first moment to the win panel. The riot at the altar between the castles; the east castle, whose
// knights are the strongest on two seeds, right after it, and in at its gate and out (the way to the altar passes
// the gate, and its panel opened on the way stops the hero); the riot again and the north castle (the way out
// passes the altar, whose panel opens again and is closed), the crag castle last, a step back out of each taken
// castle's wall, where walk orders are not followed: all three by 275 s. The plague for the rest of the map; the
// pass's captain on the way from the altar to the guard town; the camp on the way to the tavern, the hero stopping
// at its edge while the troops meet its rush and pressing on after; the tavern's recruits and the guard town's
// troop (tiers 8 to 10) in one fight, a potion early for the knights met on the way in. The open town's troop
// (tiers 3 to 12) in two: a first one of twenty seconds, which none finishes, the north castle's recruits, and the
// second to its end, the hero turning on the knights that follow him back at once. The forge's (tiers 4 to 14) in
// two waves with the north castle's recruits after each (a forge already taken opens its panel when the hero
// reaches it, so no third); all paid by the towns' gold and the knights'. Last, the moor's captain on the way from
// the fountain to the tavern. About 22 minutes; the hero never falls.
inline std::string script() {
    namespace f = firstmap;
    std::string s = "wait 1.5\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Ok\nwait 0.5\n";
    s += f::altar(0, 60) + take("CastleEast", 20, 25, {10}) + enlist("CastleEast/Body", "Canvas/Castle/Enter", 4, 1) +
         f::travel("Altar", 28) + f::pray(0);
    s += f::attackCastle("CastleNorth", 2, "0.5") + "tap Canvas/AltarPanel/Close\nwait 8.5\n" +
         stepBackAndFight(22, {8}, 3, 4, 4) + stepOut(2) + f::attackCastle("CastleCrag", 16, "0.5") +
         stepBackAndFight(36, {8}, 3, 4, 3, 2) + stepOut(2);
    s += f::altar(3, 18) + territory5::attackTown("TownGuard", 8) + stepBackAndFight(20, {}, 2, 2, 0) + "wait 1\n" +
         territory5::lastWords("CaptainPass", 1) + "wait 7.5\n";
    s += "tap Tavern\nwait 0.5\ntap Canvas/Tavern/Enter\nwait 12\n" + closeIn(3, 5, 4, {0, 6, 0, 0, 6, 0, 0, 0, 0, 0}) + "wait 8\n";
    s += enlist("Tavern", "Canvas/Tavern/Enter", 20) + territory5::attackTown("TownGuard", 28) +
         stepBackAndFight(60, {5}, 2, 2, 2);
    s += f::travel("Fountain", 25) + "wait 10\n" + intoTheOpenTown() +
         "wait 20\ntap Canvas/Bottom/Third/ToStr\nwait 0.5\n" + f::travel("Fountain", 12) + "wait 5\n" +
         northRecruits(45);
    s += f::travel("Fountain", 45) + "wait 10\n" + intoTheOpenTown() + "wait 5\n" +
         pressOn({5, 0, 3, 0, 1, 0, 0, 0, 0, 0}) + "tap Canvas/Bottom/Third/ToStr\nwait 10\n" + northRecruits(45);
    for (int wave = 0; wave < 2; ++wave) s += againstTheForge() + northRecruits(25);
    // The win panel comes during the last wait and takes the controls away.
    return s + f::travel("Fountain", 45) + "tap Tavern\nwait 0.5\ntap Canvas/Tavern/Enter\nwait 10\n" +
           stepBackAndFight(20, {}, 2, 2, 2) + "wait 1\n" + territory5::lastWords("CaptainMoor", 2) + "wait 29.5\n";
}

}  // namespace zd::testing::territory4
