// The interface toolkit: buttons bound from content, screen rectangles, the UI ray cast, pointer routing
// between press and release, the stick and the touch field in one frame, dropdowns and finding by name.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Content.h"
#include "platform/TypeRegistry.h"
#include "platform/UI.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The shared log that the handlers below append to and the tests compare. It is one global, so the
// fixture empties it before each test, and a test with several parts clears it in between. An
// entry is the object's name, a dot and what happened, such as "Menu.pick:3", and the order of
// entries is the order of the calls.
std::vector<std::string> calls;

// What buttons call.
class Panel : public Behaviour {
public:
    void open() { calls.push_back(name() + ".open"); }
    // Takes an int where open takes nothing, so the checks on "arg" have both shapes to be tried
    // against.
    void pick(int n) { calls.push_back(name() + ".pick:" + std::to_string(n)); }
    // Throws before logging anything, so the log shows just the handlers that ran after it.
    void broken() { throw std::runtime_error("broken"); }
};

// A hold control: hears its presses and releases.
class Hold : public Behaviour {
public:
    void OnPointerDown() override {
        // The handler gets no argument, so the pointer is read from the event system during the
        // call. The id is the finger's number, or -1 when UI::press does the pressing.
        const auto& e = EventSystem::pointerEvent();
        calls.push_back(name() + ".down:" + std::to_string(e.pointerId));
    }
    void OnPointerUp() override { calls.push_back(name() + ".up"); }
};

}  // namespace

// Content names classes and methods as text. This registration is how "type": "Panel" and
// "method": "pick" in the JSON below find their code.
ZD_REGISTER(Panel) {
    ZD_METHOD(open);
    ZD_METHOD(pick);
    ZD_METHOD(broken);
}
// Registered without methods. Being known by name is enough for the case that binds to a Hold on
// an object without one, which gives a different error from an unknown name.
ZD_REGISTER(Hold) {}

namespace {

class UITest : public EngineTest {
protected:
    // The options are needed before the base class is built, which is why options() and dir() are
    // static and touch no member of the fixture.
    UITest() : EngineTest(options()) { calls.clear(); }
    static TestOptions options() { return dir().options(); }
    static const TempDir& dir() {
        // Both statics are set up on the first call, so the folder and Menu.json are made once and
        // shared by the tests of this process.
        static TempDir d;
        [[maybe_unused]] static bool written = [] {
            d.write("scenes/Menu.json", R"j({"objects": [
                {"name": "Menu", "components": [{"type": "Panel"}]},
                {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                  {"name": "Play", "position": [-200, 0, 0], "components": [
                    {"type": "RectTransform", "sizeDelta": [200, 100]},
                    {"type": "Image", "color": [255, 0, 42]},
                    {"type": "Button", "onClick": [
                      {"target": "Menu", "component": "Panel", "method": "open"},
                      {"target": "Menu", "method": "pick", "arg": 3}]}],
                   "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play"}]}]},
                  {"name": "Quality", "position": [200, 0, 0], "components": [
                    {"type": "Dropdown", "options": ["Low", "High", "Ultra"], "value": 1,
                     "captionText": "Canvas/Quality/Caption",
                     "onValueChanged": [{"target": "Menu", "method": "pick"}]}],
                   "children": [{"name": "Caption", "components": [{"type": "Text"}]}]}]}]})j");
            return true;
        }();
        return d;
    }

    // Elements on a canvas with a higher order are hit before those on a lower one.
    GameObject* canvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* go = t.create(name);
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    // A UI object: a rectangle of the size at the position, with a picture.
    GameObject* element(const std::string& name, GameObject* parent, Vector2 size, Vector2 at = {}) {
        // Without a parent the object is a root and lies on no canvas. The default position puts
        // an element's centre on its parent's centre, so directly on a canvas that is (960, 540).
        GameObject* go = t.create(name, parent ? parent->transform() : nullptr);
        go->AddComponent<RectTransform>()->sizeDelta = size;
        go->transform()->localPosition = {at.x, at.y, 0};
        // Comes before a control that a test adds later, so "Front.Image" precedes "Front.Button"
        // among the hits of one object.
        go->AddComponent<Image>();
        return go;
    }
    static std::vector<std::string> hitNames(Vector2 p) {
        std::vector<std::string> out;
        for (UIElement* e : EventSystem::RaycastAll(p)) out.push_back(e->name() + "." + e->type().name);
        return out;
    }
    // Press and release fall in separate frames. The step between them lets the press be routed
    // before the finger lifts.
    void tapAt(Vector2 p, int finger = 0) {
        Input::touchDown(finger, p);
        t.step();
        Input::touchUp(finger);
        t.step();
    }
};

TEST_F(UITest, AButtonBoundInContentCallsItsMethodsWhenTappedByHandOrByFinger) {
    t.engine().loadScene("Menu");
    Button* play = UI::find("Canvas/Play")->GetComponent<Button>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->gameObject()->GetComponent<Image>()->color, Color::bytes(255, 0, 42));
    // Both entries of onClick must survive loading: one names its component, the other leaves it
    // to be found by the method's name.
    ASSERT_EQ(play->onClick.bindings().size(), 2u);

    EXPECT_TRUE(UI::tap(*play));
    EXPECT_THAT(calls, ElementsAre("Menu.open", "Menu.pick:3"));

    // A finger on its label presses the button under it; the click comes with the release.
    calls.clear();
    const Vector2 label = UI::centre(*UI::find("Label"));
    // The screen is 1920 by 1080 with its centre at (960, 540). Play sits 200 to the left and its
    // label adds no offset, so x is 960 - 200 = 760.
    EXPECT_EQ(label, (Vector2{760, 540}));
    Input::touchDown(0, label);
    t.step();
    EXPECT_TRUE(play->isPressed());
    EXPECT_THAT(calls, IsEmpty());
    Input::touchUp(0);
    t.step();
    EXPECT_THAT(calls, ElementsAre("Menu.open", "Menu.pick:3"));

    // Not interactable: pressed, released, no click.
    calls.clear();
    play->interactable = false;
    // The result tells whether a click came of the tap, so a button that is not interactable gives
    // false.
    EXPECT_FALSE(UI::tap(*play));
    tapAt(label);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(UITest, BindingsThatDoNotFitTheRegistryAreContentErrors) {
    struct Case {
        const char* binding;
        const char* error;
    };
    // The order runs from names that cannot be resolved, through arguments that do not fit the
    // method, to faults in the entry's own keys. A binding without "component" searches the
    // target's components, hence the different wording of the first two errors.
    const Case cases[] = {
        {R"({"target": "Menu", "method": "close"})", "no component of 'Menu' has a method 'close'"},
        {R"({"target": "Menu", "component": "Panel", "method": "close"})", "Panel has no method 'close'"},
        {R"({"target": "Menu", "component": "Ghost", "method": "open"})", "unknown component 'Ghost'"},
        {R"({"target": "Menu", "component": "Hold", "method": "open"})", "'Menu' has no Hold"},
        {R"({"target": "Menu", "method": "open", "arg": 2})", "Panel.open takes no argument"},
        {R"({"target": "Menu", "method": "pick"})", "Panel.pick needs an \"arg\""},
        {R"({"target": "Menu", "method": "pick", "arg": "two"})", "/onClick/0/arg: expected a whole number"},
        {R"({"target": "Nowhere", "method": "open"})", "/onClick/0/target: no object 'Nowhere'"},
        {R"({"target": "Menu", "method": "open", "when": 1})", "unknown key 'when'"},
        {R"({"method": "open"})", "/onClick/0/target: expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        // The button is the only component of the second object, so the binding under test is at
        // /objects/1/components/0/onClick/0. The check on the message below relies on this layout.
        const Json doc = Json::parse(std::string(R"({"objects": [
            {"name": "Menu", "components": [{"type": "Panel"}]},
            {"name": "B", "components": [{"type": "Button", "onClick": [)") + c.binding + "]}]}]}");
        try {
            Content::buildScene(t.engine().assets(), "scenes/Bad.json", doc);
            // Reached only if the scene was built without an exception. It records the failure
            // without throwing, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("scenes/Bad.json: /objects/1/components/0/onClick/0"));
            EXPECT_THAT(e.what(), HasSubstr(c.error));
        }
    }
}

TEST_F(UITest, AFaultInOneHandlerIsLoggedAndTheOthersStillRun) {
    // The test provokes faults on purpose and counts them itself.
    expectNoFaults = false;
    GameObject* menu = t.create("Menu");
    Panel* panel = menu->AddComponent<Panel>();
    Button* b = element("B", canvas(), {10, 10})->AddComponent<Button>();
    b->onClick.bind(*panel, "broken");
    b->onClick.bind(*panel, "open");
    b->onClick.AddListener([] { calls.push_back("listener"); });
    // An argument that does not fit is refused when binding, not when clicking. The refused
    // binding leaves nothing behind: "Menu.open" appears once in the log below.
    EXPECT_THROW(b->onClick.bind(*panel, "open", 1), std::invalid_argument);
    b->click();
    EXPECT_THAT(calls, ElementsAre("Menu.open", "listener"));
    ASSERT_EQ(t.faults().size(), 1u);
    EXPECT_THAT(t.faults()[0], HasSubstr("Panel.broken on 'Menu': broken"));

    // A bound component that is gone is a fault too; code's listeners can be taken back.
    calls.clear();
    Destroy(panel);
    t.step();
    // Takes away the lambda but keeps the two bindings to the panel, which are what the next click
    // runs into.
    b->onClick.RemoveAllListeners();
    b->click();
    EXPECT_THAT(calls, IsEmpty());
    // One fault from the first click, plus one for each of the two bindings whose panel is gone: 1
    // + 2 = 3.
    EXPECT_EQ(t.faults().size(), 3u);
}

TEST_F(UITest, ScreenRectanglesFollowPositionsSizesPivotsAndScalesUpTheChain) {
    GameObject* root = canvas();
    root->GetComponent<Canvas>()->scaleFactor = 2;
    // The canvas itself covers the screen whatever its scale factor. The factor of 2 applies to
    // what lies inside it.
    EXPECT_EQ(screenRectOf(*root->transform()), (Rect{0, 0, 1920, 1080}));

    GameObject* panel = element("Panel", root, {300, 200}, {100, 50});
    panel->transform()->localScale = {0.5f, 0.5f, 1};
    // The size is 300 x 0.5 x 2 = 300 by 200 x 0.5 x 2 = 200. The centre is (960 + 100 x 2, 540 +
    // 50 x 2) = (1160, 640), and half the size is taken off for the corner. The panel's own scale
    // changes its size but not its position.
    EXPECT_EQ(panel->GetComponent<RectTransform>()->screenRect(), (Rect{1010, 540, 300, 200}));

    // A plain object in between shifts its children; a pivot at the corner places that corner.
    GameObject* group = t.create("Group", panel->transform());
    group->transform()->localPosition = {20, 0, 0};
    GameObject* icon = element("Icon", group, {20, 20}, {10, 0});
    icon->GetComponent<RectTransform>()->pivot = {0, 0};
    // Inside the panel one unit is 0.5 x 2 = 1 pixel. The group is at 1160 + 20 = 1180 and the
    // icon at 1190. With the pivot at the corner nothing is subtracted, so the rectangle starts
    // there.
    EXPECT_EQ(icon->GetComponent<RectTransform>()->screenRect(), (Rect{1190, 640, 20, 20}));

    // The position is the transform's, so a slide of the transform moves the rectangle.
    RectTransform* rt = panel->GetComponent<RectTransform>();
    rt->setAnchoredPosition({100, 350});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{100, 350}));
    // The new centre is 540 + 350 x 2 = 1240 high, less half of 200. The rectangle may lie off the
    // screen; it is not clamped.
    EXPECT_EQ(rt->screenRect(), (Rect{1010, 1140, 300, 200}));
    rt->setSize(0, 200);
    // With no width the rectangle holds no point, not even its own centre.
    EXPECT_FALSE(rt->screenRect().Contains(rt->screenRect().center()));
}

TEST_F(UITest, TheRayCastFindsLiveTargetsOnLiveCanvasesTopmostFirst) {
    GameObject* low = canvas("Low");
    GameObject* back = element("Back", low, {400, 400});
    GameObject* front = element("Front", low, {100, 100});
    front->AddComponent<Button>();
    GameObject* over = element("Over", canvas("High", 1), {50, 50});
    element("Loose", nullptr, {2000, 2000});   // on no canvas: never hit
    const Vector2 mid{960, 540};
    // The canvas with the higher order comes first. Within a canvas the later sibling lies on top,
    // so Front precedes Back.
    EXPECT_THAT(hitNames(mid), ElementsAre("Over.Image", "Front.Image", "Front.Button", "Back.Image"));
    // Front reaches 50 to the right of the middle and Back reaches 200, so a point 100 to the
    // right meets Back alone.
    EXPECT_THAT(hitNames({960 + 100, 540}), ElementsAre("Back.Image"));
    EXPECT_THAT(hitNames({0, 0}), IsEmpty());

    over->GetComponent<Image>()->raycastTarget = false;
    front->SetActive(false);
    EXPECT_THAT(hitNames(mid), ElementsAre("Back.Image"));
    back->transform()->localScale = {0, 1, 1};   // a panel scaled away is not there
    EXPECT_THAT(hitNames(mid), IsEmpty());
    back->transform()->localScale = {1, 1, 1};
    low->GetComponent<Canvas>()->setEnabled(false);
    EXPECT_THAT(hitNames(mid), IsEmpty());

    // Over the interface: at the last touch, or at a finger's touch of this frame.
    low->GetComponent<Canvas>()->setEnabled(true);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Input::touchDown(4, mid);
    t.step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(4));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));
    Input::touchMove(4, {10, 10});
    t.step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UITest, TheReleaseGoesToTheControlThatGotThePressAndOnlyAReleaseOverItClicks) {
    GameObject* root = canvas();
    GameObject* attack = element("Attack", root, {100, 100}, {-300, 0});
    attack->AddComponent<Hold>();
    // The icon has no handler of its own, so a press on it climbs to the Hold on its parent.
    GameObject* icon = element("Icon", attack, {40, 40});   // drawn over it; the press goes up to the control
    GameObject* ok = element("Ok", root, {100, 100}, {300, 0});
    Panel* panel = t.create("Menu")->AddComponent<Panel>();
    ok->AddComponent<Button>()->onClick.bind(*panel, "open");

    Input::touchDown(2, UI::centre(*icon));
    t.step();
    Input::touchMove(2, UI::centre(*ok));   // slides onto another control
    t.step();
    Input::touchUp(2);
    t.step();
    // The lift happens over Ok, yet Attack hears it, and the button logs no click because the
    // press did not begin there.
    EXPECT_THAT(calls, ElementsAre("Attack.down:2", "Attack.up"));

    // Pressed on the button, released off it: no click; released on it: the click.
    calls.clear();
    Input::touchDown(0, UI::centre(*ok));
    t.step();
    Input::touchMove(0, {5, 5});
    t.step();
    Input::touchUp(0);
    t.step();
    EXPECT_THAT(calls, IsEmpty());
    tapAt(UI::centre(*ok));
    EXPECT_THAT(calls, ElementsAre("Menu.open"));

    // A control hidden while held still hears the finger lift; one pressed by hand hears its release.
    calls.clear();
    Input::touchDown(1, UI::centre(*attack));
    t.step();
    attack->SetActive(false);
    Input::touchUp(1);
    t.step();
    attack->SetActive(true);
    // Pressing the icon by hand also climbs to Attack. The first release ends that press, so the
    // second finds nothing held and returns false.
    EXPECT_TRUE(UI::press(*icon));
    EXPECT_TRUE(UI::release(*icon));
    EXPECT_FALSE(UI::release(*icon));
    EXPECT_THAT(calls, ElementsAre("Attack.down:1", "Attack.up", "Attack.down:-1", "Attack.up"));
}

TEST_F(UITest, OneFrameWithTheStickAndTheTouchFieldHeldByTwoFingers) {
    GameObject* root = canvas();
    Joystick* stick = element("Stick", root, {200, 200}, {-600, -300})->AddComponent<Joystick>();
    stick->deadZone = 0.2f;
    TouchField* field = element("Field", root, {960, 1080}, {480, 0})->AddComponent<TouchField>();
    // The centre is (960 - 600, 540 - 300). The stick is 200 wide, so an offset of 100 from here
    // is full deflection.
    const Vector2 c{360, 240};   // the stick's centre

    struct Step {
        Vector2 stick;   // where finger 1 is
        Vector2 field;   // where finger 2 is
        Vector2 axes;
        Vector2 drag;
    };
    Input::touchDown(1, c + Vector2{50, 0});
    Input::touchDown(2, {1500, 500});
    t.step();
    // An offset of 50 out of 100 reads 0.5. The dead zone of 0.2 cuts off small values but does
    // not rescale the rest, which would have given 0.375.
    EXPECT_EQ(stick->Direction(), (Vector2{0.5f, 0}));
    EXPECT_TRUE(field->Pressed());
    EXPECT_EQ(field->TouchDist(), (Vector2{}));
    // Drag is the finger's move since the frame before, so each row depends on the one above it:
    // 1520 - 1500 = 20 in the first, 1400 - 1520 = -120 in the third. In that third row the
    // stick's offset has length 14.1, or 0.141 of full, which is under 0.2.
    const Step steps[] = {
        {c + Vector2{0, 200}, {1520, 490}, {0, 1}, {20, -10}},       // beyond the rim: held at length 1
        {c + Vector2{60, -80}, {1520, 490}, {0.6f, -0.8f}, {0, 0}},  // a still finger drags nothing
        {c + Vector2{10, 10}, {1400, 500}, {0, 0}, {-120, 10}},      // inside the dead zone
        {c + Vector2{-100, 0}, {1400, 520}, {-1, 0}, {0, 20}},
    };
    for (const Step& s : steps) {
        Input::touchMove(1, s.stick);
        Input::touchMove(2, s.field);
        t.step();
        EXPECT_NEAR(stick->Horizontal(), s.axes.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), s.axes.y, 1e-5f);
        EXPECT_EQ(field->TouchDist(), s.drag);
    }
    // Lifting: both read 0 in the frame the fingers lift.
    Input::touchMove(2, {1300, 520});
    Input::touchUp(1);
    Input::touchUp(2);
    t.step();
    EXPECT_EQ(stick->Direction(), (Vector2{}));
    EXPECT_FALSE(field->Pressed());
    EXPECT_EQ(field->TouchDist(), (Vector2{}));

    // A stick switched off while held lets go.
    Input::touchDown(1, c + Vector2{50, 0});
    t.step();
    stick->setEnabled(false);
    // Switching the stick back on must not bring the old deflection back, although the finger has
    // not lifted.
    stick->setEnabled(true);
    EXPECT_EQ(stick->Direction(), (Vector2{}));
}

TEST_F(UITest, ADropdownShowsItsChoiceAndReportsEachChange) {
    t.engine().loadScene("Menu");
    t.step();
    Dropdown* dd = UI::find("Quality")->GetComponent<Dropdown>();
    Text* caption = UI::find("Canvas/Quality/Caption")->GetComponent<Text>();
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(caption->text, "High");

    // A choice is made in the open list; choosing the shown option again reports nothing.
    dd->choose(2);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_TRUE(UI::choose(*dd, 2));
    EXPECT_TRUE(UI::choose(*dd, 2));
    EXPECT_TRUE(UI::choose(*dd, 9));   // beyond the list: its last entry
    EXPECT_TRUE(UI::choose(*dd, 0));
    // The calls choose 2, 2, 9 and 0. The second repeats the shown option and 9 becomes 2 again,
    // so two changes are left. The binding has no "arg" in content; the dropdown supplies the
    // chosen index.
    EXPECT_THAT(calls, ElementsAre("Menu.pick:2", "Menu.pick:0"));
    EXPECT_EQ(caption->text, "Low");
    EXPECT_FALSE(dd->expanded());
    dd->interactable = false;
    EXPECT_FALSE(UI::choose(*dd, 1));
    EXPECT_EQ(dd->value(), 0);
}

TEST_F(UITest, ElementsAreFoundByPathOrByAName) {
    t.engine().loadScene("Menu");
    EXPECT_EQ(UI::find("Canvas/Play/Label"), UI::find("Label"));
    EXPECT_NE(UI::find("Play"), nullptr);
    EXPECT_EQ(UI::find("Canvas/Nothing"), nullptr);
    EXPECT_EQ(UI::find("Ghost"), nullptr);
    UI::find("Label")->SetActive(false);
    EXPECT_EQ(UI::find("Canvas/Play/Label"), nullptr);
    t.create("Play", t.create("Footer")->transform());
    EXPECT_THROW(UI::find("Play"), std::invalid_argument);
    // A whole path from a root names its object, as a screen lists it, though deeper ones carry its name; two
    // roots of that path are as ambiguous as two names.
    GameObject* root = t.create("Play");
    EXPECT_EQ(UI::find("Play"), root);
    EXPECT_NE(UI::find("Canvas/Play"), root);
    t.create("Play");
    EXPECT_THROW(UI::find("Play"), std::invalid_argument);
}

}  // namespace
