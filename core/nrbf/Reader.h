// Reads one MS-NRBF stream into a graph. The input is untrusted: every count and length is checked against
// the bytes left before anything is allocated, nothing is loaded by name, nesting is walked without recursion,
// and anything unknown, dangling, duplicated, cyclic, ill-typed, unreached from the root or left over is a
// FormatError.
#pragma once

#include <cstdint>
#include <span>

#include "core/nrbf/Graph.h"

namespace nrbf {

Graph read(std::span<const std::uint8_t> bytes);

}  // namespace nrbf
