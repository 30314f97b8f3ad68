// The recruit rows: the counts live in memory only; the new troops come out of the door with the hero.
#include "raid/buttonRecruit.h"

#include <string>

#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;
using ransak::show;

// Each handler starts with info, which puts the row's price and the normal text colours in place,
// and then checks whether the trade is possible. A trade moves one troop and its price between the
// roster's statics and the raid's gold, and shown redraws the figures from those statics. The army
// total and the type's own count change together, so their sum stays in step.
ZD_REGISTER(buttonRecruit) {
    ZD_FIELD(number);
    ZD_METHOD(info);
    ZD_METHOD(add);
    ZD_METHOD(remove);
}

namespace {

std::string& count(int type) {
    return Warriors::zidadozWarriors.at(std::size_t(type));
}

// The row's count, the two gold texts and the army after a change.
void shown(AdministratorRansak& a, int type) {
    const std::size_t i = std::size_t(type);
    if (i < a.recruitText.size()) show(a.recruitText[i], count(type));
    show(a.textGold, toText(AdministratorRansak::gold));
    show(a.textRecruitGold, toText(AdministratorRansak::gold));
    show(a.textRecruit, toText(Warriors::army) + "/" + toText(Warriors::armySize));
    a.coinsSound();
}

}  // namespace

void buttonRecruit::info() {
    AdministratorRansak& a = *AdministratorRansak::admin;
    a.clickSound();
    need(a.textCost, "recruit panel's price text").color = ransak::kGrey;
    need(a.textRecruit, "recruit panel's army text").color = ransak::kYellow;
    AdministratorRansak::localizedSetText(
        "Common", "Cost:", " " + toText(Warriors::zidadozCosts.at(std::size_t(number))), a.textCost);
}

void buttonRecruit::add() {
    info();
    AdministratorRansak& a = *AdministratorRansak::admin;
    const int cost = Warriors::zidadozCosts.at(std::size_t(number));
    const bool room = Warriors::army < Warriors::armySize;
    const bool paid = AdministratorRansak::gold >= float(cost);
    if (!room || !paid) {
        // The two reasons are marked separately, so a full army and too little gold can both show
        // red. The info call above has just cleared the red of an earlier refusal.
        if (!room) a.textRecruit->color = ransak::kRed;
        if (!paid) a.textCost->color = ransak::kRed;
        return;
    }
    Warriors::army += 1;
    a.updateAttackers();
    // The count is kept as text, so it is read as a number and written back: "3" becomes "4".
    count(number) = std::to_string(ransak::wholeNumber(count(number)) + 1);
    AdministratorRansak::gold -= float(cost);
    shown(a, number);
}

void buttonRecruit::remove() {
    info();
    if (ransak::wholeNumber(count(number)) <= 0) return;
    AdministratorRansak& a = *AdministratorRansak::admin;
    Warriors::army -= 1;
    a.updateAttackers();
    count(number) = std::to_string(ransak::wholeNumber(count(number)) - 1);
    // The halving is done in whole numbers before the conversion: 24 gives back 12 and 28 gives
    // back 14.
    AdministratorRansak::gold += float(Warriors::zidadozCosts.at(std::size_t(number)) / 2);
    shown(a, number);
}
