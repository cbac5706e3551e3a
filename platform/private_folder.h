// Folders that only their owner may enter, for the settings file and temporary files.
#pragma once

#include <QString>

namespace quv {

// Creates the folder and any missing parents with mode 0700; folders already there are left
// as they are. On failure, reason receives the system's explanation.
bool makePrivateFolder(const QString& path, QString* reason = nullptr);

} // namespace quv
