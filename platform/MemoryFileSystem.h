// An in-memory file system for tests: a fault plan fails the Nth call of one kind of operation, counters
// tell how many calls of each kind were made, and a simulated power loss keeps only what reached stable
// storage (file data by sync, names by a sync of their folder), with the unsynced rest lost or torn.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace zd {

class MemoryFileSystem : public FileSystem {
public:
    // Open covers create() and readAll(); the others are one call each.
    enum class Op { Open, Write, Sync, Close, Rename, Remove, SyncFolder };
    static constexpr int kOps = 7;

    // What a power loss does to what was not synced. Lost: unsynced data is gone and unsynced renames,
    // creations and removals are undone. Torn: a file whose data changed keeps its first half, and names
    // changed since their folder's last sync keep the change.
    enum class Crash { Lost, Torn };

    // FileSystem. Paths are absolute; a file's folder must exist.
    bool exists(const std::string& path) override;
    std::vector<std::uint8_t> readAll(const std::string& path) override;
    std::unique_ptr<FileHandle> create(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    void syncFolder(const std::string& folder) override;
    void makeFolders(const std::string& folder) override;

    // The nth call of `op` from now fails with IoError (a failed write keeps half its bytes).
    void failAt(Op op, int n);
    // The nth call of `op` from now does not happen: the power goes instead (see crash()).
    void crashAt(Op op, int n, Crash how);
    void clearFaults() { plan_.reset(); }
    // True once the planned fault has struck.
    bool faultStruck() const { return struck_; }

    // Power loss now: what was not synced goes as `how` says, and every call fails until restart().
    void crash(Crash how);
    void restart() { down_ = false; }

    int calls(Op op) const { return calls_[std::size_t(op)]; }
    int mutations() const { return mutations_; }  // creations, writes, renames and removals
    void resetCounts() { calls_.fill(0); }

    // Direct access for tests, past faults and counters. put() writes a file as synced and durable.
    void put(const std::string& path, std::vector<std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> get(const std::string& path) const;
    std::vector<std::string> files() const;

private:
    struct Inode {
        std::vector<std::uint8_t> data;
        std::vector<std::uint8_t> synced;
    };
    struct Plan {
        Op op;
        int at;  // the value of the call counter that strikes
        bool crash;
        Crash how;
    };
    class Handle;

    // Counts the call and applies the plan: throws IoError when the fault strikes or the power is off.
    void enter(Op op, bool* partial = nullptr);
    void requireFolderOf(const std::string& path) const;
    static std::string folderOf(const std::string& path);

    std::map<std::string, std::shared_ptr<Inode>> live_;     // the names the running program sees
    std::map<std::string, std::shared_ptr<Inode>> durable_;  // the names that survive a power loss
    std::set<std::string> folders_{"/"};
    std::array<int, kOps> calls_{};
    std::optional<Plan> plan_;
    int mutations_ = 0;
    bool struck_ = false;
    bool down_ = false;
};

}  // namespace zd
