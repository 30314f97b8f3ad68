// The city's shop and the keeper of the player's gems and pending chests: gems buy chests, gold packs and
// companions; a chest opened puts its items into the bag at once and then shows them one by one after the
// chest's animation. Also the item generator (normal and magic items), the smithy's offers' counterpart and
// the rating prompt with its one-time gift.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/ItemRolls.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Render.h"
#include "platform/Routine.h"

namespace zd {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace zd

class Chest;

class Shop : public zd::Behaviour {
public:
    // The kind of the offer on screen.
    enum class Item { Void, Gold, Hero, Chest };

    static constexpr int kChestTypes = 5;
    static constexpr int kListTypes = 3;  // types 1 to 3 keep their chests' levels; 4 and 5 a count
    static constexpr std::array<int, kChestTypes> chestPrices = {40, 70, 180, 320, 500};
    static constexpr std::array<int, kChestTypes> chestSlots = {1, 2, 1, 2, 4};  // free bag slots needed
    struct GoldPack {
        int price;
        float gold;
    };
    static constexpr std::array<GoldPack, 3> goldPacks = {{{60, 1000}, {500, 10000}, {4500, 100000}}};
    // A companion for gems: its entry in "companions", and its values at level factor x (energy is 10).
    struct Companion {
        int price;
        int entry;
        float life, attack;
        int defense;  // added to the hero level
        const char* description;
    };
    static const std::array<Companion, 4> companions;
    static constexpr int kCompanionEnergy = 10;

    static inline int gems = 0;
    static inline zd::Ref<Shop> shop;
    static inline int chestType3 = 0, chestType4 = 0;  // pending chests of types 4 and 5
    static void resetStatics();

    // Set in the scene.
    zd::Ref<zd::GameObject> gemsBar;
    zd::Ref<zd::Text> textGems, textGemsShop, textChests;
    zd::Ref<zd::GameObject> guiShop, panelMain, panelHeroes, panelChests, panelResources;
    zd::Ref<zd::GameObject> guiShopInfoS, imgGemsS;
    zd::Ref<zd::Text> priceStext;
    zd::Ref<zd::Image> itemSimg;
    zd::Ref<zd::GameObject> guiShopInfoM, imgGemsM, buttonShopBuyM;
    zd::Ref<zd::Text> priceMtext, infoMtext;
    zd::Ref<zd::Image> itemMimg;
    zd::Ref<zd::GameObject> guiShopInfoB, buttonShopBuyB;
    zd::Ref<zd::Text> priceBtext, shopHealtext, shopEnergytext, shopAttacktext, shopDefensetext, shopInfoBtext;
    zd::Ref<zd::Image> itemBimg;
    std::vector<zd::Ref<zd::GameObject>> chestsGems;  // per chest type: its price badge
    std::vector<zd::Ref<zd::Text>> chestsNum;         // and its pending count
    zd::Ref<zd::AudioClip> gemsSound;
    std::vector<zd::Ref<zd::Sprite>> resources, chests, heroes;
    std::vector<zd::Ref<zd::GameObject>> heroesUnloked;
    zd::Ref<zd::Transform> chestPoint;  // where the camera looks at the chest
    std::vector<zd::Ref<zd::GameObject>> chestsObjects;
    zd::Ref<zd::GameObject> guiNewItem;
    zd::Ref<zd::Image> newItemImg;
    zd::Ref<zd::Text> newItemText;
    zd::Ref<zd::GameObject> guiRate, panelRate, panelGift;
    std::string storeURL = "https://play.google.com/store/apps/details?id=com.zidadoz.korlan";

    // Read when created, or the offer and chest on screen.
    std::array<std::vector<std::string>, kListTypes> chestType;  // pending levels, oldest first
    std::vector<std::string> items;                              // the chest's items, in the order shown
    zd::Ref<Chest> chestClass;                                   // the chest object last tapped
    bool gift = false;
    int chapter = 0;
    int amount = 0;
    Item item = Item::Void;
    float gold = 0;
    int hero = 0;    // 7 to 10: the companion on screen, entry hero - 1
    int chest = -1;  // the chest type on screen, 0 to 4
    int numberChests = 0;
    int rate = 0;
    float guiY = 0;
    // The generator's draws: the engine's in the game, a script in a test.
    item::Draw draw = item::engineDraw;

    void Awake() override;
    void Start() override;

    // Negative to spend.
    static void addGems(int number);
    // A type-1 chest at the hero level.
    void addChest();

    // The item generator.
    std::string normalItem(int Level);
    std::string magicItem(int Level, int design);
    std::string randomPowerHA() { return item::randomPowerHA(draw); }
    std::string randomPowerWS() { return item::randomPowerWS(draw); }

    // Pending chests of a type (0 to 4).
    int pending(int type) const;
    // The open step of the chest type in `chest`: false, with the full-bag notice, when the bag lacks room.
    bool openChest();

    // The shop's buttons.
    void buttonChest(int type);
    void buttonChest1() { buttonChest(0); }
    void buttonChest2() { buttonChest(1); }
    void buttonChest3() { buttonChest(2); }
    void buttonChest4() { buttonChest(3); }
    void buttonChest5() { buttonChest(4); }
    void buttonGold(int pack);
    void buttonGold1() { buttonGold(0); }
    void buttonGold2() { buttonGold(1); }
    void buttonGold3() { buttonGold(2); }
    void buttonHeroe(int companion);
    void buttonHeroe1() { buttonHeroe(0); }
    void buttonHeroe2() { buttonHeroe(1); }
    void buttonHeroe3() { buttonHeroe(2); }
    void buttonHeroe4() { buttonHeroe(3); }
    void buttonBuyM();
    void buttonBuyS();
    void buttonBuyB();

    // Panels.
    void showShop();
    void hideShop();
    void showHeroes();
    void hideHeroes();
    void showChests();
    void hideChests();
    void showResources();
    void hideResources();
    void showInfoS();
    void showInfoM();
    void showInfoB();
    void hideInfoS();
    void hideInfoM();
    void hideInfoB();
    void updateChest();   // the five types' badges
    void updateChests();  // the main screen's count

    // The new-item panel.
    void showNewItem();
    void buttonTake();

    // The rating prompt.
    void showRate();
    void rateOkGift();
    void rateYes();
    void rateNo();

private:
    template <class T>
    static T& need(const zd::Ref<T>& ref, const char* what) {
        if (!ref) throw std::logic_error(std::string("the shop has no ") + what);
        return *ref;
    }
    // A level from max(L - 10, 1) to L - 1, at least the lower end.
    int levelBelow(int L);
    // One item of a type-1 or type-2 chest of level L.
    std::string chestItem(int L);
    void showItem(const std::string& itemText);
    void offerPrice(zd::Text& price);
    void clickSound();
    void change(zd::Ref<zd::GameObject> to);
    zd::Routine changeE(zd::Ref<zd::GameObject> to);
    zd::Routine nextItemE();
    zd::Routine rateYesE();
    void closeOffer(zd::Ref<zd::GameObject> offer);

    zd::Ref<zd::GameObject> panelOn_;  // the sub-panel shown
    zd::RoutineHandle change_;
};
