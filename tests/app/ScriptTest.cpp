// Player scripts: every action read, and a bad line named.
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Script.h"

using namespace zd::app;
using K = Action::Kind;

namespace {

// Reads the text from memory under the name s.txt, which is why the errors expected below start
// with "s.txt:" and a line number. A ScriptError passes through to the test.
std::vector<Action> parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in, "s.txt");
}

TEST(Script, ReadsEveryAction) {
    const auto a = parse(
        "# a first run\n"
        "wait 1.5\n"
        "frames 3\n"
        "\n"
        "tap Canvas/Main Menu/Play   # the path keeps its spaces\n"
        "press BtAttack\nrelease BtAttack\n"
        "stick -0.5 1\ndrag 12 -4\ntouch 960 540\n"
        "clock +8h\nclock +90m\nclock +30\n"
        "screen\nquit\npinch -120\nhelp\n");
    // The comment line and the blank line yield no action, while the three clock lines yield one
    // each. The test stops here on a wrong count, since the checks below index up to 14.
    ASSERT_EQ(a.size(), 15u);
    EXPECT_EQ(a[0].kind, K::Wait);
    EXPECT_EQ(a[0].a, 1.5);
    EXPECT_EQ(a[0].line, 2);
    EXPECT_EQ(a[1].a, 3);
    EXPECT_EQ(a[2].kind, K::Tap);
    // The trailing comment and the spaces before it are cut; the space inside the path stays.
    EXPECT_EQ(a[2].path, "Canvas/Main Menu/Play");
    EXPECT_EQ(a[4].kind, K::Release);
    EXPECT_EQ(a[5].a, -0.5);
    EXPECT_EQ(a[6].b, -4);
    EXPECT_EQ(a[7].kind, K::Touch);
    // Clock moves are held in seconds: +8h is 28800, +90m is 5400, and +30 without a unit is 30.
    EXPECT_EQ(a[8].a, 8 * 3600);
    EXPECT_EQ(a[9].a, 90 * 60);
    EXPECT_EQ(a[10].a, 30);
    EXPECT_EQ(a[11].kind, K::Screen);
    EXPECT_EQ(a[12].kind, K::Quit);
    EXPECT_EQ(a[13].kind, K::Pinch);
    EXPECT_EQ(a[13].a, -120);
    EXPECT_EQ(a[14].kind, K::Help);
}

TEST(Script, AHugeLineIsCutShortInItsError) {
    // The first line is one huge unknown action; the second is a huge value that its closing x
    // keeps from being a number. Both messages quote the input, so both must shorten it.
    for (const std::string& line : {std::string(10'000'000, 'w'), "wait " + std::string(10'000'000, '9') + "x"}) {
        try {
            parse(line);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            // The message must stay under 200 characters and give the length it cut, of which only
            // the leading digits are matched.
            EXPECT_LT(std::string(e.what()).size(), 200u);
            EXPECT_THAT(e.what(), ::testing::HasSubstr("... (10000"));
        }
    }
}

TEST(Script, ABadLineIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "s.txt:1: unknown action 'jump'"},
        {"wait", "s.txt:1: wait takes 1 value"},
        {"wait soon", "s.txt:1: the wait must be a number, not 'soon'"},
        {"wait -1", "a wait cannot be negative"},
        {"frames 2.5", "frames takes a whole count"},
        {"tap", "tap needs the path of a control"},
        {"stick 2 0", "the stick's axes go from -1 to 1"},
        {"clock 8h", "clock takes +DURATION"},
        {"screen now", "screen takes 0 values"},
        {"wait 1\n\n  touch 1", "s.txt:3: touch takes 2 values"},
        {"wait 1e308", "a wait lasts at most 86400 s"},
        {"wait 1e999", "the wait 1e999 is too large"},
        {"frames 99999999999", "frames plays at most 5184000 frames"},
        {"clock +3000000000d", "leaves the calendar (it ends on 12/31/9999)"},
        {"clock +1e999h", "the duration 1e999 is too large"},
        {"pinch", "pinch takes 1 value"},
    };
    for (auto [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            parse(text);
            // A line that parses without an error fails its own row, and the loop goes on to the
            // next.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(message));
        }
    }
}

}  // namespace
