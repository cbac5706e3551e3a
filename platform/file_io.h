// Whole-file reads, the conversion of a bitmap file read in place, and safe writes, with errors
// that name the file and the system's reason: the native forms by QString path names.
#pragma once

#include "core/byte_io.h"
#include "core/normalise.h"
#include "core/progress.h"
#include "platform/native_file_io.h"

#include <QString>

namespace quv {

// Reads the whole file; on failure returns false and sets `error` to "FILE: reason".
bool readWholeFile(const QString& path, Bytes& data, QString& error);

// Checks the bitmap file at `path` and converts it into a logo (NormaliseBitmap), reading it in
// place through a read-only mapping: of a large file only what the conversion samples is read,
// and little memory is used. False, with `error` set to "FILE: reason", when the file cannot be
// read, also when a read fails half-way; otherwise `result` holds the verdict and the logo.
bool NormaliseFile(const QString& path, NormalisedLogo& result, QString& error,
                   Progress* progress = nullptr);

// Writes through a temporary file in the target's folder and a rename, so a failed write leaves
// the old file intact; the target keeps its permissions. An existing target that may not be
// written is refused with the system's reason, as a plain write would be; so is a write, sync or
// rename that fails ("FILE: No space left on device").
bool writeWholeFile(const QString& path, ByteView data, QString& error);

// The overwrite test of a logo save on the file at `path`, reading it only when its size asks.
OverwriteCheck CheckLogoOverwrite(const QString& path, QString& error);

} // namespace quv
