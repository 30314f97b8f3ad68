// The write-sync-rename-sync sequence of an atomic replacement.
#include "platform/AtomicFile.h"

namespace zd {

namespace {
// Builds the replacement from plain path text and the FileSystem: the temporary sits beside the
// target, so both share the folder that is synced last. An IoError while filling or renaming it
// deletes the temporary and is rethrown.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/a" gives "/" rather than an empty string; "data/a" gives "data".
    return slash == 0 ? "/" : path.substr(0, slash);
}

void removeQuietly(FileSystem& fs, const std::string& path) {
    try {
        fs.remove(path);
    } catch (const IoError&) {
        // A leftover temporary file is harmless: the next replacement truncates it.
    }
}
}  // namespace

std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }

void replaceFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string tmp = temporaryPathFor(path);
    {
        std::unique_ptr<FileHandle> file = fs.create(tmp);
        try {
            file->write(bytes);
            file->sync();
            file->close();
        } catch (const IoError&) {
            // The handle is released first, so the file is not still held open when it is removed.
            file.reset();
            removeQuietly(fs, tmp);
            throw;
        }
    }
    try {
        fs.rename(tmp, path);
    } catch (const IoError&) {
        removeQuietly(fs, tmp);
        throw;
    }
    fs.syncFolder(folderOf(path));
}

}  // namespace zd
