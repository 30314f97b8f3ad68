// The save store: typed values under text keys in five files of the persistent data folder, each one .NET
// binary-serialised object graph. Nothing is kept in memory: every call reads the whole file it concerns,
// and every setter writes the whole file back (atomically: a failure or power loss leaves the old file or
// the new one). The four key spaces (ints, bools, floats, texts) are separate files, and so is the bag.
//
// Every failure (a damaged file, a file of another type, a failing disk) throws PlayerDataError, which ends
// the calling step; a damaged file is left exactly as it is.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/nrbf/StringDictionary.h"

class PlayerDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayerData {
public:
    // A file's dictionary as read, viewing the file's bytes.
    using IntDictionary = nrbf::DictionaryView<std::int32_t>;
    using BoolDictionary = nrbf::DictionaryView<bool>;
    using FloatDictionary = nrbf::DictionaryView<float>;
    using StringDictionary = nrbf::DictionaryView<std::optional<std::string>>;
    // The bag's slots: each an item text or "void"; a null slot (written by another writer) reads as none.
    using Slots = std::vector<std::optional<std::string>>;

    // "/ints.ply". Without the file GetInt is 0; an absent key is -1.
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key);
    // False without the file; otherwise whether the lookup is other than -1 (a stored -1 counts as absent).
    static bool HasKeyInt(const std::string& key);

    // "/bools.ply". GetBool is 1 for true, 0 for false, -1 when the key or the file is absent.
    static void SetBool(const std::string& key, bool value);
    static int GetBool(const std::string& key);
    static int HasKeyBool(const std::string& key);  // the same as GetBool

    // "/floats.ply". Without the file GetFloat is 0; an absent key is -1.
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static bool HasKeyFloat(const std::string& key);

    // "/strings.ply". GetString is none when the key or the file is absent (or the stored text is null).
    static void SetString(const std::string& key, const std::string& value);
    static std::optional<std::string> GetString(const std::string& key);
    static bool HasKeyString(const std::string& key);

    // "/inventory.ply": written whole, without reading it first. GetInventory is none without the file and
    // when the file holds anything but an array of texts.
    static void SetInventory(const Slots& slots);
    static std::optional<Slots> GetInventory();

    // The getters' last step: the value when the key is present, else -1, -1, -1 or none. A dictionary that
    // is none (the file holds another type) is an error.
    static int buscarInt(const std::string& key, const std::optional<IntDictionary>& dict);
    static int buscarBool(const std::string& key, const std::optional<BoolDictionary>& dict);
    static float buscarFloat(const std::string& key, const std::optional<FloatDictionary>& dict);
    static std::optional<std::string> buscarString(const std::string& key, const std::optional<StringDictionary>& dict);

    // Longest bag read back; a longer array is taken as damage.
    static constexpr std::size_t kMaxSlots = 1 << 16;
};
