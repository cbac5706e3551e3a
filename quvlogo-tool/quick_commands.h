// normalize and convert without Qt: the document's load and save rules over a mapped file, so
// that a conversion starts as fast as `cat` does. What these do not take on runs in the full tool.
#pragma once

#include <optional>

namespace quv {

// The exit status of the command line when it is a conversion taken on here; nothing when the
// full tool must run it: another command, --help, an option or argument this does not parse
// (the full tool names the usage error), or a date that needs the locale's format.
std::optional<int> runQuickly(int argc, char* argv[]);

} // namespace quv
