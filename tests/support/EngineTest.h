// A gtest fixture with a fresh test engine, and a check that nothing faulted.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Services.h"
#include "platform/TestEngine.h"

namespace zd::testing {

// A scratch folder of the test's own, removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const;
    // A test engine's options with this folder as its content.
    TestOptions options() const {
        TestOptions o;
        o.contentPath = path_;
        return o;
    }

private:
    std::string path_;
};

// A seed whose first whole-number draw from lo to hi is `value`: reseeding the engine's random source with
// it makes the next draw that value.
inline std::uint64_t seedDrawing(int lo, int hi, int value) {
    for (std::uint64_t seed = 1;; ++seed) {
        RandomSource probe(seed);
        if (probe.range(lo, hi) == value) return seed;
    }
}

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(TestOptions options = {}) : t(std::move(options)) {}
    void TearDown() override {
        if (expectNoFaults) {
            EXPECT_THAT(t.faults(), ::testing::IsEmpty());
        }
    }
    TestEngine t;
    bool expectNoFaults = true;
};

}  // namespace zd::testing
