// A difficulty chosen: the highlight moves to it, and difficulties 2 and 3 raise the reward by a fifth or two.
#include "city/buttonDifficulty.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "core/Variables.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Applies a raid difficulty in one tap: it stores the choice, moves the highlight shared through
// `attackDifficulty`, then works out the reward and writes both texts.
ZD_REGISTER(buttonDifficulty) {
    ZD_FIELD(difficulty);
    ZD_FIELD(button);
    ZD_METHOD(select);
}

void buttonDifficulty::select() {
    if (!AdministratorCity::admin) throw std::logic_error("a difficulty button without the city");
    AdministratorCity& city = *AdministratorCity::admin;
    city.clickSound();
    Variables::difficulty = difficulty;
    if (AdministratorCity::attackDifficulty) AdministratorCity::attackDifficulty->color = Color();
    if (button) button->color = AdministratorCity::kYellow;
    AdministratorCity::attackDifficulty = button;

    // The base reward is read afresh from `rewardAux`, so choices do not compound: from 350,
    // difficulty 2 gives 420 and a switch to 3 gives 490, not 588.
    const int reward = AdministratorCity::rewardAux;
    const char* name = nullptr;
    double factor = 1;
    switch (difficulty) {
        case 1:
            name = "Normal";
            break;
        case 2:
            name = "No recruits", factor = 1.2;
            break;
        case 3:
            name = "No army", factor = 1.4;
            break;
        default:
            // Any other number leaves the reward and both texts as they were, although the
            // difficulty and the highlight have already changed.
            return;
    }
    // Shown from the double product (350 x 1.4 shows 490), kept as the float product.
    const std::string shown = difficulty == 1 ? toText(reward) : toText(double(reward) * factor);
    AdministratorCity::localizedSetText("City", "Reward", "", ": " + shown, city.textRewardAttack);
    AdministratorCity::localizedSetText("City", name, "", "", city.textDifficultyAttack);
    Variables::reward = difficulty == 1 ? float(reward) : float(reward) * float(factor);
}
