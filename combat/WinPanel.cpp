// The win panel's experience page: the arithmetic of a win's experience, the stats shown, the gauge's fill.
#include "combat/WinPanel.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LocalizedText.h"
#include "platform/Text.h"
#include "platform/Tween.h"

using namespace zd;

// Works out a win's experience and plays it on the panel. gainExperience fixes the fills and the
// time shares first; experienceFill then runs the gauge from them and, on a new level, hands over
// to the levelUp callback when the gauge is full. experiencePage waits for that whole fill before
// it swaps the pages. Panel parts that are null are skipped, while the waits stay the same.
HeroBase shownStats(int level, const HeroBase& base, const ItemTotals& items) {
    const float f = levelFactor(level);
    return {base.heal * f + items.itemsHeal, base.energy + items.itemsEnergy, items.itemsDamage + base.attack * f,
            items.itemsDefense + base.defense * f};
}

ExperienceGain gainExperience(int level, float exp, float perWin) {
    ExperienceGain g;
    g.fillBefore = exp / float(level * 100);
    g.level = level;
    g.exp = exp;
    if (g.level <= 19) g.exp += perWin;
    // At level 3 with 280 experience, a win of 50 makes 330: 300 pay for level 4 and 30 remain, so
    // percentageTime is 30 / 50 = 0.6 and percentageExp is 30 / 400 = 0.075.
    if (g.exp >= float(g.level * 100)) {
        g.exp -= float(g.level * 100);
        g.level += 1;
        g.newLevel = true;
        g.percentageTime = g.exp / perWin;
    }
    g.percentageExp = g.exp / float(g.level * 100);
    return g;
}

namespace {

// A stat's value: the text on the stat object itself (the raid's panels), or else the first text under it
// that no locale entry fills, since the word beside the value (the dungeons' panels) is put back by its
// locale binding whenever the panel shows.
Text* valueText(const GameObject& stat) {
    if (auto* own = stat.GetComponent<Text>()) return own;
    for (Text* text : stat.GetComponentsInChildren<Text>(true))
        if (!text->gameObject()->GetComponent<LocalizedText>()) return text;
    return nullptr;
}

}  // namespace

void WinPanel::takeTexts() {
    for (std::size_t i = 0; i < stats.size(); ++i)
        if (stats[i]) texts[i] = valueText(*stats[i]);
}

void WinPanel::showStats(int level, const HeroBase& shown) const {
    const float values[] = {float(level), shown.heal, shown.energy, shown.attack, shown.defense};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i]) texts[i]->text = toText(int(values[i]));
}

void WinPanel::gauge(float fill) const {
    if (Exp) Exp->transform()->localScale = {fill, 1, 0};
}

Routine WinPanel::experienceFill(WinPanel panel, ExperienceGain gain, std::function<void()> levelUp) {
    if (panel.Exp) {
        // With a percentageTime of 0.6 the gauge fills up in 1.6 s, which leaves 2.4 s of the 4 s
        // wait for the refill in WinPanel::levelUp.
        if (gain.newLevel)
            Tween::scale(panel.Exp.get(), {1, 1, 0}, (1 - gain.percentageTime) * 4).setOnComplete(levelUp);
        else
            Tween::scale(panel.Exp.get(), {gain.percentageExp, 1, 0}, 4);
    }
    if (panel.makeSound) panel.makeSound(panel.expSound, 2);
    if (panel.expFlame) panel.expFlame->SetActive(true);
    co_await wait(4);

    if (panel.expFlame) panel.expFlame->SetActive(false);
    co_await wait(1);
}

Routine WinPanel::experiencePage(WinPanel panel, ExperienceGain gain, std::function<void()> levelUp) {
    // Named, not a temporary of the await: the compiler destroys such temporaries twice in a coroutine.
    Routine fill = experienceFill(panel, gain, std::move(levelUp));
    co_await fill;

    if (panel.pointCamera)
        Tween::rotate(panel.pointCamera.get(), panel.pointCamera->eulerAngles() + Vector3{10, 100, 0}, 1.5f);
    if (panel.guiWin) Tween::scale(panel.guiWin.get(), Vector3::zero(), 0.4f);
    co_await wait(1);

    // The pages change while guiWin is scaled to nothing: its 0.4 s shrink ends within the 1 s
    // wait.
    if (panel.panelExperience) panel.panelExperience->SetActive(false);
    if (panel.panelResources) panel.panelResources->SetActive(true);
    if (panel.guiWin) Tween::scale(panel.guiWin.get(), Vector3::one(), 0.4f);
    co_await wait(0.5);
}

void WinPanel::levelUp(const ExperienceGain& gain) const {
    // The full gauge is emptied first, so that the refill grows from zero.
    gauge(0);
    if (Exp) Tween::scale(Exp.get(), {gain.percentageExp, 1, 0}, gain.percentageTime * 4);
    if (makeSound) makeSound(expExplosionSound, 3);
    if (expExplosion) expExplosion->SetActive(true);
}

Routine WinPanel::changeLevel(WinPanel panel, int level, HeroBase shown) {
    panel.showStats(level, shown);
    for (const Ref<GameObject>& s : panel.stats)
        if (s) Tween::scale(s.get(), Vector3::one() * 1.5f, 0.2f);
    // Longer than the 0.2 s growth, so the stats reach full size before they shrink back.
    co_await wait(0.4);
    for (const Ref<GameObject>& s : panel.stats)
        if (s) Tween::scale(s.get(), Vector3::one(), 0.2f);
}
