// The duel's opponent side: the draws of the champion's army, its spawn, the move to the fight, the watch over
// both leaders, the ending and the prize.
#include "raid/DuelArmy.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "combat/Stats.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

using namespace zd;

// Stages the duel on timers that begin in Start. calculateWarriors draws the champion's companions
// and troops, createArmy spawns them one at a time, and startDuel meanwhile moves the leaders to
// their fight points. Update watches the life of both leaders and starts one ending: loseFight, or
// winFight, which opens the result panel. Get then pays the prize and loads the city.
ZD_REGISTER(DuelArmy) {
    ZD_FIELD(duelPlayer);
    ZD_FIELD(Player);
    ZD_FIELD(guiDuel);
    ZD_FIELD(textReward);
    ZD_FIELD(playerN);
    ZD_FIELD(armyPlayer);
    ZD_FIELD(placeFightA);
    ZD_FIELD(placeFightB);
    ZD_FIELD(placeRetreatA);
    ZD_FIELD(placeRetreatB);
    ZD_FIELD(placeStartA);
    ZD_FIELD(placeStartB);
    ZD_FIELD(lifeBar);
    ZD_FIELD(numbers);
    ZD_FIELD(views);
    ZD_FIELD(places0);
    ZD_FIELD(placesHero0);
    ZD_FIELD(companionsNumber);
    ZD_FIELD(companionsView);
    ZD_FIELD(battlecry);
    ZD_FIELD(priority);
    ZD_FIELD(candidates);
    ZD_METHOD(Get);
}

namespace {

// Seconds between two spawns, so an army of 50 appears over about one second instead of in a
// single frame.
constexpr double kSpawnGap = 0.02;

AdministratorRansak& admin() {
    if (!AdministratorRansak::admin) throw std::logic_error("the duel has no raid controller");
    return *AdministratorRansak::admin;
}

// Turns a missing reference into an error that names it: a null playerN throws "the duel has no
// hero's mover".
template <class T>
T& need(const Ref<T>& ref, const char* what) {
    if (!ref) throw std::logic_error(std::string("the duel has no ") + what);
    return *ref;
}

// The champion's companions come from these six of the roster's ten.
int companionIndex(int r) {
    // Skips roster indices 2 to 5: 0 and 1 stay as they are, 2 becomes 6 and 5 becomes 9.
    return r < 2 ? r : r + 4;
}

}  // namespace

void DuelArmy::Start() {
    end = false;
    size = Warriors::armySize;
    // Must finish before createArmy starts, which copies the drawn lists.
    calculateWarriors();
    StartCoroutine(createArmy());
    StartCoroutine(startDuel());
}

// ---- the champion's army ----

void DuelArmy::calculateWarriors() {
    calculateWarriors([](int a, int b) { return Random::Range(a, b); });
}

// Removes what it draws from candidates and appends it to chosen, resetting neither, so it is to
// run once per duel.
void DuelArmy::calculateWarriors(const Draw& draw) {
    companions.clear();
    const std::size_t active = Warriors::companoinsActive.size();
    if (active > 0) {
        // A draw of 1 picks companions at random; 0 or 2 gives the first of the roster, or the
        // first two in either order. The champion gets one companion if the player has one active,
        // and two if there are more.
        if (draw(0, 2) == 1) {
            const int first = companionIndex(draw(0, 5));
            companions.push_back(first);
            if (active > 1) {
                int second = companionIndex(draw(0, 5));
                // A repeated draw moves to a neighbour so that the two differ: 6 and 6 become 6
                // and 7, while 9, the last index, steps back to 8.
                if (second == first) second = first == 9 ? 8 : first + 1;
                companions.push_back(second);
            }
        } else if (active == 1) {
            companions = {0};
        } else {
            companions = {0, 1};
            if (draw(0, 1) == 0) std::swap(companions[0], companions[1]);
        }
    }

    types = draw(1, 3);
    for (int t = 0; t < types; ++t) {
        const std::size_t c = std::size_t(draw(0, int(candidates.size()) - 1));
        chosen.push_back(candidates.at(c));
        // Erasing keeps a troop type from being drawn twice; candidates must hold at least as many
        // entries as there are types.
        candidates.erase(candidates.begin() + std::ptrdiff_t(c));
    }

    int others = 0;
    for (int t = 0; t + 1 < types; ++t) {
        // Every type but the last gets an even share, shifted by up to 2. With size 20 and 3 types
        // the share is 6; shifts of 1 and -2 give 7 and 4, and the last type takes the remaining
        // 9.
        number.at(std::size_t(t)) = size / types + draw(-2, 2);
        others += number[std::size_t(t)];
    }
    // Small armies can overshoot: size 2 with shares of 2 and 2 would leave -2, so the last type
    // gets none.
    number.at(std::size_t(types - 1)) = std::max(0, size - others);

    // Sorts the types by rising priority and swaps their counts along with them, so each count
    // stays with its type. The lowest priority value spawns first and takes the first places.
    for (std::size_t i = 0; i < std::size_t(types); ++i) {
        for (std::size_t j = i + 1; j < std::size_t(types); ++j) {
            if (priority.at(std::size_t(chosen[i])) > priority.at(std::size_t(chosen[j]))) {
                std::swap(chosen[i], chosen[j]);
                std::swap(number[i], number[j]);
            }
        }
    }
}

Routine DuelArmy::createArmy() {
    // Works on a copy, because the loop is suspended between spawns and the member could change
    // meanwhile.
    const std::vector<int> drawn = companions;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        InstansiateComapnion(drawn[i], int(i));
        co_await wait(kSpawnGap);
    }
    const std::vector<int> order = chosen;
    const std::vector<int> counts = number;
    // k runs on across the types, so each troop has a place and post of its own, while l cycles
    // through six views: the eighth troop gets place 7 and view 1. places0 and numbers need an
    // entry for each troop, or at() throws.
    int k = 0;
    int l = 0;
    for (std::size_t t = 0; t < order.size(); ++t) {
        for (int c = 0; c < counts.at(t); ++c) {
            InstansiateKorlan(order[t], k, l);
            ++k;
            l = l == 5 ? 0 : l + 1;
            co_await wait(kSpawnGap);
        }
    }
}

void DuelArmy::InstansiateKorlan(int index, int k, int l) {
    const Warriors::Templates& kinds = Warriors::zidadozTypesAd.at(std::size_t(index));
    if (kinds.empty()) throw std::logic_error("the roster has no templates for troop type " + std::to_string(index));
    // Drawn anew for each unit, so troops of one type may come from different templates.
    const AssetReference& ref = kinds[std::size_t(Random::Range(0, int(kinds.size()) - 1))];
    spawn(ref, places0.at(std::size_t(k)), numbers.at(std::size_t(k)), views.at(std::size_t(l)), true);
}

void DuelArmy::InstansiateComapnion(int index, int i) {
    const Warriors& roster = need(Warriors::warriors, "roster");
    spawn(roster.companionsAd.at(std::size_t(index)), placesHero0.at(std::size_t(i)),
          companionsNumber.at(std::size_t(i)), companionsView.at(std::size_t(i)), false);
}

void DuelArmy::spawn(const AssetReference& ref, Transform* place, Ref<Transform> post, Ref<Transform> facing,
                     bool troop) {
    if (!place) throw std::logic_error("the duel has no place to spawn a unit at");
    // The load can outlast this object, so the callback tests a Ref before it touches any member.
    const Ref<DuelArmy> self = this;
    ref.InstantiateAsync(place->position(), place->rotation())
        .onCompleted([self, post, facing, troop](const AsyncHandle<GameObject*>& op) {
            if (!self || !op.succeeded()) return;
            Stats* unit = op.result()->GetComponent<Stats>();
            if (!unit) throw std::logic_error("the duel's unit '" + op.result()->name + "' has no Stats");
            // Its own start then levels it as the city's knights.
            if (troop) unit->type = 0;
            self->warriorsPlayer.push_back(unit);
            unit->command = self->gameObject();
            // Door has no case for free, so these units pass through no castle or tavern door.
            unit->Commander = Stats::Command::free;
            unit->number = post;
            unit->view = facing;
            if (unit->lifeBar) unit->lifeBar->sprite = self->lifeBar;
            unit->gameObject()->tag = "TeamA";
            unit->Foes = "TeamB";
            self->StartCoroutine(self->clear(unit));
        });
}

Routine DuelArmy::clear(Ref<Stats> stats) {
    // Gives the unit time to make its own search first; the target and list it found are then
    // dropped, so that it follows its post instead of attacking.
    co_await wait(2);
    // The unit may be gone by the end of the wait.
    if (!stats) co_return;
    stats->target = nullptr;
    // The list the unit's search chose is its side's own list.
    if (stats->foes) stats->foes->clear();
    stats->state = Stats::State::Follow;
}

// ---- the fight ----

Routine DuelArmy::startDuel() {
    co_await wait(1);
    need(playerN, "hero's mover").transform()->setPosition(need(placeStartB, "start point").position());
    // Counted from the first move, so the leaders reach their fight points 13 s after the start.
    co_await wait(12);
    // This object is itself the champion's mover; the hero and the player's army have movers of
    // their own, both sent to one point.
    transform()->setPosition(need(placeFightB, "champion's fight point").position());
    const Vector3 fight = need(placeFightA, "hero's fight point").position();
    playerN->transform()->setPosition(fight);
    need(armyPlayer, "army's mover").transform()->setPosition(fight);
}

void DuelArmy::Update() {
    // Stands before the test of end, so the camera stays held after the duel is decided as well.
    AdministratorRansak::moveCamera = false;
    if (end) return;
    // A fighter is dead at 0 life; the hero first, so falling together loses.
    if (need(Player, "hero").heal <= 0) {
        // Set at once, because the life stays at 0 and the next frame would otherwise start the
        // ending again.
        end = true;
        StartCoroutine(loseFight());
    } else if (need(duelPlayer, "champion").heal <= 0) {
        end = true;
        StartCoroutine(winFight());
    }
}

Routine DuelArmy::loseFight() {
    co_await wait(1);
    AdministratorRansak& a = admin();
    a.makeSound(battlecry, 2);
    a.PlayerBCracter = placeRetreatB;
}

Routine DuelArmy::winFight() {
    co_await wait(1);
    admin().makeSound(battlecry, 2);
    transform()->setPosition(need(placeRetreatA, "champion's retreat point").position());
    // The panel opens 6 s after the champion falls, leaving time for the retreat.
    co_await wait(5);
    GameObject& panel = need(guiDuel, "result panel");
    panel.SetActive(true);
    Tween::scale(&panel, Vector3(1, 1, 0), 0.4f);
    need(textReward, "stake text").text = toText(Variables::reward);
    AdministratorRansak& a = admin();
    a.StartCoroutine(a.hideMainUI());
}

void DuelArmy::Get() {
    AdministratorRansak& a = admin();
    a.clickSound();
    a.coinsSound();
    const std::string gold = Variables::cityD + "gold";
    // Pays twice the stake into this city's gold: with 300 in store and a stake of 100, the new
    // total is 500. It is stored before the level load begins.
    PlayerData::SetFloat(gold, PlayerData::GetFloat(gold) + 2 * Variables::reward);
    LoadingPanel::show(need(guiDuel, "result panel"), need(a.guiLoad, "loading panel"), a.imgsLoad);
    if (Warriors::warriors) Warriors::warriors->releasWarriors();
    // Runs on the raid controller, not on this object.
    a.StartCoroutine(a.loadLevel("City" + Variables::cityD));
}
