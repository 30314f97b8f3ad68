// The head-up display's slide away and back, and the texts looked up for it.
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "raid/AdministratorRansak.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;
using ransak::show;

Routine AdministratorRansak::hideMainUI() {
    moveCamera = movePlayer = guiOn = false;
    bars_.hide(*this, need(guiMain, "top bar"), need(guiMainB, "bottom bar"), mainGui, mainGuiB);
    co_return;
}

void AdministratorRansak::showMainUI() {
    moveCamera = true;
    moveCharacter = false;  // the release of the tap that closed a panel is no move order
    bars_.show(need(guiMain, "top bar"), need(guiMainB, "bottom bar"), mainGui, mainGuiB)
        .setOnComplete(this, [] { guiOn = true; });
}


void AdministratorRansak::localizedSetText(const std::string& table, const std::string& key, const std::string& extra,
                                           Ref<Text> textLclz) {
    TextLookup::set(table, key, extra, std::move(textLclz));
}
