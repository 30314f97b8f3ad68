// The win panel's experience page, as the raid's and the dungeon's wins show it: the hero's level and stats,
// the experience of the win with at most one level gained, the gauge that fills over 4 s and the level-up
// that refills it, then the turn to the resources page.
#pragma once

#include <array>
#include <functional>

#include "combat/Fighter.h"
#include "platform/Audio.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace zd

// The hero's base values (before level and items).
struct HeroBase {
    float heal = 0, energy = 0, attack = 0, defense = 0;
};

// The stats the panel shows at a level: life, attack and defence scaled by the level with the items added;
// energy only gets the items.
HeroBase shownStats(int level, const HeroBase& base, const ItemTotals& items);

// One win's experience, from the level and experience the hero had.
struct ExperienceGain {
    float fillBefore = 0;      // the gauge before the win
    int level = 0;             // after the win
    float exp = 0;             // after the win
    bool newLevel = false;
    float percentageExp = 0;   // the gauge's fill after the win
    float percentageTime = 0;  // the share of the win's experience left over a level-up
};
// Gains `perWin` while the level is at most 19; one level at most a win, the remainder kept.
ExperienceGain gainExperience(int level, float exp, float perWin);

// The panel's parts, as a controller holds them.
struct WinPanel {
    zd::Ref<zd::GameObject> guiWin, panelExperience, panelResources;
    std::array<zd::Ref<zd::GameObject>, 5> stats;  // level, life, energy, attack, defence
    std::array<zd::Ref<zd::Text>, 5> texts;        // their texts, in the same order
    zd::Ref<zd::GameObject> Exp;                   // the gauge; its x scale is its fill
    zd::Ref<zd::GameObject> expFlame, expExplosion;
    zd::Ref<zd::Transform> pointCamera;
    std::function<void(const zd::Ref<zd::AudioClip>&, float)> makeSound;
    zd::Ref<zd::AudioClip> expSound, expExplosionSound;

    // The value texts of the five stat objects, taken when the scene starts: the stat object's own, or the
    // first under it that no locale binding fills.
    void takeTexts();
    // Shows the level and its stats, the fractions cut off.
    void showStats(int level, const HeroBase& shown) const;
    // The gauge at a fill.
    void gauge(float fill) const;

    // The level-up: the gauge refills from empty to the remainder in the rest of the 4 s, with its sound and
    // explosion. The controller then starts its `changeLevel`.
    void levelUp(const ExperienceGain& gain) const;

    // The timed sequences take the panel by value: they outlive the call that starts them.
    // The gauge's fill (to full and `levelUp` on a new level) with its sound and flame, 4 s; the flame off,
    // 1 s. Run on the controller that owns the panel.
    static zd::Routine experienceFill(WinPanel panel, ExperienceGain gain, std::function<void()> levelUp);
    // The page from the gauge's fill to the resources page: the fill as above; the camera's turn with the
    // panel scaled out, 1 s; the resources page scaled in, 0.5 s.
    static zd::Routine experiencePage(WinPanel panel, ExperienceGain gain, std::function<void()> levelUp);
    // The stats shown at the new level, and the five stat objects pulse.
    static zd::Routine changeLevel(WinPanel panel, int level, HeroBase shown);

    // The panel of a controller whose fields carry the parts' names (the raid's and the dungeon's); its
    // sounds go through the controller while it lives.
    template <class Controller>
    static WinPanel of(Controller& c);
    // The controller takes the texts of the five stat objects, as its scene starts.
    template <class Controller>
    static void takeTextsOf(Controller& c);
    // The controller's content fields for the win, under the parts' names: those `of` reads, the reward's
    // text and where the hero stands.
    template <class Controller>
    static void registerFields(zd::TypeBuilder<Controller>& t);
};

template <class Controller>
WinPanel WinPanel::of(Controller& c) {
    WinPanel p;
    p.guiWin = c.guiWin;
    p.panelExperience = c.panelExperience;
    p.panelResources = c.panelResources;
    p.stats = {c.UiLevel, c.UiHeal, c.UiEnergy, c.UiAttack, c.UiDefense};
    p.texts = {c.textLevel, c.textHeal, c.textEnergy, c.textAttack, c.textDefense};
    p.Exp = c.Exp;
    p.expFlame = c.expFlame;
    p.expExplosion = c.expExplosion;
    p.pointCamera = c.pointCamera;
    p.expSound = c.expSound;
    p.expExplosionSound = c.expExplosionSound;
    p.makeSound = [self = zd::Ref<Controller>(&c)](const zd::Ref<zd::AudioClip>& clip, float volume) {
        if (self) self->makeSound(clip, volume);
    };
    return p;
}

template <class Controller>
void WinPanel::takeTextsOf(Controller& c) {
    WinPanel p = of(c);
    p.takeTexts();
    c.textLevel = p.texts[0];
    c.textHeal = p.texts[1];
    c.textEnergy = p.texts[2];
    c.textAttack = p.texts[3];
    c.textDefense = p.texts[4];
}

template <class Controller>
void WinPanel::registerFields(zd::TypeBuilder<Controller>& t) {
    t.field("guiWin", &Controller::guiWin);
    t.field("panelExperience", &Controller::panelExperience);
    t.field("panelResources", &Controller::panelResources);
    t.field("UiLevel", &Controller::UiLevel);
    t.field("UiHeal", &Controller::UiHeal);
    t.field("UiEnergy", &Controller::UiEnergy);
    t.field("UiAttack", &Controller::UiAttack);
    t.field("UiDefense", &Controller::UiDefense);
    t.field("textReward", &Controller::textReward);
    t.field("Exp", &Controller::Exp);
    t.field("expFlame", &Controller::expFlame);
    t.field("expExplosion", &Controller::expExplosion);
    t.field("pointPlayer", &Controller::pointPlayer);
    t.field("pointCamera", &Controller::pointCamera);
    t.field("expSound", &Controller::expSound);
    t.field("expExplosionSound", &Controller::expExplosionSound);
}
