// The save store's setters under a failing disk and a power loss at every step of the write: afterwards the
// file holds the old content or the new one, never anything else, and a failure reaches the caller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "SaveStoreFixture.h"
#include "core/PlayerData.h"

using namespace savetest;
using Op = zd::MemoryFileSystem::Op;
using Crash = zd::MemoryFileSystem::Crash;

namespace {

struct Setter {
    const char* name;
    const char* file;
    std::function<void()> before;  // makes the old file
    std::function<void()> call;    // the write under test
    std::function<void()> check;   // the file still reads
    int opens;                     // files the call opens: the old one to read it, the temporary one
};

const std::vector<Setter>& setters() {
    static const std::vector<Setter> s = {
        {"SetInt", "ints.ply", [] { PlayerData::SetInt("a", 1); }, [] { PlayerData::SetInt("b", 2); },
         [] { EXPECT_EQ(PlayerData::GetInt("a"), 1); }, 2},
        {"SetInt again", "ints.ply", [] { PlayerData::SetInt("a", 1); }, [] { PlayerData::SetInt("a", 5); },
         [] { EXPECT_NE(PlayerData::GetInt("a"), -1); }, 2},
        {"SetInt, new file", "ints.ply", [] {}, [] { PlayerData::SetInt("b", 2); },
         [] { EXPECT_EQ(PlayerData::GetInt("b"), 2); }, 1},
        {"SetInventory", "inventory.ply", [] { PlayerData::SetInventory({"old"}); },
         [] { PlayerData::SetInventory({"new", "void"}); }, [] { EXPECT_TRUE(PlayerData::GetInventory()); }, 1},
    };
    return s;
}

const Op kOps[] = {Op::Open, Op::Write, Op::Sync, Op::Close, Op::Rename, Op::SyncFolder};
const char* name(Op op) {
    static const char* const names[] = {"open", "write", "sync", "close", "rename", "remove", "folder sync"};
    return names[int(op)];
}

class SaveStoreFaults : public SaveStoreTest {
protected:
    // A fresh data folder holding only the setter's old file (durable), as the services in force.
    void freshFolder(const Setter& s, const std::optional<Bytes>& old) {
        auto fs = std::make_unique<zd::MemoryFileSystem>();
        fs->makeFolders("/data");
        if (old) fs->put(std::string("/data/") + s.file, *old);
        files = fs.get();
        services.files = std::move(fs);
    }
    // The setter's file before and after its call, written without faults.
    std::pair<std::optional<Bytes>, Bytes> contents(const Setter& s) {
        freshFolder(s, std::nullopt);
        s.before();
        std::optional<Bytes> old;
        if (has(s.file)) old = file(s.file);
        s.call();
        return {old, file(s.file)};
    }
    void expectOldOrNew(const Setter& s, const std::optional<Bytes>& old, const Bytes& fresh, const std::string& at) {
        if (has(s.file)) {
            const Bytes now = file(s.file);
            EXPECT_TRUE(now == fresh || (old && now == *old)) << at << ": the file is neither old nor new";
            s.check();
        } else {
            EXPECT_FALSE(old) << at << ": the old file is gone";
        }
    }
};

TEST_F(SaveStoreFaults, AFailingCallAtAnyStepLeavesTheOldFileOrTheNewAndReportsIt) {
    for (const auto& s : setters()) {
        const auto [old, fresh] = contents(s);
        for (Op op : kOps) {
            int struck = 0;
            for (int n = 1; n < 20; ++n) {
                const std::string at = std::string(s.name) + ", " + name(op) + " " + std::to_string(n);
                freshFolder(s, old);
                files->failAt(op, n);
                bool threw = false;
                try {
                    s.call();
                } catch (const PlayerDataError&) {
                    threw = true;
                }
                if (!files->faultStruck()) {
                    EXPECT_FALSE(threw) << at;
                    EXPECT_EQ(file(s.file), fresh) << at;
                    break;
                }
                ++struck;
                EXPECT_TRUE(threw) << at << ": the failure was not reported";
                expectOldOrNew(s, old, fresh, at);
                EXPECT_THAT(files->files(), ::testing::Each(::testing::Not(::testing::HasSubstr(".tmp")))) << at;
            }
            EXPECT_GE(struck, 1) << s.name << " makes no " << name(op);
            if (op == Op::Open) {
                EXPECT_EQ(struck, s.opens) << s.name;
            }
        }
    }
}

TEST_F(SaveStoreFaults, APowerLossAtAnyStepLeavesTheOldFileOrTheNew) {
    for (const auto& s : setters()) {
        const auto [old, fresh] = contents(s);
        for (Crash how : {Crash::Lost, Crash::Torn}) {
            for (Op op : kOps) {
                for (int n = 1; n < 20; ++n) {
                    const std::string at = std::string(s.name) + ", power lost (" +
                                           (how == Crash::Lost ? "unsynced lost" : "unsynced torn") + ") at " +
                                           name(op) + " " + std::to_string(n);
                    freshFolder(s, old);
                    files->crashAt(op, n, how);
                    bool threw = false;
                    try {
                        s.call();
                    } catch (const PlayerDataError&) {
                        threw = true;
                    }
                    if (!files->faultStruck()) {
                        // The call returned: a power loss now must keep the new file.
                        files->crash(how);
                        files->restart();
                        EXPECT_EQ(file(s.file), fresh) << at;
                        break;
                    }
                    EXPECT_TRUE(threw) << at;
                    files->restart();
                    expectOldOrNew(s, old, fresh, at);
                }
            }
        }
    }
}

}  // namespace
