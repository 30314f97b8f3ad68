// The blocks that a player's `screen` lines print in a transcript, one by one.
#pragma once

#include <string>

namespace zd::testing {

// The n-th `screen` of a transcript (0 first): its line and the lines it lists, up to the next event.
inline std::string screenAt(const std::string& transcript, int n) {
    std::size_t at = transcript.find("] screen ");
    for (int i = 0; i < n && at != std::string::npos; ++i) at = transcript.find("] screen ", at + 1);
    if (at == std::string::npos) return "<no screen " + std::to_string(n) + ">";
    const std::size_t end = transcript.find("\n[", at);
    return transcript.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

}  // namespace zd::testing
