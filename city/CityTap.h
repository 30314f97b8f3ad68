// The city's buildings as tap targets of the top view, and their doors for the walking hero. A still tap on a
// building, or the hero walking into its door, opens the building's panel of the city controller. One tap and
// one door; the classes name the building they serve.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class AdministratorCity;

// A press and release on the object that count as a tap of the top view.
class CityTap : public zd::Behaviour {
public:
    zd::Vector3 p0, pf;  // the top camera's place when the press began and ended

    void OnPointerDown() override;
    void OnPointerUp() override;

    // The camera did not pan between press and release, no panel is open, the finger is not on the
    // interface and the top view is on.
    static bool still(const zd::Vector3& p0, const zd::Vector3& pf);
    // Where the top camera stands now (the origin without one).
    static zd::Vector3 cameraPlace();

protected:
    using Panel = void (AdministratorCity::*)();
    explicit CityTap(Panel panel = nullptr) : panel_(panel) {}
    // What the tap opens.
    virtual void tapped();

private:
    Panel panel_;
};

class CastelC : public CityTap {
public:
    CastelC();
};

class Smithy : public CityTap {
public:
    Smithy();
};

class Temple : public CityTap {
public:
    Temple();
};

class TavernC : public CityTap {
public:
    TavernC();
};

class House : public CityTap {
public:
    House();
};

// Also dresses the arena with one sparring figure a side among the troop types the smithy has unlocked.
class Arena : public CityTap {
public:
    std::vector<zd::Ref<zd::GameObject>> korlanA = std::vector<zd::Ref<zd::GameObject>>(7);
    std::vector<zd::Ref<zd::GameObject>> korlanB = std::vector<zd::Ref<zd::GameObject>>(7);

    Arena();
    void Start() override;
};

// Also shows the ships the city owns.
class PortC : public CityTap {
public:
    zd::Ref<zd::GameObject> ship2, ship3, bigShip;

    PortC();
    void Start() override;
};

// A building's entrance: the walking hero touching it opens the building's panel.
class CityDoor : public zd::Behaviour {
public:
    void OnCollisionEnter(zd::Collision& collision) override;

protected:
    using Panel = void (AdministratorCity::*)();
    explicit CityDoor(Panel panel) : panel_(panel) {}

private:
    Panel panel_;
};

class CastelCDoor : public CityDoor {
public:
    CastelCDoor();
};

class SmithyDoor : public CityDoor {
public:
    SmithyDoor();
};

class TempleDoor : public CityDoor {
public:
    TempleDoor();
};

class TavernDoor : public CityDoor {
public:
    TavernDoor();
};

class ArenaDoor : public CityDoor {
public:
    ArenaDoor();
};

class HousrCDoor : public CityDoor {
public:
    HousrCDoor();
};

class PortCDoor : public CityDoor {
public:
    PortCDoor();
};
