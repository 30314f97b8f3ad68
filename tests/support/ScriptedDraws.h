// Random draws answered from a script, for the game's pieces that take their draws as a function; each
// request is noted as "a..b", so a test sees the draws' order and ranges too.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zd::testing {

struct ScriptedDraws {
    explicit ScriptedDraws(std::vector<int> a) : answers(std::move(a)) {}
    std::vector<int> answers;
    std::vector<std::string> asked;
    std::size_t next = 0;
    std::function<int(int, int)> draw() {
        return [this](int a, int b) {
            asked.push_back(std::to_string(a) + ".." + std::to_string(b));
            if (next >= answers.size()) throw std::logic_error("the script has no draw left");
            return answers[next++];
        };
    }
};

}  // namespace zd::testing
