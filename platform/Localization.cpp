// Locales, string tables from CSV content and the asynchronous lookup of their entries.
#include "platform/Localization.h"

#include <algorithm>
#include <stdexcept>

#include "platform/FileSystem.h"
#include "platform/LocalizedText.h"

namespace zd {

namespace {

// Rows of cells: fields separated by ',', quoted fields may hold commas, line breaks and doubled quotes.
std::vector<std::vector<std::string>> parseCsv(const std::string& text, const std::string& file) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    // A UTF-8 byte order mark is skipped; left in, it would join the first cell and the table
    // would fail its check for "key".
    std::size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int line = 1;
    // quoted holds between the quotes; wasQuoted stays set until the cell ends, which is how text
    // or another quote after the closing one is noticed.
    bool quoted = false, wasQuoted = false;
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        endCell();
        // A row of one empty cell is dropped, so blank lines yield nothing, while a line holding
        // just a comma yields two empty cells and is kept.
        if (!(row.size() == 1 && row[0].empty())) rows.push_back(std::move(row));
        row.clear();
    };
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Must be tested before the closing quote: "a""b" in the file becomes a"b, and the
            // extra step skips the second quote of the pair.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
        } else if (c == '"') {
            if (!cell.empty() || wasQuoted)
                throw ContentError(file + ": line " + std::to_string(line) + ": a quote inside an unquoted cell");
            quoted = wasQuoted = true;
        } else if (c == ',') {
            endCell();
        } else if (c == '\n' || c == '\r') {
            // A carriage return with its line feed ends one row, not two; either one alone ends a
            // row as well.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
            ++line;
        } else {
            if (wasQuoted) throw ContentError(file + ": line " + std::to_string(line) + ": text after a closing quote");
            cell += c;
        }
    }
    if (quoted) throw ContentError(file + ": a quoted cell is not closed");
    // Flushes a last line that has no line break. After a final break all three conditions are
    // false, so no extra row appears.
    if (!cell.empty() || !row.empty() || wasQuoted) endRow();
    return rows;
}

Localization& module() { return Localization::get(); }

}  // namespace

// The constructor starts from this list, so its order sets the initial indexes: 0 is Chinese, 1 is
// English.
const std::vector<Locale>& Localization::projectLocales() {
    static const std::vector<Locale> list = {{"zh", "Chinese"},    {"en", "English"}, {"fr", "French"},
                                             {"de", "German"},     {"ja", "Japanese"}, {"ko", "Korean"},
                                             {"pt", "Portuguese"}, {"ru", "Russian"}, {"es", "Spanish"},
                                             {"tr", "Turkish"}};
    return list;
}

Localization::Localization() : locales(projectLocales()) {
    // The device's language when there is a locale for it, else the fallback.
    const std::string& language = services().systemLanguage;
    // Stays 0, the first locale, if none carries fallbackCode.
    int fallback = 0;
    for (std::size_t i = 0; i < locales.size(); ++i) {
        if (locales[i].name == language) {
            selected_ = int(i);
            return;
        }
        if (locales[i].code == fallbackCode) fallback = int(i);
    }
    selected_ = fallback;
}

void Localization::select(int index) {
    if (index < 0 || std::size_t(index) >= locales.size())
        throw std::out_of_range("no locale of index " + std::to_string(index));
    if (index == selected_) return;
    // Set before the refreshes, so a lookup started by one of them takes the new locale's code.
    selected_ = index;
    // A text that a refresh destroys leaves the list; the copy keeps the walk sound.
    const std::vector<LocalizedText*> texts = watching_;
    for (LocalizedText* t : texts)
        if (std::find(watching_.begin(), watching_.end(), t) != watching_.end()) t->refresh();
}

void Localization::select(const Locale& locale) {
    for (std::size_t i = 0; i < locales.size(); ++i)
        if (locales[i] == locale) {
            select(int(i));
            return;
        }
    throw std::out_of_range("no locale '" + locale.code + "'");
}

// A text is listed once however often it is added, so a change of locale refreshes it once and a
// single unwatch removes it.
void Localization::watch(LocalizedText& t) {
    if (std::find(watching_.begin(), watching_.end(), &t) == watching_.end()) watching_.push_back(&t);
}

void Localization::unwatch(LocalizedText& t) { std::erase(watching_, &t); }

// Finishes start-up once, in the first frame whose count has reached initializationFrames; until
// then deliver holds lookups back.
void Localization::beginFrame() {
    if (!init_.isDone() && Time::frameCount >= initializationFrames) init_.succeed(true);
}

std::string Localization::missingText(const std::string& table, const std::string& key) {
    return "No translation found for '" + key + "' in " + table;
}

AsyncHandle<std::string> Localization::lookup(const std::string& table, const std::string& key) {
    AsyncHandle<std::string> op("lookup of '" + key + "' in " + table);
    // The code is taken now and carried along, so changing the locale while the lookup is pending
    // does not change its answer.
    const std::string code = selected().code;
    // Without a lookupFrames function a lookup takes one frame.
    const int frames = lookupFrames ? lookupFrames(table, key) : 1;
    MainThread::get().after(frames, [this, op, table, key, code] { deliver(op, table, key, code); }, op.what());
    return op;
}

void Localization::deliver(const AsyncHandle<std::string>& op, const std::string& table, const std::string& key,
                           const std::string& code) {
    // A lookup made before start-up has finished waits for it.
    if (!init_.isDone()) {
        // Queues itself again with the same handle and code, frame by frame, until start-up is
        // done.
        MainThread::get().after(1, [this, op, table, key, code] { deliver(op, table, key, code); }, op.what());
        return;
    }
    complete(op, table, key, code);
}

// Settles the handle on each path: with the text found, or as failed with both an error and the
// text from missingText.
void Localization::complete(const AsyncHandle<std::string>& op, const std::string& tableName, const std::string& key,
                            const std::string& code) {
    const Table* t = table(tableName);
    if (!t) {
        op.fail("no string table " + tableName, missingText(tableName, key));
        return;
    }
    if (auto entry = t->find(key); entry != t->end()) {
        // The requested locale is tried first, then the fallback, and an empty cell counts as
        // missing. With code "fr" and fallback "en", a row that has "Play" under en and nothing
        // under fr gives "Play".
        for (const std::string& c : {code, fallbackCode}) {
            auto text = entry->second.find(c);
            if (text != entry->second.end() && !text->second.empty()) {
                op.succeed(text->second);
                return;
            }
        }
    }
    op.fail("no entry '" + key + "' in " + tableName, missingText(tableName, key));
}

const Localization::Table* Localization::table(const std::string& name) {
    // A name tried before is answered from here. An entry without a table marks a failed load, so
    // the file is not read or reported again.
    if (auto it = tables_.find(name); it != tables_.end()) return it->second ? &*it->second : nullptr;
    // The empty entry is made before loading, so every early exit below leaves the failure mark in
    // place.
    std::optional<Table>& slot = tables_[name];
    const std::string file = "locale/" + name + ".csv";
    Engine& engine = Engine::current();
    try {
        AssetStore::checkName(name, "string table");
        Services& s = services();
        const std::string path = s.contentPath + "/" + file;
        // A missing file is logged as a warning, whereas unreadable or malformed content goes to
        // the handler below and is raised as a fault.
        if (!s.contentFiles || !s.contentFiles->exists(path)) {
            engine.log(LogLevel::Warning, file + ": no such string table");
            return nullptr;
        }
        std::vector<std::uint8_t> bytes;
        try {
            bytes = s.contentFiles->readAll(path);
        } catch (const IoError& e) {
            // Converted so that the outer handler reports a failed read in the same way as bad
            // content.
            throw ContentError(file + ": " + e.what());
        }
        const auto rows = parseCsv(std::string(bytes.begin(), bytes.end()), file);
        if (rows.empty() || rows[0].empty() || rows[0][0] != "key")
            throw ContentError(file + ": the first row must begin with \"key\" and name one locale a column");
        const auto& header = rows[0];
        Table t;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const auto& row = rows[r];
            // Also keeps header[c] in range below. A shorter row is accepted: the locales it
            // leaves out have no text, and complete tries the fallback for them.
            if (row.size() > header.size())
                throw ContentError(file + ": row " + std::to_string(r + 1) + " has more cells than the first row");
            // The parser gives each row at least one cell, so row[0] exists; rows without a key
            // are skipped.
            if (row[0].empty()) continue;
            auto [entry, fresh] = t.try_emplace(row[0]);
            if (!fresh) {
                engine.log(LogLevel::Warning, file + ": key '" + row[0] + "' appears again; the first one holds");
                continue;
            }
            // With the header key,en,fr the row play,Play,Jouer stores "Play" under en and "Jouer"
            // under fr.
            for (std::size_t c = 1; c < row.size(); ++c) entry->second[header[c]] = row[c];
        }
        // Stored once all rows have passed, so an error in a late row does not leave half a table
        // in use.
        slot = std::move(t);
        return &*slot;
    } catch (const ContentError& e) {
        engine.fault(file, e.what());
        return nullptr;
    }
}

// Throws when the running engine has no such module, so callers get a usable reference or an
// exception.
Localization& Localization::get() {
    auto* m = Engine::current().module<Localization>();
    if (!m) throw std::logic_error("the engine has no localisation service");
    return *m;
}

AsyncHandle<bool> LocalizationSettings::initializationOperation() { return module().initialization(); }
const std::vector<Locale>& LocalizationSettings::availableLocales() { return module().locales; }
const Locale& LocalizationSettings::selectedLocale() { return module().selected(); }
void LocalizationSettings::setSelectedLocale(const Locale& locale) { module().select(locale); }
void LocalizationSettings::setSelectedLocale(int index) { module().select(index); }

AsyncHandle<std::string> LocalizationSettings::getLocalizedStringAsync(const std::string& table,
                                                                       const std::string& key) {
    return module().lookup(table, key);
}

void LocalizationSettings::getLocalizedStringAsync(const std::string& table, const std::string& key,
                                                   std::function<void(const std::string&)> done) {
    // The callback takes over done, since the lookup completes after this call has returned.
    module().lookup(table, key).onCompleted([done = std::move(done)](const AsyncHandle<std::string>& op) {
        done(op.result());
    });
}

}  // namespace zd
