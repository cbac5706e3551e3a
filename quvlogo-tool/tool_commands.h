// The commands of quvlogo-tool. Exit status: 0 success, 1 a refused file, 2 a usage or I/O error.
#pragma once

#include <QStringList>

namespace quv {

enum ExitStatus : int
{
    kExitOk = 0,
    kExitRefused = 1,
    kExitError = 2
};

// Runs the command line `args` (the program name first), writing to stdout and stderr.
int runTool(const QStringList& args);

} // namespace quv
