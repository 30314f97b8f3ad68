// The headless player: runs the game from content on a data folder and prints what a player would see.
#pragma once

#include <iosfwd>
#include <istream>
#include <string>
#include <vector>

namespace zd::app {

// The whole command line; returns the process exit code.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same, with `terminal` for a player typing at a terminal (none: no terminal); without a script the run
// asks it for actions one by one.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream* terminal);

}  // namespace zd::app
