// The named-asset store and the safe reading of content files.
#include "platform/Assets.h"

#include "platform/FileSystem.h"

namespace zd {

// Names are joined to root_ to form paths, so parts that would climb out of it are refused. bad
// throws, so the first rule broken ends the check.
void AssetStore::checkName(const std::string& name, const char* kind) {
    auto bad = [&](const char* why) {
        throw ContentError(std::string("bad ") + kind + " name '" + name + "': " + why);
    };
    if (name.empty()) bad("empty");
    if (name.front() == '/' || name.back() == '/') bad("must be relative");
    std::size_t start = 0;
    // Walks the parts between slashes: for "a/b" start goes 0, 2, 4 and stops past the size of 3.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") bad("no empty, '.' or '..' parts");
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold for bytes above 127.
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' || c == '.' ||
                  c == '(' || c == ')'))
                bad("letters, digits, spaces and _-.() only");
        start = end + 1;
    }
}

// A malformed name throws instead of giving false; false means no such file, or no file system to
// ask.
bool AssetStore::exists(const std::string& relative) {
    checkName(relative, "content file");
    return files_ && files_->exists(root_ + "/" + relative);
}

std::vector<std::uint8_t> AssetStore::readBytes(const std::string& relative) {
    // exists also checks the name. Failures of the file system are rethrown as ContentError below,
    // so callers have one type to catch.
    if (!exists(relative)) throw ContentError(relative + ": no such content file");
    try {
        return files_->readAll(root_ + "/" + relative);
    } catch (const IoError& e) {
        throw ContentError(relative + ": " + e.what());
    }
}

Json AssetStore::readJson(const std::string& relative) {
    const std::vector<std::uint8_t> bytes = readBytes(relative);
    // Deeper nesting than any scene needs would exhaust the stack of whatever walks it.
    constexpr int kMaxDepth = 256;
    // Counts open brackets over the raw bytes, before the parser builds anything; 256 levels pass
    // and the next one throws. Mismatched brackets are left for the parser to report.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = char(bytes[i]);
        if (inString) {
            // Skips the escaped character, so a \" doesn't end the string. Brackets inside strings
            // are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth)
                throw ContentError(relative + ": nested more than " + std::to_string(kMaxDepth) + " levels deep");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        throw ContentError(relative + ": not valid JSON: " + e.what());
    }
}

// Each table is read on first use and kept, and the result refers into that copy. A table that
// fails to load is not stored, so the next request reads the file again.
const Json& AssetStore::tableEntry(const std::string& kind, const std::string& name) {
    auto it = tables_.find(kind);
    if (it == tables_.end()) {
        Json table = readJson("assets/" + kind + ".json");
        if (!table.is_object()) throw ContentError("assets/" + kind + ".json: expected an object of named entries");
        it = tables_.emplace(kind, std::move(table)).first;
    }
    auto entry = it->second.find(name);
    if (entry == it->second.end()) throw ContentError("assets/" + kind + ".json: no entry '" + name + "'");
    return *entry;
}

}  // namespace zd
