// The dungeon's creature and boss templates: by the dungeon level it chooses how many of the leading creature
// templates the plain spawners may draw from and which tier's bosses the boss spawner draws from.
#pragma once

#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Object.h"

class creaturesD : public zd::Behaviour {
public:
    using List = std::vector<zd::AssetReference>;

    int limit1 = 0, limit2 = 0, limit3 = 0, limit4 = 0;
    List creaturesAd;
    List bosses1Ad, bosses2Ad, bosses3Ad, bosses4Ad;
    List bossesAd;  // the tier's list, chosen when created

    static inline int limit = 0;
    static inline zd::Ref<creaturesD> crt;

    static void resetStatics() {
        limit = 0;
        crt = nullptr;
    }

    void Awake() override;
};
