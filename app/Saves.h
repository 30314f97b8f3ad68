// `zidadoz saves`: every key and value of the five save files, as a player's support would read them.
#pragma once

#include <iosfwd>
#include <string>

namespace zd::app {

// Prints the files of `dataFolder`; returns the exit code (1 when a file cannot be read).
int printSaves(const std::string& dataFolder, std::ostream& out, std::ostream& err);

}  // namespace zd::app
