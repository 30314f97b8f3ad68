// What a fighter may ask of, or tell, the battle it stands in. A scene with field combat implements it (the
// raid controller on raid maps, in the duel and the raid tutorials); a bare scene has none, and its fighters
// then fight on their own values and report nothing.
#pragma once

#include <string>
#include <vector>

#include "combat/ItemTotals.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class Stats;

class Battle {
public:
    using TeamList = std::vector<zd::Ref<zd::Transform>>;

    // The battle of the running scene, the one registered last; none in a bare scene.
    static Battle* current();

    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // ---- the sides ----
    // The list of noticed living fighters of the side a tag names; none for any other text.
    virtual TeamList* side(const std::string& tag) = 0;
    // A living fighter noticed for the side `tag`: listed once.
    virtual void enlist(zd::Transform* fighter, const std::string& tag) = 0;
    // A fighter that leaves the side `tag` (death, entering a building).
    virtual void unlist(zd::Transform* fighter, const std::string& tag) = 0;

    // ---- what the scene shows and plays ----
    virtual bool soundOn() const = 0;
    virtual bool lifeBarsOn() const = 0;                          // the floating life bars over fighters
    virtual zd::Transform* viewPoint() const { return nullptr; }  // what the floating bars face
    virtual bool plague() const { return false; }                 // every fighter starts with half its life
    virtual bool noArrows() const { return false; }               // the foes' arrows do nothing
    // A fighter that has just started with half its life under the plague, so its end can give it back.
    virtual void plagueHalved(Stats& fighter) { (void)fighter; }

    // ---- the hero ----
    virtual zd::GameObject* hero() const { return nullptr; }
    // The player watches from above; otherwise from behind the hero, whose controls then act.
    virtual bool strategicView() const { return true; }
    // In the third-person view, the stick walks the hero once the player has touched it.
    virtual bool heroMoves() const { return false; }
    virtual void letHeroMove() {}
    // The interface's click, for the hero's buttons.
    virtual void click() {}
    // ---- the strategic view's taps ----
    // A tap on the map may become the hero's move order; pans and pinches clear it for their touch.
    virtual bool tapOrders() const { return false; }
    virtual void setTapOrders(bool on) { (void)on; }
    virtual bool cameraMayMove() const { return false; }  // the strategic camera may pan and zoom
    virtual bool pointerOverInterface() const { return false; }
    virtual bool heroInside() const { return false; }  // the hero is inside a building
    virtual void heroLeaves() {}                       // a tap while the hero is inside
    virtual zd::GameObject* findHeroButton() const { return nullptr; }
    virtual int heroLevel() const { return 0; }
    virtual ItemTotals heroItems() const { return {}; }
    // The hero's own values before its level and items are added.
    virtual void heroReported(const Stats& hero) { (void)hero; }
    // The head-up display's bars, as a fill of 0..1.
    virtual void heroLife(float fill) { (void)fill; }
    virtual void heroEnergy(float fill) { (void)fill; }

    // ---- levels of every other fighter ----
    // A battle without field troops (the dungeon's) has no levels for them.
    virtual int troopLevel(int type) const { return (void)type, 0; }  // a troop of type 1..7
    virtual int knightsLevel() const { return 0; }                    // the foes and every other fighter

    // ---- what a death reports ----
    virtual void addGold(int amount) { (void)amount; }
    // A fallen fighter other than the hero, to its owner: the scene decides what its owner does.
    virtual void fell(Stats& fighter) { (void)fighter; }
    // The hero fell: the scene is lost.
    virtual void heroFell(Stats& hero) { (void)hero; }
    // A captain's place is taken.
    virtual void placeTaken() {}

protected:
    Battle();  // registers itself while alive
    virtual ~Battle();

    // The scenes' own side lists: a fighter stands in one once, and taking out one that is not there does
    // nothing; a tag that names no side gives no list, which both leave alone.
    static void listOnce(TeamList* list, zd::Transform* fighter);
    static void unlistFrom(TeamList* list, zd::Transform* fighter);
};
