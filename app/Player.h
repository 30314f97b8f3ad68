// The headless player: runs the game from content on a data folder and prints what a player would see.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zd::app {

// The whole command line; returns the process exit code.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zd::app
