// The real file system in a scratch folder: the calls the save store and the atomic replacement rely on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineTest.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(DiskFileSystem, WritesReadsRenamesAndRemoves) {
    zd::testing::TempDir dir;
    auto fs = zd::makeDiskFileSystem();
    const std::string folder = dir.path() + "/a/b";
    fs->makeFolders(folder);
    fs->makeFolders(folder);  // again: already there
    const std::string p = folder + "/f";
    EXPECT_FALSE(fs->exists(p));
    // Byte i holds i * 7 modulo 256, so byte 37 is 259 - 256 = 3. A read that is cut short, or
    // shifted by fewer than 256 bytes, does not compare equal.
    Bytes big(200000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = std::uint8_t(i * 7);
    auto f = fs->create(p);
    f->write(big);
    f->sync();
    f->close();
    // A second close throws instead of passing quietly, so a caller has to close a file exactly
    // once.
    EXPECT_THROW(f->close(), zd::IoError);
    EXPECT_TRUE(fs->exists(p));
    EXPECT_EQ(fs->readAll(p), big);

    // Three bytes take the place of 200000. The exact comparison below shows that no tail of the
    // longer content is left.
    zd::replaceFile(*fs, p, Bytes{1, 2, 3});
    EXPECT_EQ(fs->readAll(p), (Bytes{1, 2, 3}));
    EXPECT_FALSE(fs->exists(zd::temporaryPathFor(p)));

    fs->rename(p, folder + "/g");
    EXPECT_FALSE(fs->exists(p));
    fs->syncFolder(folder);
    fs->remove(folder + "/g");
    EXPECT_FALSE(fs->exists(folder + "/g"));
}

TEST(DiskFileSystem, FailuresAreIoErrorsNamingThePath) {
    zd::testing::TempDir dir;
    auto fs = zd::makeDiskFileSystem();
    // The folder "none" is never made, so reading, creating, renaming and removing below it all
    // fail for want of a parent.
    const std::string missing = dir.path() + "/none/f";
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"read", [&] { fs->readAll(missing); }},
        {"create", [&] { fs->create(missing); }},
        {"rename", [&] { fs->rename(missing, dir.path() + "/g"); }},
        {"remove", [&] { fs->remove(missing); }},
        {"sync folder", [&] { fs->syncFolder(dir.path() + "/none"); }},
        {"folder over a file", [&] {
             // A plain file stands where a folder is needed, so no "sub" can be made below it.
             dir.write("file", "x");
             fs->makeFolders(dir.path() + "/file/sub");
         }},
    };
    for (const auto& c : cases) {
        try {
            // A call that returns is noted and the loop goes on, so one case does not hide the
            // next. An exception of another type passes the catch and ends the test.
            c.call();
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const zd::IoError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(dir.path())) << c.name;
        }
    }
}

}  // namespace
