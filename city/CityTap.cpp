// Taps on the city's buildings, the arena's and the port's dressing, and the buildings' doors.
#include "city/CityTap.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Opens a building's panel in two ways: a still tap under the top camera, or the tagged player
// colliding with the building's door. Each derived constructor hands its base class a pointer to a
// controller method, which the base calls through city(). A press stores the camera's place and
// the release compares it with the new one, so OnPointerDown has to run before OnPointerUp. Arena
// and PortC also switch on scene objects in Start, according to the controller's smithy and port
// levels.
ZD_REGISTER(CityTap) {}
ZD_REGISTER(CastelC) {
    ZD_BASE(CityTap);
}
ZD_REGISTER(Smithy) {
    ZD_BASE(CityTap);
}
ZD_REGISTER(Temple) {
    ZD_BASE(CityTap);
}
ZD_REGISTER(TavernC) {
    ZD_BASE(CityTap);
}
ZD_REGISTER(House) {
    ZD_BASE(CityTap);
}
ZD_REGISTER(Arena) {
    ZD_BASE(CityTap);
    ZD_FIELD(korlanA);
    ZD_FIELD(korlanB);
}
ZD_REGISTER(PortC) {
    ZD_BASE(CityTap);
    ZD_FIELD(ship2);
    ZD_FIELD(ship3);
    ZD_FIELD(bigShip);
}

ZD_REGISTER(CityDoor) {}
ZD_REGISTER(CastelCDoor) {
    ZD_BASE(CityDoor);
}
ZD_REGISTER(SmithyDoor) {
    ZD_BASE(CityDoor);
}
ZD_REGISTER(TempleDoor) {
    ZD_BASE(CityDoor);
}
ZD_REGISTER(TavernDoor) {
    ZD_BASE(CityDoor);
}
ZD_REGISTER(ArenaDoor) {
    ZD_BASE(CityDoor);
}
ZD_REGISTER(HousrCDoor) {
    ZD_BASE(CityDoor);
}
ZD_REGISTER(PortCDoor) {
    ZD_BASE(CityDoor);
}

using A = AdministratorCity;

CastelC::CastelC() : CityTap(&A::showCanvCastle) {}
Smithy::Smithy() : CityTap(&A::showCanvSmithy) {}
Temple::Temple() : CityTap(&A::showCanvTemple) {}
TavernC::TavernC() : CityTap(&A::showCanvTavern) {}
House::House() : CityTap(&A::showCanvHouse) {}
Arena::Arena() : CityTap(&A::showCanvArena) {}
PortC::PortC() : CityTap(&A::showCanvPort) {}

CastelCDoor::CastelCDoor() : CityDoor(&A::showCanvCastle) {}
SmithyDoor::SmithyDoor() : CityDoor(&A::showCanvSmithy) {}
TempleDoor::TempleDoor() : CityDoor(&A::showCanvTemple) {}
TavernDoor::TavernDoor() : CityDoor(&A::showCanvTavern) {}
ArenaDoor::ArenaDoor() : CityDoor(&A::showCanvArena) {}
HousrCDoor::HousrCDoor() : CityDoor(&A::showCanvHouse) {}
PortCDoor::PortCDoor() : CityDoor(&A::showCanvPort) {}

namespace {

// Throws rather than let a panel method be called through a null controller.
AdministratorCity& city() {
    if (!A::admin) throw std::logic_error("the city has no controller");
    return *A::admin;
}

void show(const Ref<GameObject>& object, const char* what) {
    if (!object) throw std::logic_error(std::string("the city's dressing has no ") + what);
    object->SetActive(true);
}

}  // namespace

// ---- taps ----

Vector3 CityTap::cameraPlace() {
    const AdministratorCity* a = A::admin.get();
    return a && a->CameraCity ? a->CameraCity->transform()->position() : Vector3{};
}

bool CityTap::still(const Vector3& p0, const Vector3& pf) {
    // Only the two end places are compared, so a pan that returns to its starting point still
    // counts as a tap. Without a camera both places are the origin and the distance is 0.
    return !A::IsPointerOverUIOject() && A::strCamera && Vector3::Distance(p0, pf) < 0.00001f && A::moveCamera;
}

void CityTap::OnPointerDown() {
    p0 = cameraPlace();
}

void CityTap::OnPointerUp() {
    pf = cameraPlace();
    if (still(p0, pf)) tapped();
}

void CityTap::tapped() {
    // The base constructor's default panel is null; a tap then does nothing.
    if (panel_) (city().*panel_)();
}

// ---- dressing ----

void Arena::Start() {
    // One sparring pair among the troop types unlocked; the first type before any.
    const auto draw = [] { return A::smithy > 0 ? Random::Range(0, A::smithy - 1) : 0; };
    // The two draws are independent, so the pair may mix types. With smithy at 3 the bounds passed
    // are 0 and 2.
    const int a = draw();
    const int b = draw();
    // Both indexes are tested before either figure is switched on, so a list that is too short
    // leaves no half-made pair.
    if (std::size_t(a) >= korlanA.size() || std::size_t(b) >= korlanB.size())
        throw std::logic_error("the arena has fewer figures than troop types");
    show(korlanA[std::size_t(a)], "arena figure of the foes");
    show(korlanB[std::size_t(b)], "arena figure of the city");
}

void PortC::Start() {
    // The levels add up: port 2 shows ship2 and bigShip, port 3 adds ship3. The big ship does not
    // depend on the level.
    if (A::port > 1) show(ship2, "second ship");
    if (A::port > 2) show(ship3, "third ship");
    show(bigShip, "big ship");
}

// ---- doors ----

void CityDoor::OnCollisionEnter(Collision& collision) {
    // Unlike a tap, a door asks nothing about the camera or the interface; the tag alone decides.
    if (GameObject* other = collision.gameObject(); other && other->CompareTag("Player")) (city().*panel_)();
}
