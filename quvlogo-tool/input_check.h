// Inputs that are not regular files, refused before they are opened: reading /dev/zero would
// never end, and opening a FIFO without a writer would wait for one.
#pragma once

#include <string>

namespace quv {

// Empty for a regular file, or for a path that cannot be examined (the read names the reason);
// otherwise what the path is, as "is a folder".
std::string IrregularInputKind(const std::string& path);

// The error that names such an input.
std::string IrregularInputMessage(const std::string& path, const std::string& kind);

} // namespace quv
