// The save store's operations: one read-modify-write path shared by the four dictionaries, the bag beside it.
#include "core/PlayerData.h"

#include <type_traits>

#include "core/nrbf/KnownLayout.h"
#include "core/nrbf/Scan.h"
#include "core/nrbf/StringArray.h"
#include "core/nrbf/Writer.h"
#include "platform/AtomicFile.h"
#include "platform/Services.h"

using namespace zd;

// Turns each typed read or write into a whole-file operation. Setters share one path that parses
// the old dictionary, changes one key and replaces the file. Getters share another that answers
// for a missing file itself and otherwise hands the parsed view to a lookup by type. The value
// type alone picks the file, and every operation runs inside a wrapper that puts the path into its
// errors. The bag bypasses the dictionaries and is stored as one text array.
static_assert(sizeof(int) == sizeof(std::int32_t));

namespace {

// What differs between the four key spaces: the file and the word for its values.
template <class V>
struct Space;
template <>
struct Space<std::int32_t> {
    static constexpr const char* file = "/ints.ply";
    static constexpr const char* values = "ints";
};
template <>
struct Space<bool> {
    static constexpr const char* file = "/bools.ply";
    static constexpr const char* values = "bools";
};
template <>
struct Space<float> {
    static constexpr const char* file = "/floats.ply";
    static constexpr const char* values = "floats";
};
// Values are optional here because a stored text may be null; the other three spaces hold plain
// values.
template <>
struct Space<std::optional<std::string>> {
    static constexpr const char* file = "/strings.ply";
    static constexpr const char* values = "texts";
};

constexpr const char* kBagFile = "/inventory.ply";

std::string pathOf(const char* file) { return services().dataPath + file; }

// Called only inside guarded, so that a missing file system is reported with the path too.
FileSystem& files() {
    auto& fs = services().files;
    if (!fs) throw PlayerDataError("no file system");
    return *fs;
}

// Runs one operation on the file at `path`; whatever fails surfaces as a PlayerDataError naming the file.
template <class F>
auto guarded(const std::string& path, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const PlayerDataError& e) {
        // Thrown anew because the messages made in here carry no path: "holds no dictionary of
        // ints" becomes the path of ints.ply, a colon and that text.
        throw PlayerDataError(path + ": " + e.what());
    } catch (const IoError& e) {
        throw PlayerDataError(path + ": " + e.what());
    } catch (const nrbf::FormatError& e) {
        throw PlayerDataError(path + ": " + e.what());
    }
}

std::vector<std::uint8_t> readBytes(const std::string& path) { return files().readAll(path); }

template <class V>
void set(const std::string& key, V value) {
    const std::string path = pathOf(Space<V>::file);
    guarded(path, [&] {
        // Starts as an empty dictionary, so the first set creates the file; only an existing file
        // of another type can turn it into none.
        std::optional<nrbf::StringDictionary<V>> dict{std::in_place};
        if (files().exists(path)) {
            const std::vector<std::uint8_t> old = readBytes(path);
            const auto view = nrbf::readDictionary<V>(old);
            // The view points into the old bytes, so it is converted while they are still in
            // scope.
            dict = view ? std::optional(nrbf::toDictionary(*view)) : std::nullopt;
        }
        // Thrown before anything is written, which is what keeps a file of another type intact.
        if (!dict) throw PlayerDataError(std::string("holds no dictionary of ") + Space<V>::values);
        dict->set(key, std::move(value));
        // The bytes are complete before the file is touched, so a failure in the writer leaves the
        // old contents in place.
        const std::vector<std::uint8_t> bytes = nrbf::writeKnownLayout(*dict);
        replaceFile(files(), path, bytes);
    });
}

// The lookup of a getter, or `missingFile` without the file.
template <class V, class R>
R get(const std::string& key, R missingFile, R (*lookup)(const std::string&, const std::optional<nrbf::DictionaryView<V>>&)) {
    const std::string path = pathOf(Space<V>::file);
    return guarded(path, [&]() -> R {
        // Answered without the lookup, so an unknown int key reads as 0 before the first SetInt
        // and as -1 once the file exists.
        if (!files().exists(path)) return missingFile;
        const std::vector<std::uint8_t> bytes = readBytes(path);
        // The lookup must finish while the bytes live, since the view points into them. Its result
        // therefore has to own its data, as the text lookup's string does.
        return lookup(key, nrbf::readDictionary<V>(bytes));
    });
}

template <class V>
const typename nrbf::DictionaryView<V>::Value* find(const std::string& key, const std::optional<nrbf::DictionaryView<V>>& dict) {
    if (!dict) throw PlayerDataError(std::string("holds no dictionary of ") + Space<V>::values);
    return dict->find(key);
}

}  // namespace

int PlayerData::buscarInt(const std::string& key, const std::optional<IntDictionary>& dict) {
    const auto* v = find(key, dict);
    return v ? *v : -1;
}

int PlayerData::buscarBool(const std::string& key, const std::optional<BoolDictionary>& dict) {
    const auto* v = find(key, dict);
    // The pointer tells whether the key is present and the bool behind it the value, so a stored
    // false gives 0, not -1.
    return v ? (*v ? 1 : 0) : -1;
}

float PlayerData::buscarFloat(const std::string& key, const std::optional<FloatDictionary>& dict) {
    const auto* v = find(key, dict);
    return v ? *v : -1.0f;
}

std::optional<std::string> PlayerData::buscarString(const std::string& key, const std::optional<StringDictionary>& dict) {
    const auto* v = find(key, dict);
    // Two tests, because an absent key gives a null pointer and a stored null text an empty
    // optional. The text is copied out, as the view ends with the getter's buffer.
    return v && *v ? std::optional<std::string>(**v) : std::nullopt;
}

void PlayerData::SetInt(const std::string& key, int value) { set<std::int32_t>(key, value); }
int PlayerData::GetInt(const std::string& key) { return get<std::int32_t, int>(key, 0, &buscarInt); }
bool PlayerData::HasKeyInt(const std::string& key) {
    // The lambda captures nothing, so it converts to the function pointer that get takes; the
    // template arguments are spelled out because they cannot be deduced from a lambda.
    return get<std::int32_t, bool>(key, false, [](const std::string& k, const std::optional<IntDictionary>& d) {
        return buscarInt(k, d) != -1;
    });
}

void PlayerData::SetBool(const std::string& key, bool value) { set<bool>(key, value); }
int PlayerData::GetBool(const std::string& key) { return get<bool, int>(key, -1, &buscarBool); }
int PlayerData::HasKeyBool(const std::string& key) { return GetBool(key); }

void PlayerData::SetFloat(const std::string& key, float value) { set<float>(key, value); }
float PlayerData::GetFloat(const std::string& key) { return get<float, float>(key, 0.0f, &buscarFloat); }
// A stored -1.0 counts as absent, as with the ints, because the lookup returns the same number for
// both.
bool PlayerData::HasKeyFloat(const std::string& key) {
    return get<float, bool>(key, false, [](const std::string& k, const std::optional<FloatDictionary>& d) {
        return buscarFloat(k, d) != -1.0f;
    });
}

void PlayerData::SetString(const std::string& key, const std::string& value) {
    set<std::optional<std::string>>(key, value);
}
std::optional<std::string> PlayerData::GetString(const std::string& key) {
    return get<std::optional<std::string>, std::optional<std::string>>(key, std::nullopt, &buscarString);
}
bool PlayerData::HasKeyString(const std::string& key) {
    // A key whose stored text is null counts as absent, since the lookup gives none for both.
    return get<std::optional<std::string>, bool>(key, false,
                                                 [](const std::string& k, const std::optional<StringDictionary>& d) {
                                                     return buscarString(k, d).has_value();
                                                 });
}

void PlayerData::SetInventory(const Slots& slots) {
    const std::string path = pathOf(kBagFile);
    guarded(path, [&] {
        // Nothing of the old file is needed, so unlike the dictionary setters this also succeeds
        // over a damaged inventory file.
        const std::vector<std::uint8_t> bytes = nrbf::write(nrbf::stringArrayToGraph(slots));
        replaceFile(files(), path, bytes);
    });
}

std::optional<PlayerData::Slots> PlayerData::GetInventory() {
    const std::string path = pathOf(kBagFile);
    return guarded(path, [&]() -> std::optional<Slots> {
        if (!files().exists(path)) return std::nullopt;
        const std::vector<std::uint8_t> bytes = readBytes(path);
        return nrbf::stringArrayFromScan(nrbf::scan(bytes), kMaxSlots);
    });
}
