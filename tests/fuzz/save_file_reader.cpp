// libFuzzer target for the save files' reader: any bytes either fail with FormatError or read as a graph;
// a graph that reads as one of the store's dictionaries or as a text array writes back to a stream that
// reads and writes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/nrbf/Reader.h"
#include "core/nrbf/StringArray.h"
#include "core/nrbf/StringDictionary.h"
#include "core/nrbf/Writer.h"

namespace {

template <class V>
void dictionary(const nrbf::Graph& g) {
    std::optional<nrbf::StringDictionary<V>> d;
    try {
        d = nrbf::dictionaryFromGraph<V>(g);
    } catch (const nrbf::FormatError&) {
        return;
    }
    if (!d) return;
    d->set("fuzz", V{});
    const auto bytes = nrbf::write(nrbf::dictionaryToGraph(*d));
    const auto again = nrbf::dictionaryFromGraph<V>(nrbf::read(bytes));  // must not throw
    if (!again || again->size() != d->size() || nrbf::write(nrbf::dictionaryToGraph(*again)) != bytes)
        __builtin_trap();
}

void array(const nrbf::Graph& g) {
    std::optional<nrbf::Texts> t;
    try {
        t = nrbf::stringArrayFromGraph(g, 1 << 16);
    } catch (const nrbf::FormatError&) {
        return;
    }
    if (!t) return;
    const auto bytes = nrbf::write(nrbf::stringArrayToGraph(*t));
    if (nrbf::stringArrayFromGraph(nrbf::read(bytes), 1 << 16) != t) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::Graph g;
    try {
        g = nrbf::read({data, size});
    } catch (const nrbf::FormatError&) {
        return 0;
    }
    dictionary<std::int32_t>(g);
    dictionary<bool>(g);
    dictionary<float>(g);
    dictionary<std::optional<std::string>>(g);
    array(g);
    return 0;
}
