// The in-memory file system: names map to inodes, each with its data and the part of it that was synced;
// a second map holds the names as of their folder's last sync.
#include "platform/MemoryFileSystem.h"

#include <algorithm>

namespace zd {

// Files live in memory, and most operations first pass through enter(), which counts the call and
// lets a planned fault strike before anything is changed. Live and durable names point to shared
// inodes, so data written through a handle is seen under both, while the synced copy inside the
// inode moves only on a handle's sync. A folder sync copies that folder's live names to the
// durable map. crash() brings the two maps and both copies of the data back together, after which
// counted operations throw until restart().
class MemoryFileSystem::Handle : public FileHandle {
public:
    Handle(MemoryFileSystem* fs, std::shared_ptr<Inode> inode) : fs_(fs), inode_(std::move(inode)) {}

    void write(std::span<const std::uint8_t> bytes) override {
        if (closed_) throw IoError("write after close");
        bool partial = false;
        fs_->enter(Op::Write, &partial);
        ++fs_->mutations_;
        // A struck write of 5 bytes appends 2 and then throws. It has already been counted as a
        // mutation, since the file may have changed.
        const std::size_t n = partial ? bytes.size() / 2 : bytes.size();
        inode_->data.insert(inode_->data.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        if (partial) throw IoError("no space left on device");
    }
    void sync() override {
        if (closed_) throw IoError("sync after close");
        fs_->enter(Op::Sync);
        inode_->synced = inode_->data;
    }
    void close() override {
        if (closed_) throw IoError("closed twice");
        closed_ = true;  // as with a descriptor, the handle is gone even when closing fails
        fs_->enter(Op::Close);
    }

private:
    // Not owned: the file system must outlive its handles. The inode is shared, so a handle still
    // works after its file is renamed or removed.
    MemoryFileSystem* fs_;
    std::shared_ptr<Inode> inode_;
    bool closed_ = false;
};

void MemoryFileSystem::enter(Op op, bool* partial) {
    if (down_) throw IoError("the device is off");
    const int n = ++calls_[std::size_t(op)];
    // The plan compares with the counter of its own kind, so calls of other kinds pass and leave
    // it waiting.
    if (!plan_ || plan_->op != op || plan_->at != n) return;
    const Plan p = *plan_;
    // Cleared before acting, so a plan strikes once; the copy above keeps its details usable.
    plan_.reset();
    struck_ = true;
    if (p.crash) {
        crash(p.how);
        throw IoError("power lost");
    }
    // Only write() passes this pointer. It must store half its bytes first, so it throws by
    // itself.
    if (partial) {
        *partial = true;
        return;
    }
    throw IoError("injected failure");
}

// "/a/b.txt" gives "/a"; "/a" and a name with no slash both give "/".
std::string MemoryFileSystem::folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

void MemoryFileSystem::requireFolderOf(const std::string& path) const {
    if (!folders_.count(folderOf(path))) throw IoError(path + ": no such folder");
    if (folders_.count(path)) throw IoError(path + ": is a folder");
}

bool MemoryFileSystem::exists(const std::string& path) {
    if (down_) throw IoError("the device is off");
    return live_.count(path) || folders_.count(path);
}

std::vector<std::uint8_t> MemoryFileSystem::readAll(const std::string& path) {
    enter(Op::Open);
    auto it = live_.find(path);
    if (it == live_.end()) throw IoError(path + ": no such file");
    return it->second->data;
}

std::unique_ptr<FileHandle> MemoryFileSystem::create(const std::string& path) {
    enter(Op::Open);
    requireFolderOf(path);
    ++mutations_;
    // A new name gets an empty pointer here, filled below. An existing file keeps its synced copy
    // through the truncation, so a Lost crash can bring the old contents back.
    auto& inode = live_[path];
    if (inode) {
        inode->data.clear();  // truncated in place, the same file
    } else {
        inode = std::make_shared<Inode>();
    }
    return std::make_unique<Handle>(this, inode);
}

void MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    enter(Op::Rename);
    auto it = live_.find(from);
    if (it == live_.end()) throw IoError(from + ": no such file");
    requireFolderOf(to);
    ++mutations_;
    auto inode = it->second;
    // Erased before the target is set, so renaming a file to its own name keeps it.
    live_.erase(it);
    live_[to] = std::move(inode);
}

void MemoryFileSystem::remove(const std::string& path) {
    enter(Op::Remove);
    if (!live_.erase(path)) throw IoError(path + ": no such file");
    ++mutations_;
}

void MemoryFileSystem::syncFolder(const std::string& folder) {
    enter(Op::SyncFolder);
    if (!folders_.count(folder)) throw IoError(folder + ": no such folder");
    // Old entries go first, otherwise names removed or renamed away would survive. Only direct
    // children match: syncing "/a" leaves "/a/b/c" alone.
    std::erase_if(durable_, [&](const auto& e) { return folderOf(e.first) == folder; });
    for (const auto& [name, inode] : live_)
        if (folderOf(name) == folder) durable_[name] = inode;
}

void MemoryFileSystem::makeFolders(const std::string& folder) {
    if (down_) throw IoError("the device is off");
    // For "/a/b" this adds "/a" and then "/a/b". Folders have no durable copy and outlast a crash.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            const std::string f = folder.substr(0, at);
            if (live_.count(f)) throw IoError(f + ": is a file");
            folders_.insert(f);
        }
    }
}

void MemoryFileSystem::failAt(Op op, int n) {
    // With 3 calls made, n = 1 strikes at count 4. The stored count is absolute, so resetting the
    // counters afterwards shifts the strike.
    plan_ = Plan{op, calls(op) + n, false, Crash::Lost};
    struck_ = false;
}

void MemoryFileSystem::crashAt(Op op, int n, Crash how) {
    plan_ = Plan{op, calls(op) + n, true, how};
    struck_ = false;
}

void MemoryFileSystem::crash(Crash how) {
    if (how == Crash::Lost) {
        live_ = durable_;
    } else {
        durable_ = live_;
    }
    for (auto& entry : live_) {
        auto& inode = entry.second;
        auto& d = inode->data;
        const auto& s = inode->synced;
        // Two names may share an inode after a partly synced rename; the second visit finds it
        // settled and skips it.
        if (d == s) continue;
        if (how == Crash::Lost) {
            d = s;
        } else if (d.size() >= s.size() && std::equal(s.begin(), s.end(), d.begin())) {
            d.resize(s.size() + (d.size() - s.size()) / 2);  // appended after a sync: half the rest arrived
        } else {
            d.resize(d.size() / 2);
        }
        // What survived is now the stable content, so a second crash leaves it unchanged.
        inode->synced = d;
    }
    down_ = true;
}

void MemoryFileSystem::put(const std::string& path, std::vector<std::uint8_t> bytes) {
    makeFolders(folderOf(path));
    // A fresh inode, so handles open on the old file no longer reach this name.
    auto inode = std::make_shared<Inode>();
    inode->data = bytes;
    inode->synced = std::move(bytes);
    live_[path] = inode;
    durable_[path] = inode;
}

std::optional<std::vector<std::uint8_t>> MemoryFileSystem::get(const std::string& path) const {
    auto it = live_.find(path);
    if (it == live_.end()) return std::nullopt;
    return it->second->data;
}

std::vector<std::string> MemoryFileSystem::files() const {
    std::vector<std::string> out;
    for (const auto& e : live_) out.push_back(e.first);
    return out;
}

}  // namespace zd
