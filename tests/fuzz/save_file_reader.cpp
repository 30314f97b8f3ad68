// libFuzzer target for the save files' reader: any bytes either fail with FormatError or scan; the store's
// flat reading of a dictionary or a text array agrees with the reading through a graph (the same error or
// the same values), the direct reading of the known layout agrees with both wherever it applies, and what
// reads as one writes back to a stream that reads and writes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/nrbf/KnownLayout.h"
#include "core/nrbf/Reader.h"
#include "core/nrbf/Scan.h"
#include "core/nrbf/StringArray.h"
#include "core/nrbf/StringDictionary.h"
#include "core/nrbf/Writer.h"

namespace {

// The call's result, or none when it throws FormatError.
template <class F>
auto orFailure(F&& f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const nrbf::FormatError&) {
        return std::nullopt;
    }
}

std::vector<std::uint8_t> rewritten(const auto& view) {
    return nrbf::write(nrbf::dictionaryToGraph(nrbf::toDictionary(view)));
}

// The known layout gives no result, or the general reader's (its error included).
template <class V>
void knownLayout(std::span<const std::uint8_t> bytes) {
    const auto known = orFailure([&] { return nrbf::readKnownLayout<V>(bytes); });
    if (known && !*known) return;
    const auto general = orFailure([&] { return nrbf::dictionaryFromScan<V>(nrbf::scan(bytes)); });
    if (!known) {
        if (general) __builtin_trap();
        return;
    }
    if (!general || !*general) __builtin_trap();
    if ((*known)->version != (*general)->version || (*known)->hashSize != (*general)->hashSize ||
        rewritten(**known) != rewritten(**general))
        __builtin_trap();
}

template <class V>
void dictionary(const nrbf::Scan& s, const nrbf::Graph& g) {
    const auto view = orFailure([&] { return nrbf::dictionaryFromScan<V>(s); });
    const auto viaGraph = orFailure([&] { return nrbf::dictionaryFromGraph<V>(g); });
    if (view.has_value() != viaGraph.has_value()) __builtin_trap();
    if (!view || !*view) {
        if (viaGraph && *viaGraph) __builtin_trap();
        return;
    }
    if (!*viaGraph) __builtin_trap();
    auto d = nrbf::toDictionary(**view);
    if (nrbf::write(nrbf::dictionaryToGraph(d)) != nrbf::write(nrbf::dictionaryToGraph(**viaGraph))) __builtin_trap();
    for (const auto& [key, value] : (**view).pairs)
        if ((**view).find(key) != &value) __builtin_trap();  // keys are unique: each finds its own pair

    d.set("fuzz", V{});
    const auto bytes = nrbf::write(nrbf::dictionaryToGraph(d));
    if (nrbf::writeKnownLayout(d) != bytes) __builtin_trap();
    const auto again = nrbf::dictionaryFromScan<V>(nrbf::scan(bytes));  // must not throw
    if (!again || again->pairs.size() != d.size()) __builtin_trap();
    if (nrbf::write(nrbf::dictionaryToGraph(nrbf::toDictionary(*again))) != bytes) __builtin_trap();
}

void array(const nrbf::Scan& s, const nrbf::Graph& g) {
    const auto t = orFailure([&] { return nrbf::stringArrayFromScan(s, 1 << 16); });
    if (t != orFailure([&] { return nrbf::stringArrayFromGraph(g, 1 << 16); })) __builtin_trap();
    if (!t || !*t) return;
    const auto bytes = nrbf::write(nrbf::stringArrayToGraph(**t));
    if (nrbf::stringArrayFromScan(nrbf::scan(bytes), 1 << 16) != *t) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto s = orFailure([&] { return nrbf::scan(bytes); });
    const auto g = orFailure([&] { return nrbf::read(bytes); });
    if (s.has_value() != g.has_value()) __builtin_trap();
    knownLayout<std::int32_t>(bytes);
    knownLayout<bool>(bytes);
    knownLayout<float>(bytes);
    knownLayout<std::optional<std::string>>(bytes);
    if (!s) return 0;
    dictionary<std::int32_t>(*s, *g);
    dictionary<bool>(*s, *g);
    dictionary<float>(*s, *g);
    dictionary<std::optional<std::string>>(*s, *g);
    array(*s, *g);
    return 0;
}
