// The player's script that wins the territory map "Amap3" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory3 {

// The army and hero a player brings here, written into a new game's save. A raid's win gives 140 experience
// and 500 to 1260 gold, a splendour point costs about 100 gold, so Ciannacht's 300 splendour takes some 35 wins:
// the hero stands at level 10 (level L needs 100 L), the city keeps the knights at half that, 5, and a player
// trains his types to it and no further. Ten castle steps make 20 troops; the smithy's four levels open heavy
// weapons (type 4, 150 life, 18 damage), most of the army. The chests of his wins dress him in level-9 pieces;
// he holds the four potions the shop allows. The earlier maps' finds made companions 2 to 4 his; the castle's
// page takes the two strongest, 3 and 4. The earlier maps' steps are won once, this one is on its first.
inline void save() {
    PlayerData::SetInt("game", 4);
    PlayerData::SetInt("playerLevel", 10);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetInt("Acastel", 10);
    PlayerData::SetInt("Asmithy", 4);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Asplendor", 300);
    PlayerData::SetInt("AarmySize", 20);
    PlayerData::SetString("AkorlansWarriors", "0,0,4,16,0,0,0");
    PlayerData::SetString("AkorlansLevels", "5,5,5,5,0,0,0");
    PlayerData::SetInt("AknightsLevel", 5);
    PlayerData::SetString("Adifficulties", "2,2,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    PlayerData::SetString("companions", "0,0,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    PlayerData::SetInt("companion1", 3);
    PlayerData::SetInt("companion2", 4);
    PlayerData::SetString("helmet", "h,2,9,na");
    PlayerData::SetString("armor", "a,3,9,na");
    PlayerData::SetString("weapon", "w,3,9,na");
    PlayerData::SetString("shild", "s,3,9,na");
}

// Into a castle of ours, where the hero heals, `troops` recruits of heavy weapons bought with the raid's gold (the
// panel adds none past the army's size), and out.
inline std::string refill(const std::string& castle, int walk, int troops) {
    std::string s = "tap " + castle + "/Body\nwait 0.5\ntap Canvas/Castle/Enter\nwait " + std::to_string(walk) + "\n";
    for (int i = 0; i < troops; ++i) s += "tap Canvas/Recruit/Row3/Add\nwait 0.2\n";
    return s + "tap Canvas/Recruit/Ready\nwait 3\n";
}

// A guard troop's fight: its place's attack order (`order`, the panel's button) and `march` seconds of the
// walk, which stop the hero some ten paces before the guards with the army come up behind him; then on, so
// that the whole army meets the guards at once with him, and his blows.
inline std::string assault(const std::string& place, const std::string& order, const std::string& march,
                           std::initializer_list<int> potionsAt) {
    return "tap " + place + "\nwait 0.3\ntap " + order + "\nwait " + march +
           "\ntap Canvas/Bottom/Str/ToThird\nwait 5\nstick 0 1\nwait 1\nstick 0 0\n" + firstmap::strike(70, potionsAt) +
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\n";
}

struct Spot {
    double x, z;
};

// In third person the camera keeps the way the hero faced as the view changed (`cam`, degrees from north); a
// push more than 113 degrees off it walks him backwards at 3 m/s, any other runs him at 3.9.
inline std::string stickTo(Spot from, Spot to, double cam, bool timed) {
    const double pi = std::acos(-1.0);
    const double a = std::remainder(std::atan2(to.x - from.x, to.z - from.z) * 180 / pi - cam, 360.0) * pi / 180;
    const double speed = std::cos(a) > -0.4 ? 3.9 : 3.0;
    char s[64];
    std::snprintf(s, sizeof s, "stick %.3f %.3f\nwait %.2f\n", std::sin(a), std::cos(a),
                  timed ? std::hypot(to.x - from.x, to.z - from.z) / speed : 0.2);
    return s;
}

// From the west castle's door, where the hero comes out facing 134 degrees, north on foot to the glen's
// captain, east of the castle's wall; the camera turned round so that he faces the captain, his blows, his
// last words read, and the map again once the place is counted.
inline std::string glenCaptain() {
    const Spot door{-52.2, -1.6}, aside{-42, 8}, glen{-57, 63}, captain{-60, 70};
    return "tap Canvas/Bottom/Str/ToThird\nwait 0.5\n" + stickTo(door, aside, 134, true) +
           stickTo(aside, glen, 134, true) + "stick 0 0\nstick 0 0.1\nwait 0.2\ndrag 562 0\nwait 0.2\nstick 0 0\n" +
           stickTo(glen, captain, 314, false) + "stick 0 0\n" + firstmap::strike(12, {}) +
           "wait 3\ntap Canvas/DialogueCaptainGlen/Next\ntap Canvas/DialogueCaptainGlen/Ok\nwait 2\n"
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\nwait 3\n";
}

// As far as this army gets: the altar's riot empties the castles' garrisons before the west castle; the plague (the
// hero keeps his life, every other fighter loses half) before the gold town, its guards (twenty knights of tiers 3
// to 10) met by the whole army at once, the hero in front on a potion or two; the west castle's recruits, the
// glen's captain, the recruits again and the market's guards the same way. Four places of seven on seeds 1, 2 and 3
// at about 410 s, six to sixteen troops and one or two potions left; on seed 1 the enemy's first column (20
// knights, at 240 to 360 s) then takes the west castle back. Left: the defence town from the fountain (won so on
// every seed by a fresh army under the plague, one potion), the east and north castles after another riot, with the
// columns that hunt the hero while he holds two castles or fewer. What does not work: the troops sent on alone lose
// to the guards piece by piece, and held back in third person the army's rows stand south of the hero whichever way
// he faces (his view turns his body, the army follows his unturned root), so only a guard troop south of him meets
// the troops first.
inline std::string draft() {
    using firstmap::altar;
    return "wait 1.5\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Ok\n"
           "wait 0.5\n" +
           altar(0, 28) + firstmap::attackCastle("CastleWest", 50) + refill("CastleWest", 8, 2) + altar(3, 30) +
           assault("TownGold", "Canvas/TownPanel/Attack", "9.5", {8, 30}) + refill("CastleWest", 25, 20) +
           glenCaptain() + "wait 6\n" + refill("CastleWest", 20, 20) +
           assault("Market", "Canvas/PlacePanel/Travel", "9.5", {8, 30});
}

// From the map's first moment to the win panel: none yet, see `draft`.
inline std::string script() {
    return "";
}

}  // namespace zd::testing::territory3
