// What the hero's modular body shows for its equipped items: the head by the helmet, the body parts by the
// armour, the weapon and the shield in hand. Models are compared as text; a model outside the ranges, or an
// item of another kind, shows nothing. The same on the city's figures, on raid maps and in the duel; each
// equipment maps the names to its own objects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "combat/Item.h"

// Every part object of the body, helmets and attachments first: X(name) for each. The two hips of armour
// models 4 and 8 (`Hips25A`, `Hips25B`) are among them; the city's inventory figure names them apart.
// clang-format off
#define ZD_HELMET_PARTS(X) \
    X(HelmetCov9) X(HelmetCov10) X(Helmet2) X(Helmet3) X(Helmet5) X(Helmet8) X(HelmetAtachH1) X(HelmetAtachH2)   \
    X(HelmetAtach4) X(HelmetAtach6)
#define ZD_ARMOUR_PARTS_BUT_HIPS25(X) \
    X(Back4) X(ShoulderR8) X(ShoulderR9) X(ShoulderR11) X(ShoulderR16) X(ShoulderR20) X(ShoulderL8)              \
    X(ShoulderL9) X(ShoulderL11) X(ShoulderL16) X(ShoulderL20) X(Torso0) X(Torso2) X(Torso6) X(Torso12)          \
    X(Torso13) X(Torso14) X(Torso17) X(Torso18) X(Torso19) X(Torso20) X(Torso21) X(Torso22) X(Torso25)           \
    X(Torso28) X(ArmUpperR0) X(ArmUpperR4) X(ArmUpperR9) X(ArmUpperR11) X(ArmUpperR12) X(ArmUpperR16)            \
    X(ArmUpperR19) X(ArmUpperL0) X(ArmUpperL4) X(ArmUpperL9) X(ArmUpperL11) X(ArmUpperL12) X(ArmUpperL16)        \
    X(ArmUpperL19) X(ArmLowerR0) X(ArmLowerR1) X(ArmLowerR3) X(ArmLowerR6) X(ArmLowerR7) X(ArmLowerR10)          \
    X(ArmLowerR15) X(ArmLowerL0) X(ArmLowerL1) X(ArmLowerL3) X(ArmLowerL6) X(ArmLowerL7) X(ArmLowerL10)          \
    X(ArmLowerL15) X(HandR0) X(HandR1) X(HandR2) X(HandR3) X(HandL0) X(HandL1) X(HandL2) X(HandL3) X(Hips1)      \
    X(Hips4) X(Hips5) X(Hips9) X(Hips10) X(Hips12) X(Hips14) X(Hips21) X(KneeR8) X(KneeL8) X(LegR0) X(LegR7)     \
    X(LegR9) X(LegR16) X(LegR18) X(LegR19) X(LegL0) X(LegL7) X(LegL9) X(LegL16) X(LegL18) X(LegL19)
#define ZD_ARMOUR_PARTS(X) ZD_ARMOUR_PARTS_BUT_HIPS25(X) X(Hips25A) X(Hips25B)
#define ZD_WEAPON_PARTS(X) \
    X(Weapon1) X(Weapon2) X(Weapon3) X(Weapon4) X(Weapon5) X(Weapon6) X(Weapon7) X(Weapon8) X(Weapon9)           \
    X(Weapon10) X(Weapon11) X(Weapon12) X(Weapon13)
#define ZD_SHIELD_PARTS(X) \
    X(Shild1) X(Shild2) X(Shild3) X(Shild4) X(Shild5) X(Shild6) X(Shild7) X(Shild8) X(Shild9) X(Shild10)         \
    X(Shild11) X(Shild12) X(Shild13)
// clang-format on

namespace item {

inline constexpr int kStyles = 5;  // hair and beard styles, 0..4

// The head under a helmet slot.
struct HeadLook {
    bool head = false;               // the bare head and the eyebrows
    bool hair = false;               // the chosen hair style
    bool beard = false;              // the chosen beard style
    std::vector<std::string> parts;  // helmet and attachment parts
};
// "void", or the helmet not shown: the bare head with hair and beard. Models 1 and 2 cover the hair only,
// 3 to 6 the whole head; another model shows nothing.
HeadLook headLook(const ItemFields& helmet, bool helmetShown);

// The body parts an armour slot shows ("void": the bare body), right and left; another model none.
std::vector<std::string> bodyParts(const ItemFields& armour);
// The weapon in hand: "void" and model 1 `Weapon1`, 2 to 13 their own; another model "".
std::string weaponPart(const ItemFields& weapon);
// The shield: "void" `Shild5`, 1 to 13 their own; another model "".
std::string shieldPart(const ItemFields& shield);

}  // namespace item
