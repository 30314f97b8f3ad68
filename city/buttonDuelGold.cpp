// The duel's stake: reset to 100 when shown, changed by hundreds, the coins sound only when it moved freely.
#include "city/buttonDuelGold.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "core/Variables.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Sets the duel's stake directly in `Variables::reward`, which is reset on each enable, so a stake
// left from an earlier visit does not carry over.
ZD_REGISTER(buttonDuelGold) {
    ZD_FIELD(textGoldDuel);
    ZD_METHOD(changeReward);
}

void buttonDuelGold::OnEnable() {
    // This literal has to match `kMinStake`, set on the next line.
    if (textGoldDuel) textGoldDuel->text = "100";
    Variables::reward = kMinStake;
}

void buttonDuelGold::changeReward(int n) {
    if (!AdministratorCity::admin) throw std::logic_error("a stake control without the city");
    if (!textGoldDuel) throw std::logic_error("the stake control has no text");
    AdministratorCity& city = *AdministratorCity::admin;
    city.clickSound();
    textGoldDuel->color = AdministratorCity::kYellow;
    Variables::reward += float(n) * 100;
    // The limits themselves count as free moves: 900 plus one hundred gives 1000 with the coins
    // sound, while another hundred gives 1100, cut back to 1000 silently.
    if (Variables::reward > kMaxStake)
        Variables::reward = kMaxStake;
    else if (Variables::reward < kMinStake)
        Variables::reward = kMinStake;
    else
        city.coinsSound();
    textGoldDuel->text = toText(Variables::reward);
}
