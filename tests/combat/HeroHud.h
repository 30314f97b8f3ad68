// The hero's body and third-person HUD as the scenes give them, for the tests of either family's hero control:
// the body and the camera pivot, the stick area, the touch field, the hold buttons, the potion button with its
// count, the ray pips and the lit and dark faces of the buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/HeroControl.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/TestEngine.h"
#include "platform/Text.h"
#include "platform/TouchField.h"
#include "platform/UI.h"

namespace zd::testing {

class HeroHud {
public:
    static constexpr Vector2 kStickCentre{360, 240};  // 200 wide: a finger 100 off is a full push

    // The buttons are the family's classes, in the order attack, attack 3, attack 4, defence, potion, stick area.
    template <class Attack, class Attack3, class Attack4, class Defense, class Potion, class Unlock>
    static std::unique_ptr<HeroHud> build(TestEngine& t, HeroControl& pc) {
        auto h = std::unique_ptr<HeroHud>(new HeroHud(t, pc));
        GameObject* go = pc.gameObject();
        h->body = t.create("Body", go->transform())->transform();
        h->pivot = t.create("Pivot", go->transform())->transform();
        h->pivot->localPosition = {0, 1.6f, 0};
        GameObject* canvas = t.create("Canvas");
        canvas->AddComponent<Canvas>();
        h->hud = t.create("Third", canvas->transform());
        GameObject* stickObject = h->element("Joystick", {200, 200}, {-600, -300});
        stickObject->AddComponent<Unlock>();
        pc.character = h->body;
        pc.camera = h->pivot;
        pc.joystick = stickObject->AddComponent<Joystick>();
        pc.touchFild = h->element("TouchField", {960, 1080}, {480, 0})->AddComponent<TouchField>();
        h->attack = h->element("Attack", {100, 100}, {700, -300});
        h->attack->AddComponent<Attack>();
        h->element("Attack3", {100, 100}, {550, -300})->AddComponent<Attack3>();
        h->element("Attack4", {100, 100}, {700, -150})->AddComponent<Attack4>();
        h->defense = h->element("Defense", {100, 100}, {850, -300});
        h->defense->AddComponent<Defense>();
        h->potion = h->element("Potion", {100, 100}, {850, -150});
        h->potion->AddComponent<Potion>();
        pc.btnPotion = h->potion->GetComponent<Image>();
        pc.btnAttack3 = UI::find("Canvas/Third/Attack3")->GetComponent<Image>();
        pc.btnAttack4 = UI::find("Canvas/Third/Attack4")->GetComponent<Image>();
        pc.potionsText = h->element("Potions", {60, 40}, {850, -80})->AddComponent<Text>();
        for (int i = 0; i < 4; ++i) pc.rayImage.emplace_back(h->element("Ray" + std::to_string(i), {20, 20}, {0, 400}));
        for (const char* n : {"lit3", "lit4", "dark3", "dark4", "potion", "potionDark"}) {
            auto s = std::make_unique<Sprite>();
            s->name = n;
            h->sprites.push_back(std::move(s));
        }
        pc.spriteAttack3 = h->sprite("lit3");
        pc.spriteAttack4 = h->sprite("lit4");
        pc.spriteAttack3Black = h->sprite("dark3");
        pc.spriteAttack4Black = h->sprite("dark4");
        pc.spritePotion = h->sprite("potion");
        pc.spritePotionBlack = h->sprite("potionDark");
        return h;
    }

    GameObject* element(const std::string& name, Vector2 size, Vector2 at) {
        GameObject* go = t_.create(name, hud->transform());
        go->AddComponent<RectTransform>()->sizeDelta = size;
        go->transform()->localPosition = {at.x, at.y, 0};
        go->AddComponent<Image>();
        return go;
    }
    Sprite* sprite(const std::string& n) const {
        for (auto& s : sprites)
            if (s->name == n) return s.get();
        return nullptr;
    }

    // A finger on the stick, pushed by `axes`; then let go.
    void stick(Vector2 axes) {
        Input::touchDown(1, kStickCentre);
        t_.step();
        Input::touchMove(1, kStickCentre + axes * 100);
        t_.step();
    }
    void letGo() {
        Input::touchUp(1);
        t_.step();
    }

    // The animation bool that is on, "" for none.
    std::string playing() const {
        for (const std::string& a : pc_.animations)
            if (pc_.animator->GetBool(a)) return a;
        return "";
    }
    // The ray pips shown.
    int pips() const {
        int n = 0;
        for (auto& p : pc_.rayImage) n += p->activeSelf();
        return n;
    }

    Transform* body = nullptr;
    Transform* pivot = nullptr;
    GameObject* hud = nullptr;
    GameObject* attack = nullptr;
    GameObject* defense = nullptr;
    GameObject* potion = nullptr;
    std::vector<std::unique_ptr<Sprite>> sprites;

private:
    HeroHud(TestEngine& t, HeroControl& pc) : t_(t), pc_(pc) {}

    TestEngine& t_;
    HeroControl& pc_;
};

}  // namespace zd::testing
