// The player's script that wins the territory map "Amap2" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <initializer_list>
#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory2 {

// The army a player who played the first two maps brings when the city's splendour first reaches Eogain's 150:
// five castle steps (smithy, house, arena, house, temple: the houses raise the army from 6 to 10) and the
// smithy's second level, which opens troop type 2, half the army of each type; four arena trainings (20
// splendour more) bring both types to level 3, the knights' level the city keeps for a hero of level 6 (half
// his), so they cost no knight strength. The wins on the first maps bring the hero to about level 6, which sets
// the foes' knight tiers (0 to 5, castles 2 to 5), and dress him from their chests (items below the level they
// open at) in helmet, armour, sword and shield of level 4. Walking into the companions on those maps made
// Sigrun (the first map's, index 2) and Haldor (the second's, index 3) his, and the castle's page made both
// active. Potions: the four the city lets him carry.
inline void save() {
    PlayerData::SetInt("playerLevel", 6);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetString("helmet", "h,2,4,na");
    PlayerData::SetString("armor", "a,3,4,na");
    PlayerData::SetString("weapon", "w,3,4,na");
    PlayerData::SetString("shild", "s,3,4,na");
    PlayerData::SetInt("Acastel", 5);
    PlayerData::SetInt("Asmithy", 2);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Asplendor", 170);
    PlayerData::SetInt("AarmySize", 10);
    PlayerData::SetString("AkorlansLevels", "3,3,0,0,0,0,0");
    PlayerData::SetString("AkorlansWarriors", "5,5,0,0,0,0,0");
    PlayerData::SetInt("AknightsLevel", 3);
    PlayerData::SetString("companions", "0,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    PlayerData::SetInt("companion1", 2);
    PlayerData::SetInt("companion2", 3);
    PlayerData::SetInt("game", 4);
}

// A guarded place's fight: the hero steps back out of the guards' first rush so that most of them turn on the
// troops, then strikes at those that follow him.
inline std::string engage(int seconds, std::initializer_list<int> potionsAt) {
    return "tap Canvas/Bottom/Str/ToThird\nstick 0 -1\nwait 3\nstick 0 0\n" + firstmap::strike(seconds, potionsAt) +
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\n";
}

// In at a door of the player's (the tavern's, a taken castle's) from its panel, the army filled up with troops
// of type 2 from the raid's gold, and out.
inline std::string recruit(const std::string& place, const std::string& enter, int walk) {
    return firstmap::recruitAt(place, "0.5", enter, walk, 1, 10, "0.2", "8");
}

// A castle's attack from its panel, the walk, and the fight.
inline std::string storm(const std::string& castle, int walk, int seconds, std::initializer_list<int> potionsAt) {
    return firstmap::attackCastle(castle, walk, "0.3") + firstmap::fight(seconds, potionsAt);
}

// The last fight: from the fountain (the hero stands there facing the way he came from the east castle) the
// camp is some fifty paces west; he walks up in third person, steps back from the first rush and holds the
// attack to the end, as the win panel takes the controls away.
inline std::string lastFight() {
    return "tap Canvas/Bottom/Str/ToThird\nstick 0.986 -0.164\nwait 11\nstick 0 0\nstick -0.986 0.164\nwait 3\n"
           "stick 0 0\npress Canvas/Bottom/Third/Attack\nwait 100\n";
}

// From the map's first moment to the win panel: the bridge's captain by the hero's sword and his last words;
// the defence town, where the hero steps back and the troops and companions cut the guards down with no potion
// drunk; the gold town with two potions; the tavern's recruits from its gold; the castles' first columns met at
// the tavern's door; the tavern again; the west castle with the last potions, a few blows at its door, its
// recruits, and the east castle; the fountain and, on foot from there, the camp. Each castle's column of ten
// knights of tiers 3 to 6, one every two to four minutes from the third, costs the army some five troops, so
// the army is filled up at a door of the player's after each; the camp can be reached only on foot once the
// gold town is taken. Seeds 1 to 3 end with four to nine troops left and the hero whole.
inline std::string script() {
    namespace f = firstmap;
    return "wait 1.5\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Ok\n"
           "wait 0.5\n"
           "tap Canvas/Bottom/Str/ToThird\n"
           "stick -0.15 1\n"
           "wait 16\n"
           "stick 0 0\n" +
           f::strike(10, {}) +
           "wait 1\n"
           "tap Canvas/DialogueCaptainBridge/Next\n"
           "wait 0.5\n"
           "tap Canvas/DialogueCaptainBridge/Ok\n"
           "wait 0.5\n"
           "tap Canvas/Bottom/Third/ToStr\n"
           "wait 0.5\n"
           "tap TownShield\n"
           "wait 0.3\n"
           "tap Canvas/TownPanel/Attack\n"
           "wait 12\n" +
           engage(40, {}) + "tap TownBarley\nwait 0.3\ntap Canvas/TownPanel/Attack\nwait 22\n" + engage(50, {8, 20}) +
           recruit("Tavern", "Canvas/Tavern/Enter", 19) + f::fight(130, {}) +
           recruit("Tavern", "Canvas/Tavern/Enter", 14) + "wait 1.5\n" + storm("CastleFord", 38, 60, {10, 20}) +
           f::fight(5, {}) + recruit("CastleFord/Body", "Canvas/Castle/Enter", 6) + storm("CastleHill", 24, 70, {}) +
           f::travel("Fountain", 36) + "wait 2\n" + lastFight();
}

}  // namespace zd::testing::territory2
