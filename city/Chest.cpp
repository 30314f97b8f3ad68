// The chest's three taps.
#include "city/Chest.h"

#include "city/AdministratorCity.h"
#include "city/Shop.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(Chest) {
    ZD_FIELD(lid);
    ZD_FIELD(hitSound);
    ZD_FIELD(openSound);
    ZD_FIELD(moves);
}

namespace {

// Stays silent when there is no city administrator to play the clip.
void sound(const Ref<AudioClip>& clip) {
    if (AdministratorCity::admin) AdministratorCity::admin->makeSound(clip, 4);
}

}  // namespace

// moves counts the taps: two shake the chest, the third opens it, and from 3 on a tap does nothing
// more than name this chest to the shop.
void Chest::OnPointerDown() {
    if (Shop::shop) Shop::shop->chestClass = this;
    if (moves == 0) {
        Transform& t = *transform();
        // The resting pose is taken before the first shake, as reaload later returns the chest and
        // its lid to it.
        p0 = {t.position(), t.rotation()};
        if (lid) p0Lid = {lid->transform()->localPosition, lid->transform()->localRotation};
        moves = 1;
        sound(hitSound);
        shake(Vector3(5, -10, 0), false);
    } else if (moves == 1) {
        moves = 2;
        sound(hitSound);
        shake(Vector3(5, 20, 0), true);
    } else if (moves == 2) {
        moves = 3;
        sound(openSound);
        // With no lid to turn, there is no tween whose end could call open, so it is called
        // directly.
        if (!lid) {
            open();
            return;
        }
        const Vector3 lidTurn = lid->transform()->localEulerAngles() + Vector3(-50, 0, 0);
        Tween::rotateLocal(lid.get(), lidTurn, 0.8f).setOnComplete(this, [this] { open(); });
    }
}

// A push of 0.1 along x and a turn about the current angles, then a tilt back of 5 degrees about x.
void Chest::shake(Vector3 turn, bool keepZ) {
    Transform& t = *transform();
    Vector3 to = t.position() + Vector3(0.1f, 0, 0);
    // The second tap may land while the first shake is still running, so z is taken from the
    // resting pose.
    if (keepZ) to.z = p0.position.z;
    Tween::move(gameObject(), to, 0.1f);
    const Vector3 angles = t.eulerAngles() + turn;
    Tween::rotate(gameObject(), angles, 0.1f).setOnComplete(this, [this, angles] {
        Tween::rotate(gameObject(), angles - Vector3(5, 0, 0), 0.1f);
    });
}

void Chest::open() {
    if (Shop::shop) Shop::shop->showNewItem();
}

void Chest::reaload() {
    moves = 0;
    // Tweens are stopped before the pose is restored, or one still running would move the chest
    // away from it again.
    Tween::cancel(gameObject());
    Transform& t = *transform();
    t.setPosition(p0.position);
    t.setRotation(p0.rotation);
    if (lid) {
        Tween::cancel(lid.get());
        lid->transform()->localPosition = p0Lid.position;
        lid->transform()->localRotation = p0Lid.rotation;
    }
    gameObject()->SetActive(false);
}
