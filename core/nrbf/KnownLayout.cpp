// The known layout: the records before the first pair are one fixed byte string per value type but for the
// change counter, the bucket count and the pair count; after them each pair is a class record (the first
// with the pair's members, the others pointing at it), its key a new text or a reference to an earlier
// one, its value as the type gives it, and the message end closes the stream. Ids run 1, 2, 3, then one
// more for each pair (negative: a value type) and each new text, as the writer numbers them, so every id
// is new by construction and a reference is sound exactly when it names an earlier text.
#include "core/nrbf/KnownLayout.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "core/nrbf/Record.h"
#include "core/nrbf/Writer.h"

namespace nrbf {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& b, std::uint8_t x) { b.push_back(x); }
void put32(Bytes& b, std::int32_t x) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(std::uint32_t(x) >> (8 * i)));
}
void putText(Bytes& b, std::string_view s) { writeText(b, s); }

template <class V>
constexpr bool kText = std::is_same_v<V, std::optional<std::string>>;

template <class V>
constexpr PrimitiveType primitive() {
    if constexpr (std::is_same_v<V, std::int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<V, bool>) return PrimitiveType::Boolean;
    else return PrimitiveType::Single;
}

// The fixed stretches of the layout, between the counter, the bucket count and the pair count.
template <class V>
struct Template {
    Bytes head;       // the stream header and the dictionary's record up to "Version"
    Bytes middle;     // between "Version" and "HashSize": the comparer's reference
    Bytes arrayHead;  // from the pair array's reference to its length
    Bytes arrayTail;  // the array's element class, after the length
    Bytes firstPair;  // the first pair's record after its id: class, members and their types

    Template() {
        const std::string dict = StringDictionary<V>::className(), pair = StringDictionary<V>::pairClassName();
        put(head, std::uint8_t(Record::SerializedStreamHeader));
        put32(head, 1);
        put32(head, -1);
        put32(head, 1);
        put32(head, 0);
        put(head, std::uint8_t(Record::SystemClassWithMembersAndTypes));
        put32(head, 1);
        putText(head, dict);
        put32(head, 4);
        for (const char* m : {"Version", "Comparer", "HashSize", "KeyValuePairs"}) putText(head, m);
        for (BinaryType t : {BinaryType::Primitive, BinaryType::SystemClass, BinaryType::Primitive, BinaryType::SystemClass})
            put(head, std::uint8_t(t));
        put(head, std::uint8_t(PrimitiveType::Int32));
        putText(head, kStringComparer);
        put(head, std::uint8_t(PrimitiveType::Int32));
        putText(head, pair + "[]");

        put(middle, std::uint8_t(Record::MemberReference));
        put32(middle, 2);

        put(arrayHead, std::uint8_t(Record::MemberReference));
        put32(arrayHead, 3);
        put(arrayHead, std::uint8_t(Record::SystemClassWithMembersAndTypes));
        put32(arrayHead, 2);
        putText(arrayHead, kStringComparer);
        put32(arrayHead, 0);
        put(arrayHead, std::uint8_t(Record::BinaryArray));
        put32(arrayHead, 3);
        put(arrayHead, 0);  // single dimension
        put32(arrayHead, 1);

        put(arrayTail, std::uint8_t(BinaryType::SystemClass));
        putText(arrayTail, pair);

        putText(firstPair, pair);
        put32(firstPair, 2);
        putText(firstPair, "key");
        putText(firstPair, "value");
        put(firstPair, std::uint8_t(BinaryType::String));
        if constexpr (kText<V>) {
            put(firstPair, std::uint8_t(BinaryType::String));
        } else {
            put(firstPair, std::uint8_t(BinaryType::Primitive));
            put(firstPair, std::uint8_t(primitive<V>()));
        }
    }
};

// A cursor that gives up (returns false) at the first byte that does not fit.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : p_(b.data()), end_(b.data() + b.size()) {}

    std::size_t left() const { return std::size_t(end_ - p_); }
    bool match(const Bytes& fixed) {
        if (left() < fixed.size() || std::memcmp(p_, fixed.data(), fixed.size()) != 0) return false;
        p_ += fixed.size();
        return true;
    }
    bool next(std::uint8_t x) const { return p_ != end_ && *p_ == x; }
    bool u8(std::uint8_t& x) {
        if (p_ == end_) return false;
        x = *p_++;
        return true;
    }
    bool i32(std::int32_t& x) {
        if (left() < 4) return false;
        x = std::int32_t(std::uint32_t(p_[0]) | std::uint32_t(p_[1]) << 8 | std::uint32_t(p_[2]) << 16 |
                         std::uint32_t(p_[3]) << 24);
        p_ += 4;
        return true;
    }
    // A text of the usual one-byte length (under 128 bytes); a longer one is left to the general reader.
    bool text(std::string_view& s) {
        if (p_ == end_ || *p_ >= 0x80) return false;
        const std::size_t n = *p_;
        if (left() - 1 < n) return false;
        s = std::string_view(reinterpret_cast<const char*>(p_ + 1), n);
        if (!isValidUtf8(s)) return false;
        p_ += 1 + n;
        return true;
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// The texts met so far by id, from 4 (the first pair's) on: a reference may name only one of them. A pair's
// number holds no view (a text's view points into the bytes, never at null).
class Texts {
public:
    void pairAt(std::int32_t id) { at(id) = {}; }
    void textAt(std::int32_t id, std::string_view s) { at(id) = s; }
    bool find(std::int32_t id, std::string_view& s) const {
        if (id < kFirst || std::size_t(id - kFirst) >= byId_.size() || !byId_[std::size_t(id - kFirst)].data())
            return false;
        s = byId_[std::size_t(id - kFirst)];
        return true;
    }
    void reserve(std::size_t n) { byId_.reserve(n); }

private:
    static constexpr std::int32_t kFirst = 4;
    // Ids come in order, each one more than the last.
    std::string_view& at(std::int32_t id) {
        if (byId_.size() <= std::size_t(id - kFirst)) byId_.resize(std::size_t(id - kFirst + 1));
        return byId_[std::size_t(id - kFirst)];
    }
    std::vector<std::string_view> byId_;
};

// A text slot: a new text with the next id, or a reference to one met before.
bool textSlot(Reader& in, Texts& texts, std::int32_t& next, std::string_view& s) {
    std::uint8_t r;
    std::int32_t id;
    if (!in.u8(r) || !in.i32(id)) return false;
    if (r == std::uint8_t(Record::MemberReference)) return texts.find(id, s);
    if (r != std::uint8_t(Record::BinaryObjectString) || id != next || !in.text(s)) return false;
    texts.textAt(next++, s);
    return true;
}

}  // namespace

template <class V>
std::optional<DictionaryView<V>> readKnownLayout(std::span<const std::uint8_t> bytes) {
    static const Template<V> fixed;
    Reader in(bytes);
    DictionaryView<V> d;
    std::int32_t length;
    if (!in.match(fixed.head) || !in.i32(d.version) || !in.match(fixed.middle) || !in.i32(d.hashSize) ||
        !in.match(fixed.arrayHead) || !in.i32(length) || !in.match(fixed.arrayTail))
        return std::nullopt;
    if (d.hashSize < 0 || length < 0 || std::size_t(length) > in.left() / 10) return std::nullopt;  // a pair takes 10 bytes or more

    d.pairs.reserve(std::size_t(length));
    Texts texts;
    texts.reserve(std::size_t(length) * (kText<V> ? 3 : 2));
    std::int32_t next = 4;
    for (std::int32_t i = 0; i < length; ++i) {
        std::uint8_t r;
        std::int32_t id;
        if (!in.u8(r) || !in.i32(id) || id != -next) return std::nullopt;
        if (i == 0) {
            if (r != std::uint8_t(Record::SystemClassWithMembersAndTypes) || !in.match(fixed.firstPair))
                return std::nullopt;
        } else {
            std::int32_t meta;
            if (r != std::uint8_t(Record::ClassWithId) || !in.i32(meta) || meta != -4) return std::nullopt;
        }
        texts.pairAt(next++);
        std::string_view key;
        if (!textSlot(in, texts, next, key)) return std::nullopt;
        if constexpr (kText<V>) {
            std::optional<std::string_view> value;
            if (in.next(std::uint8_t(Record::ObjectNull))) {
                std::uint8_t null;
                in.u8(null);
            } else {
                std::string_view s;
                if (!textSlot(in, texts, next, s)) return std::nullopt;
                value = s;
            }
            d.pairs.emplace_back(key, value);
        } else {
            std::uint8_t b[4];
            const int size = primitiveSize(primitive<V>());
            for (int k = 0; k < size; ++k)
                if (!in.u8(b[k])) return std::nullopt;
            if constexpr (std::is_same_v<V, bool>) {
                if (b[0] > 1) return std::nullopt;
                d.pairs.emplace_back(key, b[0] == 1);
            } else {
                const std::uint32_t bits =
                    std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
                V v;
                std::memcpy(&v, &bits, 4);
                d.pairs.emplace_back(key, v);
            }
        }
    }
    std::uint8_t end;
    if (!in.u8(end) || end != std::uint8_t(Record::MessageEnd) || in.left() != 0) return std::nullopt;
    d.refuseRepeatedKeys();
    return d;
}

template <class V>
std::vector<std::uint8_t> writeKnownLayout(const StringDictionary<V>& d) {
    if (d.hashSize == 0) return write(dictionaryToGraph(d));  // no pair array: another layout
    static const Template<V> fixed;
    Bytes out;
    out.reserve(fixed.head.size() + fixed.arrayHead.size() + fixed.firstPair.size() + 64 + d.size() * 32);
    out.insert(out.end(), fixed.head.begin(), fixed.head.end());
    put32(out, d.version);
    out.insert(out.end(), fixed.middle.begin(), fixed.middle.end());
    put32(out, d.hashSize);
    out.insert(out.end(), fixed.arrayHead.begin(), fixed.arrayHead.end());
    put32(out, std::int32_t(d.size()));
    out.insert(out.end(), fixed.arrayTail.begin(), fixed.arrayTail.end());

    std::int32_t next = 4;
    std::unordered_map<std::string_view, std::int32_t> written;  // texts by id, for a value text met before
    auto text = [&](const std::string& s) {
        if constexpr (kText<V>) {
            auto [it, fresh] = written.emplace(s, next);
            if (!fresh) {
                put(out, std::uint8_t(Record::MemberReference));
                put32(out, it->second);
                return;
            }
        }
        put(out, std::uint8_t(Record::BinaryObjectString));
        put32(out, next++);
        putText(out, s);
    };
    bool first = true;
    d.forEachPair([&](const std::string& key, const V& value) {
        if (first) {
            put(out, std::uint8_t(Record::SystemClassWithMembersAndTypes));
            put32(out, -next++);
            out.insert(out.end(), fixed.firstPair.begin(), fixed.firstPair.end());
            first = false;
        } else {
            put(out, std::uint8_t(Record::ClassWithId));
            put32(out, -next++);
            put32(out, -4);
        }
        text(key);  // keys differ from each other, but a key may repeat a value text
        if constexpr (kText<V>) {
            if (value) text(*value);
            else put(out, std::uint8_t(Record::ObjectNull));
        } else if constexpr (std::is_same_v<V, bool>) {
            put(out, value ? 1 : 0);
        } else {
            std::uint32_t bits;
            std::memcpy(&bits, &value, 4);
            put32(out, std::int32_t(bits));
        }
    });
    put(out, std::uint8_t(Record::MessageEnd));
    return out;
}

template std::vector<std::uint8_t> writeKnownLayout(const StringDictionary<std::int32_t>&);
template std::vector<std::uint8_t> writeKnownLayout(const StringDictionary<bool>&);
template std::vector<std::uint8_t> writeKnownLayout(const StringDictionary<float>&);
template std::vector<std::uint8_t> writeKnownLayout(const StringDictionary<std::optional<std::string>>&);
template std::optional<DictionaryView<std::int32_t>> readKnownLayout(std::span<const std::uint8_t>);
template std::optional<DictionaryView<bool>> readKnownLayout(std::span<const std::uint8_t>);
template std::optional<DictionaryView<float>> readKnownLayout(std::span<const std::uint8_t>);
template std::optional<DictionaryView<std::optional<std::string>>> readKnownLayout(std::span<const std::uint8_t>);

}  // namespace nrbf
