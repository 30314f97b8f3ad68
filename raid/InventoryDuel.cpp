// The duel champion's equipment: the draws, the sums and the flags, the look, and the late bonuses.
#include "raid/InventoryDuel.h"

#include <stdexcept>

#include "combat/Powers.h"
#include "combat/Stats.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/Warriors.h"

using namespace zd;

ZD_REGISTER(InventoryDuel) {
    ZD_BASE(HeroEquipment);
}

void InventoryDuel::Start() {
    equip(item::engineDraw);
}

void InventoryDuel::equip(const item::Draw& draw) {
    stats = gameObject()->GetComponent<Stats>();
    powers = gameObject()->GetComponent<Powers>();
    if (!stats || !powers) throw std::logic_error("the duel's champion has no Stats or Powers");
    playerStats = stats.get();
    playerPowers = powers.get();
    items = {};
    level = Warriors::playerLevel;
    hairInt = draw(0, 4);
    beardInt = draw(0, 4);
    levelArmor = 9;
    magic = level > 8 || (level == 8 && draw(0, 3) == 0);
    helmetB = draw(0, 2) != 0;

    // Models from the shop's narrow ranges; every item of level 9 whatever the player's level.
    const std::string l = std::to_string(levelArmor);
    helmet = {"void"};
    if (magic) {
        const std::string model = std::to_string(draw(1, 2));
        helmet = {"h", model, l, randomPowerHA(draw)};
    }
    auto drawn = [&](const char* kind, int from, int to, bool combat) -> ItemFields {
        const std::string model = std::to_string(draw(from, to));
        return {kind, model, l, magic ? (combat ? randomPowerWS(draw) : randomPowerHA(draw)) : "na"};
    };
    armor = drawn("a", 4, 7, false);
    weapon = drawn("w", 4, 7, true);
    shild = drawn("s", 1, 7, true);

    for (const ItemFields* worn : {&helmet, &armor})
        if (!item::isVoid(*worn)) activeBounsHA(*worn);
    for (const ItemFields* held : {&weapon, &shild}) {
        if (item::isVoid(*held)) continue;
        activePowers(held->at(3));
        activeBounsWS(*held);
    }
    enableDesign();
    StartCoroutine(addBonuses());
}

Routine InventoryDuel::addBonuses() {
    // By now the champion's own start has levelled its base values.
    co_await wait(0.2);
    if (!stats) co_return;
    Stats& s = *stats;
    s.damage += items.itemsDamage;
    // The hero's scaling of the defence in place of the flat level other fighters get.
    s.defense = items.itemsDefense + (s.defense - float(level)) * (float(level) / 10.0f + 1.0f);
    s.regLife += items.itemsRegLife;
    s.regEnergy += items.itemsRegEnergy;
    s.healMax += items.itemsHeal;
    s.healing(1000);
    s.energyMax += items.itemsEnergy;
    s.energize(20);
}
