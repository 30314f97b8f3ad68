// The territories' raid maps as a player meets them, measured by the game's own distances: a castle's threat
// range, a tower's waking distance and reach, a fighter's leash and sight. On each map written from its
// description the fights stay apart, the places that serve the player lie out of every fight, each wall or fire
// tower guards a place the army must take, no place's door stands on the way to another, and every place and
// spot is walked to on the baked mesh from the army's start. Over the territories, each kind of place stands on
// some map, the places to take grow with the splendour each territory needs, and every captain's last words read
// in the ten languages.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidMaps.h"
#include "RaidSave.h"
#include "SceneContent.h"
#include "combat/FighterAI.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "platform/Collider.h"
#include "platform/Navigation.h"
#include "raid/AdministratorRansak.h"
#include "raid/AltarR.h"
#include "raid/Castel.h"
#include "raid/DoorPl.h"
#include "raid/ForgeR.h"
#include "raid/Fountain.h"
#include "raid/GuardsArmy.h"
#include "raid/MarketR.h"
#include "raid/PortalR.h"
#include "raid/Tavern.h"
#include "raid/TheTower.h"
#include "raid/Tower.h"
#include "raid/TowerWall.h"
#include "raid/Town.h"
#include "raid/spawnerCp.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

constexpr std::size_t kMissionTypes = 5;  // the most kinds of mission a city draws

// The maps the generator writes from their descriptions; the first is kept by hand as the road's win walks it.
std::vector<std::string> describedMaps() {
    std::vector<std::string> maps = zd::testing::raidMaps();
    maps.erase(maps.begin());
    return maps;
}

float flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

std::string where(Vector3 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.z << ")";
    return s.str();
}

// One map's places as its loaded scene holds them.
struct Layout {
    struct Fight {
        std::string name;
        std::vector<Vector3> posts;  // where its fighters stand
    };
    struct Shooter {
        std::string name;
        Vector3 at;
        TowerBase::Kind kind;
        bool town;  // a town's own tower, which ends with its town
    };
    Vector3 start;
    std::vector<std::pair<std::string, Vector3>> castles, services, rallies, missions;
    struct Door {
        std::string place;
        Vector3 at;
        float reach;  // half its box's longer side: the hero's body touching it opens its panel
    };
    std::vector<Door> doors;
    std::vector<Fight> fights;
    std::vector<Shooter> towers;
    float leash = 0, sight = 0;  // the guards' leash around their posts and the reach of their eyes
};

class TerritoryMaps : public EngineTest {
protected:
    TerritoryMaps() { zd::testing::resetGameStatics(); }
    ~TerritoryMaps() override { zd::testing::resetGameStatics(); }

    Layout load(const std::string& scene) {
        zd::testing::firstMapSave("1,0,0,0,0,0,0");
        PlayerData::SetInt("AarmySize", 12);
        PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0");
        t.engine().loadScene(scene);
        t.run(1.5);  // the guards and the captains stand at their posts
        Layout l;
        l.start = AdministratorRansak::admin->PlayerB->transform()->position();
        for (const auto& go : t.engine().objects()) {
            const std::string name = go->name;
            const Vector3 at = go->transform()->position();
            if (const Castel* c = go->GetComponent<Castel>()) {
                l.castles.push_back({name, at});
                l.rallies.push_back({name, c->Army->position()});
            }
            if (const Town* town = go->GetComponent<Town>()) l.rallies.push_back({name, town->Army->position()});
            if (const GuardsArmy* g = go->GetComponent<GuardsArmy>()) {
                Layout::Fight f{name, {}};
                for (const Ref<Transform>& p : g->numbers) f.posts.push_back(p->position());
                l.fights.push_back(f);
                for (const Ref<Stats>& w : g->warriors) {
                    const FighterAI* ai = w->gameObject()->GetComponent<FighterAI>();
                    if (ai) l.leash = std::max(l.leash, ai->maxDistance);
                    if (Transform* eyes = w->transform()->Find("Detection"))
                        if (const SphereCollider* s = eyes->gameObject()->GetComponent<SphereCollider>())
                            l.sight = std::max(l.sight, s->radius);
                }
            }
            if (const spawnerCp* c = go->GetComponent<spawnerCp>()) l.fights.push_back({name, {c->numbre->position()}});
            if (const Stats* s = go->GetComponent<Stats>();
                s && s->CompareTag("TeamA") && s->Commander == Stats::Command::free && !go->transform()->parent())
                l.fights.push_back({name, {at}});
            if (go->GetComponent<Tower>()) l.towers.push_back({name, at, Tower::kKind, true});
            if (go->GetComponent<TowerWall>()) l.towers.push_back({name, at, TowerWall::kKind, false});
            if (go->GetComponent<TheTower>()) l.towers.push_back({name, at, TheTower::kKind, false});
            if (const PortalR* p = go->GetComponent<PortalR>()) l.services.push_back({name, p->Point->position()});
            if (const Fountain* f = go->GetComponent<Fountain>()) l.services.push_back({name, f->Point->position()});
            if (const Tavern* v = go->GetComponent<Tavern>()) l.services.push_back({name, v->Army->position()});
            if (const MarketR* m = go->GetComponent<MarketR>()) l.rallies.push_back({name, m->Point->position()});
            if (const ForgeR* f = go->GetComponent<ForgeR>()) l.rallies.push_back({name, f->Point->position()});
            if (go->GetComponent<DoorPl>())
                if (const BoxCollider* box = go->GetComponent<BoxCollider>())
                    l.doors.push_back({go->transform()->parent() ? go->transform()->parent()->gameObject()->name : name,
                                       at, std::max(box->size.x, box->size.z) / 2});
            if (const AltarR* a = go->GetComponent<AltarR>())
                for (const Ref<Transform>& p : a->Points) l.services.push_back({name, p->position()});
        }
        for (const Ref<Transform>& s : AdministratorRansak::admin->Missions)
            l.missions.push_back({s->gameObject()->name, s->position()});
        return l;
    }
};

// A fight stays its own: no castle wakes while the army fights at another place's posts (its threat range and
// a chasing fighter's leash), no troop's fighters see the army fighting at another's, and the places that serve
// the player, and the start, lie where no castle sorties, no tower shoots and no guard sees the army rest.
TEST_F(TerritoryMaps, TheFightsStayApartAndThePlacesThatServeLieOutOfThem) {
    for (const std::string& scene : describedMaps()) {
        SCOPED_TRACE(scene);
        const Layout l = load(scene);
        ASSERT_GT(l.leash, 0);
        ASSERT_GT(l.sight, 0);
        const float guarded = l.leash + l.sight;
        const auto nearest = [](Vector3 p, const std::vector<Vector3>& posts) {
            float d = 1e9f;
            for (const Vector3& q : posts) d = std::min(d, flat(p, q));
            return d;
        };
        std::vector<std::string> faults;
        std::vector<std::pair<std::string, Vector3>> resting = l.services;
        resting.push_back({"the start", l.start});
        for (const auto& [name, at] : resting) {
            for (const auto& [castle, c] : l.castles)
                if (flat(at, c) <= Castel::threatRange) faults.push_back(name + " in the threat of " + castle);
            for (const Layout::Shooter& s : l.towers)
                if (flat(at, s.at) <= s.kind.wake) faults.push_back(name + " wakes " + s.name);
            for (const Layout::Fight& f : l.fights)
                if (nearest(at, f.posts) <= guarded) faults.push_back(name + " seen by " + f.name);
        }
        for (const auto& [castle, c] : l.castles) {
            for (const Layout::Fight& f : l.fights)
                if (nearest(c, f.posts) < Castel::threatRange + l.leash) faults.push_back(castle + " wakes at " + f.name);
            for (const auto& [other, o] : l.castles)
                if (other > castle && flat(c, o) < 2 * Castel::threatRange) faults.push_back(castle + " by " + other);
        }
        for (std::size_t i = 0; i < l.fights.size(); ++i)
            for (std::size_t j = i + 1; j < l.fights.size(); ++j) {
                float d = 1e9f;
                for (const Vector3& p : l.fights[i].posts) d = std::min(d, nearest(p, l.fights[j].posts));
                // The outpost's archer and giant fight as one.
                const bool onePlace = l.fights[i].name.starts_with("Outpost") && l.fights[j].name.starts_with("Outpost");
                if (d < guarded && !onePlace) faults.push_back(l.fights[i].name + " by " + l.fights[j].name);
            }
        EXPECT_THAT(faults, ::testing::IsEmpty());
    }
}

// A wall's or a fire tower stands where it shoots at the army taking a place: a castle's or a town's rally point
// within its reach.
TEST_F(TerritoryMaps, EveryWallAndFireTowerShootsAtThePlaceItGuards) {
    int towers = 0;
    for (const std::string& scene : describedMaps()) {
        SCOPED_TRACE(scene);
        const Layout l = load(scene);
        for (const Layout::Shooter& s : l.towers) {
            if (s.town) continue;
            ++towers;
            float d = 1e9f;
            for (const auto& [place, rally] : l.rallies) d = std::min(d, flat(s.at, rally));
            EXPECT_LE(d, s.kind.reach) << s.name << " at " << where(s.at);
        }
    }
    EXPECT_GE(towers, 2);
}

// From the army's start a walker reaches every place's rally, every guard's post, every captain, every place
// that serves and every mission spot, on the spot itself: nothing stands inside a wall or off the mesh, where a
// walk sent there ends short of it (a castle's rally in its wall tower's wall held the hero at the wall's corner).
// (A building spot is built on when the map starts.)
TEST_F(TerritoryMaps, EveryPlaceAndSpotIsWalkedToFromTheStart) {
    for (const std::string& scene : describedMaps()) {
        SCOPED_TRACE(scene);
        const Layout l = load(scene);
        const Navigation* nav = Navigation::instance();
        ASSERT_TRUE(nav && nav->hasMesh());
        std::vector<std::pair<std::string, Vector3>> targets = l.rallies;
        targets.insert(targets.end(), l.services.begin(), l.services.end());
        targets.insert(targets.end(), l.missions.begin(), l.missions.end());
        for (const Layout::Fight& f : l.fights) targets.push_back({f.name, f.posts.front()});
        std::vector<std::string> faults;
        for (const auto& [name, at] : targets) {
            const Navigation::Walk w = nav->walk(l.start, at);
            if (!w.reached || flat(w.end, at) > 0.1f) faults.push_back(name + " at " + where(at) + ", walk ends at " + where(w.end));
        }
        EXPECT_THAT(faults, ::testing::IsEmpty());
    }
}

// How near a point comes to the straight way from a to b, on the ground plane.
float offTheWay(Vector3 p, Vector3 a, Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z, length = dx * dx + dz * dz;
    const float t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length, 0.f, 1.f) : 0.f;
    return flat(p, {a.x + t * dx, 0, a.z + t * dz});
}

// The hero sent from the start to a place walks the straight way over the open map; no other place's door
// (a portal's, an altar's, a market's, a forge's) stands on it, or its panel would open and stop him there.
TEST_F(TerritoryMaps, NoPlacesDoorStandsOnTheWayFromTheStartToAnother) {
    for (const std::string& scene : describedMaps()) {
        SCOPED_TRACE(scene);
        const Layout l = load(scene);
        ASSERT_FALSE(l.doors.empty());
        const float hero = AdministratorRansak::admin->PlayerB->GetComponent<CapsuleCollider>()->radius;
        std::vector<std::pair<std::string, Vector3>> targets = l.rallies;
        targets.insert(targets.end(), l.services.begin(), l.services.end());
        std::vector<std::string> faults;
        for (const auto& [name, at] : targets)
            for (const Layout::Door& d : l.doors)
                if (d.place != name && offTheWay(d.at, l.start, at) <= d.reach + hero)
                    faults.push_back("the way to " + name + " passes the door of " + d.place);
        EXPECT_THAT(faults, ::testing::IsEmpty());
    }
}

// What a map holds, from its scene file: its kinds of component, its towns by reward and its plain guarded places.
std::set<std::string> kindsOf(const std::string& scene) {
    std::set<std::string> kinds;
    zd::testing::eachObjectOf(zd::testing::contentJson("scenes/" + scene + ".json"),
                              [&](const std::string&, const nlohmann::json& object) {
                                  for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
                                      const std::string type = c.value("type", "");
                                      kinds.insert(type);
                                      if (type == "Town") kinds.insert(c.value("reward", 0) == 1 ? "defence town" : "gold town");
                                      if (type == "GuardsArmy" && !c.contains("town") && !c.contains("market") &&
                                          !c.contains("forge"))
                                          kinds.insert("plain guarded place");
                                  }
                              });
    return kinds;
}

// Every kind of place stands on a territory's map, every map holds each kind of mission a city draws, and a
// territory that needs more splendour holds more places to take (castles, guard troops and captains) than one
// that needs less.
TEST_F(TerritoryMaps, EveryKindStandsOnAMapAndThePlacesGrowWithTheSplendourNeeded) {
    std::set<std::string> seen;
    for (const std::string& scene : describedMaps()) {
        const std::set<std::string> k = kindsOf(scene);
        seen.insert(k.begin(), k.end());
    }
    EXPECT_THAT(seen, ::testing::IsSupersetOf({"gold town", "defence town", "plain guarded place", "Tower",
                                               "TowerWall", "TheTower", "spawnerCp", "dialoguesDeath", "PlaceB",
                                               "MarketR", "ForgeR", "Tavern", "PortalR", "Fountain", "AltarR",
                                               "dialoguesBuy", "newCompanion", "Event", "gemsTrader"}));

    std::map<int, int> needs;  // territory number -> the splendour it needs
    zd::testing::eachObjectOf(zd::testing::contentJson("scenes/CityA.json"),
                              [&](const std::string&, const nlohmann::json& object) {
                                  for (const nlohmann::json* land : zd::testing::componentsOf(object, "territory"))
                                      needs[land->value("number", -1)] = land->value("splendor", 0);
                              });
    const std::vector<std::string> templates = zd::testing::contentNames("templates");
    std::vector<std::pair<int, int>> bySplendour;  // splendour needed, places to take
    for (const std::string& scene : zd::testing::raidMaps()) {
        SCOPED_TRACE(scene);
        load(scene);
        const AdministratorRansak& a = *AdministratorRansak::admin;
        ASSERT_TRUE(needs.count(a.level));
        // The mission the city draws at this territory finds its spot, its object and its text here.
        EXPECT_FALSE(a.Missions.empty());
        EXPECT_EQ(a.missionObj.size(), kMissionTypes);
        EXPECT_EQ(a.missions.size(), kMissionTypes);
        for (const AssetReference& m : a.missionObj) EXPECT_THAT(templates, ::testing::Contains(m.name));
        bySplendour.push_back({needs.at(a.level), AdministratorRansak::places});
    }
    std::sort(bySplendour.begin(), bySplendour.end());
    for (std::size_t i = 1; i < bySplendour.size(); ++i)
        if (bySplendour[i].first > bySplendour[i - 1].first) {
            EXPECT_GT(bySplendour[i].second, bySplendour[i - 1].second) << "at splendour " << bySplendour[i].first;
        }
}

// A captain's last words: the spawner's box is a death dialogue with pages, each of which reads in every one of
// the ten languages, in words of its own beside the English.
TEST(CaptainsWords, EveryCaptainsLastWordsReadInTheTenLanguages) {
    std::set<zd::testing::Entry> entries;
    for (const std::string& scene : zd::testing::scenesWith("spawnerCp")) {
        SCOPED_TRACE(scene);
        std::map<std::string, const nlohmann::json*> objects;
        const nlohmann::json file = zd::testing::contentJson("scenes/" + scene + ".json");
        zd::testing::eachObjectOf(file, [&](const std::string& path, const nlohmann::json& o) { objects[path] = &o; });
        for (const auto& [path, object] : objects)
            for (const nlohmann::json* spawner : zd::testing::componentsOf(*object, "spawnerCp")) {
                if (!spawner->contains("dialogue")) continue;  // a captain without words counts his place at once
                const std::string box = spawner->value("dialogue", "");
                ASSERT_TRUE(objects.count(box)) << path << " speaks through " << box;
                const auto words = zd::testing::componentsOf(*objects.at(box), "dialoguesDeath");
                ASSERT_EQ(words.size(), 1u) << box;
                const nlohmann::json pages = words.front()->value("dialogue", nlohmann::json::array());
                EXPECT_FALSE(pages.empty()) << box;
                for (const nlohmann::json& key : pages) entries.insert({"Dialogues", key.get<std::string>()});
            }
    }
    ASSERT_GE(entries.size(), 2u);
    const auto english = zd::testing::entriesIn("English", entries);
    for (const char* language : {"Chinese", "French", "German", "Japanese", "Korean", "Portuguese", "Russian",
                                 "Spanish", "Turkish"}) {
        SCOPED_TRACE(language);
        const auto own = zd::testing::entriesIn(language, entries);
        for (const zd::testing::Entry& e : entries) {
            ASSERT_TRUE(own.count(e) && english.count(e)) << e.second;
            EXPECT_TRUE(zd::testing::readsAsWords(english.at(e))) << e.second;
            EXPECT_NE(own.at(e), english.at(e)) << e.second;
        }
    }
}

}  // namespace
