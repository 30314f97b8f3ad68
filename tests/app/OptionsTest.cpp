// The player's command line: what it accepts, and the errors it names.
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Player.h"

using namespace zd::app;

namespace {

// Tests parseOptions directly, with values it must keep and with values it must refuse by a
// UsageError that names the trouble. The last test goes through run instead, with an output and an
// error stream of its own, to see which of the two each text reaches.
TEST(Options, ReadsEveryFlag) {
    const Options o = parseOptions({"--content", "c", "--data", "d", "--seed", "7", "--memory", "3072", "--language",
                                    "Turkish", "--now", "2026-12-25T18:00:00", "--frames", "12", "--script", "s.txt"});
    EXPECT_EQ(o.content, "c");
    EXPECT_EQ(o.data, "d");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.memoryMB, 3072);
    EXPECT_EQ(o.language, "Turkish");
    // The time is kept as text and turned into Unix seconds with no zone offset: 20812 days *
    // 86400 + 18 hours * 3600 = 1798221600.
    EXPECT_EQ(parseLocalTime(*o.now), 1798221600);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(parseOptions({"saves", "--data", "d"}).command, "saves");
    EXPECT_EQ(parseOptions({"--scene", "Amap0"}).scene, "Amap0");
    EXPECT_EQ(parseOptions({"--language", "Italian"}).language, "Italian");   // a device language: English texts
}

TEST(Options, RefusesBadArgumentsByName) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Numbers fail in different ways, each with its own message: missing, not a number, below the
    // range, or past it, as 99999999999999 is past the largest 32-bit int. The last case wants an
    // overlong value cut short in the message.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x"}, "--seed takes a whole number"},
        {{"--memory", "0"}, "--memory takes a positive number"},
        {{"--frames", "-3"}, "--frames takes a count"},
        {{"--now", "2026-13-01T00:00:00"}, "--now takes a local time"},
        {{"--now", "tomorrow"}, "--now takes a local time"},
        {{"--memory", "99999999999999"}, "--memory 99999999999999 is too large (at most 2147483647)"},
        {{"--frames", "99999999999"}, "--frames plays at most 5184000 frames"},
        {{"--language", "Klingon"},
         "'Klingon' is not a language a device reports; the game's ten are Chinese, English, French, German, "
         "Japanese, Korean, Portuguese, Russian, Spanish, Turkish"},
        {{"--language", std::string(100000, 'x')}, "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            parseOptions(c.args);
            // Reached only when parseOptions returns. Without it a bad argument that is accepted
            // would pass the test, as the check in the catch block would not run.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

TEST(Player, HelpAndErrorsGoWhereTheyBelong) {
    std::ostringstream out, err;
    EXPECT_EQ(run({"--help"}, out, err), 0);
    EXPECT_THAT(out.str(), ::testing::HasSubstr("usage: zidadoz"));
    std::ostringstream out2, err2;
    // No --scene is given, so the message also shows that a run starts from Menu.
    EXPECT_NE(run({"--content", "/nonexistent-content", "--data", ::testing::TempDir() + "zd-player"}, out2, err2), 0);
    EXPECT_THAT(err2.str(), ::testing::HasSubstr("scenes/Menu.json: no such content file"));
}

}  // namespace
