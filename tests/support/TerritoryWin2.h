// The player's script that wins the territory map "Amap2" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory2 {

// The army a player has when the city's splendour first reaches Eogain's 150: five castle steps (smithy,
// house, arena, house, temple: the two houses raise the army from 6 to 10) and the smithy's second level,
// which opens troop type 2; half the army of each type, both at their first level. The wins on the first map
// bring the hero to about level 6, which sets the foes' knight tiers (0 to 5) and the knights' level the
// city keeps (half his, saved as the arena's panel closes); their chests (items below the level they open at)
// dress him in armour, sword and shield of level 4.
inline void save() {
    PlayerData::SetInt("playerLevel", 6);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetString("armor", "a,3,4,na");
    PlayerData::SetString("weapon", "w,3,4,na");
    PlayerData::SetString("shild", "s,3,4,na");
    PlayerData::SetInt("Acastel", 5);
    PlayerData::SetInt("Asmithy", 2);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Asplendor", 150);
    PlayerData::SetInt("AarmySize", 10);
    PlayerData::SetString("AkorlansLevels", "1,1,0,0,0,0,0");
    PlayerData::SetString("AkorlansWarriors", "5,5,0,0,0,0,0");
    PlayerData::SetInt("AknightsLevel", 3);
    PlayerData::SetInt("game", 4);
}

// The start of a win, as far as this army gets: the bridge's captain by the hero's sword and his last words,
// the defence town, whose guards go for the hero while the troops cut them down (all four potions go there),
// and the fountain: two places of six with the army whole on seeds 1 and 2; on seed 3 the town's tier 6 guards
// fell the hero. The hero does the killing and lives on the potions, the fountain and his own castle. Next on
// seed 1 the camp's tier 2 troop fells him in ten seconds for one knight (each knight strikes the nearest foe),
// the troops alone kill three and fall, and the castles' columns of ten tier 5 knights that hunt him from some
// three minutes in kill the army and him at the fountain for seven of theirs.
inline std::string draft() {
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
           f::fight(45, {}, 3) + f::travel("Fountain", 25) + "wait 8\n";
}

// From the map's first moment to the win panel: none yet, see `draft`.
inline std::string script() { return ""; }

}  // namespace zd::testing::territory2
