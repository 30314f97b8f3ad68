// The dictionary's slots and buckets, and its graph both ways.
#include "core/nrbf/StringDictionary.h"

#include <array>
#include <type_traits>

namespace nrbf {

namespace {

[[noreturn]] void fail(const std::string& what) { throw FormatError(what); }

constexpr std::array<std::int32_t, 72> kPrimes = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
    1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519, 21023,
    25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307, 270371,
    324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr std::int64_t kMaxPrimeArrayLength = 0x7FEFFFFD;
constexpr std::int64_t kHashPrime = 101;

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

template <class V>
std::string typeArguments() {
    return "[[System.String" + std::string(kSystemLibrary) + "],[" + valueTypeName<V>() +
           std::string(kSystemLibrary) + "]]";
}

const Object& target(const Graph& g, const Value& v) {
    const Object* o = g.find(v.id);
    if (!o) fail("reference to missing object");  // the reader has ruled this out
    return *o;
}

// The text of a key or text value: null when the slot is null.
std::optional<std::string> textOf(const Graph& g, const TypeInfo& declared, const Value& v) {
    if (declared.type != BinaryType::String && declared.type != BinaryType::Object) fail("text member mistyped");
    if (v.isNull()) return std::nullopt;
    if (v.kind != Value::Kind::Reference) fail("text member mistyped");
    const Object& o = target(g, v);
    if (o.kind != Object::Kind::String) fail("text member holds another object");
    return o.text;
}

template <class V>
V valueOf(const Graph& g, const TypeInfo& declared, const Value& v) {
    if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        return textOf(g, declared, v);
    } else {
        const TypeInfo want = valueType<V>();
        if (declared != want || !v.isPrimitive(want.primitive)) fail("pair value mistyped");
        if constexpr (std::is_same_v<V, std::int32_t>) return v.asInt32();
        else if constexpr (std::is_same_v<V, bool>) return v.asBoolean();
        else return v.asSingle();
    }
}

}  // namespace

std::int32_t hashPrime(std::int32_t min) {
    if (min < 0) fail("negative bucket count");
    for (std::int32_t p : kPrimes)
        if (p >= min) return p;
    for (std::int64_t i = std::int64_t(min) | 1; i < 0x7FFFFFFF; i += 2)
        if (isPrime(i) && (i - 1) % kHashPrime != 0) return std::int32_t(i);
    return min;
}

std::int32_t grownHashSize(std::int32_t size) {
    const std::int64_t doubled = 2 * std::int64_t(size);
    if (doubled > kMaxPrimeArrayLength && kMaxPrimeArrayLength > size) return std::int32_t(kMaxPrimeArrayLength);
    if (doubled > 0x7FFFFFFF) fail("dictionary too large");
    return hashPrime(std::int32_t(doubled));
}

template <class V>
const V* StringDictionary<V>::find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
}

template <class V>
bool StringDictionary<V>::remove(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
    version = std::int32_t(std::uint32_t(version) + 1);
    return true;
}

template <class V>
void StringDictionary<V>::add(std::string key, V value) {
    if (index_.count(key)) fail("key \"" + key + "\" twice");
    if (hashSize == 0) hashSize = hashPrime(0);
    std::size_t at;
    if (!free_.empty()) {
        at = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() == std::size_t(hashSize)) hashSize = grownHashSize(hashSize);
        at = slots_.size();
        slots_.emplace_back();
    }
    index_.emplace(key, at);
    slots_[at].emplace(std::move(key), std::move(value));
    version = std::int32_t(std::uint32_t(version) + 1);
}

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

template <class V>
std::optional<StringDictionary<V>> dictionaryFromGraph(const Graph& g) {
    using D = StringDictionary<V>;
    const Object* root = g.root();
    if (!root || root->kind != Object::Kind::Class || g.layoutOf(*root).name != D::className()) return std::nullopt;

    const ClassLayout& layout = g.layoutOf(*root);
    std::optional<std::int32_t> version, hashSize;
    bool comparer = false;
    const Object* pairs = nullptr;
    for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
        const std::string& name = layout.memberNames[i];
        const TypeInfo& type = layout.memberTypes[i];
        const Value& v = root->values[i];
        if (name == "Version" || name == "HashSize") {
            if (!v.isPrimitive(PrimitiveType::Int32) || type != TypeInfo::ofPrimitive(PrimitiveType::Int32))
                fail(name + " is not a 32-bit integer");
            (name == "Version" ? version : hashSize) = v.asInt32();
        } else if (name == "Comparer") {
            // Any comparer without state: the keys are compared by ordinal equality whatever it is called.
            if (v.kind == Value::Kind::Reference) {
                const Object& c = target(g, v);
                if (c.kind != Object::Kind::Class || !g.layoutOf(c).memberNames.empty())
                    fail("comparer is not a stateless class");
            } else if (!v.isNull()) {
                fail("comparer mistyped");
            }
            comparer = true;
        } else if (name == "KeyValuePairs") {
            if (v.kind != Value::Kind::Reference) fail("KeyValuePairs is null");
            pairs = &target(g, v);
            if (pairs->kind != Object::Kind::Array) fail("KeyValuePairs is not an array");
        } else {
            fail("unknown dictionary member " + name);
        }
    }
    if (!version || !hashSize || !comparer) fail("dictionary member missing");
    if (*hashSize < 0) fail("negative HashSize");
    if (*hashSize > 0 && !pairs) fail("KeyValuePairs missing");

    D d;
    d.hashSize = *hashSize > 0 ? hashPrime(*hashSize) : 0;
    if (pairs) {
        const TypeInfo& element = pairs->element;
        if (!(element.type == BinaryType::Object ||
              (element.type == BinaryType::SystemClass && element.className == D::pairClassName())))
            fail("KeyValuePairs has another element type");
        const std::string pairClass = D::pairClassName();
        for (const Value& pv : pairs->values) {
            if (pv.kind != Value::Kind::Reference) fail("null pair");
            const Object& p = target(g, pv);
            if (p.kind != Object::Kind::Class) fail("pair is not a class object");
            const ClassLayout& pl = g.layoutOf(p);
            if (pl.name != pairClass || pl.memberNames.size() != 2) fail("pair of another class");
            const int k = pl.memberNames[0] == "key" ? 0 : 1;
            if (pl.memberNames[std::size_t(k)] != "key" || pl.memberNames[std::size_t(1 - k)] != "value")
                fail("pair members are not key and value");
            std::optional<std::string> key = textOf(g, pl.memberTypes[std::size_t(k)], p.values[std::size_t(k)]);
            if (!key) fail("null key");
            d.add(std::move(*key), valueOf<V>(g, pl.memberTypes[std::size_t(1 - k)], p.values[std::size_t(1 - k)]));
        }
    }
    d.version = *version;
    return d;
}

template <class V>
Graph dictionaryToGraph(const StringDictionary<V>& d) {
    using D = StringDictionary<V>;
    Graph g;
    g.rootId = 1;
    g.reserve(3 + 3 * d.size());
    const bool hasPairs = d.hashSize > 0;
    const std::string pairClass = D::pairClassName();

    ClassLayout dict{D::className(), {"Version", "Comparer", "HashSize"},
                     {TypeInfo::ofPrimitive(PrimitiveType::Int32), TypeInfo::ofSystemClass(std::string(kStringComparer)),
                      TypeInfo::ofPrimitive(PrimitiveType::Int32)}};
    if (hasPairs) {
        dict.memberNames.push_back("KeyValuePairs");
        dict.memberTypes.push_back(TypeInfo::ofSystemClass(pairClass + "[]"));
    }
    Object root;
    root.id = 1;
    root.layout = g.addLayout(std::move(dict));
    root.values = {Value::int32(d.version), Value::reference(2), Value::int32(d.hashSize)};
    if (hasPairs) root.values.push_back(Value::reference(3));
    g.add(std::move(root));

    Object comparer;
    comparer.id = 2;
    comparer.layout = g.addLayout({std::string(kStringComparer), {}, {}});
    g.add(std::move(comparer));
    if (!hasPairs) return g;

    const std::int32_t pairLayout = g.addLayout({pairClass, {"key", "value"}, {TypeInfo::ofString(), valueType<V>()}});
    Object array;
    array.kind = Object::Kind::Array;
    array.id = 3;
    array.element = TypeInfo::ofSystemClass(pairClass);
    std::int32_t next = 4;
    TextPool texts(g);
    for (const auto& [key, value] : d.pairs()) {
        Object p;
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
        array.values.push_back(Value::reference(p.id));
        g.add(std::move(p));
    }
    array.length = std::int32_t(array.values.size());
    g.add(std::move(array));
    return g;
}

template class StringDictionary<std::int32_t>;
template class StringDictionary<bool>;
template class StringDictionary<float>;
template class StringDictionary<std::optional<std::string>>;

template std::optional<StringDictionary<std::int32_t>> dictionaryFromGraph(const Graph&);
template std::optional<StringDictionary<bool>> dictionaryFromGraph(const Graph&);
template std::optional<StringDictionary<float>> dictionaryFromGraph(const Graph&);
template std::optional<StringDictionary<std::optional<std::string>>> dictionaryFromGraph(const Graph&);
template Graph dictionaryToGraph(const StringDictionary<std::int32_t>&);
template Graph dictionaryToGraph(const StringDictionary<bool>&);
template Graph dictionaryToGraph(const StringDictionary<float>&);
template Graph dictionaryToGraph(const StringDictionary<std::optional<std::string>>&);

}  // namespace nrbf
