// The boss door's swing and its opening.
#include "dungeon/BossDoor.h"

#include "dungeon/AdministratorDungeon.h"
#include "dungeon/StatsD.h"
#include "dungeon/isHeroD.h"
#include "dungeon/playerControllerD.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(BossDoor) {
    ZD_FIELD(door1);
    ZD_FIELD(door2);
    ZD_FIELD(wall);
    ZD_FIELD(aglef);
    ZD_FIELD(aglei);
    ZD_FIELD(efectPArticules);
    ZD_FIELD(soundPArticules);
    ZD_FIELD(openB);
}

// Only door1's yaw is measured, and door2 gets the same step with the opposite sign, so the leaves
// stay in step only if they are placed as mirror images. The limit is tested before turning, so a
// leaf can pass it by up to one step, which is 1 degree for a 0.02 s frame.
void BossDoor::Update() {
    if (!door1 || !door2) return;
    const float yaw = door1->transform()->eulerAngles().y;
    const float step = kSwing * Time::deltaTime;
    if (openB && yaw < aglef) {
        door1->transform()->Rotate({0, step, 0});
        door2->transform()->Rotate({0, -step, 0});
    } else if (!openB && yaw > aglei) {
        door1->transform()->Rotate({0, -step, 0});
        door2->transform()->Rotate({0, step, 0});
    }
}

void BossDoor::OnTriggerEnter(Collider& other) {
    if (!isHeroD(other)) return;
    // An open door ignores further entries, so the healing and energy are given once per opening;
    // BossDoorCl clears the flag again.
    if (openB || AdministratorDungeon::enemiesI != 0) return;
    AdministratorDungeon* admin = AdministratorDungeon::admin;
    Transform* hero = admin->Player->transform();
    if (efectPArticules) Instantiate(*efectPArticules, hero->position() + Vector3{0, 1, 0}, hero->rotation());
    admin->makeSound(soundPArticules, 2);
    // The flag only starts the swing, which Update carries out over the following frames, while
    // the wall is gone at once.
    openB = true;
    if (wall) wall->SetActive(false);
    if (auto* stats = admin->Player->GetComponent<StatsD>()) {
        stats->healing(5000);
        stats->energize(20);
    }
    if (auto* control = admin->Player->GetComponent<playerControllerD>()) control->calculateRays(4);
}
