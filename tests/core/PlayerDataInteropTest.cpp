// The save store against the .NET binary serialiser itself: the peer in tests/core/peer, compiled and run with
// Mono, keeps the same files by the same steps. Both sides must write the same bytes and read each other's.
// Without mcs and mono the tests are skipped, except under CI (CI=true), where they fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <variant>

#include "EngineTest.h"
#include "core/PlayerData.h"
#include "core/nrbf/Reader.h"
#include "platform/Services.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Slots = PlayerData::Slots;

// A null becomes "-" and an empty string becomes an empty field, so the two stay distinct in
// scripts and dumps. For example, "a" gives 61.
std::string hex(const std::optional<std::string>& s) {
    if (!s) return "-";
    std::string out;
    char buf[3];
    // The bytes are taken as unsigned because a negative char would be widened with its sign, and
    // %02x would then yield more than two digits for bytes from 80 up.
    for (unsigned char c : *s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

std::string hex(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", b);
    return buf;
}

// Makes one shell word. Nothing is special inside single quotes except the quote itself, so each
// one closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that is missing or cannot be opened reads as empty, with no error, so callers that need
// the file must check the size themselves.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One operation, for the store and as a line of the peer's script.
struct SetInt { std::string key; int value; };
struct SetBool { std::string key; bool value; };
struct SetFloat { std::string key; float value; };
struct SetString { std::string key; std::optional<std::string> value; };  // null: the peer only
// Slots are positional and may be null; a null slot goes into the script as "-".
struct SetBag { Slots slots; };
struct Comparer { bool ordinal; };  // the peer only
struct Library { std::string name; };  // the peer only: the library named for its classes
using Step = std::variant<SetInt, SetBool, SetFloat, SetString, SetBag, Comparer, Library>;

// Builds one line with tabs between the fields. Texts go through hex, so a tab, a newline or a
// non-ASCII byte in a key cannot split a line. SetInt{"a", 1} becomes int, 61, 1, and a bag has
// one field per slot.
std::string scriptLine(const Step& s) {
    struct {
        std::string operator()(const SetInt& o) { return "int\t" + hex(o.key) + "\t" + std::to_string(o.value); }
        std::string operator()(const SetBool& o) { return "bool\t" + hex(o.key) + "\t" + (o.value ? "1" : "0"); }
        std::string operator()(const SetFloat& o) { return "float\t" + hex(o.key) + "\t" + hex(o.value); }
        std::string operator()(const SetString& o) { return "string\t" + hex(o.key) + "\t" + hex(o.value); }
        std::string operator()(const SetBag& o) {
            std::string line = "bag";
            for (const auto& t : o.slots) line += "\t" + hex(t);
            return line;
        }
        std::string operator()(const Comparer& o) { return std::string("comparer\t") + (o.ordinal ? "ordinal" : "default"); }
        std::string operator()(const Library& o) { return "library\t" + o.name; }
    } v;
    // std::visit needs an overload for every alternative of Step, so a new operation that is not
    // handled here does not compile.
    return std::visit(v, s) + "\n";
}

// Carries out a step through PlayerData's setters. Comparer and Library have no counterpart there
// and do nothing, so a script holding them cannot be expected to give equal files on both sides.
void applyToStore(const Step& s) {
    struct {
        void operator()(const SetInt& o) { PlayerData::SetInt(o.key, o.value); }
        void operator()(const SetBool& o) { PlayerData::SetBool(o.key, o.value); }
        void operator()(const SetFloat& o) { PlayerData::SetFloat(o.key, o.value); }
        // value() throws std::bad_optional_access for a null text, so null texts must go to the
        // peer only.
        void operator()(const SetString& o) { PlayerData::SetString(o.key, o.value.value()); }
        void operator()(const SetBag& o) { PlayerData::SetInventory(o.slots); }
        void operator()(const Comparer&) {}
        void operator()(const Library&) {}
    } v;
    std::visit(v, s);
}

// The tests that loop over this list compare or copy every file in it, so their scripts need at
// least one operation of each of the five kinds; copy_file throws when its source is missing.
const char* const kFiles[] = {"ints.ply", "bools.ply", "floats.ply", "strings.ply", "inventory.ply"};

// Compiles the peer once for the suite and gives each test two fresh folders, one written by the
// store and one by the peer. Tests drive the store through PlayerData and the peer through
// peerApply and peerDump, each of which is a separate mono process that shares nothing with the
// store but files.
class Interop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Returning here leaves found_ false, and SetUp then decides between skipping and failing.
        // A peer that does not compile is a different case: found_ is true, built_ is false, and
        // every test fails with the compiler's log.
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return;
        peerDir_ = new zd::testing::TempDir;
        // The source is located from the path this file was compiled under, so the source tree
        // must still be there when the tests run.
        const std::string src = (std::filesystem::path(__FILE__).parent_path() / "peer" / "SavePeer.cs").string();
        exe_ = peerDir_->path() + "/SavePeer.exe";
        const std::string log = peerDir_->path() + "/mcs.log";
        built_ = std::system(("mcs -nologo -out:" + quote(exe_) + " " + quote(src) + " >" + quote(log) + " 2>&1").c_str()) == 0;
        if (!built_) buildLog_ = readText(log);
        found_ = true;
    }
    static void TearDownTestSuite() {
        delete peerDir_;
        // Deleting null is harmless when the tools were missing.
        peerDir_ = nullptr;
    }

    // FAIL and GTEST_SKIP both return from SetUp and keep the test body from running. TearDown
    // still runs after either, so it must cope with services that were never installed.
    void SetUp() override {
        if (!found_) {
            const char* ci = std::getenv("CI");
            if (ci && std::string(ci) == "true") FAIL() << "mcs and mono are missing (tools/setup installs them)";
            GTEST_SKIP() << "mcs and mono are missing";
        }
        ASSERT_TRUE(built_) << buildLog_;
        services_.files = zd::makeDiskFileSystem();
        services_.dataPath = store_.path();
        zd::installServices(&services_);
    }
    // The installed pointer refers to a member of this fixture, so it has to be withdrawn before
    // the fixture is destroyed.
    void TearDown() override { zd::installServices(nullptr); }

    // The arguments go to the shell as they are, so callers quote the paths. The assertion returns
    // only from this function: after a failure the calling test goes on, already marked as failed.
    void runPeer(const std::string& args) {
        const std::string log = peerDir_->path() + "/peer.log";
        const int rc = std::system(("mono " + quote(exe_) + " " + args + " >" + quote(log) + " 2>&1").c_str());
        ASSERT_EQ(rc, 0) << "peer " << args << ":\n" << readText(log);
    }
    void peerApply(const std::vector<Step>& steps) {
        const std::string script = peerDir_->path() + "/script.txt";
        std::ofstream out(script, std::ios::binary);
        for (const auto& s : steps) out << scriptLine(s);
        // Closing flushes the stream; without it the peer could read a script that lacks its last
        // lines.
        out.close();
        runPeer("apply " + quote(ref_.path()) + " " + quote(script));
    }
    std::string peerDump(const std::string& path) {
        const std::string out = peerDir_->path() + "/dump.txt";
        // Removing the previous dump keeps a failed run from handing back an earlier result; the
        // text is then empty and the comparison fails.
        std::filesystem::remove(out);
        runPeer("dump " + quote(path) + " " + quote(out));
        return readText(out);
    }

    zd::testing::TempDir store_, ref_;  // the store's folder, the peer's folder
    zd::Services services_;

    static inline zd::testing::TempDir* peerDir_ = nullptr;
    static inline std::string exe_, buildLog_;
    static inline bool found_ = false, built_ = false;
};

TEST_F(Interop, TheSameOperationsWriteTheSameBytes) {
    // No text repeats within a dictionary's file; the bag's "void" does, and both sides write it once.
    std::vector<Step> steps;
    // Forty keys make the table grow several times, so the written table size is compared too. The
    // values run from -500 for k0 to 943 for k39.
    for (int i = 0; i < 40; ++i) steps.push_back(SetInt{"k" + std::to_string(i), i * 37 - 500});
    // Overwrites keys at both ends and in the middle, which checks that replaced pairs keep the
    // same places on both sides.
    for (int i : {5, 17, 0, 39}) steps.push_back(SetInt{"k" + std::to_string(i), -i - 1});
    steps.push_back(SetInt{"game", 1});
    steps.push_back(SetBool{"helmet", true});
    steps.push_back(SetBool{"sound", false});
    steps.push_back(SetBool{"helmet", false});
    steps.push_back(SetBool{"tutorial1", true});
    // Includes the smallest denormal, 1e-45f, and a negative zero, which only a comparison of bits
    // tells from zero.
    const float floats[] = {0.5f, -1.0f, 3.4028235e38f, 1e-45f, -0.0f, 123.456f, 2.0f};
    for (int i = 0; i < 7; ++i) steps.push_back(SetFloat{"f" + std::to_string(i), floats[i]});
    steps.push_back(SetFloat{"f2", 0.25f});
    steps.push_back(SetString{"helmet", "iron helmet"});
    // An empty text is a value of its own, not a null.
    steps.push_back(SetString{"h\xC3\xA9ros", ""});
    steps.push_back(SetString{"\xF0\x9F\x98\x80", "\xE4\xB8\xAD\xE6\x96\x87"});  // a surrogate pair in .NET; CJK
    steps.push_back(SetString{"helmet", "steel helmet"});
    Slots bag(16, "void");
    bag[0] = "sword;3;attack";
    bag[7] = "shield;1;defense";
    steps.push_back(SetBag{bag});

    for (const auto& s : steps) applyToStore(s);
    peerApply(steps);
    for (const char* f : kFiles) {
        const Bytes ours = readFile(store_.path() + "/" + f);
        const Bytes theirs = readFile(ref_.path() + "/" + f);
        // readFile gives an empty result for a missing file, so without this check a file missing
        // on both sides would pass as equal.
        EXPECT_FALSE(theirs.empty()) << f;
        EXPECT_TRUE(ours == theirs) << f << ": " << ours.size() << " bytes here, " << theirs.size() << " from .NET";
    }
}

TEST_F(Interop, TheStoreReadsAndRewritesWhatTheReferenceWrites) {
    // The .NET default comparer, texts by reference (a value that is its own key), null texts, null runs.
    Slots bag(300);
    bag[0] = "void";
    bag[1] = "void";
    bag[4] = "item";
    bag[299] = "void";
    peerApply({Comparer{false}, SetInt{"a", 1}, SetInt{"b", -1}, SetInt{"a", 3}, SetString{"same", "same"},
               SetString{"nothing", std::nullopt}, SetString{"x", "y"}, SetFloat{"f", 1.5f}, SetBool{"t", true},
               SetBag{bag}});
    for (const char* f : kFiles) std::filesystem::copy_file(ref_.path() + "/" + f, store_.path() + "/" + f);
    // Confirms the premise that the reference wrote its default comparer; otherwise the dumps
    // below would not show the store replacing it with InternalStringComparer.
    const Bytes ints = readFile(store_.path() + "/ints.ply");
    ASSERT_NE(std::search(ints.begin(), ints.end(), "GenericEqualityComparer", "GenericEqualityComparer" + 23),
              ints.end());

    EXPECT_EQ(PlayerData::GetInt("a"), 3);
    // A stored -1 counts as no key for HasKeyInt, and so does a null text for HasKeyString. The
    // pairs still exist, and the dumps below check that a rewrite keeps them.
    EXPECT_EQ(PlayerData::GetInt("b"), -1);
    EXPECT_FALSE(PlayerData::HasKeyInt("b"));
    EXPECT_EQ(PlayerData::GetString("same"), "same");
    EXPECT_EQ(PlayerData::GetString("nothing"), std::nullopt);
    EXPECT_FALSE(PlayerData::HasKeyString("nothing"));
    EXPECT_EQ(PlayerData::GetString("x"), "y");
    EXPECT_EQ(PlayerData::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerData::GetBool("t"), 1);
    EXPECT_EQ(PlayerData::GetInventory(), bag);

    PlayerData::SetInt("c", 4);
    PlayerData::SetString("x", "z");
    // The 5 counts changes: a new key adds one and an overwrite adds two. Here a and b add two,
    // the second write of a adds two, and c adds one. The overwritten a keeps its place before b.
    EXPECT_EQ(peerDump(store_.path() + "/ints.ply"),
              "dict\tInt32\t5\t3\tSystem.Collections.Generic.InternalStringComparer\n" + hex("a") + "\t3\n" + hex("b") +
                  "\t-1\n" + hex("c") + "\t4\n");
    EXPECT_EQ(peerDump(store_.path() + "/strings.ply"),
              "dict\tString\t5\t3\tSystem.Collections.Generic.InternalStringComparer\n" + hex("same") + "\t" +
                  hex("same") + "\n" + hex("nothing") + "\t-\n" + hex("x") + "\t" + hex("z") + "\n");
}

TEST_F(Interop, TheReferenceReadsWhatTheStoreWrites) {
    for (int i = 0; i < 18; ++i) PlayerData::SetInt("k" + std::to_string(i), i);
    PlayerData::SetInt("k3", 33);
    PlayerData::SetBool("b", false);
    PlayerData::SetFloat("f", -2.5f);
    PlayerData::SetString("s", "\xC3\xA9t\xC3\xA9");
    PlayerData::SetInventory({"void", "a", "void"});

    // Eighteen new keys and one overwrite give 18 + 2 = 20. The table grows through 3, 7 and 17 to
    // 37, since the eighteenth pair no longer fits 17.
    std::string ints = "dict\tInt32\t20\t37\tSystem.Collections.Generic.InternalStringComparer\n";
    for (int i = 0; i < 18; ++i) ints += hex("k" + std::to_string(i)) + "\t" + std::to_string(i == 3 ? 33 : i) + "\n";
    EXPECT_EQ(peerDump(store_.path() + "/ints.ply"), ints);
    EXPECT_EQ(peerDump(store_.path() + "/bools.ply"),
              "dict\tBoolean\t1\t3\tSystem.Collections.Generic.InternalStringComparer\n" + hex("b") + "\t0\n");
    EXPECT_EQ(peerDump(store_.path() + "/floats.ply"),
              "dict\tSingle\t1\t3\tSystem.Collections.Generic.InternalStringComparer\n" + hex("f") + "\t" + hex(-2.5f) + "\n");
    EXPECT_EQ(peerDump(store_.path() + "/strings.ply"),
              "dict\tString\t1\t3\tSystem.Collections.Generic.InternalStringComparer\n" + hex("s") + "\t" +
                  hex("\xC3\xA9t\xC3\xA9") + "\n");
    EXPECT_EQ(peerDump(store_.path() + "/inventory.ply"), "bag\t3\n" + hex("void") + "\n" + hex("a") + "\n" + hex("void") + "\n");
}

TEST_F(Interop, TheStoreReadsTheReferencesFilesWithALibraryRecordBeforeTheClasses) {
    // A short library name makes the reference write a library record and classes that point at it, as a
    // writer on another runtime does.
    peerApply({Library{"mscorlib"}, SetInt{"a", 1}, SetInt{"b", -1}, SetBool{"t", false}, SetFloat{"f", 0.5f},
               SetString{"s", "s"}, SetString{"n", std::nullopt}, SetBag{{"void", std::nullopt, "x"}}});
    for (const char* f : kFiles) {
        const Bytes b = readFile(ref_.path() + "/" + f);
        // The header takes bytes 0 to 16, so byte 17 is the type of the first record after it;
        // this assertion keeps the index below in range. Type 12 is a library record.
        ASSERT_GT(b.size(), 17u) << f;
        EXPECT_EQ(b[17], 12) << f << ": no library record after the header";
        std::filesystem::copy_file(ref_.path() + "/" + f, store_.path() + "/" + f);
    }
    EXPECT_EQ(PlayerData::GetInt("a"), 1);
    EXPECT_FALSE(PlayerData::HasKeyInt("b"));
    EXPECT_EQ(PlayerData::GetBool("t"), 0);
    EXPECT_EQ(PlayerData::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerData::GetString("s"), "s");
    EXPECT_FALSE(PlayerData::HasKeyString("n"));
    EXPECT_EQ(PlayerData::GetInventory(), (Slots{"void", std::nullopt, "x"}));

    // Rewritten here, the file is the store's own layout, and the reference reads every pair of it.
    PlayerData::SetInt("c", 3);
    const Bytes ints = readFile(store_.path() + "/ints.ply");
    // Type 4 is a system class record, which names no library, so the rewrite has dropped the
    // library record.
    EXPECT_EQ(ints[17], 4);
    EXPECT_EQ(peerDump(store_.path() + "/ints.ply"),
              "dict\tInt32\t3\t3\tSystem.Collections.Generic.InternalStringComparer\n" + hex("a") + "\t1\n" + hex("b") +
                  "\t-1\n" + hex("c") + "\t3\n");
}

// Sets the HashSize of the store's ints file to `h`.
void patchHashSize(const std::string& path, std::int32_t h) {
    // The search finds the reference to object 2, the comparer: record type 9 and then the id as a
    // little-endian 32-bit number. HashSize follows these five bytes directly. The file must
    // therefore be a dictionary in the store's own layout.
    Bytes b = readFile(path);
    const Bytes ref2 = {9, 2, 0, 0, 0};
    const auto at = std::search(b.begin(), b.end(), ref2.begin(), ref2.end()) + 5;
    std::memcpy(&*at, &h, 4);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

TEST_F(Interop, BothSidesReadAHashSizeAsTheNextTablePrime) {
    PlayerData::SetInt("a", 1);
    PlayerData::SetInt("b", 2);
    const std::string path = store_.path() + "/ints.ply";
    // 4 is not a table size, and the next prime in the table is 7. The peer reports 7 after
    // loading, and the store must write 7, not 4, when it next saves.
    patchHashSize(path, 4);
    EXPECT_EQ(peerDump(path), "dict\tInt32\t2\t7\tSystem.Collections.Generic.InternalStringComparer\n" + hex("a") +
                                  "\t1\n" + hex("b") + "\t2\n");
    PlayerData::SetInt("c", 3);
    const auto d = nrbf::dictionaryFromGraph<std::int32_t>(nrbf::read(readFile(path)));
    EXPECT_EQ(d->hashSize, 7);
}

TEST_F(Interop, AHashSizeOf0WithPairsLosesThemInTheReferenceButNotHere) {
    PlayerData::SetInt("a", 1);
    PlayerData::SetInt("b", 2);
    const std::string path = store_.path() + "/ints.ply";
    patchHashSize(path, 0);
    // With a table size of 0 the reference loads no pairs, though the file still holds both and
    // the change count stays 2.
    EXPECT_EQ(peerDump(path), "dict\tInt32\t2\t0\tSystem.Collections.Generic.InternalStringComparer\n");
    EXPECT_EQ(PlayerData::GetInt("b"), 2);
    // Saving again after the load shows that the store carries the old pairs into the new file
    // instead of starting from an empty dictionary.
    PlayerData::SetInt("c", 3);
    EXPECT_EQ(PlayerData::GetInt("a"), 1);
}

}  // namespace
