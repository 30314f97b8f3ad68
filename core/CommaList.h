// Lists kept in the save store as one text, their entries joined by "," without blanks.
#pragma once

#include <string>
#include <vector>

namespace CommaList {

// Every piece between the commas, empty ones included: "" is one empty entry, "1," two entries.
std::vector<std::string> split(const std::string& text);
// The entries joined by ","; no entries make "".
std::string join(const std::vector<std::string>& entries);
// The list with `entry` added last: the entry alone when the list is "".
std::string append(const std::string& list, const std::string& entry);

}  // namespace CommaList
