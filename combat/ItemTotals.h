// What the hero's equipped items add to it: the raid's and the dungeon's equipment each sum their own.
#pragma once

struct ItemTotals {
    float itemsDamage = 0;
    float itemsDefense = 0;
    float itemsHeal = 0;
    float itemsEnergy = 0;
    float itemsRegLife = 0;
    float itemsRegEnergy = 0;
};
