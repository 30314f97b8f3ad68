// Test helpers of the save store: an in-memory data folder installed as the services in force, the golden
// files (written by the .NET peer in tests/core/peer with Mono), and a builder of hand-made streams.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/MemoryFileSystem.h"
#include "platform/Services.h"

namespace savetest {

using Bytes = std::vector<std::uint8_t>;

inline const std::string kLib = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

inline std::string dictName(const std::string& value) {
    return "System.Collections.Generic.Dictionary`2[[System.String" + kLib + "],[" + value + kLib + "]]";
}
inline std::string pairName(const std::string& value) {
    return "System.Collections.Generic.KeyValuePair`2[[System.String" + kLib + "],[" + value + kLib + "]]";
}

inline Bytes golden(const std::string& name) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "golden" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing golden file " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A stream written by hand, record by record.
struct Stream {
    Bytes b;
    Stream& u8(int x) {
        b.push_back(std::uint8_t(x));
        return *this;
    }
    Stream& i32(std::int32_t x) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(std::uint32_t(x) >> (8 * i)));
        return *this;
    }
    Stream& text(const std::string& s) {
        std::uint32_t n = std::uint32_t(s.size());
        do {
            std::uint8_t c = n & 0x7F;
            n >>= 7;
            if (n) c |= 0x80;
            b.push_back(c);
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Stream& raw(const Bytes& x) {
        b.insert(b.end(), x.begin(), x.end());
        return *this;
    }
    Stream& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& end() { return u8(11); }
    Stream& string(std::int32_t id, const std::string& s) { return u8(6).i32(id).text(s); }
    Stream& ref(std::int32_t id) { return u8(9).i32(id); }
    Stream& null() { return u8(10); }

    // A dictionary from text to `value` (id 1) with its comparer (id 2) and, when `pairs` >= 0, its pair
    // array (id 3) of that length, whose pairs follow: firstPair(), then nextPair()s.
    struct ValueKind {
        std::string name;
        int binaryType;  // 0 primitive, 1 string
        int primitive;
    };
    static ValueKind ints() { return {"System.Int32", 0, 8}; }
    static ValueKind texts() { return {"System.String", 1, 0}; }

    Stream& dict(const ValueKind& v, std::int32_t version, std::int32_t hashSize, int pairs,
                 const std::string& comparer = "System.Collections.Generic.InternalStringComparer") {
        const bool withPairs = pairs >= 0;
        u8(4).i32(1).text(dictName(v.name)).i32(withPairs ? 4 : 3);
        text("Version").text("Comparer").text("HashSize");
        if (withPairs) text("KeyValuePairs");
        u8(0).u8(3).u8(0);
        if (withPairs) u8(3);
        u8(8).text(comparer).u8(8);
        if (withPairs) text(pairName(v.name) + "[]");
        i32(version).ref(2).i32(hashSize);
        if (withPairs) ref(3);
        u8(4).i32(2).text(comparer).i32(0);
        if (withPairs) u8(7).i32(3).u8(0).i32(1).i32(pairs).u8(3).text(pairName(v.name));
        return *this;
    }
    Stream& intDict(std::int32_t version, std::int32_t hashSize, int pairs) {
        return dict(ints(), version, hashSize, pairs);
    }
    // The first pair's record head; the key's record and the value follow.
    Stream& firstPair(std::int32_t id, const ValueKind& v = ints()) {
        u8(4).i32(id).text(pairName(v.name)).i32(2).text("key").text("value").u8(1).u8(v.binaryType);
        if (v.binaryType == 0) u8(v.primitive);
        return *this;
    }
    Stream& nextPair(std::int32_t id, std::int32_t meta) { return u8(1).i32(id).i32(meta); }
};

// The data folder "/data" in memory, as the services in force for the test.
class SaveStoreTest : public ::testing::Test {
protected:
    SaveStoreTest() {
        auto fs = std::make_unique<zd::MemoryFileSystem>();
        files = fs.get();
        fs->makeFolders("/data");
        services.files = std::move(fs);
        services.dataPath = "/data";
        zd::installServices(&services);
    }
    ~SaveStoreTest() override { zd::installServices(nullptr); }

    Bytes file(const std::string& name) const {
        auto b = files->get("/data/" + name);
        return b ? *b : Bytes{};
    }
    bool has(const std::string& name) const { return files->get("/data/" + name).has_value(); }
    void put(const std::string& name, Bytes b) { files->put("/data/" + name, std::move(b)); }

    zd::Services services;
    zd::MemoryFileSystem* files = nullptr;
};

}  // namespace savetest
