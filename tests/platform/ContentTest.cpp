// Content files: fields and references set from JSON, and every kind of bad file refused with a message
// naming the file and the place, loading nothing.
#include "EngineTest.h"
#include "platform/FieldCodec.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;

namespace {

// Content gives a mood as its number, so the order matters: the 1 in the Good scene has to mean
// Angry.
enum class Mood { Calm, Angry };

// Carries one field of each kind the tests read from JSON: numbers, text, a vector, a colour, an
// enum, a list, and references to an object, a component, a transform and a template.
class Holder : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    Vector3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> list;
    Ref<GameObject> target;
    Ref<Holder> peer;
    Ref<Transform> where;
    Ref<Template> spawn;
};

}  // namespace

// The names listed here are the keys content may use. A key that is not a registered field is
// refused, as the UnknownField scene shows, so a new member has to be added here before a scene
// can set it.
ZD_REGISTER(Holder) {
    ZD_FIELD(count);
    ZD_FIELD(speed);
    ZD_FIELD(label);
    ZD_FIELD(offset);
    ZD_FIELD(tint);
    ZD_FIELD(mood);
    ZD_FIELD(list);
    ZD_FIELD(target);
    ZD_FIELD(peer);
    ZD_FIELD(where);
    ZD_FIELD(spawn);
}

namespace {

// Written on the first call and shared by the tests of this process, which only read from it.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        // Used in two ways by the Good scene: placed as the object "Box (1)", and referred to as a
        // template by the "spawn" field.
        d.write("templates/Box.json", R"j({"object": {"name": "Box", "components": [{"type": "Holder", "count": 7}]}})j");
        // References are paths of object names from the top of the scene. Root's component points
        // to its own children and to Other, which stands later in the list, so references can be
        // settled only once the objects they name exist.
        d.write("scenes/Good.json", R"j({"objects": [
            {"name": "Root", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
             "components": [{"type": "Holder", "count": 5, "speed": 2.5, "label": "hi", "offset": [1, 0, -1],
                             "tint": [255, 0, 42], "mood": 1, "list": [1, 2, 3], "target": "Root/Arm/Hand",
                             "peer": "Other", "where": "Root/Arm", "spawn": "Box"}],
             "children": [{"name": "Arm", "position": [0, 0, 1], "children": [{"name": "Hand"}]}]},
            {"name": "Other", "components": [{"type": "Holder", "enabled": false, "peer": null}]},
            {"template": "Box", "name": "Box (1)", "position": [9, 0, 0]}]})j");
        const std::pair<const char*, const char*> bad[] = {
            {"NotJson", "{objects: ["},
            {"NoObjects", R"j({"things": []})j"},
            {"UnknownKey", R"j({"objects": [{"name": "A", "colour": 3}]})j"},
            {"UnknownComponent", R"j({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})j"},
            {"UnknownField", R"j({"objects": [{"name": "A", "components": [{"type": "Holder", "bogus": 1}]}]})j"},
            {"WrongType", R"j({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "five"}]}]})j"},
            {"WrongVector", R"j({"objects": [{"name": "A", "position": [1, 2]}]})j"},
            {"BadReference", R"j({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "A/Gone"}]}]})j"},
            {"NoComponentThere", R"j({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Holder", "peer": "A"}]}]})j"},
            {"MissingTemplate", R"j({"objects": [{"template": "Ghost"}]})j"},
            {"EscapingTemplate", R"j({"objects": [{"template": "../../etc/passwd"}]})j"},
            {"EscapingAsset", R"j({"objects": [{"name": "A", "components": [{"type": "Holder", "spawn": "/etc/x"}]}]})j"},
        };
        // Each name becomes a scene of its own, so one bad text cannot hide the fault of another.
        for (auto& [name, text] : bad) d.write(std::string("scenes/") + name + ".json", text);
        return true;
    }();
    return d;
}

class ContentLoad : public EngineTest {
protected:
    ContentLoad() : EngineTest(options()) {}
    // Static because the base class is built from its result, before the fixture itself exists.
    static TestOptions options() { return content().options(); }
};

TEST_F(ContentLoad, FieldsAndReferencesComeFromTheFile) {
    t.engine().loadScene("Good");
    GameObject* root = t.engine().find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer, 3);
    auto* h = root->GetComponent<Holder>();
    EXPECT_EQ(h->count, 5);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->offset, (Vector3{1, 0, -1}));
    // The colour is given in bytes from 0 to 255, not in fractions.
    EXPECT_EQ(h->tint, Color::bytes(255, 0, 42));
    EXPECT_EQ(h->mood, Mood::Angry);
    EXPECT_EQ(h->list, (std::vector<int>{1, 2, 3}));
    // The last part of the path "Root/Arm/Hand" is the object meant.
    EXPECT_EQ(h->target->name, "Hand");
    EXPECT_EQ(h->where.get(), root->transform()->Find("Arm"));
    // The path names an object, and the field's type picks the component on it: here the Holder on
    // Other.
    EXPECT_EQ(h->peer.get(), t.engine().find("Other")->GetComponent<Holder>());
    // A reference finds a disabled component as well. The null "peer" in the same entry is
    // accepted content.
    EXPECT_FALSE(h->peer->enabled());
    // The hand's world position goes through the turned root: forward of a 90 degree turn is +x.
    const Vector3 hand = h->target->transform()->position();
    // Hand sits on Arm, which is at (0, 0, 1) under Root. The turn makes that (1, 0, 0), and
    // Root's own position (1, 2, 3) brings it to (2, 2, 3).
    EXPECT_NEAR(hand.x, 2, 1e-5);
    EXPECT_NEAR(hand.z, 3, 1e-5);
    GameObject* box = t.engine().find("Box (1)");
    ASSERT_NE(box, nullptr);
    // The count comes from the template, while the name and the position come from the scene's
    // entry.
    EXPECT_EQ(box->GetComponent<Holder>()->count, 7);
    EXPECT_EQ(box->transform()->position(), (Vector3{9, 0, 0}));
    // The reference leads to the template itself, named "Box", and not to the placed copy "Box
    // (1)".
    EXPECT_EQ(h->spawn->name, "Box");
}

TEST_F(ContentLoad, ABadFileIsRefusedWithItsFileAndPlaceAndLoadsNothing) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // A message gives the file, then the place as a path into the JSON with list positions counted
    // from 0, then the reason: /objects/1/components/0/peer is the first component of the second
    // object. For a missing template both the place that asks for it and the file looked for are
    // named. Names with ".." or a leading slash are refused as names, not reported as missing
    // files.
    const Case cases[] = {
        {"NotJson", "scenes/NotJson.json: not valid JSON"},
        {"NoObjects", "scenes/NoObjects.json: /: unknown key 'things'"},
        {"UnknownKey", "scenes/UnknownKey.json: /objects/0: unknown key 'colour'"},
        {"UnknownComponent", "scenes/UnknownComponent.json: /objects/0/components/0/type: unknown component 'Nope'"},
        {"UnknownField", "scenes/UnknownField.json: /objects/0/components/0/bogus: unknown field 'bogus' of Holder"},
        {"WrongType", "scenes/WrongType.json: /objects/0/components/0/count: expected a whole number"},
        {"WrongVector", "scenes/WrongVector.json: /objects/0/position: expected an array of 3 numbers"},
        {"BadReference", "scenes/BadReference.json: /objects/0/components/0/target: no object 'A/Gone'"},
        {"NoComponentThere", "scenes/NoComponentThere.json: /objects/1/components/0/peer: 'A' has no Holder"},
        {"MissingTemplate", "scenes/MissingTemplate.json: /objects/0/template: templates/Ghost.json: no such content file"},
        {"EscapingTemplate", "/objects/0/template: bad Template name '../../etc/passwd'"},
        {"EscapingAsset", "/objects/0/components/0/spawn: bad Template name '/etc/x'"},
        {"Missing", "scenes/Missing.json: no such content file"},
        {"../Good", "bad scene name '../Good'"},
    };
    // A good scene is loaded first, so that a failed load has something it could damage.
    t.engine().loadScene("Good");
    const std::size_t before = t.engine().objects().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            t.engine().loadScene(c.scene);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
        // Checked after each refusal: the old scene is still the current one, and no half-built
        // object is left beside its own. This matters most for faults in references, which can
        // show up after objects have been made.
        EXPECT_EQ(t.engine().sceneName(), "Good");
        EXPECT_EQ(t.engine().objects().size(), before);
    }
}

TEST_F(ContentLoad, AFailedAsynchronousLoadKeepsTheSceneAndIsLogged) {
    expectNoFaults = false;
    t.engine().loadScene("Good");
    auto op = t.engine().loadSceneAsync("UnknownField");
    // The failure is known as soon as the call returns, before any frame has run, and is reported
    // through the operation instead of an exception.
    EXPECT_TRUE(op->isDone);
    EXPECT_THAT(op->error, ::testing::HasSubstr("unknown field 'bogus'"));
    // A few frames pass to show that no late switch of scene follows.
    t.step(5);
    EXPECT_EQ(t.engine().sceneName(), "Good");
    EXPECT_EQ(t.faults().size(), 1u);
}

}  // namespace
