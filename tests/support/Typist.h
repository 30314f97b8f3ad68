// A terminal for the player typing its lines one at a time; each line's step runs just before the player reads
// the line, inside the player's own engine, so a test can look at the running game between its actions.
#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace zd::testing {

class Typist : public std::streambuf {
public:
    struct Line {
        std::function<void()> before;
        std::string text;
    };
    explicit Typist(std::vector<Line> lines) : lines_(std::move(lines)) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (next_ == lines_.size()) return traits_type::eof();
        Line& line = lines_[next_++];
        if (line.before) line.before();
        current_ = line.text + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    std::string current_;
};

}  // namespace zd::testing
