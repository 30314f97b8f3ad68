// The .NET generic dictionary from text to a value (Int32, Boolean, Single or String) as its serialised
// graph holds it, and as the .NET dictionary keeps it between a read and a write: the pairs in slot order,
// the change counter "Version" and the bucket count "HashSize", grown and reused the way the .NET
// dictionary does, so a file rewritten here is the file .NET would write after the same changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/nrbf/Graph.h"
#include "core/nrbf/Scan.h"

namespace nrbf {

// The assembly qualifier of the system library's types.
inline constexpr std::string_view kSystemLibrary =
    ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The ordinal text comparer written into every dictionary.
inline constexpr std::string_view kStringComparer = "System.Collections.Generic.InternalStringComparer";

// The smallest bucket count of the .NET series (3, 7, 11, 17, ...) at least `min`; `min` must be >= 0.
std::int32_t hashPrime(std::int32_t min);
// The bucket count after growing from `size` (about twice as many).
std::int32_t grownHashSize(std::int32_t size);

// V is std::int32_t, bool, float or std::optional<std::string> (a text value may be null).
template <class V>
class StringDictionary {
public:
    using Pair = std::pair<std::string, V>;

    std::int32_t version = 0;   // +1 for every addition and every removal that found its key
    std::int32_t hashSize = 0;  // 0 until the first addition

    const V* find(std::string_view key) const;
    // Frees the key's slot for the next addition. False when the key is absent.
    bool remove(std::string_view key);
    // Throws FormatError when the key is present.
    void add(std::string key, V value);
    // Remove, then add: a key set again keeps its place.
    void set(std::string key, V value) {
        remove(key);
        add(std::move(key), std::move(value));
    }

    std::size_t size() const { return index_.size(); }
    // The pairs as the file holds them: slot order, freed slots left out.
    std::vector<Pair> pairs() const;
    template <class F>
    void forEachPair(F&& f) const {
        for (const auto& s : slots_)
            if (s) f(s->first, s->second);
    }

    static std::string className();
    static std::string pairClassName();

private:
    std::vector<std::optional<Pair>> slots_;
    std::vector<std::size_t> free_;  // the last freed is reused first
    std::unordered_map<std::string, std::size_t> index_;
};

// A dictionary as a stream holds it, its texts viewing the stream's bytes: what a lookup needs, nothing
// copied and nothing hashed.
template <class V>
struct DictionaryView {
    using Value = std::conditional_t<std::is_same_v<V, std::optional<std::string>>, std::optional<std::string_view>, V>;

    std::int32_t version = 0;
    std::int32_t hashSize = 0;  // as stored
    std::vector<std::pair<std::string_view, Value>> pairs;

    const Value* find(std::string_view key) const {
        for (const auto& p : pairs)
            if (p.first.size() == key.size() && p.first == key) return &p.second;
        return nullptr;
    }
    // A FormatError when a key stands twice.
    void refuseRepeatedKeys() const;
};

// The root as a dictionary from text to V; none when the root is anything else. A root of the dictionary's
// class (of the system library) that is not a sound dictionary (a missing or mistyped member, a null or
// repeated key, a null pair) is a FormatError. "HashSize" is taken as a hint only: the pairs are read
// whenever the member is there.
template <class V>
std::optional<DictionaryView<V>> dictionaryFromScan(const Scan& s);

// The view as a dictionary to change: texts copied, "HashSize" taken as the next table prime.
template <class V>
StringDictionary<V> toDictionary(const DictionaryView<V>& view);

// dictionaryFromScan() over a graph.
template <class V>
std::optional<StringDictionary<V>> dictionaryFromGraph(const Graph& g);

// The graph the .NET serialiser writes for the dictionary, ids numbered in its order.
template <class V>
Graph dictionaryToGraph(const StringDictionary<V>& d);

extern template struct DictionaryView<std::int32_t>;
extern template struct DictionaryView<bool>;
extern template struct DictionaryView<float>;
extern template struct DictionaryView<std::optional<std::string>>;
extern template class StringDictionary<std::int32_t>;
extern template class StringDictionary<bool>;
extern template class StringDictionary<float>;
extern template class StringDictionary<std::optional<std::string>>;

}  // namespace nrbf
