// File access as a device service: the real folder on disk, or an in-memory one that tests can fail on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zd {

// Any failure of the file system: a missing file where one is needed, a full disk, a refused rename.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One open file. Every operation may throw IoError; close() is explicit so its failure can be seen.
class FileHandle {
public:
    virtual ~FileHandle() = default;
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
    virtual void sync() = 0;   // data reaches stable storage
    virtual void close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::string& path) = 0;
    // The whole file (open, read, close in one call).
    virtual std::vector<std::uint8_t> readAll(const std::string& path) = 0;
    // Creates or truncates the file for writing.
    virtual std::unique_ptr<FileHandle> create(const std::string& path) = 0;
    // Atomically replaces `to` with `from` (same folder).
    virtual void rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
    // Makes a finished rename in the folder durable.
    virtual void syncFolder(const std::string& folder) = 0;
    virtual void makeFolders(const std::string& folder) = 0;
};

// The real file system of the machine (POSIX).
std::unique_ptr<FileSystem> makeDiskFileSystem();

}  // namespace zd
