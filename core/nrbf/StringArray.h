// A single-dimension array of texts (any of them null) as its serialised graph holds it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/nrbf/Graph.h"
#include "core/nrbf/Scan.h"

namespace nrbf {

using Texts = std::vector<std::optional<std::string>>;

// The root as an array of texts; none when the root is anything else. An array longer than `maxLength`
// is a FormatError (its null runs would otherwise unfold a few bytes into any number of slots).
std::optional<Texts> stringArrayFromScan(const Scan& s, std::size_t maxLength);
std::optional<Texts> stringArrayFromGraph(const Graph& g, std::size_t maxLength);

// The graph the .NET serialiser writes for the array; a text that repeats is written once.
Graph stringArrayToGraph(const Texts& texts);

}  // namespace nrbf
