// The gems the city's services spend and earn.
#include "city/Shop.h"

#include "city/AdministratorCity.h"
#include "core/PlayerData.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(Shop) {
    ZD_FIELD(textGems);
    ZD_FIELD(gemsSound);
}

void Shop::resetStatics() {
    gems = 0;
    shop = nullptr;
}

void Shop::Awake() {
    resetStatics();
    shop = this;
    gems = PlayerData::GetInt("gems");
    if (textGems) textGems->text = toText(gems);
}

void Shop::addGems(int number) {
    gems += number;
    PlayerData::SetInt("gems", gems);
    if (!shop) return;
    if (shop->textGems) shop->textGems->text = toText(gems);
    if (AdministratorCity::admin) AdministratorCity::admin->makeSound(shop->gemsSound, 2);
}
