// The scenes of the shipped content, by name, so a check over every scene covers one added later too.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zd::testing {

inline std::vector<std::string> contentScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZD_CONTENT_DIR) + "/scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zd::testing
