// Splitting and joining the saved comma lists.
#include "core/CommaList.h"

// Turns comma-joined text into entries and back. The split searches on from just past the last
// comma and takes the rest as the final entry, so "a,,b" gives "a", "" and "b".
std::vector<std::string> CommaList::split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        if (comma == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
}

std::string CommaList::join(const std::vector<std::string>& entries) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // No comma before the first entry, so none leads or trails.
        if (i) out += ',';
        out += entries[i];
    }
    return out;
}

std::string CommaList::append(const std::string& list, const std::string& entry) {
    return list.empty() ? entry : list + "," + entry;
}
