// Reads one MS-NRBF stream into a graph, with every check of scan() (Scan.h).
#pragma once

#include <cstdint>
#include <span>

#include "core/nrbf/Graph.h"

namespace nrbf {

Graph read(std::span<const std::uint8_t> bytes);

}  // namespace nrbf
