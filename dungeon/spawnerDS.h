// A spawner with its own creature templates: the plain spawner's chance and heading, its own list.
#pragma once

#include "dungeon/spawnerD.h"

class spawnerDS : public spawnerD {
public:
    std::vector<zd::AssetReference> creaturesAd;

protected:
    const std::vector<zd::AssetReference>* templates() const override { return &creaturesAd; }
    int choices() const override { return int(creaturesAd.size()); }
};
