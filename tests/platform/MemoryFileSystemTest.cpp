// The in-memory file system's fault plan and power-loss model, and the atomic replacement on top of it.
#include "platform/MemoryFileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/AtomicFile.h"

namespace {

using zd::MemoryFileSystem;
using Op = MemoryFileSystem::Op;
using Crash = MemoryFileSystem::Crash;
using Bytes = std::vector<std::uint8_t>;

// The two contents differ in length and in each byte, so a half-written mixture, such as four
// nines, equals neither.
const Bytes kOld = {1, 2, 3, 4, 5, 6};
const Bytes kNew = {9, 9, 9, 9, 9, 9, 9, 9};

// The replacement the naive way: truncate the file and write it in place.
void rewriteInPlace(zd::FileSystem& fs, const std::string& path, const Bytes& b) {
    // Creating the file empties it at once. From here until the new bytes are synced, a power loss
    // can leave neither the old content nor the new.
    auto f = fs.create(path);
    f->write(b);
    f->close();
}

TEST(MemoryFileSystem, APowerLossKeepsOnlyWhatWasSynced) {
    // Data and name are made durable separately: sync keeps the bytes, syncFolder the name. Lost
    // drops what was not synced, while Torn keeps the name and half the bytes, 4 of 8.
    const struct {
        const char* name;
        Crash how;
        bool syncData, syncFolder;
        std::optional<Bytes> after;  // the new file after the power loss
    } cases[] = {
        {"nothing synced, lost", Crash::Lost, false, false, std::nullopt},
        {"data synced, name not, lost", Crash::Lost, true, false, std::nullopt},
        {"name synced, data not, lost", Crash::Lost, false, true, Bytes{}},
        {"both synced, lost", Crash::Lost, true, true, kNew},
        {"nothing synced, torn", Crash::Torn, false, false, Bytes{9, 9, 9, 9}},
        {"both synced, torn", Crash::Torn, true, true, kNew},
    };
    for (const auto& c : cases) {
        MemoryFileSystem fs;
        fs.makeFolders("/d");
        auto f = fs.create("/d/f");
        f->write(kNew);
        if (c.syncData) f->sync();
        f->close();
        if (c.syncFolder) fs.syncFolder("/d");
        fs.crash(c.how);
        // After the power loss every call fails until the restart, even a plain question such as
        // this one.
        EXPECT_THROW(fs.exists("/d/f"), zd::IoError) << c.name;
        fs.restart();
        // No value means that the name is gone. An empty value means that the name survived
        // without its data.
        EXPECT_EQ(fs.get("/d/f"), c.after) << c.name;
    }
}

TEST(MemoryFileSystem, AnInPlaceRewriteCutByAPowerLossDestroysTheFile) {
    // The reason for the atomic replacement: the model must catch the naive way.
    MemoryFileSystem fs;
    fs.put("/d/f", kOld);
    // The power fails at the first close, when all eight bytes are written but none is synced.
    fs.crashAt(Op::Close, 1, Crash::Torn);
    EXPECT_THROW(rewriteInPlace(fs, "/d/f", kNew), zd::IoError);
    fs.restart();
    EXPECT_NE(fs.get("/d/f"), kOld);
    EXPECT_NE(fs.get("/d/f"), kNew);
}

TEST(MemoryFileSystem, UnsyncedRenamesAreUndoneByALostPowerLoss) {
    MemoryFileSystem fs;
    // A file placed with put counts as synced, so it is what a power loss goes back to.
    fs.put("/d/f", kOld);
    auto t = fs.create("/d/t");
    t->write(kNew);
    t->sync();
    t->close();
    // The data of the temporary file is synced but the folder is not. The loss therefore takes
    // back the rename and also the creation of "/d/t", which leaves only the old file.
    fs.rename("/d/t", "/d/f");
    fs.crash(Crash::Lost);
    fs.restart();
    EXPECT_EQ(fs.get("/d/f"), kOld);
    EXPECT_EQ(fs.get("/d/t"), std::nullopt);
}

TEST(MemoryFileSystem, TheFaultPlanFailsTheNthCallOfItsKindAndCounts) {
    MemoryFileSystem fs;
    fs.makeFolders("/d");
    // Calls are counted from 1 for each kind of operation, so the first write passes and the
    // second fails.
    fs.failAt(Op::Write, 2);
    auto f = fs.create("/d/f");
    f->write(kOld);
    EXPECT_FALSE(fs.faultStruck());
    EXPECT_THROW(f->write(kNew), zd::IoError);
    EXPECT_TRUE(fs.faultStruck());
    f->write(kOld);  // only the planned call fails
    f->close();
    // The three writes leave 6 + 4 + 6 = 16 bytes: the failed one adds half of its eight.
    EXPECT_EQ(fs.get("/d/f")->size(), kOld.size() * 2 + kNew.size() / 2);  // the failed write got half through
    // The failed write is counted too, so the count is of calls made and not of calls that
    // succeeded.
    EXPECT_EQ(fs.calls(Op::Write), 3);
    EXPECT_EQ(fs.calls(Op::Open), 1);
    EXPECT_EQ(fs.calls(Op::Close), 1);
    EXPECT_THROW(fs.readAll("/d/none"), zd::IoError);
    // The folder was never made, and creating a file does not make it.
    EXPECT_THROW(fs.create("/elsewhere/f"), zd::IoError);
    EXPECT_THROW(f->write(kOld), zd::IoError);  // closed
}

TEST(AtomicFile, ReplacesThroughATemporaryFileThatItCleansUpOnFailure) {
    // Each step of the replacement fails once, on a new file system so that counts and files start
    // afresh. When the rename fails, the temporary file is complete and still has to be removed.
    for (Op op : {Op::Open, Op::Write, Op::Sync, Op::Close, Op::Rename}) {
        MemoryFileSystem fs;
        fs.put("/d/f", kOld);
        fs.failAt(op, 1);
        EXPECT_THROW(zd::replaceFile(fs, "/d/f", kNew), zd::IoError) << int(op);
        // The target is untouched until the rename, so a failure at any of these steps leaves the
        // old bytes.
        EXPECT_EQ(fs.get("/d/f"), kOld) << int(op);
        EXPECT_THAT(fs.files(), ::testing::ElementsAre("/d/f")) << int(op);
    }
    MemoryFileSystem fs;
    fs.put("/d/f", kOld);
    zd::replaceFile(fs, "/d/f", kNew);
    EXPECT_EQ(fs.get("/d/f"), kNew);
    EXPECT_THAT(fs.files(), ::testing::ElementsAre("/d/f"));
    // The temporary file lies in the same folder as its target, so the rename stays within one
    // folder. Its name is fixed, so two replacements of one path would share it.
    EXPECT_EQ(zd::temporaryPathFor("/d/f"), "/d/f.tmp");
}

}  // namespace
