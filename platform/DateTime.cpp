// Calendar arithmetic (the standard library's proleptic Gregorian calendar), the culture table and the
// pattern writer and reader.
#include "platform/DateTime.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/Services.h"

namespace zd {

namespace {

namespace cal = std::chrono;

// Keeps a moment as one count of seconds since 1/1/0001 and converts it to and from calendar
// fields and text. Construction and arithmetic check the range, so a DateTime stays between zero
// and kMax. Text goes through tokenize, which cuts a pattern into fields and literals. The writer
// and the reader both walk those tokens, so the two agree on what a pattern means. The culture set
// in the services picks the pattern and the half-day marks.
constexpr std::int64_t kDay = 86400;
constexpr cal::sys_days kFirstDay{cal::year{1} / cal::January / 1};  // day 0

constexpr std::int64_t dayNumber(const cal::year_month_day& date) { return (cal::sys_days{date} - kFirstDay).count(); }

// The last valid second: 9999-12-31 is day 3652058, so this is 3652059 * 86400 - 1 = 315537897599.
constexpr std::int64_t kMax = (dayNumber(cal::year{9999} / cal::December / 31) + 1) * kDay - 1;  // 23:59:59
// 1970-01-01 is day 719162, which gives 62135596800 seconds between the two epochs.
constexpr std::int64_t kUnixEpoch = dayNumber(cal::year{1970} / cal::January / 1) * kDay;

// The date of a day number.
cal::year_month_day civil(std::int64_t day) { return cal::year_month_day{kFirstDay + cal::days{day}}; }

struct Token {
    char letter = 0;       // 0: a literal
    int count = 0;
    std::string literal;
};

// Splits a pattern into runs of one field letter and the literals between them: "d.MM" gives d
// with count 1, the literal ".", and M with count 2. Throws FormatError on an unclosed quote or an
// unsupported run length.
std::vector<Token> tokenize(const std::string& pattern) {
    std::vector<Token> out;
    auto literal = [&](char c) {
        // Neighbouring literal characters join in one token; a new one is opened only at the start
        // or after a field.
        if (out.empty() || out.back().letter) out.push_back({});
        out.back().literal += c;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Only the same kind of quote closes the literal, so the other kind can stand inside
            // it. A backslash between quotes is an ordinary character.
            const std::size_t end = pattern.find(c, i + 1);
            if (end == std::string::npos) throw FormatError("unclosed quote in the pattern '" + pattern + "'");
            for (std::size_t k = i + 1; k < end; ++k) literal(pattern[k]);
            i = end + 1;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            literal(pattern[i + 1]);
            i += 2;
        } else if (std::string_view("dMyhHmst").find(c) != std::string_view::npos) {
            std::size_t n = 1;
            while (i + n < pattern.size() && pattern[i + n] == c) ++n;
            // Years come as yy or yyyy, the other fields with one or two letters, so "MMM" is
            // refused.
            const bool ok = c == 'y' ? (n == 2 || n == 4) : n <= 2;
            if (!ok) throw FormatError("unsupported '" + std::string(n, c) + "' in the pattern '" + pattern + "'");
            out.push_back({c, int(n), {}});
            i += n;
        } else {
            literal(c);
            ++i;
        }
    }
    return out;
}

// Fills with zeros on the left but never cuts: 7 in width 2 gives "07", 12 in width 1 stays "12".
std::string padded(int v, int width) {
    std::string s = std::to_string(v);
    return s.size() < std::size_t(width) ? std::string(std::size_t(width) - s.size(), '0') + s : s;
}

bool sameLetters(const std::string& text, std::size_t at, const std::string& word) {
    // An empty word never matches, so a half-day field cannot be read in a culture that has no
    // marks.
    if (word.empty() || at + word.size() > text.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[at + k])) != std::tolower(static_cast<unsigned char>(word[k])))
            return false;
    return true;
}

// The list is static and never changes, so the pointers and references handed out by find,
// invariant and current stay valid. The culture-neutral entry must stay first, because invariant
// returns the front.
const std::vector<DateTimeFormat>& cultures() {
    static const std::vector<DateTimeFormat> all = {
        {"", "MM/dd/yyyy HH:mm:ss", "AM", "PM"},
        {"en-US", "M/d/yyyy h:mm:ss tt", "AM", "PM"},
        {"en-GB", "dd/MM/yyyy HH:mm:ss", "am", "pm"},
        {"de-DE", "dd.MM.yyyy HH:mm:ss", "", ""},
        {"fr-FR", "dd/MM/yyyy HH:mm:ss", "", ""},
        {"es-ES", "dd/MM/yyyy H:mm:ss", "", ""},
        {"pt-BR", "dd/MM/yyyy HH:mm:ss", "", ""},
        {"ru-RU", "dd.MM.yyyy H:mm:ss", "", ""},
        {"tr-TR", "d.MM.yyyy HH:mm:ss", "", ""},
        {"ja-JP", "yyyy/MM/dd H:mm:ss", "", ""},
        {"zh-CN", "yyyy/M/d H:mm:ss", "", ""},
        {"ko-KR", "yyyy-MM-dd tt h:mm:ss", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"},
    };
    return all;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
    // The check also keeps the value within what llround can return. Halves round away from zero:
    // 1.5 becomes 2 and -1.5 becomes -2.
    if (!std::isfinite(s) || std::fabs(s) > double(kMax)) throw std::out_of_range("time span out of range");
    return TimeSpan(std::llround(s));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // The calendar keeps a month and a day in a byte: range them before it tells the month's length.
    const cal::year_month_day date{cal::year{year}, cal::month{unsigned(month)}, cal::day{unsigned(day)}};
    // ok() adds what the plain ranges miss, the length of the month: February 29 passes in 2024
    // but not in 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || !date.ok() || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("not a date and time: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                                ":" + std::to_string(second));
    // For example, 0001-01-02 01:00:00 is 1 * 86400 + 3600 = 90000.
    s_ = dayNumber(date) * kDay + hour * 3600 + minute * 60 + second;
}

// The one way from a raw count to a DateTime; adding and subtracting spans come through here too,
// so a result outside the calendar throws.
DateTime DateTime::fromTotal(std::int64_t seconds) {
    if (seconds < 0 || seconds > kMax) throw std::out_of_range("date and time out of range");
    DateTime t;
    t.s_ = seconds;
    return t;
}

DateTime DateTime::fromUnixSeconds(std::int64_t seconds) { return fromTotal(seconds + kUnixEpoch); }
std::int64_t DateTime::unixSeconds() const { return s_ - kUnixEpoch; }

DateTime DateTime::now() {
    WallClock& c = *services().clock;
    // The offset becomes part of the stored count, so unixSeconds() of a local time differs from
    // the UTC count by that offset.
    return fromUnixSeconds(c.nowUtcSeconds() + c.utcOffsetSeconds());
}

DateTime DateTime::utcNow() { return fromUnixSeconds(services().clock->nowUtcSeconds()); }

int DateTime::year() const { return int(civil(s_ / kDay).year()); }
int DateTime::month() const { return int(unsigned(civil(s_ / kDay).month())); }
int DateTime::day() const { return int(unsigned(civil(s_ / kDay).day())); }

std::string DateTime::ToString() const { return DateTimeFormat::current().format(*this); }
std::string DateTime::ToString(const std::string& pattern) const {
    return DateTimeFormat::current().format(*this, pattern);
}

DateTime DateTime::Parse(const std::string& text) {
    if (auto t = TryParse(text)) return *t;
    throw FormatError("'" + text + "' is not a date and time of the culture " + DateTimeFormat::current().culture);
}

std::optional<DateTime> DateTime::TryParse(const std::string& text) { return DateTimeFormat::current().parse(text); }

std::string DateTimeFormat::format(const DateTime& t, const std::string& customPattern) const {
    std::string out;
    const int y = t.year(), mo = t.month(), d = t.day();
    for (const Token& k : tokenize(customPattern)) {
        const int w = k.count;
        switch (k.letter) {
            case 0: out += k.literal; break;
            case 'd': out += padded(d, w); break;
            case 'M': out += padded(mo, w); break;
            // Two-digit years keep the last two digits: 2005 is written "05".
            case 'y': out += w == 2 ? padded(y % 100, 2) : padded(y, 4); break;
            // On the twelve-hour clock midnight and noon are both 12, and 13 is 1.
            case 'h': out += padded(t.hour() % 12 == 0 ? 12 : t.hour() % 12, w); break;
            case 'H': out += padded(t.hour(), w); break;
            case 'm': out += padded(t.minute(), w); break;
            case 's': out += padded(t.second(), w); break;
            case 't': {
                const std::string& mark = t.hour() < 12 ? am : pm;
                out += w == 1 ? mark.substr(0, 1) : mark;
                break;
            }
        }
    }
    return out;
}

// Matches the text against the pattern from left to right, with i as the next unread byte. Any
// mismatch, bad pattern or impossible date gives nullopt, not an exception.
std::optional<DateTime> DateTimeFormat::parse(const std::string& text, const std::string& customPattern) const {
    std::vector<Token> tokens;
    try {
        tokens = tokenize(customPattern);
    } catch (const FormatError&) {
        return std::nullopt;
    }
    auto space = [&](std::size_t i) { return i < text.size() && std::isspace(static_cast<unsigned char>(text[i])); };
    std::size_t i = 0;
    while (space(i)) ++i;
    // Fields the pattern lacks keep these values, so "HH:mm" read from "08:30" gives 1/1/0001
    // 08:30:00.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int half = -1;   // 0 am, 1 pm, -1 none
    bool twelveHour = false;
    for (const Token& k : tokens) {
        if (!k.letter) {
            for (char c : k.literal) {
                // A blank in the pattern takes one or more blanks of the text; other literal
                // characters must match exactly, case included.
                if (std::isspace(static_cast<unsigned char>(c))) {
                    if (!space(i)) return std::nullopt;
                    while (space(i)) ++i;
                } else if (i < text.size() && text[i] == c) {
                    ++i;
                } else {
                    return std::nullopt;
                }
            }
            continue;
        }
        if (k.letter == 't') {
            const std::string amMark = k.count == 1 ? am.substr(0, 1) : am;
            const std::string pmMark = k.count == 1 ? pm.substr(0, 1) : pm;
            if (sameLetters(text, i, amMark)) {
                half = 0;
                i += amMark.size();
            } else if (sameLetters(text, i, pmMark)) {
                half = 1;
                i += pmMark.size();
            } else {
                return std::nullopt;
            }
            continue;
        }
        // Day, month and time fields take one or two digits, padded or not; years exactly their width.
        const std::size_t most = k.letter == 'y' ? std::size_t(k.count) : 2;
        const std::size_t least = k.letter == 'y' ? std::size_t(k.count) : 1;
        std::size_t n = 0;
        int v = 0;
        // Takes as many digits as allowed, so with the pattern "Hmm" the text "123" reads as hour
        // 12, minute 3. At most four digits are taken, so v cannot overflow.
        while (n < most && i + n < text.size() && std::isdigit(static_cast<unsigned char>(text[i + n]))) {
            v = v * 10 + (text[i + n] - '0');
            ++n;
        }
        if (n < least) return std::nullopt;
        i += n;
        switch (k.letter) {
            case 'd': day = v; break;
            case 'M': month = v; break;
            // Two-digit years turn at 30: 29 is 2029 and 30 is 1930.
            case 'y': year = k.count == 2 ? (v < 30 ? 2000 + v : 1900 + v) : v; break;
            case 'h':
                twelveHour = true;
                hour = v;
                break;
            case 'H': hour = v; break;
            case 'm': minute = v; break;
            case 's': second = v; break;
        }
    }
    while (space(i)) ++i;
    // Text left over after the last field, other than blanks, is a mismatch.
    if (i != text.size()) return std::nullopt;
    if (twelveHour) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // Done after the loop because the mark may stand before the hour, as in the ko-KR pattern.
        // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15; without a mark the hour stays as
        // written.
        if (half >= 0) hour = hour % 12 + (half == 1 ? 12 : 0);
    }
    try {
        // The constructor does the range checks, so a day 31 in April or a minute 75 ends as
        // nullopt.
        return DateTime(year, month, day, hour, minute, second);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// The name must match exactly, case included; null means an unknown culture.
const DateTimeFormat* DateTimeFormat::find(const std::string& culture) {
    for (const auto& f : cultures())
        if (f.culture == culture) return &f;
    return nullptr;
}

const DateTimeFormat& DateTimeFormat::invariant() { return cultures().front(); }

const DateTimeFormat& DateTimeFormat::current() {
    const DateTimeFormat* f = find(services().culture);
    return f ? *f : invariant();
}

}  // namespace zd
