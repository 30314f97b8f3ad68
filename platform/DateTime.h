// Wall-clock moments and spans in whole seconds, the device's local time, and the date-and-time text of a
// culture (its general pattern: short date, then long time with seconds) with a parser that reads it back.
// The culture is the setting `services().culture` ("en-US" by default); an unknown one writes the
// culture-neutral pattern.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace zd {

// A text that is not a date and time of the expected form.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t seconds) : s_(seconds) {}
    static TimeSpan FromDays(double d) { return FromSeconds(d * 86400); }
    static TimeSpan FromHours(double h) { return FromSeconds(h * 3600); }
    static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60); }
    static TimeSpan FromSeconds(double s);   // to the nearest whole second

    double totalDays() const { return double(s_) / 86400; }
    double totalHours() const { return double(s_) / 3600; }
    double totalMinutes() const { return double(s_) / 60; }
    double totalSeconds() const { return double(s_); }
    std::int64_t wholeSeconds() const { return s_; }
    // Parts, each with the sign of the span.
    int days() const { return int(s_ / 86400); }
    int hours() const { return int(s_ / 3600 % 24); }
    int minutes() const { return int(s_ / 60 % 60); }
    int seconds() const { return int(s_ % 60); }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.s_ + b.s_); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.s_ - b.s_); }
    friend TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.s_); }
    friend auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    std::int64_t s_ = 0;
};

// A moment of the calendar from 1/1/0001 to 12/31/9999, to the second. Out of that range: std::out_of_range.
class DateTime {
public:
    constexpr DateTime() = default;   // 1/1/0001 00:00:00
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime now();      // local time of the device clock
    static DateTime utcNow();
    static DateTime fromUnixSeconds(std::int64_t seconds);
    std::int64_t unixSeconds() const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return int(s_ % 86400 / 3600); }
    int minute() const { return int(s_ % 3600 / 60); }
    int second() const { return int(s_ % 60); }

    DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }
    DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }
    DateTime AddMinutes(double m) const { return *this + TimeSpan::FromMinutes(m); }
    DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
    friend DateTime operator+(DateTime t, TimeSpan d) { return fromTotal(t.s_ + d.wholeSeconds()); }
    friend DateTime operator-(DateTime t, TimeSpan d) { return fromTotal(t.s_ - d.wholeSeconds()); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.s_ - b.s_); }
    friend auto operator<=>(DateTime, DateTime) = default;

    // The device culture's general date-and-time text, or a custom pattern ("HH:mm:ss").
    std::string ToString() const;
    std::string ToString(const std::string& pattern) const;
    // Reads the device culture's general text back; FormatError when it does not fit.
    static DateTime Parse(const std::string& text);
    static std::optional<DateTime> TryParse(const std::string& text);

private:
    static DateTime fromTotal(std::int64_t seconds);
    std::int64_t s_ = 0;   // since 1/1/0001 00:00:00
};

// A culture's date-and-time text. Patterns use d dd M MM yy yyyy h hh H HH m mm s ss t tt, quoted
// literals and any other character as itself.
struct DateTimeFormat {
    std::string culture;
    std::string pattern;   // the general one
    std::string am, pm;

    std::string format(const DateTime& t) const { return format(t, pattern); }
    std::string format(const DateTime& t, const std::string& customPattern) const;
    std::optional<DateTime> parse(const std::string& text) const { return parse(text, pattern); }
    std::optional<DateTime> parse(const std::string& text, const std::string& customPattern) const;

    static const DateTimeFormat* find(const std::string& culture);
    static const DateTimeFormat& invariant();
    // The device's: services().culture, or the invariant one when that culture is unknown.
    static const DateTimeFormat& current();
};

}  // namespace zd
