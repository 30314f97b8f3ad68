// Shared helpers of the test programs.
#include "EngineTest.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace zd::testing {

// Makes, fills and removes the scratch folder of a TempDir. The process id and an atomic counter
// keep the paths of parallel test programs and threads apart.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("ZD_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    path_ = (root / ("zd-" + std::to_string(getpid()) + "-" + std::to_string(counter++))).string();
    // Process ids are reused, so an earlier run may have left this very path behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // With an error_code a failed removal does not throw from the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

}  // namespace zd::testing
