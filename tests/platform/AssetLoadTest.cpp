// Assets by reference: asynchronous loads and instantiations that complete on a later frame in request
// order, the new object handed over before its Start, failures completed as failures, and releases.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/AssetLoader.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;
using ::testing::ElementsAre;

namespace {

// Runs asset references against templates and scenes written to a temporary directory, inside a
// test engine whose frames advance when a test calls step. A request returns a handle at once; a
// later step completes it, runs its callbacks and then lets the new object start. The loader
// counts holds per asset name, which loads and instances add and releases or destruction take
// back. Crate's callbacks write to the shared event list below, so a test can compare the order of
// Awake, completion and Start.
std::vector<std::string> events;

class Crate : public Behaviour {
public:
    int number = 0;
    void Awake() override { events.push_back("Awake " + gameObject()->name); }
    void Start() override { events.push_back("Start " + gameObject()->name + " " + std::to_string(number)); }
};

class Spawner : public Behaviour {
public:
    AssetReference crate;
    std::vector<AssetReference> crates;
};

}  // namespace

ZD_REGISTER(Crate) { ZD_FIELD(number); }
ZD_REGISTER(Spawner) {
    ZD_FIELD(crate);
    ZD_FIELD(crates);
}

namespace {

const TempDir& content() {
    static TempDir d;
    // The static's initialiser writes the files on the first call and later calls skip it, so the
    // tests share one directory. It has to follow the directory's own static, which the lambda
    // uses.
    [[maybe_unused]] static bool once = [] {
        d.write("templates/Crate.json", R"j({"object": {"name": "Crate", "components": [{"type": "Crate"}]}})j");
        d.write("templates/Barrel.json", R"j({"object": {"name": "Barrel", "components": [{"type": "Crate"}]}})j");
        // This template is readable but names a component type that is not registered, so it fails
        // at a later stage than a name with no file.
        d.write("templates/Bad.json", R"j({"object": {"name": "Bad", "components": [{"type": "NoSuchThing"}]}})j");
        d.write("scenes/Spawns.json", R"j({"objects": [{"name": "S", "components": [
            {"type": "Spawner", "crate": "Crate", "crates": ["Crate", "Missing", null]}]}]})j");
        d.write("scenes/BadRef.json", R"j({"objects": [{"name": "S", "components": [
            {"type": "Spawner", "crate": "../Crate"}]}]})j");
        return true;
    }();
    return d;
}

class Loading : public EngineTest {
protected:
    // The event list outlives each fixture, so it is emptied here or one test would see the
    // entries of the one before. options() is static because it runs before the base class is
    // constructed.
    Loading() : EngineTest(options()) { events.clear(); }
    static TestOptions options() { return content().options(); }
    AssetLoader& loader() { return *t.engine().module<AssetLoader>(); }
};

TEST_F(Loading, AnInstantiationHandsOverTheObjectBeforeItsStart) {
    auto* spot = t.create("Spot");
    spot->transform()->setPosition({3, 0, 4});
    AssetReference ref("Crate");
    auto op = ref.InstantiateAsync({1, 0, 2}, Quaternion::Euler(0, 90, 0), spot->transform());
    EXPECT_FALSE(op.isDone());
    // The callback runs between Awake and Start. Start therefore prints 7; had the object started
    // first, the entry would read 0.
    op.onCompleted([](const AsyncHandle<GameObject*>& done) {
        events.push_back("completed");
        done.result()->GetComponent<Crate>()->number = 7;
    });
    t.step();
    ASSERT_TRUE(op.succeeded());
    EXPECT_THAT(events, ElementsAre("Awake Crate", "completed", "Start Crate 7"));
    Transform* tr = op.result()->transform();
    // The parent stands at (3, 0, 4), so a pose taken as local would put x at 4 instead of the 1
    // checked next.
    EXPECT_EQ(tr->parent(), spot->transform());
    EXPECT_NEAR(tr->position().x, 1, 1e-5);   // a world pose, as given
    EXPECT_NEAR(tr->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(loader().holds("Crate"), 1);
}

TEST_F(Loading, CompletionsComeInRequestOrderOrAsATestOrdersThem) {
    std::vector<std::string> order;
    // The label is captured by value because the callback runs after note has returned. The list
    // is captured by reference and must outlive the steps that complete the requests.
    auto note = [&](const char* what) {
        return [&order, what](const AsyncHandle<GameObject*>&) { order.push_back(what); };
    };
    AssetReference("Crate").InstantiateAsync().onCompleted(note("crate 1"));
    AssetReference("Barrel").InstantiateAsync().onCompleted(note("barrel"));
    AssetReference("Crate").InstantiateAsync().onCompleted(note("crate 2"));
    t.step();
    EXPECT_THAT(order, ElementsAre("crate 1", "barrel", "crate 2"));

    order.clear();
    // Crate now takes three frames and Barrel one, so Barrel overtakes the earlier request on the
    // first step and Crate follows two steps later.
    loader().requestFrames = [](const std::string& name) { return name == "Crate" ? 3 : 1; };
    AssetReference("Crate").InstantiateAsync().onCompleted(note("crate"));
    AssetReference("Barrel").InstantiateAsync().onCompleted(note("barrel"));
    t.step();
    EXPECT_THAT(order, ElementsAre("barrel"));
    t.step(2);
    EXPECT_THAT(order, ElementsAre("barrel", "crate"));
}

TEST_F(Loading, AFailedLoadCompletesWithFailure) {
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {{"Missing", "no such content file"}, {"Bad", "NoSuchThing"}, {"", "empty"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto load = AssetReference(c.name).LoadAssetAsync();
        auto made = AssetReference(c.name).InstantiateAsync();
        // Both callbacks count into this local by reference, so the step has to complete them
        // within the same pass of the loop.
        int completions = 0;
        load.onCompleted([&](auto&) { ++completions; });
        made.onCompleted([&](auto&) { ++completions; });
        t.step();
        EXPECT_EQ(completions, 2);
        EXPECT_EQ(load.status(), AsyncStatus::Failed);
        EXPECT_EQ(made.status(), AsyncStatus::Failed);
        EXPECT_EQ(load.result(), nullptr);
        EXPECT_EQ(made.result(), nullptr);
        EXPECT_THAT(load.error(), ::testing::HasSubstr(c.why));
        // A failed request keeps no hold, so the caller has nothing to release after a failure.
        EXPECT_EQ(loader().holds(c.name), 0);
    }
    EXPECT_THAT(t.log().lines.back(), ::testing::HasSubstr("could not be loaded"));
    // The failed instantiation must not leave a partly built object in the scene.
    EXPECT_EQ(t.engine().find("Bad"), nullptr);
}

TEST_F(Loading, LoadsAndInstancesHoldTheAssetUntilReleased) {
    AssetReference ref("Crate");
    auto a = ref.LoadAssetAsync();
    auto b = ref.LoadAssetAsync();
    auto made = ref.InstantiateAsync();
    t.step();
    ASSERT_TRUE(a.succeeded());
    EXPECT_EQ(a.result()->name, "Crate");
    // Two loads of one name share a single asset, yet each adds its own hold: 2 loads + 1 instance
    // = 3. The two releases below bring that to 1, the instance's.
    EXPECT_EQ(a.result(), b.result());
    EXPECT_EQ(loader().holds("Crate"), 3);
    ref.ReleaseAsset();
    ref.ReleaseAsset();
    EXPECT_EQ(loader().holds("Crate"), 1);

    // A Ref turns false once its object is destroyed, which a raw pointer could not show after the
    // step.
    Ref<GameObject> crate(made.result());
    EXPECT_TRUE(Addressables::ReleaseInstance(crate));
    t.step();
    EXPECT_FALSE(crate);
    EXPECT_EQ(loader().holds("Crate"), 0);

    ref.ReleaseAsset();   // one release too many: a warning, no harm
    EXPECT_THAT(t.log().lines.back(), ::testing::HasSubstr("released without a load"));
    EXPECT_EQ(loader().holds("Crate"), 0);
}

TEST_F(Loading, ReleasingAnyObjectRemovesItAndAGoneInstanceHoldsNothing) {
    auto* placed = t.create("Placed");
    Ref<GameObject> ref(placed);
    // False says the object did not come from an instantiation, but it is still removed by the
    // next step.
    EXPECT_FALSE(Addressables::ReleaseInstance(placed));
    t.step();
    EXPECT_FALSE(ref);

    auto made = AssetReference("Crate").InstantiateAsync();
    t.step();
    EXPECT_EQ(loader().holds("Crate"), 1);
    // A plain Destroy gives the hold back too, so an instance need not go through ReleaseInstance.
    Destroy(made.result());
    t.step();
    EXPECT_EQ(loader().holds("Crate"), 0);
}

TEST_F(Loading, AnInstantiationUnderAParentThatWentAwayFails) {
    auto* parent = t.create("Parent");
    // Two frames keep the request pending while the parent is destroyed. With the parent gone the
    // request fails, rather than placing the crate at the root.
    loader().requestFrames = [](const std::string&) { return 2; };
    auto made = AssetReference("Crate").InstantiateAsync(parent->transform());
    Destroy(parent);
    t.step(2);
    EXPECT_EQ(made.status(), AsyncStatus::Failed);
    EXPECT_EQ(t.engine().find("Crate"), nullptr);
}

// A scene left while its objects wait for new ones (its spawns) gives nothing to the scene loaded after it;
// an object that outlives the load still gets what it asked for under itself.
TEST_F(Loading, AnInstantiationOfASceneUnloadedMeanwhileFailsInTheNextScene) {
    t.engine().loadScene("Spawns");
    auto* kept = t.create("Kept");
    DontDestroyOnLoad(kept);
    // This request names no parent, so it ends with the scene that was current when it was made.
    // The next one hangs under an object that survives the load, and so completes.
    auto orphan = AssetReference("Crate").InstantiateAsync({1, 0, 0}, Quaternion::identity());
    auto underKept = AssetReference("Barrel").InstantiateAsync(kept->transform());
    t.engine().loadScene("Spawns");
    t.step();
    EXPECT_EQ(orphan.status(), AsyncStatus::Failed);
    EXPECT_EQ(t.engine().find("Crate"), nullptr);
    // The exact match also proves that no crate woke, even briefly. Barrel's template carries a
    // Crate component, hence its entries and the default number 0.
    EXPECT_THAT(events, ElementsAre("Awake Barrel", "Start Barrel 0"));
    ASSERT_TRUE(underKept.succeeded());
    EXPECT_EQ(underKept.result()->transform()->parent(), kept->transform());
    // Asked for by the new scene, it comes.
    auto fresh = AssetReference("Crate").InstantiateAsync({1, 0, 0}, Quaternion::identity());
    t.step();
    EXPECT_TRUE(fresh.succeeded());
}

TEST_F(Loading, ContentNamesReferencesThatAreCheckedOnlyWhenUsed) {
    t.engine().loadScene("Spawns");
    auto* s = t.engine().find("S")->GetComponent<Spawner>();
    EXPECT_EQ(s->crate, AssetReference("Crate"));
    // Loading the scene accepts a name without a file, and a null becomes an empty reference.
    EXPECT_THAT(s->crates, ElementsAre(AssetReference("Crate"), AssetReference("Missing"), AssetReference()));
    // A name that climbs out of its directory is refused while the scene loads, unlike one that is
    // merely absent.
    EXPECT_THROW(t.engine().loadScene("BadRef"), ContentError);
}

}  // namespace
