// The machine's file system through POSIX calls, each failure an IoError naming the path and the cause.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"

namespace zd {

namespace {

// Implements the FileSystem interface on POSIX descriptors and turns failed calls into IoError
// with the text of errno. Files are written through a DiskFile handle, which owns its descriptor
// until close or destruction, while reading takes a whole file at once. The error number is passed
// to fail as a value, so cleanup done before the throw cannot change the cause reported.
[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw IoError(what + " " + path + ": " + std::strerror(err));
}

class DiskFile : public FileHandle {
public:
    DiskFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~DiskFile() override {
        // A destructor should not throw, so a failing close goes unreported here; a caller who
        // needs to know must call close() first.
        if (fd_ >= 0) ::close(fd_);
    }

    void write(std::span<const std::uint8_t> bytes) override {
        open("write");
        std::size_t done = 0;
        // write may take only part of the bytes, so the loop goes on from where it stopped. An
        // empty span makes no call at all.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                // A signal interrupted the call before anything was written, so the same bytes are
                // tried again.
                if (errno == EINTR) continue;
                fail("write", path_, errno);
            }
            done += std::size_t(n);
        }
    }
    void sync() override {
        open("sync");
        if (::fsync(fd_) != 0) fail("sync", path_, errno);
    }
    void close() override {
        open("close");
        const int fd = fd_;
        // Cleared before the call so that the destructor cannot close the same number again, which
        // might by then belong to another file.
        fd_ = -1;  // released even when close reports an error
        if (::close(fd) != 0) fail("close", path_, errno);
    }

private:
    // Guards each operation against use after close, including a second close.
    void open(const char* what) const {
        if (fd_ < 0) throw IoError(std::string(what) + " " + path_ + ": already closed");
    }

    int fd_;
    std::string path_;
};

class DiskFileSystem : public FileSystem {
public:
    bool exists(const std::string& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }

    std::vector<std::uint8_t> readAll(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fail("open", path, errno);
        std::vector<std::uint8_t> out;
        std::uint8_t buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                // Saved first, because the close below may overwrite errno.
                const int err = errno;
                ::close(fd);
                fail("read", path, err);
            }
            // Zero bytes means the end of the file; an empty file gives an empty vector.
            if (n == 0) break;
            out.insert(out.end(), buf, buf + n);
        }
        if (::close(fd) != 0) fail("close", path, errno);
        return out;
    }

    std::unique_ptr<FileHandle> create(const std::string& path) override {
        // An existing file is emptied at once, before the first write.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) fail("create", path, errno);
        return std::make_unique<DiskFile>(fd, path);
    }

    void rename(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) fail("rename " + from + " to", to, errno);
    }

    void remove(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) fail("remove", path, errno);
    }

    void syncFolder(const std::string& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) fail("open folder", folder, errno);
        // Syncing the folder itself is what makes created, renamed or removed entries in it
        // durable; syncing a file does not cover its name.
        if (::fsync(fd) != 0) {
            const int err = errno;
            ::close(fd);
            fail("sync folder", folder, err);
        }
        if (::close(fd) != 0) fail("close folder", folder, errno);
    }

    void makeFolders(const std::string& folder) override {
        // Makes each prefix that ends at a slash or at the end of the path: "saves/a" makes
        // "saves", then "saves/a". Starting at 1 skips the leading slash of an absolute path.
        for (std::size_t at = 1; at <= folder.size(); ++at) {
            if (at != folder.size() && folder[at] != '/') continue;
            const std::string f = folder.substr(0, at);
            if (::mkdir(f.c_str(), 0755) == 0) continue;
            const int err = errno;
            struct stat st {};
            // An existing folder is fine, also when someone else made it just now. Anything else
            // of that name is reported as "not a directory", which says more than "exists".
            if (err == EEXIST && ::stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
            fail("make folder", f, err == EEXIST ? ENOTDIR : err);
        }
    }
};

}  // namespace

std::unique_ptr<FileSystem> makeDiskFileSystem() { return std::make_unique<DiskFileSystem>(); }

}  // namespace zd
