// The MS-NRBF reader and writer on hand-made streams: what another conforming writer may produce is read,
// and every kind of damage is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "SaveStoreFixture.h"
#include "core/nrbf/KnownLayout.h"
#include "core/nrbf/Reader.h"
#include "core/nrbf/Scan.h"
#include "core/nrbf/StringArray.h"
#include "core/nrbf/StringDictionary.h"
#include "core/nrbf/Writer.h"

using namespace savetest;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

using Texts = nrbf::Texts;
using TextDict = nrbf::StringDictionary<std::optional<std::string>>;
using IntDict = nrbf::StringDictionary<std::int32_t>;

// Reads through the object graph and returns the pairs in their stored order. A root that is not
// such a dictionary comes back empty rather than as a FormatError, so it is turned into an
// exception here to fail the test instead of being dereferenced.
std::vector<IntDict::Pair> intPairs(const Bytes& b) {
    auto d = nrbf::dictionaryFromGraph<std::int32_t>(nrbf::read(b));
    if (!d) throw std::runtime_error("no ints dictionary");
    return d->pairs();
}
std::vector<TextDict::Pair> textPairs(const Bytes& b) {
    auto d = nrbf::dictionaryFromGraph<std::optional<std::string>>(nrbf::read(b));
    if (!d) throw std::runtime_error("no texts dictionary");
    return d->pairs();
}
// The limit of 65536 slots is far above any array given to this helper; the limit itself is tested
// on its own at the end.
Texts bag(const Bytes& b) {
    auto t = nrbf::stringArrayFromGraph(nrbf::read(b), 1 << 16);
    if (!t) throw std::runtime_error("no text array");
    return *t;
}

// The member types of a pair whose value is a text, passed to `dict` and `firstPair` where the
// default would describe an Int32 value.
const auto T = Stream::texts();

// In the first stream the key of pair -4 refers to text 8, which is written last, as the value of
// pair -6. The reader therefore cannot resolve references as it meets them. The second argument of
// `nextPair` names the earlier pair whose class description is used again.
TEST(NrbfRead, AcceptsWhatOtherConformingWritersProduce) {
    // Texts given by reference, backwards and forwards.
    EXPECT_THAT(textPairs(Stream()
                              .header()
                              .dict(T, 2, 3, 2)
                              .firstPair(-4, T).ref(8).string(5, "v1")
                              .nextPair(-6, -4).string(7, "k2").string(8, "k1")
                              .end().b),
                ElementsAre(Pair("k1", "v1"), Pair("k2", "k1")));
    // Here the reference points backwards: the second value is text 5, the first pair's key, so
    // "b" maps to "a". The null value must stay apart from an empty text.
    EXPECT_THAT(textPairs(Stream()
                              .header()
                              .dict(T, 2, 3, 2)
                              .firstPair(-4, T).string(5, "a").null()
                              .nextPair(-6, -4).string(7, "b").ref(5)
                              .end().b),
                ElementsAre(Pair("a", std::nullopt), Pair("b", "a")));
    // Pairs with positive ids, and a comparer written after the pair array.
    {
        // Written out field by field because the helper fixes the ids and the order. The
        // dictionary refers to comparer 2 and pair array 3, and the comparer record comes only
        // after the array. The comparer's name is an arbitrary one, so the reader must not insist
        // on a known class.
        Stream s;
        s.header().u8(4).i32(1).text(dictName("System.Int32")).i32(4);
        s.text("Version").text("Comparer").text("HashSize").text("KeyValuePairs");
        s.u8(0).u8(3).u8(0).u8(3).u8(8).text("Some.Other.Comparer").u8(8).text(pairName("System.Int32") + "[]");
        s.i32(1).ref(2).i32(3).ref(3);
        s.u8(7).i32(3).u8(0).i32(1).i32(1).u8(3).text(pairName("System.Int32"));
        s.firstPair(4).string(5, "x").i32(42);
        s.u8(4).i32(2).text("Some.Other.Comparer").i32(0).end();
        EXPECT_THAT(intPairs(s.b), ElementsAre(Pair("x", 42)));
    }
    // The .NET default comparer's name, and a null comparer.
    EXPECT_THAT(intPairs(Stream()
                             .header()
                             .dict(Stream::ints(), 1, 3, 1,
                                   "System.Collections.Generic.GenericEqualityComparer`1[[System.String" + kLib + "]]")
                             .firstPair(-4).string(5, "g").i32(-7)
                             .end().b),
                ElementsAre(Pair("g", -7)));
    {
        // Starts from a valid stream and edits two places. The 5-byte reference to object 2
        // becomes the single null byte 10, and then the comparer record itself is cut out. Leaving
        // that record in would make the stream damaged, since an object that the root does not
        // reach is refused.
        Bytes b = Stream().header().intDict(1, 3, 1).firstPair(-4).string(5, "n").i32(1).end().b;
        const Bytes ref2 = {9, 2, 0, 0, 0};
        auto at = std::search(b.begin(), b.end(), ref2.begin(), ref2.end());
        at = b.erase(at, at + 5);
        b.insert(at, 10);  // Comparer: null, and no comparer record
        const Bytes comparer = Stream().u8(4).i32(2).text("System.Collections.Generic.InternalStringComparer").i32(0).b;
        b.erase(std::search(b.begin(), b.end(), comparer.begin(), comparer.end()),
                std::search(b.begin(), b.end(), comparer.begin(), comparer.end()) + std::ptrdiff_t(comparer.size()));
        EXPECT_THAT(intPairs(b), ElementsAre(Pair("n", 1)));
    }
    // Null runs of every length encoding, and a text array written as a general array.
    EXPECT_EQ(bag(Stream()
                      .header()
                      .u8(17).i32(1).i32(300)
                      .string(2, "void").null().u8(13).u8(3).ref(2).u8(14).i32(293).string(3, "end")
                      .end().b),
              [] {
                  Texts t(300);
                  t[0] = "void";
                  t[5] = "void";
                  t[299] = "end";
                  return t;
              }());
    EXPECT_EQ(bag(Stream().header().u8(7).i32(1).u8(0).i32(1).i32(2).u8(1).string(2, "a").null().end().b),
              (Texts{"a", std::nullopt}));
    EXPECT_EQ(bag(Stream().header().u8(17).i32(1).i32(0).end().b), Texts{});
}

// One damaged stream. The name is more than a label: it is the key under which the expected
// message is looked up, so it must be unique within its table and match that entry exactly.
struct Bad {
    const char* name;
    Bytes bytes;
};

// A valid ints dictionary with one pair, its key's record replaced by `key`.
Bytes onePair(const std::function<void(Stream&)>& key, std::int32_t value = 1) {
    Stream s;
    s.header().intDict(1, 3, 1).firstPair(-4);
    key(s);
    s.i32(value).end();
    return s.b;
}

// A valid text array whose slots are `slots`.
Bytes array(std::int32_t length, const std::function<void(Stream&)>& slots) {
    Stream s;
    s.header().u8(17).i32(1).i32(length);
    slots(s);
    s.end();
    return s.b;
}

// An ints dictionary holding ("k", 1) as a writer that names the classes' library writes it (the .NET
// serialiser on another runtime, or under a binder): a library record, classes with members and types that
// point at it, member types of the class kind. `inSlot` writes the dictionary as a system class and the
// library record in the array's slot, just before the pair's class.
Bytes withLibrary(const std::string& library, bool inSlot = false, std::int32_t usedId = 2) {
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[[System.String" + kLib + "]]";
    const std::string pair = pairName("System.Int32");
    const int classKind = inSlot ? 3 : 4;
    // Writes a type reference: a class of a named library carries the library's id after its name,
    // a system class only the name.
    auto classType = [&](Stream& s, const std::string& name) -> Stream& {
        s.text(name);
        return inSlot ? s : s.i32(usedId);
    };
    Stream s;
    s.header();
    if (!inSlot) s.u8(12).i32(2).text(library);
    s.u8(inSlot ? 4 : 5).i32(1).text(dictName("System.Int32")).i32(4);
    s.text("Version").text("Comparer").text("HashSize").text("KeyValuePairs");
    s.u8(0).u8(classKind).u8(0).u8(classKind).u8(8);
    classType(s, comparer).u8(8);
    classType(s, pair + "[]");
    // This second id is not a repeat by mistake. The one before it belongs to the type of the last
    // member, and this one ends the dictionary's own class description.
    if (!inSlot) s.i32(usedId);
    s.i32(1).ref(3).i32(3).ref(4);
    s.u8(inSlot ? 4 : 5).i32(3).text(comparer).i32(0);
    if (!inSlot) s.i32(usedId);
    s.u8(7).i32(4).u8(0).i32(1).i32(1).u8(classKind);
    classType(s, pair);
    if (inSlot) s.u8(12).i32(2).text(library);
    // The pair is written with a library id in both forms. With `inSlot` it is the only class that
    // has one, so the reader must treat it as equal to the system class that the array declares.
    s.u8(5).i32(-5).text(pair).i32(2).text("key").text("value").u8(1).u8(0).u8(8).i32(usedId);
    s.string(6, "k").i32(1).end();
    return s.b;
}

// Goes through the flat scan instead of the graph. No value means that the root is not an Int32
// dictionary, while damage throws. The keys are views, so the bytes passed in must outlive the
// result; a temporary argument lasts until the comparison it stands in is done.
std::optional<std::vector<std::pair<std::string_view, std::int32_t>>> flatInts(const Bytes& b) {
    const nrbf::Scan s = nrbf::scan(b);
    auto d = nrbf::dictionaryFromScan<std::int32_t>(s);
    if (!d) return std::nullopt;
    return d->pairs;
}

TEST(NrbfRead, ReadsClassesUnderALibraryRecordAsTheSystemLibrarysOwn) {
    const std::string fullName = kLib.substr(2);  // "mscorlib, Version=4.0.0.0, ..."
    const std::vector<std::pair<std::string_view, std::int32_t>> k1 = {{"k", 1}};
    EXPECT_EQ(flatInts(withLibrary(fullName)), k1);
    EXPECT_EQ(flatInts(withLibrary("mscorlib")), k1);
    EXPECT_EQ(flatInts(withLibrary(fullName, true)), k1);
    EXPECT_THAT(intPairs(withLibrary("mscorlib")), ElementsAre(Pair("k", 1)));
    // A class of another library is another class: the root is no dictionary, a pair is no pair.
    EXPECT_EQ(flatInts(withLibrary("Game.Saves, Version=1.0.0.0")), std::nullopt);
    // The root is a system class here and so passes as a dictionary; only the pair belongs to the
    // other library, which makes this damage rather than a different kind of file. The name
    // differs from the right one by a single trailing letter, so matching just the beginning would
    // let it through.
    EXPECT_THROW(flatInts(withLibrary("mscorlibx", true)), nrbf::FormatError);
    // The bag: a library record may stand before the array of texts too.
    EXPECT_EQ(bag(Stream().header().u8(12).i32(2).text("mscorlib").u8(17).i32(1).i32(2).string(3, "void").null().end().b),
              (Texts{"void", std::nullopt}));
    // A graph of a named library reads, but is not written: the store writes system classes only.
    EXPECT_THROW(nrbf::write(nrbf::read(withLibrary("mscorlib"))), nrbf::FormatError);

    const Bytes good = withLibrary("mscorlib");
    const Bytes tail = {11};
    // A library record is allowed only at certain places, once per id, and before a class that
    // uses it. The cut at 25 bytes leaves the 17-byte header, the record byte, the id, the length
    // byte and two letters of the name, so the stream ends inside the text.
    const std::vector<std::pair<const char*, Bytes>> bad = {
        {"library not found", withLibrary("mscorlib", false, 9)},
        {"library twice", [&] {
             Bytes b = Stream().header().u8(12).i32(2).text("mscorlib").b;
             // The stream header is 17 bytes long, so copying from there appends the library
             // record a second time, followed by the rest of a valid stream.
             b.insert(b.end(), good.begin() + 17, good.end());
             return b;
         }()},
        {"library before a text", Stream().header().u8(12).i32(2).text("mscorlib").string(1, "x").end().b},
        {"library before the end", Stream().header().string(1, "x").u8(12).i32(2).text("mscorlib").end().b},
        {"library in a text slot", array(1, [](Stream& s) { s.u8(12).i32(2).text("mscorlib").string(2, "x"); })},
        {"library after the end", [&] { return Stream().raw(good).u8(12).i32(2).text("mscorlib").b; }()},
        {"truncated library", Bytes(good.begin(), good.begin() + 25)},
    };
    for (const auto& [name, bytes] : bad) EXPECT_THROW(nrbf::scan(bytes), nrbf::FormatError) << name;
}

// Reads `b` both ways; true when the known layout applies, and then both readings agree.
template <class V>
bool readDirectly(const Bytes& b) {
    const auto known = nrbf::readKnownLayout<V>(b);
    const nrbf::Scan s = nrbf::scan(b);
    const auto general = nrbf::dictionaryFromScan<V>(s);
    if (!known) return false;
    EXPECT_TRUE(general);
    if (!general) return true;
    EXPECT_EQ(known->version, general->version);
    EXPECT_EQ(known->hashSize, general->hashSize);
    // Comparing the rewritten bytes covers the pairs, their order and their exact values in one
    // go. For floats it is also stricter than ==, which takes 0 and -0 as equal.
    EXPECT_EQ(nrbf::write(nrbf::dictionaryToGraph(nrbf::toDictionary(*known))),
              nrbf::write(nrbf::dictionaryToGraph(nrbf::toDictionary(*general))));
    return true;
}

TEST(NrbfRead, TheStoresOwnLayoutIsReadDirectlyAndEveryOtherByTheGeneralReader) {
    EXPECT_TRUE(readDirectly<std::int32_t>(golden("ints.ply")));
    EXPECT_TRUE(readDirectly<bool>(golden("bools.ply")));
    EXPECT_TRUE(readDirectly<float>(golden("floats.ply")));
    EXPECT_TRUE(readDirectly<std::optional<std::string>>(golden("strings.ply")));
    {
        TextDict d;  // texts by reference, a null value, many pairs
        // Key k3 gets the value k1, for example. The value's number is never above the key's own,
        // so every one of these values is a text that already stands in the stream and is written
        // as a reference.
        for (int i = 0; i < 50; ++i) d.set("k" + std::to_string(i), "k" + std::to_string(i / 2));
        d.set("none", std::nullopt);
        EXPECT_TRUE(readDirectly<std::optional<std::string>>(nrbf::write(nrbf::dictionaryToGraph(d))));
    }
    // Each of these is a valid stream that departs from the store's own layout in some way. The
    // 200-letter key needs a two-byte length prefix, and the key numbered 6 skips id 5. The direct
    // reader must decline them quietly, not throw, so that the general reader gets its turn.
    const std::vector<std::pair<const char*, Bytes>> others = {
        {"text referred to before it is written",
         Stream().header().dict(T, 2, 3, 2).firstPair(-4, T).ref(8).string(5, "v1")
             .nextPair(-6, -4).string(7, "k2").string(8, "k1").end().b},
        {"another comparer", Stream().header().dict(Stream::ints(), 1, 3, 1, "Some.Comparer")
             .firstPair(-4).string(5, "g").i32(-7).end().b},
        {"a library record", withLibrary("mscorlib")},
        {"no pair array", Stream().header().intDict(0, 0, -1).end().b},
        {"a long key", onePair([](Stream& s) { s.string(5, std::string(200, 'k')); })},
        {"ids numbered otherwise", onePair([](Stream& s) { s.string(6, "k"); })},
    };
    for (const auto& [name, b] : others) {
        // The table mixes text and Int32 dictionaries, so both value types are tried: neither may
        // be read directly, and at least one must be read in general.
        EXPECT_FALSE(readDirectly<std::int32_t>(b) || readDirectly<std::optional<std::string>>(b)) << name;
        EXPECT_TRUE(nrbf::readDictionary<std::int32_t>(b) || nrbf::readDictionary<std::optional<std::string>>(b))
            << name;
    }
    // Damage in the known layout is left to the general reader, which reports it; a repeated key is refused.
    const Bytes ints = golden("ints.ply");
    // Every proper prefix is tried, the empty one included. The two calls answer differently: the
    // direct reader returns nothing, and the full read throws.
    for (std::size_t n = 0; n < ints.size(); ++n) {
        const std::span cut(ints.data(), n);
        EXPECT_FALSE(nrbf::readKnownLayout<std::int32_t>(cut)) << n;
        EXPECT_THROW(nrbf::readDictionary<std::int32_t>(cut), nrbf::FormatError) << n;
    }
    Bytes notUtf8 = onePair([](Stream& s) { s.string(5, "k"); });
    // Counted from the end: one byte for the end record, four for the Int32 value, then the key's
    // byte.
    notUtf8[notUtf8.size() - 6] = 0xFF;  // the key's one byte
    EXPECT_THROW(nrbf::readDictionary<std::int32_t>(notUtf8), nrbf::FormatError);
    const Bytes twice = Stream().header().intDict(2, 3, 2).firstPair(-4).string(5, "k").i32(1).nextPair(-6, -4)
                            .string(7, "k").i32(2).end().b;
    // A repeated key is the exception to declining quietly. The layout itself is right, so the
    // direct reader throws instead of handing the bytes on.
    EXPECT_THROW(nrbf::readKnownLayout<std::int32_t>(twice), nrbf::FormatError);
}

// Reading fails with a message naming `why`.
void expectRefusal(const std::function<void()>& read, const std::string& name, const std::string& why) {
    try {
        read();
        ADD_FAILURE() << name << ": read";
    } catch (const nrbf::FormatError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(why)) << name;
    }
}

TEST(NrbfRead, RefusesDamage) {
    // The undamaged stream is shown to read first; otherwise the variants built from it could be
    // refused for a fault they all share.
    const Bytes good = onePair([](Stream& s) { s.string(5, "k"); });
    ASSERT_THAT(intPairs(good), ElementsAre(Pair("k", 1)));
    // Byte 9 is the major version, after the record byte and two 4-byte ids. The prefix 80 80 80
    // 80 08 encodes 8 << 28, which is 2^31 and one more than an Int32 holds; 81 00 encodes 1 in
    // two bytes where one is enough. ED B0 80 would be U+DC00, half of a surrogate pair. In the
    // metadata case pair -8 names pair -6, which only borrowed its description from -4, so it
    // cannot lend it on.
    const std::vector<Bad> cases = {
        {"no header", Bytes(good.begin() + 1, good.end())},
        {"format version 2", [&] { Bytes b = good; b[9] = 2; return b; }()},
        {"root id missing", Stream().header(7).string(1, "x").end().b},
        {"object id 0", Stream().header(0).string(0, "x").end().b},
        {"unknown record at top", Stream().header().string(1, "x").u8(0x0C).end().b},
        {"unknown record byte", Stream().header().string(1, "x").u8(0xFF).end().b},
        {"boxed primitive in a slot", onePair([](Stream& s) { s.u8(8).u8(18); })},
        {"message end in a slot", onePair([](Stream& s) { s.end(); })},
        {"reference at top", Stream().header().string(1, "x").ref(1).end().b},
        {"dangling reference", onePair([](Stream& s) { s.ref(99); })},
        {"reference to id 0", onePair([](Stream& s) { s.ref(0); })},
        {"duplicate id", onePair([](Stream& s) { s.string(3, "k"); })},
        {"duplicate id of a pair", onePair([](Stream& s) { s.string(-4, "k"); })},
        {"key is not a text", onePair([](Stream& s) { s.ref(2); })},
        {"null run in a class", onePair([](Stream& s) { s.u8(13).u8(1); })},
        {"over-long prefix, six bytes", onePair([](Stream& s) { s.u8(6).i32(5).raw({0x81, 0x80, 0x80, 0x80, 0x80, 0}); })},
        {"over-long prefix, above 2^31", onePair([](Stream& s) { s.u8(6).i32(5).raw({0x80, 0x80, 0x80, 0x80, 0x08}); })},
        {"over-long prefix, zero padded", onePair([](Stream& s) { s.u8(6).i32(5).raw({0x81, 0x00, 'k'}); })},
        {"text longer than the bytes left", onePair([](Stream& s) { s.u8(6).i32(5).raw({0x7F, 'k'}); })},
        {"text not UTF-8", onePair([](Stream& s) { s.string(5, "\xC3\x28"); })},
        {"text with a surrogate", onePair([](Stream& s) { s.string(5, "\xED\xB0\x80"); })},
        {"trailing garbage", [&] { Bytes b = good; b.push_back(0); return b; }()},
        {"a record nothing refers to", [&] {
             Bytes b = good;
             // Drops the end record so that the stray text lands inside the stream; after the end
             // it would be refused as trailing bytes instead.
             b.pop_back();
             return Stream().raw(b).string(99, "stray").end().b;
         }()},
        {"no message end", Bytes(good.begin(), good.end() - 1)},
        {"metadata not found", Stream().header().intDict(1, 3, 1).nextPair(-4, -9).string(5, "k").i32(1).end().b},
        {"metadata is not a class record",
         Stream().header().intDict(1, 3, 3).firstPair(-4).string(5, "a").i32(1).nextPair(-6, -4).string(7, "b")
             .i32(1).nextPair(-8, -6).string(9, "c").i32(1).end().b},
        {"member count beyond the bytes", Stream().header().u8(4).i32(1).text("C").i32(1000).end().b},
        {"member twice", Stream().header().u8(4).i32(1).text("C").i32(2).text("a").text("a").u8(0).u8(0).u8(8).u8(8)
             .i32(1).i32(2).end().b},
        {"unsupported member type", Stream().header().u8(4).i32(1).text("C").i32(1).text("a").u8(4).text("D").i32(2)
             .null().end().b},
        {"unsupported primitive", Stream().header().u8(4).i32(1).text("C").i32(1).text("a").u8(0).u8(3).u8('x')
             .end().b},
        {"boolean 2", Stream().header().u8(4).i32(1).text("C").i32(1).text("a").u8(0).u8(1).u8(2).end().b},
        {"reference cycle through itself",
         Stream().header().u8(4).i32(1).text("C").i32(1).text("a").u8(2).ref(1).end().b},
        {"reference cycle of two",
         Stream().header().u8(4).i32(1).text("C").i32(1).text("a").u8(2).ref(2).u8(1).i32(2).i32(1).ref(1).end().b},
        {"array slot referring to its array",
         Stream().header().u8(7).i32(1).u8(0).i32(1).i32(1).u8(2).ref(1).end().b},
        {"text slot holding an array", array(1, [](Stream& s) { s.u8(17).i32(2).i32(0); })},
        {"text slot referring to a class",
         Stream().header().u8(17).i32(1).i32(1).ref(2).u8(4).i32(2).text("C").i32(0).end().b},
        {"null run longer than the array", array(3, [](Stream& s) { s.u8(13).u8(4); })},
        {"null run of 0", array(3, [](Stream& s) { s.u8(13).u8(0).u8(13).u8(3); })},
        {"negative array length", array(-1, [](Stream&) {})},
        {"huge array, few slots", array(0x7FFFFFFF, [](Stream& s) { s.null(); })},
        {"two-dimension array", Stream().header().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(1).end().b},
        {"rank 2", Stream().header().u8(7).i32(1).u8(0).i32(2).i32(1).i32(1).u8(1).end().b},
        {"array of primitives", Stream().header().u8(7).i32(1).u8(0).i32(1).i32(1).u8(0).u8(8).i32(5).end().b},
    };
    // This pass checks only the type of the exception, over the whole table; the second pass below
    // compares the messages.
    for (const auto& c : cases) EXPECT_THROW(nrbf::read(c.bytes), nrbf::FormatError) << c.name;
    // Each refusal for its own reason, so a check that a later one shadows is noticed.
    const std::map<std::string, std::string> why = {
        {"no header", "no stream header"},
        {"format version 2", "unsupported format version"},
        {"root id missing", "root object 7 not found"},
        {"object id 0", "object id 0"},
        {"unknown record at top", "truncated"},  // 12 is a library record now: it reads on and runs out
        {"unknown record byte", "unexpected record 255 at top level"},
        {"boxed primitive in a slot", "unexpected record 8 in a slot"},
        {"message end in a slot", "unexpected record 11 in a slot"},
        {"reference at top", "unexpected record 9 at top level"},
        {"dangling reference", "reference to missing object 99"},
        {"reference to id 0", "reference to id 0"},
        {"duplicate id", "object id 3 twice"},
        {"duplicate id of a pair", "object id -4 twice"},
        {"key is not a text", "object 2 has another type than declared"},
        {"null run in a class", "null run outside an array"},
        {"over-long prefix, six bytes", "over-long length prefix"},
        {"over-long prefix, above 2^31", "over-long length prefix"},
        {"over-long prefix, zero padded", "over-long length prefix"},
        {"text longer than the bytes left", "truncated"},
        {"text not UTF-8", "text is not UTF-8"},
        {"text with a surrogate", "text is not UTF-8"},
        {"trailing garbage", "bytes after the end of the stream"},
        {"a record nothing refers to", "object 99 is not reached from the root"},
        {"no message end", "truncated"},
        {"metadata not found", "class metadata -9 not found"},
        {"metadata is not a class record", "class metadata -6 not found"},
        {"member count beyond the bytes", "member count larger than the bytes left"},
        {"member twice", "member a twice"},
        {"unsupported member type", "library 2 not found"},  // type 4 names a library now
        {"unsupported primitive", "unsupported primitive type"},
        {"boolean 2", "boolean other than 0 or 1"},
        {"reference cycle through itself", "reference cycle through object 1"},
        {"reference cycle of two", "reference cycle through object 1"},
        {"array slot referring to its array", "reference cycle through object 1"},
        {"text slot holding an array", "unexpected record 17 in a slot"},
        {"text slot referring to a class", "object 2 has another type than declared"},
        {"null run longer than the array", "null run longer than the array"},
        {"null run of 0", "null run longer than the array"},
        {"negative array length", "negative array length"},
        {"huge array, few slots", "unexpected record 11 in a slot"},
        {"two-dimension array", "only single-dimension arrays are supported"},
        {"rank 2", "array rank other than 1"},
        {"array of primitives", "arrays of primitives are not supported"},
    };
    for (const auto& c : cases) expectRefusal([&] { nrbf::read(c.bytes); }, c.name, why.at(c.name));
}

// These streams are about what a dictionary may contain rather than how records are encoded: keys,
// pairs, counts and member types have to fit together. Both steps, reading the graph and turning
// it into a dictionary, are run for each case.
TEST(NrbfRead, RefusesUnsoundDictionaries) {
    // A repeated key must be found however it is written: as two separate texts, as a reference to
    // the first key's text, or as a second array slot that refers to the same pair, 4. In the last
    // case the stream holds only one pair object, so checking object ids alone would not find it.
    const std::vector<Bad> cases = {
        {"duplicate key", Stream().header().intDict(2, 3, 2).firstPair(-4).string(5, "k").i32(1).nextPair(-6, -4)
             .string(7, "k").i32(2).end().b},
        {"duplicate key by reference", Stream().header().intDict(2, 3, 2).firstPair(-4).string(5, "k").i32(1)
             .nextPair(-6, -4).ref(5).i32(2).end().b},
        {"the same pair twice",
         Stream().header().u8(4).i32(1).text(dictName("System.Int32")).i32(4)
             .text("Version").text("Comparer").text("HashSize").text("KeyValuePairs")
             .u8(0).u8(3).u8(0).u8(3).u8(8).text("X").u8(8).text(pairName("System.Int32") + "[]")
             .i32(2).ref(2).i32(3).ref(3)
             .u8(4).i32(2).text("X").i32(0)
             .u8(7).i32(3).u8(0).i32(1).i32(2).u8(3).text(pairName("System.Int32"))
             .firstPair(4).string(5, "k").i32(1).ref(4)
             .end().b},
        {"null key", onePair([](Stream& s) { s.null(); })},
        {"null pair", Stream().header().intDict(1, 3, 1).null().end().b},
        {"negative HashSize", Stream().header().intDict(1, -3, 1).firstPair(-4).string(5, "k").i32(1).end().b},
        {"HashSize without pairs", Stream().header().intDict(1, 3, -1).end().b},
        {"comparer with state", [] {
             Bytes b = Stream().header().intDict(1, 3, 0).end().b;
             // The comparer record (id 2, no members) gets one Int32 member.
             const Bytes head = {4, 2, 0, 0, 0};
             // The search finds the record byte 4 followed by id 2. Skipping those 5 bytes leads
             // to the name's one-byte length, and skipping that and the name leads to the member
             // count.
             auto at = std::search(b.begin(), b.end(), head.begin(), head.end());
             at += 5;
             at += 1 + *at;  // its name
             // Replaces the zero member count with 1, then the name "a", the type bytes for an
             // Int32, and the value 7. Only the comparer's state changes; its class name and id
             // stay as they were.
             const Bytes members = {1, 0, 0, 0, 1, 'a', 0, 8, 7, 0, 0, 0};
             b.erase(at, at + 4);
             b.insert(at, members.begin(), members.end());
             return b;
         }()},
        {"pair of another class", [] {
             Stream s;
             // The members have the right names and types, so only the class name tells this
             // object from a pair.
             s.header().intDict(1, 3, 1).u8(4).i32(-4).text("Other").i32(2).text("key").text("value").u8(1).u8(0)
                 .u8(8).string(5, "k").i32(1).end();
             return s.b;
         }()},
        {"pair value of another type", [] {
             Stream s;
             // The class name still promises an Int32 value, but the member is declared and
             // written as a boolean. The reader has to check the declared member type and not rely
             // on the name.
             s.header().intDict(1, 3, 1).u8(4).i32(-4).text(pairName("System.Int32")).i32(2).text("key").text("value")
                 .u8(1).u8(0).u8(1).string(5, "k").u8(1).end();
             return s.b;
         }()},
        {"unknown member", [] {
             Stream s;
             // "Extra" takes the place of the pair array among the four members, so the member
             // count alone does not give it away.
             s.header().u8(4).i32(1).text(dictName("System.Int32")).i32(4)
                 .text("Version").text("Comparer").text("HashSize").text("Extra")
                 .u8(0).u8(3).u8(0).u8(0).u8(8).text("X").u8(8).u8(8)
                 .i32(1).ref(2).i32(0).i32(0).u8(4).i32(2).text("X").i32(0).end();
             return s.b;
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(
            {
                const nrbf::Graph g = nrbf::read(c.bytes);
                nrbf::dictionaryFromGraph<std::int32_t>(g);
            },
            nrbf::FormatError)
            << c.name;
    }
    const std::map<std::string, std::string> why = {
        {"duplicate key", "key \"k\" twice"},
        {"duplicate key by reference", "key \"k\" twice"},
        {"the same pair twice", "key \"k\" twice"},
        {"null key", "null key"},
        {"null pair", "null pair"},
        {"negative HashSize", "negative HashSize"},
        {"HashSize without pairs", "KeyValuePairs missing"},
        {"comparer with state", "comparer is not a stateless class"},
        {"pair of another class", "pair of another class"},
        {"pair value of another type", "pair value mistyped"},
        {"unknown member", "unknown dictionary member Extra"},
    };
    for (const auto& c : cases)
        expectRefusal([&] { nrbf::dictionaryFromGraph<std::int32_t>(nrbf::read(c.bytes)); }, c.name, why.at(c.name));
}

// Cuts at every length from 0 to one byte short, so each field of each record is broken off at
// least once. A cut must never pass as a shorter but valid file.
TEST(NrbfRead, EveryTruncationOfAGoldenFileIsRefused) {
    for (const char* name : {"ints.ply", "bools.ply", "floats.ply", "strings.ply", "inventory.ply"}) {
        const Bytes b = golden(name);
        for (std::size_t n = 0; n < b.size(); ++n)
            EXPECT_THROW(nrbf::read(std::span(b.data(), n)), nrbf::FormatError) << name << " cut at " << n;
    }
}

// An unchanged file has to survive a read and a write exactly, so the graph must keep the object
// ids, the order of records and the choice between a text and a reference to it.
TEST(NrbfWrite, RewritesTheReferenceSerialisersFilesByteForByte) {
    for (const char* name : {"ints.ply", "bools.ply", "floats.ply", "strings.ply", "inventory.ply"}) {
        const Bytes b = golden(name);
        EXPECT_EQ(nrbf::write(nrbf::read(b)), b) << name;
    }
}

// Slot 1 is a single null and gets the plain null record. Slots 4 and 5 make a run of 2, whose
// count fits in one byte. Slots 7 to 599 make a run of 593, which does not fit and takes the
// four-byte form. The second "a" and "b" become references to texts 2 and 3.
TEST(NrbfWrite, WritesARepeatedTextOnceAndNullRunsByLength) {
    Texts t(600);
    t[0] = "a";
    t[2] = "a";
    t[3] = "b";
    t[6] = "b";
    const Bytes b = nrbf::write(nrbf::stringArrayToGraph(t));
    const Bytes expected = Stream()
                               .header()
                               .u8(17).i32(1).i32(600)
                               .string(2, "a").null().ref(2).string(3, "b").u8(13).u8(2).ref(3).u8(14).i32(593)
                               .end().b;
    EXPECT_EQ(b, expected);
    EXPECT_EQ(bag(b), t);
}

template <class V>
void expectWrittenAlike(const nrbf::StringDictionary<V>& d, const char* name) {
    EXPECT_EQ(nrbf::writeKnownLayout(d), nrbf::write(nrbf::dictionaryToGraph(d))) << name;
}

TEST(NrbfWrite, TheKnownLayoutIsWrittenAsTheGraphWriterWritesIt) {
    IntDict ints;
    expectWrittenAlike(ints, "empty");
    for (int i = 0; i < 40; ++i) ints.set("k" + std::to_string(i), i * 37 - 500);
    // Setting an existing key replaces its value, here -315, and must not add a second pair; the
    // file would then be refused on reading.
    ints.set("k5", 1);
    expectWrittenAlike(ints, "ints");
    nrbf::StringDictionary<bool> bools;
    bools.set("t", true);
    bools.set("f", false);
    expectWrittenAlike(bools, "bools");
    nrbf::StringDictionary<float> floats;
    // Negative zero differs from zero only in its sign bit, and the next value is the largest
    // finite float. Both are lost if the bits are not copied exactly.
    floats.set("f", -0.0f);
    floats.set("g", 3.4028235e38f);
    expectWrittenAlike(floats, "floats");
    TextDict texts;  // values repeating keys and values, a null, a text longer than 127 bytes
    // "a" repeats its own key, "b" refers back to an earlier text, and the 300-letter text appears
    // first as a key and later as a value. At that length its prefix takes two bytes.
    texts.set("a", "a");
    texts.set("b", "a");
    texts.set("c", std::nullopt);
    texts.set(std::string(300, 'x'), "b");
    texts.set("d", std::string(300, 'x'));
    expectWrittenAlike(texts, "texts");
    // C3 opens a two-byte character, but 28 cannot continue it. The writer refuses such a text,
    // since the reader would reject the file it produced.
    texts.set("bad", "\xC3\x28");
    EXPECT_THROW(nrbf::writeKnownLayout(texts), nrbf::FormatError);
}

// The writer checks the graph before it can become a file: the first graph refers to object 9,
// which was never added, and the second declares two slots but holds one value.
TEST(NrbfWrite, RefusesGraphsItCannotWrite) {
    nrbf::Graph g;
    nrbf::Object a;
    a.kind = nrbf::Object::Kind::Array;
    a.id = 1;
    a.element = nrbf::TypeInfo::ofString();
    a.length = 2;
    a.values = {nrbf::Value::reference(9), nrbf::Value::null()};
    g.add(a);
    EXPECT_THROW(nrbf::write(g), nrbf::FormatError);  // missing object
    nrbf::Graph h;
    a.values = {nrbf::Value::null()};
    h.add(a);
    EXPECT_THROW(nrbf::write(h), nrbf::FormatError);  // length mismatch
}

// A run record of five bytes stands for 1000 slots here, so the size of a file says little about
// the size of the array it unpacks to. The limit is inclusive: 1000 slots pass a limit of 1000 and
// fail one of 999.
TEST(NrbfRead, BagsLongerThanTheLimitAreDamage) {
    const Bytes b = array(1000, [](Stream& s) { s.u8(14).i32(1000); });
    EXPECT_EQ(nrbf::stringArrayFromGraph(nrbf::read(b), 1000)->size(), 1000u);
    EXPECT_THROW(nrbf::stringArrayFromGraph(nrbf::read(b), 999), nrbf::FormatError);
}

}  // namespace
