// Reads the save files with the store's own reader and prints them, one "space key = value" a line.
#include "app/Saves.h"

#include <filesystem>
#include <ostream>

#include "core/PlayerData.h"
#include "core/nrbf/Reader.h"
#include "core/nrbf/StringArray.h"
#include "platform/FileSystem.h"
#include "platform/Math.h"

namespace zd::app {

namespace {

// Dumps the save files in a fixed order, only reading the data folder. Each file is read whole and
// parsed into a graph, which goes either to the dictionary printer made for its value type or to
// the loop over array slots; the show overloads turn values into text. A file that fails is
// reported on err and sets the exit code to 1, but the files after it are still printed.
std::string show(std::int32_t v) { return std::to_string(v); }
std::string show(bool v) { return v ? "true" : "false"; }
std::string show(float v) { return toText(v); }
// A text that is absent prints as a bare none, which the quotes keep apart from a stored "none".
std::string show(const std::optional<std::string>& v) { return v ? "\"" + *v + "\"" : "none"; }

template <class V>
void printDictionary(const nrbf::Graph& g, const char* space, std::ostream& out) {
    auto dict = nrbf::dictionaryFromGraph<V>(g);
    // A file can parse as a graph and still hold something else. The throw lands in printSaves,
    // which gives up on this file alone.
    if (!dict) throw nrbf::FormatError("holds no dictionary of the file's type");
    for (auto& [key, value] : dict->pairs()) out << space << ' ' << key << " = " << show(value) << '\n';
}

}  // namespace

int printSaves(const std::string& dataFolder, std::ostream& out, std::ostream& err) {
    struct File {
        const char* name;
        // Null marks the file that holds an array of texts and not a dictionary.
        void (*print)(const nrbf::Graph&, const char*, std::ostream&);
        const char* space;
    };
    const File files[] = {
        {"ints.ply", printDictionary<std::int32_t>, "int"},
        {"bools.ply", printDictionary<bool>, "bool"},
        {"floats.ply", printDictionary<float>, "float"},
        {"strings.ply", printDictionary<std::optional<std::string>>, "text"},
        {"inventory.ply", nullptr, "bag"},
    };
    auto disk = makeDiskFileSystem();
    int code = 0;
    for (const File& f : files) {
        const std::filesystem::path path = std::filesystem::path(dataFolder) / f.name;
        out << "# " << f.name << '\n';
        // A missing file is no failure: it is noted under its heading and the exit code stays as
        // it was.
        if (!disk->exists(path.string())) {
            out << "(no file)\n";
            continue;
        }
        // The try sits inside the loop so that one bad file cannot stop the rest.
        try {
            const nrbf::Graph g = nrbf::read(disk->readAll(path.string()));
            if (f.print) {
                f.print(g, f.space, out);
            } else {
                auto slots = nrbf::stringArrayFromGraph(g, PlayerData::kMaxSlots);
                if (!slots) throw nrbf::FormatError("holds no array of texts");
                // The array has no keys, so the slot's index, from 0, stands in for one.
                for (std::size_t i = 0; i < slots->size(); ++i)
                    out << "bag " << i << " = " << show((*slots)[i]) << '\n';
            }
        } catch (const std::exception& e) {
            err << "zidadoz: " << path.string() << ": " << e.what() << '\n';
            code = 1;
        }
    }
    return code;
}

}  // namespace zd::app
