// Whole-file reads and atomic writes for the tool, with errors that name the file.
#pragma once

#include "core/byte_io.h"

#include <QString>

namespace quv {

// Reads the whole file; on failure returns false and sets `error` to "FILE: reason".
bool readWholeFile(const QString& path, Bytes& data, QString& error);

// Writes through a temporary file and a rename, so a failed write leaves the old file intact.
bool writeWholeFile(const QString& path, ByteView data, QString& error);

} // namespace quv
