// Writes a graph as one MS-NRBF stream, in the order and with the record choices of the .NET serialiser:
// the root first; a text written where it is first met and referred to afterwards; a value type (negative id)
// written inside its holder; any other object referred to and written after, in the order first met; a
// class's members and types written with its first object, later objects of it pointing there; null runs
// as ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple by length.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/nrbf/Graph.h"

namespace nrbf {

std::vector<std::uint8_t> write(const Graph& g);

// Appends a text as the format writes it: its byte length in 7-bit groups, then its UTF-8 bytes.
void writeText(std::vector<std::uint8_t>& out, std::string_view s);

}  // namespace nrbf
