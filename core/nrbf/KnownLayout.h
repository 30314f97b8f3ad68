// The dictionary files as the store (and the .NET serialiser) lay them out, read straight into a view in one
// pass over the bytes: the fixed records compared whole, each pair's key and value decoded where it stands,
// ids checked against the numbering such a writer gives them. Anything laid out otherwise is left to the
// general reader (dictionaryFromScan), which reads every conforming variant and reports every fault. And
// written the same way: the bytes of write(dictionaryToGraph(d)), without building the graph.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/nrbf/StringDictionary.h"

namespace nrbf {

// The dictionary when `bytes` is a sound stream in the known layout for V; none when it is laid out
// otherwise or is not sound (the general reader then gives the result or the error). Views into `bytes`.
template <class V>
std::optional<DictionaryView<V>> readKnownLayout(std::span<const std::uint8_t> bytes);

// The known layout when it applies, else the general reader: the store's way to read a dictionary file.
template <class V>
std::optional<DictionaryView<V>> readDictionary(std::span<const std::uint8_t> bytes) {
    if (auto d = readKnownLayout<V>(bytes)) return d;
    return dictionaryFromScan<V>(scan(bytes));
}

// The stream of the dictionary, byte for byte what write(dictionaryToGraph(d)) gives. A text that is not
// UTF-8 is a FormatError.
template <class V>
std::vector<std::uint8_t> writeKnownLayout(const StringDictionary<V>& d);

}  // namespace nrbf
