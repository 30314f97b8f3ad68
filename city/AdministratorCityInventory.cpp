// The equipment panel: opened from the castle's options, the hero camera on the figure, the item panel of a
// selected slot, and everything the panel changed saved when it closes; the hero camera taken to a point and
// back (the shop's chest).
#include "city/AdministratorCity.h"
#include "city/InventoryC.h"
#include "combat/CameraCollision.h"
#include "core/PlayerData.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"

using namespace zd;

void AdministratorCity::optionInventory() {
    StartCoroutine(optionInventoryE());
}

// The castle panel shrinks out of sight before the cameras are swapped and the equipment panel
// opens.
Routine AdministratorCity::optionInventoryE() {
    Ref<GameObject> castle = &need(guiCastel, "castle panel");
    Tween::scale(castle.get(), Vector3::zero(), 0.2f);
    co_await wait(0.2);
    if (castle) castle->SetActive(false);
    heroCameraOver(true);
    showInventory();
}

void AdministratorCity::showInventory() {
    need(InventoryC::invt, "bag").openInventory();
    cameraToPoint(need(positionInventory, "inventory point"));
    hideMainUI();
    need(guiStyles, "style panel").SetActive(true);
    openPanel(need(guiInventory, "equipment panel"));
}

// With equip false the item is only shown: both the sell and the equip button are switched off.
void AdministratorCity::showItem(bool equip) {
    clickSound();
    need(btSell, "sell button").SetActive(equip);
    need(btEquip, "equip button").SetActive(equip);
    openPanel(need(guiItem, "item panel"));
}

void AdministratorCity::ItemEquip() {
    clickSound();
    // The bag acts before hideItem, which tells it to close the item. ItemSell keeps the same
    // order.
    need(InventoryC::invt, "bag").Equip();
    hideItem();
}

void AdministratorCity::ItemSell() {
    clickSound();
    need(InventoryC::invt, "bag").Sell();
    hideItem();
}

void AdministratorCity::hideItem() {
    need(itemText, "item text").text = "";
    need(InventoryC::invt, "bag").closeItem();
    hide(guiItem);
}

// The collision component is switched off first, so that it cannot shift the camera from the
// point. It stays off until cameraToRest, which has to follow each use.
void AdministratorCity::cameraToPoint(const Transform& point) {
    if (collisionCamera) collisionCamera->setEnabled(false);
    Transform& camera = *need(CameraPlayer, "hero camera").transform();
    camera.setPosition(point.position());
    camera.setRotation(point.rotation());
}

// Swaps the hero and city cameras so that one is on and the other off, the listener going with the
// hero's. Without strCamera nothing is swapped, and the callers only move the hero camera.
void AdministratorCity::heroCameraOver(bool over) {
    if (!strCamera) return;
    need(CameraPlayer, "hero camera").SetActive(over);
    if (ListenerPlayer) ListenerPlayer->setEnabled(over);
    need(CameraCity, "city camera").SetActive(!over);
}

void AdministratorCity::cameraToRest() {
    Transform& camera = *need(CameraPlayer, "hero camera").transform();
    const Transform& rest = need(CameraPosition, "hero camera's rest point");
    camera.setPosition(rest.position());
    camera.setRotation(rest.rotation());
    // Switched on last, once the camera is back at its rest point.
    if (collisionCamera) collisionCamera->setEnabled(true);
}

void AdministratorCity::hideCanvInventory() {
    cameraToRest();
    hideItem();
    InventoryC& bag = need(InventoryC::invt, "bag");
    bag.save();
    // Gold is stored along with the bag, so the two are saved at the same closing.
    PlayerData::SetFloat(key("gold"), gold);
    showMainUI();
    heroCameraOver(false);
    bag.changeStyle();
    need(guiStyles, "style panel").SetActive(false);
    // The mute form, because hideItem has already played the click.
    hideMute(guiInventory);
}

// Must be matched by changeCameraBack, which puts the camera at rest before handing the view back
// to the city camera.
void AdministratorCity::changeCameraPoint(Transform& point) {
    heroCameraOver(true);
    cameraToPoint(point);
}

void AdministratorCity::changeCameraBack() {
    cameraToRest();
    heroCameraOver(false);
}
