// The dictionary's slots and buckets, and its graph both ways.
#include "core/nrbf/StringDictionary.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace nrbf {

namespace {

// Keeps a text-keyed dictionary in slots whose order and bucket count survive a round trip, and
// turns it into a graph and back. Reading goes from Scan to a DictionaryView of borrowed texts,
// checked for repeated keys, and toDictionary then copies that into an owning StringDictionary;
// writing walks the filled slots in order. A root of another class gives nullopt, while a root of
// the right class with unsound contents throws FormatError. The index maps a key to its slot
// number, so the index, the slots and the free list must change together.
[[noreturn]] void fail(const std::string& what) { throw FormatError(what); }

// Must stay ascending: hashPrime takes the first entry that is not below its argument.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
    1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519, 21023,
    25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307, 270371,
    324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr std::int64_t kMaxPrimeArrayLength = 0x7FEFFFFD;
constexpr std::int64_t kHashPrime = 101;

// Trial division by odd numbers up to the square root. The 64-bit type keeps d * d from
// overflowing for candidates near the 32-bit limit.
bool isPrime(std::int64_t c) {
    if (!(c & 1)) return c == 2;
    for (std::int64_t d = 3; d * d <= c; d += 2)
        if (c % d == 0) return false;
    return true;
}

template <class V>
TypeInfo valueType() {
    if constexpr (std::is_same_v<V, std::int32_t>) return TypeInfo::ofPrimitive(PrimitiveType::Int32);
    else if constexpr (std::is_same_v<V, bool>) return TypeInfo::ofPrimitive(PrimitiveType::Boolean);
    else if constexpr (std::is_same_v<V, float>) return TypeInfo::ofPrimitive(PrimitiveType::Single);
    else return TypeInfo::ofString();
}

template <class V>
const char* valueTypeName() {
    if constexpr (std::is_same_v<V, std::int32_t>) return "System.Int32";
    else if constexpr (std::is_same_v<V, bool>) return "System.Boolean";
    else if constexpr (std::is_same_v<V, float>) return "System.Single";
    else return "System.String";
}

// These names are compared character for character when reading, so a change here alters both what
// is written and what is recognised.
template <class V>
std::string typeArguments() {
    return "[[System.String" + std::string(kSystemLibrary) + "],[" + valueTypeName<V>() +
           std::string(kSystemLibrary) + "]]";
}

// The text of a key or text value: null when the slot is null.
std::optional<std::string_view> textOf(const Scan& s, const Scan::Type& declared, const Scan::Slot& v) {
    // A member declared as Object may still hold a text, so both declarations pass and the slot's
    // target decides.
    if (declared.type != BinaryType::String && declared.type != BinaryType::Object) fail("text member mistyped");
    if (v.kind == Value::Kind::Null) return std::nullopt;
    if (v.kind != Value::Kind::Reference) fail("text member mistyped");
    const Scan::Node& o = s.nodes[v.target];
    if (o.kind != Object::Kind::String) fail("text member holds another object");
    return o.text;
}

bool isInt32(const Scan::Type& t) { return t.type == BinaryType::Primitive && t.primitive == PrimitiveType::Int32; }

template <class V>
typename DictionaryView<V>::Value valueOf(const Scan& s, const Scan::Type& declared, const Scan::Slot& v) {
    if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        return textOf(s, declared, v);
    } else {
        constexpr PrimitiveType want = std::is_same_v<V, std::int32_t> ? PrimitiveType::Int32
                                       : std::is_same_v<V, bool>       ? PrimitiveType::Boolean
                                                                       : PrimitiveType::Single;
        // The declared type and the stored value must both match V; nothing is converted, so an
        // Int32 is refused where a Single is wanted.
        if (declared.type != BinaryType::Primitive || declared.primitive != want || !v.isPrimitive(want))
            fail("pair value mistyped");
        // The low 32 bits are taken as two's complement: 0xFFFFFFFF reads as -1.
        if constexpr (std::is_same_v<V, std::int32_t>) return std::int32_t(std::uint32_t(v.bits));
        else if constexpr (std::is_same_v<V, bool>) return v.bits != 0;
        else {
            const std::uint32_t b = std::uint32_t(v.bits);
            float f;
            // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0f,
            // not 1065353216.0f.
            std::memcpy(&f, &b, 4);
            return f;
        }
    }
}

}  // namespace

// The smallest table prime not below min: 0 gives 3 and 12 gives 17. Past the table, odd numbers
// are tried from min upwards, leaving out those one above a multiple of kHashPrime; if none is
// found, min itself comes back.
std::int32_t hashPrime(std::int32_t min) {
    if (min < 0) fail("negative bucket count");
    for (std::int32_t p : kPrimes)
        if (p >= min) return p;
    for (std::int64_t i = std::int64_t(min) | 1; i < 0x7FFFFFFF; i += 2)
        if (isPrime(i) && (i - 1) % kHashPrime != 0) return std::int32_t(i);
    return min;
}

// Doubles, then rounds up to a prime: 3 becomes 6, then 7. Doubling is done in 64 bits, so
// 1,100,000,000 gives 2,200,000,000 without overflow and is cut to kMaxPrimeArrayLength. A size
// already at that limit can't grow and throws.
std::int32_t grownHashSize(std::int32_t size) {
    const std::int64_t doubled = 2 * std::int64_t(size);
    if (doubled > kMaxPrimeArrayLength && kMaxPrimeArrayLength > size) return std::int32_t(kMaxPrimeArrayLength);
    if (doubled > 0x7FFFFFFF) fail("dictionary too large");
    return hashPrime(std::int32_t(doubled));
}

template <class V>
const V* StringDictionary<V>::find(std::string_view key) const {
    // The result points into the slot itself, so it must not be kept across a remove of that key.
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
}

template <class V>
bool StringDictionary<V>::remove(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    // The slot is emptied but not erased, because erasing would shift later slots and leave their
    // numbers in index_ wrong. The next add reuses the slot freed last.
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
    // Unsigned arithmetic lets the counter wrap, where a signed overflow would be undefined.
    version = std::int32_t(std::uint32_t(version) + 1);
    return true;
}

template <class V>
void StringDictionary<V>::add(std::string key, V value) {
    // Checked before anything changes, so a refused key leaves slots, index and version as they
    // were.
    if (index_.count(key)) fail("key \"" + key + "\" twice");
    if (hashSize == 0) hashSize = hashPrime(0);
    std::size_t at;
    if (!free_.empty()) {
        at = free_.back();
        free_.pop_back();
    } else {
        // Growth is considered only when no freed slot is left. With hashSize 3 and three slots
        // filled, the fourth key raises it to 7.
        if (slots_.size() == std::size_t(hashSize)) hashSize = grownHashSize(hashSize);
        at = slots_.size();
        slots_.emplace_back();
    }
    // The index takes its copy of the key first; after the next line the key has been moved from.
    index_.emplace(key, at);
    slots_[at].emplace(std::move(key), std::move(value));
    version = std::int32_t(std::uint32_t(version) + 1);
}

// Pairs come in slot order, which differs from the order of adding once a slot is reused: add A
// and B, remove A, add C, and the result is C, B.
template <class V>
std::vector<typename StringDictionary<V>::Pair> StringDictionary<V>::pairs() const {
    std::vector<Pair> out;
    out.reserve(index_.size());
    for (const auto& s : slots_)
        if (s) out.push_back(*s);
    return out;
}

template <class V>
std::string StringDictionary<V>::className() {
    return "System.Collections.Generic.Dictionary`2" + typeArguments<V>();
}

template <class V>
std::string StringDictionary<V>::pairClassName() {
    return "System.Collections.Generic.KeyValuePair`2" + typeArguments<V>();
}

// Each key reduced to a number from its length and its first and last eight bytes and the numbers sorted;
// only when a number stands twice are the texts themselves sorted and compared.
template <class V>
void DictionaryView<V>::refuseRepeatedKeys() const {
    if (pairs.size() < 2) return;
    std::vector<std::uint64_t> numbers(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string_view k = pairs[i].first;
        std::uint64_t head = 0, tail = 0;
        if (k.size() >= 8) {
            std::memcpy(&head, k.data(), 8);
            std::memcpy(&tail, k.data() + k.size() - 8, 8);
        } else {
            // Short keys are packed with the first byte lowest, so "ab" gives 0x6261, and tail
            // stays 0.
            for (std::size_t b = 0; b < k.size(); ++b) head |= std::uint64_t(std::uint8_t(k[b])) << (8 * b);
        }
        // Different multipliers matter for a key of exactly eight bytes, where head equals tail:
        // with the same one the two products would cancel and leave only the length. The length
        // tells "a" from "a" followed by a zero byte.
        numbers[i] = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ k.size();
    }
    std::sort(numbers.begin(), numbers.end());
    // Equal keys give equal numbers, so no equal neighbours proves that no key repeats. The
    // reverse does not hold: two 20-byte keys that differ only in the middle share a number, hence
    // the full comparison below.
    if (std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end()) return;
    std::vector<std::string_view> keys;
    keys.reserve(pairs.size());
    for (const auto& p : pairs) keys.push_back(p.first);
    std::sort(keys.begin(), keys.end());
    const auto twice = std::adjacent_find(keys.begin(), keys.end());
    if (twice != keys.end()) fail("key \"" + std::string(*twice) + "\" twice");
}

template <class V>
std::optional<DictionaryView<V>> dictionaryFromScan(const Scan& s) {
    using D = StringDictionary<V>;
    // Built once for each V, on the first call.
    static const std::string dictClass = D::className(), pairClass = D::pairClassName();
    if (s.root == Scan::none) return std::nullopt;
    const Scan::Node& root = s.nodes[s.root];
    if (root.kind != Object::Kind::Class) return std::nullopt;
    const Scan::Layout& layout = s.layoutOf(root);
    // The last way out with nullopt: from here on the root claims to be this dictionary, and any
    // mismatch throws.
    if (layout.name != dictClass || !s.isSystem(layout.library)) return std::nullopt;

    // Indexed in step with the layout, so this relies on the root having one slot for each member.
    // The optionals below tell a missing member from one that holds 0.
    const auto members = s.slotsOf(root);
    std::optional<std::int32_t> version, hashSize;
    bool comparer = false;
    const Scan::Node* pairs = nullptr;
    for (std::uint32_t i = 0; i < layout.count; ++i) {
        const std::string_view name = s.memberName(layout, i);
        const Scan::Type& type = s.memberType(layout, i);
        const Scan::Slot& v = members[i];
        if (name == "Version" || name == "HashSize") {
            if (!v.isPrimitive(PrimitiveType::Int32) || !isInt32(type))
                fail(std::string(name) + " is not a 32-bit integer");
            (name == "Version" ? version : hashSize) = std::int32_t(std::uint32_t(v.bits));
        } else if (name == "Comparer") {
            // Any comparer without state: the keys are compared by ordinal equality whatever it is called.
            if (v.kind == Value::Kind::Reference) {
                const Scan::Node& c = s.nodes[v.target];
                if (c.kind != Object::Kind::Class || s.layoutOf(c).count != 0) fail("comparer is not a stateless class");
            } else if (v.kind != Value::Kind::Null) {
                fail("comparer mistyped");
            }
            comparer = true;
        } else if (name == "KeyValuePairs") {
            if (v.kind != Value::Kind::Reference) fail("KeyValuePairs is null");
            pairs = &s.nodes[v.target];
            if (pairs->kind != Object::Kind::Array) fail("KeyValuePairs is not an array");
        } else {
            fail("unknown dictionary member " + std::string(name));
        }
    }
    if (!version || !hashSize || !comparer) fail("dictionary member missing");
    if (*hashSize < 0) fail("negative HashSize");
    // A dictionary that never got buckets has HashSize 0 and may leave the array out; it is
    // returned empty below.
    if (*hashSize > 0 && !pairs) fail("KeyValuePairs missing");

    DictionaryView<V> d;
    d.version = *version;
    d.hashSize = *hashSize;
    if (!pairs) return d;
    const Scan::Type& element = s.elementOf(*pairs);
    // An array declared as Object passes too, since the class of each pair is checked in the loop
    // anyway.
    const bool classOk = (element.type == BinaryType::SystemClass || element.type == BinaryType::Class) &&
                         element.className == pairClass && s.isSystem(element.library);
    if (element.type != BinaryType::Object && !classOk) fail("KeyValuePairs has another element type");
    d.pairs.reserve(pairs->count);
    std::uint32_t known = Scan::none;  // the pair class last found sound, and where its key stands
    std::uint32_t k = 0;
    for (const Scan::Slot& pv : s.slotsOf(*pairs)) {
        // A null run is refused here as well, so each slot that gets through stands for exactly
        // one pair.
        if (pv.kind != Value::Kind::Reference) fail("null pair");
        const Scan::Node& p = s.nodes[pv.target];
        if (p.kind != Object::Kind::Class) fail("pair is not a class object");
        const Scan::Layout& pl = s.layoutOf(p);
        // Pairs sharing a layout have their names compared once; a pair with another layout row is
        // checked afresh.
        if (p.layout != known) {
            if (pl.name != pairClass || !s.isSystem(pl.library) || pl.count != 2) fail("pair of another class");
            // The members may stand in either order. For value, key this gives k = 1 and the value
            // is found at 1 - k = 0; any other pair of names fails the test below.
            k = s.memberName(pl, 0) == "key" ? 0 : 1;
            if (s.memberName(pl, k) != "key" || s.memberName(pl, 1 - k) != "value")
                fail("pair members are not key and value");
            known = p.layout;
        }
        const auto kv = s.slotsOf(p);
        const std::optional<std::string_view> key = textOf(s, s.memberType(pl, k), kv[k]);
        if (!key) fail("null key");
        d.pairs.emplace_back(*key, valueOf<V>(s, s.memberType(pl, 1 - k), kv[1 - k]));
    }
    d.refuseRepeatedKeys();
    return d;
}

template <class V>
StringDictionary<V> toDictionary(const DictionaryView<V>& view) {
    StringDictionary<V> d;
    // A stored size that is not a prime is rounded up, so 10 becomes 11. Zero stays zero, which
    // lets an empty dictionary be written without its pair array again.
    d.hashSize = view.hashSize > 0 ? hashPrime(view.hashSize) : 0;
    for (const auto& [key, value] : view.pairs) {
        if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            d.add(std::string(key), value ? std::optional<std::string>(*value) : std::nullopt);
        } else {
            d.add(std::string(key), value);
        }
    }
    // Set last, because each add above has already raised the counter.
    d.version = view.version;
    return d;
}

template <class V>
std::optional<StringDictionary<V>> dictionaryFromGraph(const Graph& g) {
    // The Scan is gone after this line, but the view's texts point into g, which outlives it.
    const auto view = dictionaryFromScan<V>(scanOf(g));
    if (!view) return std::nullopt;
    return toDictionary(*view);
}

template <class V>
Graph dictionaryToGraph(const StringDictionary<V>& d) {
    using D = StringDictionary<V>;
    Graph g;
    g.rootId = 1;
    // Root, comparer and array, then for each pair its own object and at most two texts.
    g.reserve(3 + 3 * d.size());
    // Decided by the buckets and not by the number of pairs: a dictionary emptied by remove still
    // writes an array, of length 0, as reading demands for a HashSize above 0.
    const bool hasPairs = d.hashSize > 0;
    const std::string pairClass = D::pairClassName();

    ClassLayout dict{D::className(), {"Version", "Comparer", "HashSize"},
                     {TypeInfo::ofPrimitive(PrimitiveType::Int32), TypeInfo::ofSystemClass(std::string(kStringComparer)),
                      TypeInfo::ofPrimitive(PrimitiveType::Int32)},
                     {}};
    if (hasPairs) {
        dict.memberNames.push_back("KeyValuePairs");
        dict.memberTypes.push_back(TypeInfo::ofSystemClass(pairClass + "[]"));
    }
    Object root;
    root.id = 1;
    root.layout = g.addLayout(std::move(dict));
    // Ids 2 and 3 are promised here before their objects exist; the comparer and the array below
    // must take exactly these.
    root.values = {Value::int32(d.version), Value::reference(2), Value::int32(d.hashSize)};
    if (hasPairs) root.values.push_back(Value::reference(3));
    g.add(std::move(root));

    Object comparer;
    comparer.id = 2;
    comparer.layout = g.addLayout({std::string(kStringComparer), {}, {}, {}});
    g.add(std::move(comparer));
    if (!hasPairs) return g;

    // One layout serves all pairs, and its key-then-value order must match the order in which
    // values are pushed below.
    const std::int32_t pairLayout = g.addLayout({pairClass, {"key", "value"}, {TypeInfo::ofString(), valueType<V>()}, {}});
    Object array;
    array.kind = Object::Kind::Array;
    array.id = 3;
    array.element = TypeInfo::ofSystemClass(pairClass);
    std::int32_t next = 4;
    TextPool texts(g);
    for (const auto& [key, value] : d.pairs()) {
        Object p;
        // Pairs and texts draw on one counter, so their numbers do not collide: the first pair is
        // -4 and leaves 5 for its key.
        p.id = -next++;  // a value type: written inside the array
        p.layout = pairLayout;
        p.values.push_back(Value::reference(texts.idOf(key, next)));
        if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            p.values.push_back(value ? Value::reference(texts.idOf(*value, next)) : Value::null());
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
            p.values.push_back(Value::int32(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            p.values.push_back(Value::boolean(value));
        } else {
            p.values.push_back(Value::single(value));
        }
        // The id is read before p is moved into the graph.
        array.values.push_back(Value::reference(p.id));
        g.add(std::move(p));
    }
    // Each pair fills one slot and there are no null runs, so the slot count is the length.
    array.length = std::int32_t(array.values.size());
    g.add(std::move(array));
    return g;
}

// The template bodies live in this file, so other files can link only against the value types
// listed here. A further type needs an entry in each group below and its own branch in valueType,
// valueTypeName, valueOf and dictionaryToGraph; otherwise it falls into their last case, text or
// float.
template struct DictionaryView<std::int32_t>;
template struct DictionaryView<bool>;
template struct DictionaryView<float>;
template struct DictionaryView<std::optional<std::string>>;
template class StringDictionary<std::int32_t>;
template class StringDictionary<bool>;
template class StringDictionary<float>;
template class StringDictionary<std::optional<std::string>>;

#define ZD_NRBF_DICTIONARY(V)                                                          \
    template std::optional<DictionaryView<V>> dictionaryFromScan(const Scan&);         \
    template StringDictionary<V> toDictionary(const DictionaryView<V>&);
ZD_NRBF_DICTIONARY(std::int32_t)
ZD_NRBF_DICTIONARY(bool)
ZD_NRBF_DICTIONARY(float)
ZD_NRBF_DICTIONARY(std::optional<std::string>)
#undef ZD_NRBF_DICTIONARY
template std::optional<StringDictionary<std::int32_t>> dictionaryFromGraph(const Graph&);
template std::optional<StringDictionary<bool>> dictionaryFromGraph(const Graph&);
template std::optional<StringDictionary<float>> dictionaryFromGraph(const Graph&);
template std::optional<StringDictionary<std::optional<std::string>>> dictionaryFromGraph(const Graph&);
template Graph dictionaryToGraph(const StringDictionary<std::int32_t>&);
template Graph dictionaryToGraph(const StringDictionary<bool>&);
template Graph dictionaryToGraph(const StringDictionary<float>&);
template Graph dictionaryToGraph(const StringDictionary<std::optional<std::string>>&);

}  // namespace nrbf
