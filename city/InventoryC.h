// The city hero's equipment and 16-slot bag: the four equipped items, equipping, unequipping, swapping and
// selling in the equipment view, the models on the walking hero and on the view's figure, the hair and beard
// styles, the statistics shown, and new items into the first free slot.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "combat/HeroBody.h"
#include "combat/Item.h"
#include "platform/Object.h"
#include "platform/Render.h"

namespace zd {
class Image;
class Text;
}  // namespace zd

class StatsC;

class InventoryC : public HeroBody {
public:
    static constexpr int kSlots = 16;
    static constexpr float priceS = item::priceS;

    // The scene's one bag, and the selection in the view; the flag that a selection exists at all is the
    // city controller's `selectInventory`.
    static inline zd::Ref<InventoryC> invt;
    static inline int numberAux = 0;            // the selected bag slot
    static inline std::string typeAux;          // the kind of the selected equipped slot
    static inline zd::Ref<zd::Image> typeBAux;  // the selected equipped slot's item picture
    static inline bool fromInventory = false;   // the selection is a bag slot
    static void resetStatics();

    bool helmetB = false;  // the helmet is shown
    ItemFields helmet, armor, weapon, shild;
    int hairInt = 0, beardInt = 0;
    bool styleChange = false;
    // The walking hero's head (its body parts are the HeroBody fields) and the view's figure, M names.
    zd::Ref<zd::GameObject> head, hair, beard, eyebrow;
    std::vector<zd::Ref<zd::GameObject>> hairs, beards;
    zd::Ref<zd::GameObject> headM, hairM, beardM, eyebrowM;
    std::vector<zd::Ref<zd::GameObject>> hairsM, beardsM;
#define ZD_FIGURE_FIELD(n) zd::Ref<zd::GameObject> n##M;
    ZD_HELMET_PARTS(ZD_FIGURE_FIELD)
    ZD_ARMOUR_PARTS_BUT_HIPS25(ZD_FIGURE_FIELD)
    ZD_WEAPON_PARTS(ZD_FIGURE_FIELD)
    ZD_SHIELD_PARTS(ZD_FIGURE_FIELD)
#undef ZD_FIGURE_FIELD
    zd::Ref<zd::GameObject> Hips25MA, Hips25MB;
    // The view.
    std::vector<zd::Ref<zd::Image>> slotsB;                     // the bag slots' pictures
    std::vector<std::string> slots;                             // the bag
    zd::Ref<zd::Image> slotH, slotA, slotW, slotS;              // equipped slots' backgrounds
    zd::Ref<zd::Image> slotHBtn, slotABtn, slotWBtn, slotSBtn;  // equipped slots' item pictures
    zd::Ref<zd::Text> textHeal, textEnergy, textAttack, textDefense;
    zd::Ref<StatsC> stats;
    zd::Ref<zd::Sprite> soltVoid, solt;
    std::vector<zd::Ref<zd::Sprite>> armors, helmets, shilds, weapons;  // by model - 1

    void Awake() override;
    void Start() override;

    // Into the first "void" slot, the bag saved at once; false when full, nothing changed.
    bool addItem(const std::string& item);
    int getSolots() const;  // empty slots
    // The help text of a split item, written into the text when the lookups complete (the result is "").
    std::string itemInfo(const ItemFields& item, zd::Ref<zd::Text> textResult);
    void itemInfo(int number, zd::Ref<zd::Text> textResult);  // a bag slot, with the item panel's buttons
    void itemInfo(const std::string& type);                   // an equipped slot, without them

    void openInventory();
    void Equip();
    void Sell();
    void closeItem();
    void save();
    void changeStyle();
    void changeHair(int n);
    void changeBeard(int n);

    void changeItem(int number);               // a bag slot tapped with a selection
    void changeItem(const std::string& type);  // an equipped slot tapped with a bag slot selected
    bool isEmpty(int number) const;
    bool isEmpty(const std::string& type) const;
    void calculateStats();

    void enableHelmet();
    void enableArmor();
    void enableWeapon();
    void enableShild();
    void disableHelmet();
    void disableArmor();
    void disableWeapon();
    void disableShild();

    // The kind's picture of an item's model; null for another kind or model.
    zd::Sprite* pictureOf(const ItemFields& item) const;
    // The item picture of an equipped slot's kind; null for another kind.
    zd::Ref<zd::Image> itemPicture(const std::string& type);

    // The view's figure's parts by their names without "M".
    static const PartTable<InventoryC>& figureHelmetParts();
    static const PartTable<InventoryC>& figureArmourParts();
    static const PartTable<InventoryC>& figureWeapons();
    static const PartTable<InventoryC>& figureShields();

    // The highlight of a tapped slot and its removal.
    static void highlight(const zd::Ref<zd::Image>& picture, bool on);

private:
    // A scene reference the step cannot go on without.
    template <class T>
    static T& need(const zd::Ref<T>& ref, const char* what) {
        if (!ref) throw std::logic_error(std::string("the bag has no ") + what);
        return *ref;
    }
    // The equipped slot of a kind: its item, background and item picture; null for another kind.
    struct Equipped {
        ItemFields* item;
        zd::Ref<zd::Image>* background;
        zd::Ref<zd::Image>* picture;
    };
    Equipped equipped(const std::string& type);
    const ItemFields* equippedItem(const std::string& type) const;
    zd::Image& slotPicture(int number) const;
    void refresh(const std::string& type);  // hides and shows again that kind's parts
    void showStyle(const std::vector<zd::Ref<zd::GameObject>>& styles, int index, bool shown) const;
    void stepStyle(int& index, const std::vector<zd::Ref<zd::GameObject>>& walking,
                   const std::vector<zd::Ref<zd::GameObject>>& figure, int n);
};
