// The commands of quvlogo-tool, with Qt. The exit statuses are those of command_line.h.
#pragma once

#include <string>
#include <vector>

namespace quv {

// Runs the command line `args` (what follows the program's name, as the system gives it),
// writing to stdout and stderr; returns the exit status.
int runTool(const std::vector<std::string>& args);

} // namespace quv
