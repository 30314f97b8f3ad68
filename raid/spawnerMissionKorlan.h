// The escort mission: the escorted unit placed at its post, then a column of knights sent against it from an
// enemy castle; the mission is paid when the column's last unit falls with the unit still alive, or at once
// when no enemy castle is left to send one.
#pragma once

#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Routine.h"
#include "raid/MissionSpawner.h"

namespace zd {
class Text;
}

class Castel;

class spawnerMissionKorlan : public MissionFighterSpawner {
public:
    // The scene's escort spawner, which the escort column pays through when its last unit falls.
    static inline zd::Ref<spawnerMissionKorlan> mission4;
    static void resetStatics();

    zd::Ref<zd::GameObject> guiDialigue;  // the mission panel
    zd::Ref<zd::Text> textDialog;
    zd::Ref<zd::Template> ArmyPrefab;  // the column
    zd::Ref<Castel> castel;            // the castle that sent it
    std::vector<zd::AssetReference> warriorsType;
    zd::Ref<Stats> korlan;  // the escorted unit

    void Start() override;
    zd::Routine create();
    void attack();
    zd::Routine show();
    void reward();
    void ok();

private:
    void openPanel(const std::string& key);
};
