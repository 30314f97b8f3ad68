// The save store's operations on an in-memory data folder: sentinels, key spaces, rewrites, wrong and
// damaged files, the exact bytes, and the dictionary's bucket count and change counter.
#include "core/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "SaveStoreFixture.h"
#include "core/nrbf/Reader.h"
#include "core/nrbf/Writer.h"

using namespace savetest;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// Reads the bytes as an object graph and turns it into a dictionary whose values are V. An empty
// result becomes an exception, so a test that opens a file of another value type stops with a
// message and never dereferences an empty optional.
template <class V>
nrbf::StringDictionary<V> decode(const Bytes& b) {
    auto d = nrbf::dictionaryFromGraph<V>(nrbf::read(b));
    if (!d) throw std::runtime_error("not a dictionary of the expected type");
    return *d;
}

using PD = PlayerData;

// ---- sentinels -------------------------------------------------------------------------------------------

struct Sentinel {
    const char* name;
    std::function<double()> call;  // every result as a number: -1, 0, 1, a value; none as -99
    // The result while the data folder holds no files. It can differ from that of an absent key in
    // an existing file: GetInt("zz") gives 0 here and -1 once ints.ply exists.
    double withoutFiles;
    double withFiles;  // after the fixture's writes below
};

// Maps a text to its length, so that an empty stored text (0) stays apart from no text at all
// (-99).
double text(const std::optional<std::string>& s) { return s ? double(s->size()) : -99; }

// Runs one table twice, before and after the writes. The calls are lambdas, so each pass asks the
// store anew.
TEST_F(SaveStoreTest, SentinelsWithAndWithoutFiles) {
    // A stored -1 cannot be told from an absent key: HasKeyInt("minus") gives 0, while a stored 0
    // counts as present. HasKeyBool gives the same numbers as GetBool, so a stored false yields 0
    // and only an absent key yields -1.
    const std::vector<Sentinel> cases = {
        {"GetInt absent", [] { return PD::GetInt("zz"); }, 0, -1},
        {"GetInt present", [] { return PD::GetInt("i"); }, 0, 7},
        {"GetInt stored -1", [] { return PD::GetInt("minus"); }, 0, -1},
        {"HasKeyInt absent", [] { return PD::HasKeyInt("zz"); }, 0, 0},
        {"HasKeyInt present", [] { return PD::HasKeyInt("i"); }, 0, 1},
        {"HasKeyInt stored -1", [] { return PD::HasKeyInt("minus"); }, 0, 0},
        {"HasKeyInt stored 0", [] { return PD::HasKeyInt("zero"); }, 0, 1},
        {"GetBool absent", [] { return PD::GetBool("zz"); }, -1, -1},
        {"GetBool true", [] { return PD::GetBool("t"); }, -1, 1},
        {"GetBool false", [] { return PD::GetBool("f"); }, -1, 0},
        {"HasKeyBool false", [] { return PD::HasKeyBool("f"); }, -1, 0},
        {"HasKeyBool absent", [] { return PD::HasKeyBool("zz"); }, -1, -1},
        {"GetFloat absent", [] { return PD::GetFloat("zz"); }, 0, -1},
        {"GetFloat present", [] { return PD::GetFloat("x"); }, 0, 2.5},
        {"HasKeyFloat absent", [] { return PD::HasKeyFloat("zz"); }, 0, 0},
        {"HasKeyFloat present", [] { return PD::HasKeyFloat("x"); }, 0, 1},
        {"HasKeyFloat stored -1", [] { return PD::HasKeyFloat("minus"); }, 0, 0},
        {"GetString absent", [] { return text(PD::GetString("zz")); }, -99, -99},
        {"GetString present", [] { return text(PD::GetString("s")); }, -99, 3},
        {"GetString empty", [] { return text(PD::GetString("empty")); }, -99, 0},
        {"HasKeyString absent", [] { return PD::HasKeyString("zz"); }, 0, 0},
        {"HasKeyString empty", [] { return PD::HasKeyString("empty"); }, 0, 1},
        {"GetInventory", [] { return PD::GetInventory() ? double(PD::GetInventory()->size()) : -99; }, -99, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.withoutFiles) << c.name << " without files";
    EXPECT_EQ(files->mutations(), 0) << "a getter wrote something";

    // These writes create all five files, so from here on a lookup of "zz" meets a file without
    // the key instead of no file.
    PD::SetInt("i", 7);
    PD::SetInt("minus", -1);
    PD::SetInt("zero", 0);
    PD::SetBool("t", true);
    PD::SetBool("f", false);
    PD::SetFloat("x", 2.5f);
    PD::SetFloat("minus", -1.0f);
    PD::SetString("s", "abc");
    PD::SetString("empty", "");
    // The slot without a text still counts, so the size expected above is 2.
    PD::SetInventory({"void", std::nullopt});
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.withFiles) << c.name << " with files";
}

TEST_F(SaveStoreTest, KeySpacesAreSeparateFiles) {
    PD::SetBool("helmet", true);
    PD::SetString("helmet", "iron");
    EXPECT_EQ(PD::GetInt("helmet"), 0);  // no ints file at all
    EXPECT_FALSE(PD::HasKeyInt("helmet"));
    // The first int creates ints.ply, which alone turns the answer for "helmet" from 0 into -1.
    // There is still no floats file, so GetFloat goes on giving 0.
    PD::SetInt("gold", 5);
    EXPECT_EQ(PD::GetInt("helmet"), -1);
    EXPECT_EQ(PD::GetFloat("helmet"), 0);
    EXPECT_EQ(PD::GetBool("helmet"), 1);
    EXPECT_EQ(PD::GetString("helmet"), "iron");
    EXPECT_EQ(decode<bool>(file("bools.ply")).size(), 1u);
    EXPECT_EQ(decode<std::optional<std::string>>(file("strings.ply")).size(), 1u);
    EXPECT_EQ(decode<std::int32_t>(file("ints.ply")).size(), 1u);
    // The list also shows that asking for a float left no floats.ply behind.
    EXPECT_THAT(files->files(), ElementsAre("/data/bools.ply", "/data/ints.ply", "/data/strings.ply"));
}

TEST_F(SaveStoreTest, KeysCompareByExactText) {
    PD::SetInt("Gold", 1);
    PD::SetInt("gold", 2);
    PD::SetInt("gold ", 3);
    // The two escaped bytes are the UTF-8 form of one accented letter. The escape ends before
    // "ros" because r is no hexadecimal digit.
    PD::SetInt("h\xC3\xA9ros", 4);
    EXPECT_EQ(PD::GetInt("Gold"), 1);
    EXPECT_EQ(PD::GetInt("gold"), 2);
    EXPECT_EQ(PD::GetInt("gold "), 3);
    EXPECT_EQ(PD::GetInt("h\xC3\xA9ros"), 4);
    EXPECT_EQ(PD::GetInt("GOLD"), -1);
}

// A key that is set again keeps its position in the pair array: after a, b, c the new values of a
// and b still stand first and second.
TEST_F(SaveStoreTest, SettingAKeyAgainKeepsOneEntryInItsPlace) {
    PD::SetInt("a", 1);
    PD::SetInt("b", 2);
    PD::SetInt("c", 3);
    PD::SetInt("a", 10);
    PD::SetInt("b", 20);
    EXPECT_THAT(decode<std::int32_t>(file("ints.ply")).pairs(), ElementsAre(Pair("a", 10), Pair("b", 20), Pair("c", 3)));
    PD::SetString("k", "one");
    PD::SetString("k", "two");
    EXPECT_THAT(decode<std::optional<std::string>>(file("strings.ply")).pairs(), ElementsAre(Pair("k", "two")));
}

TEST_F(SaveStoreTest, WritesGoThroughATemporaryFileAndAreSynced) {
    PD::SetInt("a", 1);
    using Op = zd::MemoryFileSystem::Op;
    // One SetInt costs exactly one sync of the file, one rename and one sync of the folder. The
    // listing below then shows that the temporary file is gone once the rename is done.
    EXPECT_EQ(files->calls(Op::Sync), 1);
    EXPECT_EQ(files->calls(Op::Rename), 1);
    EXPECT_EQ(files->calls(Op::SyncFolder), 1);
    EXPECT_THAT(files->files(), ElementsAre("/data/ints.ply"));
}

TEST_F(SaveStoreTest, TextsThatAreNotUtf8AreRefusedBeforeAnythingIsWritten) {
    EXPECT_THROW(PD::SetInt("bad\xFF", 1), PlayerDataError);
    // C0 80 is an overlong two-byte form of U+0000, which UTF-8 forbids. Here it is the value and
    // not the key that is refused.
    EXPECT_THROW(PD::SetString("k", "\xC0\x80"), PlayerDataError);
    EXPECT_THROW(PD::SetInventory({"\xED\xA0\x80"}), PlayerDataError);  // a surrogate
    EXPECT_EQ(files->mutations(), 0);
}

// ---- files of another type, and damaged files -------------------------------------------------------------

struct Op {
    const char* name;
    // The file that the call reads, and for a setter also rewrites; the tests put foreign or
    // damaged content there first.
    const char* file;
    std::function<void()> call;
};

// The operations that must read a dictionary before they can answer or change it. The bag's two
// calls are left out because they treat foreign content differently, as the tests below show. The
// table is static, so the returned reference stays valid.
const std::vector<Op>& dictionaryOps() {
    static const std::vector<Op> ops = {
        {"SetInt", "ints.ply", [] { PD::SetInt("k", 1); }},
        {"GetInt", "ints.ply", [] { PD::GetInt("k"); }},
        {"HasKeyInt", "ints.ply", [] { PD::HasKeyInt("k"); }},
        {"SetBool", "bools.ply", [] { PD::SetBool("k", true); }},
        {"GetBool", "bools.ply", [] { PD::GetBool("k"); }},
        {"SetFloat", "floats.ply", [] { PD::SetFloat("k", 1); }},
        {"GetFloat", "floats.ply", [] { PD::GetFloat("k"); }},
        {"HasKeyFloat", "floats.ply", [] { PD::HasKeyFloat("k"); }},
        {"SetString", "strings.ply", [] { PD::SetString("k", "v"); }},
        {"GetString", "strings.ply", [] { PD::GetString("k"); }},
        {"HasKeyString", "strings.ply", [] { PD::HasKeyString("k"); }},
    };
    return ops;
}

TEST_F(SaveStoreTest, AFileOfAnotherTypeFailsTheDictionaryOpsAndStaysUnchanged) {
    // Each file's golden content, put where another type is expected.
    const std::vector<std::string> kinds = {"ints.ply", "bools.ply", "floats.ply", "strings.ply", "inventory.ply"};
    for (const auto& op : dictionaryOps()) {
        for (const auto& kind : kinds) {
            // A file of the right type would succeed, so it is skipped. Each of the eleven
            // operations meets the four other kinds, 44 combinations in all.
            if (kind == op.file) continue;
            const Bytes content = golden(kind);
            put(op.file, content);
            files->resetCounts();
            // Taken after put(), so that only changes made by the operation itself can move the
            // number.
            const int before = files->mutations();
            EXPECT_THROW(op.call(), PlayerDataError) << op.name << " on " << kind;
            EXPECT_EQ(file(op.file), content) << op.name << " on " << kind;
            EXPECT_EQ(files->mutations(), before) << op.name << " on " << kind;
        }
    }
}

// A well-formed stream of another type gives no bag, whereas a malformed one makes GetInventory
// throw, as the test of damaged files checks.
TEST_F(SaveStoreTest, ADictionaryInTheBagFileReadsAsNoBag) {
    for (const char* kind : {"ints.ply", "bools.ply", "floats.ply", "strings.ply"}) {
        put("inventory.ply", golden(kind));
        EXPECT_EQ(PD::GetInventory(), std::nullopt) << kind;
    }
}

TEST_F(SaveStoreTest, SetInventoryReplacesWhateverTheBagFileHeld) {
    // Three bytes that form no valid stream. SetInventory still succeeds because it replaces the
    // whole content, unlike the dictionary setters, which fail on a file they cannot read.
    put("inventory.ply", {1, 2, 3});
    PD::SetInventory({"void"});
    EXPECT_EQ(PD::GetInventory(), PD::Slots{"void"});
}

TEST_F(SaveStoreTest, EmptyTruncatedAndDamagedFilesFailWithNothingWritten) {
    const Bytes ints = golden("ints.ply");
    Bytes flipped = ints;
    // The header takes 17 bytes, and the record type, object id and two-byte name length take 7
    // more, so the name starts at offset 24. Offset 26 is the first s of "System", which the flip
    // turns into the digit 3.
    flipped[0x1A] ^= 0x40;  // inside the dictionary's class name: a class nobody knows of, read as damage
    Bytes badCount = ints;
    badCount[0xFA] = 0x7F;  // member count 127
    // The cuts fall on meaningful borders. The first 17 bytes are one complete header record, and
    // the last byte alone is the end record, so without it everything but the closing mark is
    // there. A byte too many after the end is refused just like one too few.
    const struct {
        const char* name;
        Bytes bytes;
    } damaged[] = {
        {"empty", {}},
        {"one byte", {0}},
        {"header only", Bytes(ints.begin(), ints.begin() + 17)},
        {"truncated in the middle", Bytes(ints.begin(), ints.begin() + std::ptrdiff_t(ints.size() / 2))},
        {"end record missing", Bytes(ints.begin(), ints.end() - 1)},
        {"garbage after the end", [&] { Bytes b = ints; b.push_back(0); return b; }()},
        {"member count too large", badCount},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& d : damaged) {
        for (const auto& op : dictionaryOps()) {
            put(op.file, d.bytes);
            // A setter has to fail before its first write: both the count and the file's bytes
            // must be the same after the throw.
            const int before = files->mutations();
            EXPECT_THROW(op.call(), PlayerDataError) << op.name << " on " << d.name;
            EXPECT_EQ(file(op.file), d.bytes) << op.name << " on " << d.name;
            EXPECT_EQ(files->mutations(), before) << op.name << " on " << d.name;
        }
        put("inventory.ply", d.bytes);
        EXPECT_THROW(PD::GetInventory(), PlayerDataError) << d.name;
    }
    // A renamed class is no dictionary of ints: the dictionary ops fail and the bag reads as none.
    put("ints.ply", flipped);
    EXPECT_THROW(PD::GetInt("k"), PlayerDataError);
    EXPECT_THROW(PD::SetInt("k", 1), PlayerDataError);
    EXPECT_EQ(file("ints.ply"), flipped);
    // No refused operation above may leave a temporary file in the folder.
    EXPECT_THAT(files->files(), ::testing::Not(::testing::Contains(::testing::HasSubstr(".tmp"))));
}

TEST_F(SaveStoreTest, ErrorsNameTheFile) {
    put("ints.ply", {});
    try {
        PD::GetInt("k");
        // Reached only when GetInt returns normally, which would otherwise let the test pass
        // without looking at the message.
        FAIL();
    } catch (const PlayerDataError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("/data/ints.ply"));
    }
}

TEST_F(SaveStoreTest, AMissingDataFolderIsAnError) {
    // The fixture installs a pointer to this object, so the new path holds for the calls below. A
    // write into the absent folder throws, while a read finds no file there and gives the usual 0.
    services.dataPath = "/nowhere";
    EXPECT_THROW(PD::SetInt("k", 1), PlayerDataError);
    EXPECT_EQ(PD::GetInt("k"), 0);
}

// ---- exact bytes ---------------------------------------------------------------------------------------------

TEST_F(SaveStoreTest, OneEntryFilesAndTheBagAreTheReferenceSerialisersBytes) {
    // The goldens hold what the .NET serialiser writes for the same operations (golden/golden-script.txt).
    PD::SetInt("game", 1);
    PD::SetBool("helmet", true);
    PD::SetFloat("volume", 0.5f);
    PD::SetString("helmet", "sword");
    // Sixteen slots, of which the first two are then replaced, leaving fourteen times "void". The
    // repeated text makes the bag's bytes depend on how the writer stores equal strings.
    PD::Slots bag(16, "void");
    bag[0] = "item-one";
    bag[1] = "item-two";
    PD::SetInventory(bag);
    for (const char* name : {"ints.ply", "bools.ply", "floats.ply", "strings.ply", "inventory.ply"})
        EXPECT_EQ(file(name), golden(name)) << name;
    EXPECT_EQ(PD::GetInventory(), bag);
}

TEST_F(SaveStoreTest, AnEmptyDictionaryHasNoPairArray) {
    // What .NET writes for a dictionary that never held an entry: three members, no array.
    const Bytes empty = Stream().header().intDict(0, 0, -1).end().b;
    // The length -1 makes the builder leave out the fourth member and the array; a length of 0
    // would still write both. The file exists, so the absent key reads as -1 and not 0.
    put("ints.ply", empty);
    EXPECT_EQ(PD::GetInt("k"), -1);
    EXPECT_EQ(nrbf::write(nrbf::dictionaryToGraph(nrbf::StringDictionary<std::int32_t>{})), empty);
}

// ---- bucket count and change counter ----------------------------------------------------------------------

TEST_F(SaveStoreTest, HashSizeGrowsAndVersionCountsLikeTheReferenceDictionary) {
    // A full table grows to the table prime at or above twice its size: 3 to 7 at the 4th entry, 7
    // to 17 at the 8th, 17 to 37 at the 18th and 37 to 89 at the 38th. The 10 and 40 entry steps
    // check that it stays put in between.
    const struct {
        int entries;
        int hashSize;
    } steps[] = {{1, 3}, {3, 3}, {4, 7}, {8, 17}, {10, 17}, {18, 37}, {40, 89}};
    // Carried across the steps, so each step adds only the keys still missing. Every key is thus
    // set once and counts one change, which keeps the version equal to the number of entries.
    int added = 0;
    for (const auto& s : steps) {
        for (; added < s.entries; ++added) PD::SetInt("k" + std::to_string(added), added);
        const auto d = decode<std::int32_t>(file("ints.ply"));
        EXPECT_EQ(d.hashSize, s.hashSize) << s.entries << " entries";
        EXPECT_EQ(d.version, s.entries) << s.entries << " entries";
    }
    // The removal and the addition count one change each, so 40 becomes 42. There are still 40
    // entries, so the bucket count stays at 89.
    PD::SetInt("k5", 99);  // an existing key: removed, then added
    EXPECT_EQ(decode<std::int32_t>(file("ints.ply")).version, 42);
    EXPECT_EQ(decode<std::int32_t>(file("ints.ply")).hashSize, 89);
}

// The offset of the dictionary's HashSize value in a stream of the store (after Version and the comparer's
// reference).
std::size_t hashSizeAt(const Bytes& b) {
    const std::uint8_t ref2[] = {9, 2, 0, 0, 0};
    // Looks for the reference record to object 2, the comparer: a type byte 9 and a four-byte id.
    // HashSize follows directly, hence the 5 added to the match. The stream must contain that
    // reference.
    auto it = std::search(b.begin(), b.end(), std::begin(ref2), std::end(ref2));
    return std::size_t(it - b.begin()) + 5;
}

TEST_F(SaveStoreTest, HashSizeReadBackIsTheNextTablePrimeAndOnlyAHint) {
    // The stored value is raised to a prime of the table, not to the nearest prime: 200 gives 239
    // although 211 is prime. With 0 stored, the two pairs alone ask for at least 2 buckets, which
    // gives 3.
    const struct {
        std::int32_t stored;
        std::int32_t after;  // HashSize after one more key
    } cases[] = {{3, 3}, {4, 7}, {7, 7}, {8, 11}, {0, 3}, {200, 239}};  // 0 with pairs: the pairs still count
    for (const auto& c : cases) {
        PD::SetInt("a", 1);
        PD::SetInt("b", 2);
        Bytes b = file("ints.ply");
        // Overwrites the four bytes in the machine's own order, which must be little-endian to
        // match the stream.
        std::memcpy(&b[hashSizeAt(b)], &c.stored, 4);
        put("ints.ply", b);
        EXPECT_EQ(PD::GetInt("b"), 2) << c.stored;
        PD::SetInt("c", 3);
        const auto d = decode<std::int32_t>(file("ints.ply"));
        EXPECT_EQ(d.hashSize, c.after) << c.stored;
        EXPECT_THAT(d.pairs(), ElementsAre(Pair("a", 1), Pair("b", 2), Pair("c", 3))) << c.stored;
        // Two additions before the patch and one after it make 3; a changed bucket count does not
        // touch the version.
        EXPECT_EQ(d.version, 3) << c.stored;
        // Each case must start without a file, or the next one would inherit this one's version
        // and third key.
        files->remove("/data/ints.ply");
    }
}

TEST_F(SaveStoreTest, TheVersionIsCarriedOnFromTheFile) {
    put("ints.ply", Stream().header().intDict(1000, 3, 1).firstPair(-4).string(5, "a").i32(1).end().b);
    // The key exists, so the version goes up by two, from 1000 to 1002. The new key "b" below adds
    // only one.
    PD::SetInt("a", 2);
    EXPECT_EQ(decode<std::int32_t>(file("ints.ply")).version, 1002);
    PD::SetInt("b", 2);
    EXPECT_EQ(decode<std::int32_t>(file("ints.ply")).version, 1003);
    put("ints.ply", Stream().header().intDict(0x7FFFFFFF, 3, 1).firstPair(-4).string(5, "a").i32(1).end().b);
    PD::SetInt("b", 2);  // the counter wraps as .NET's does
    // The smallest 32-bit value is written as a subtraction because its positive counterpart does
    // not fit an int.
    EXPECT_EQ(decode<std::int32_t>(file("ints.ply")).version, -0x7FFFFFFF - 1);
}

TEST(HashPrime, FollowsTheReferenceTableAndItsSearchBeyond) {
    // Values measured with the reference runtime's own function.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 3}, {1, 3}, {3, 3}, {4, 7}, {8, 11}, {7199369, 7199369}, {7199370, 7199371},
        {100000000, 100000007}, {2147483000, 2147483029}, {2147483647, 2147483647}};
    for (auto [in, out] : cases) EXPECT_EQ(nrbf::hashPrime(in), out) << in;
    EXPECT_EQ(nrbf::grownHashSize(3), 7);
    // Twice 197 is 394. The answer is 431 and not the nearer prime 397, which shows that growth
    // also takes its sizes from the table.
    EXPECT_EQ(nrbf::grownHashSize(197), 431);
}

}  // namespace
