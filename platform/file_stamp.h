// A file's last-write time packed as a DOS date and time: local time, the date in the high 16
// bits, the time in the low 16 bits, two-second resolution. Stamps are compared for equality.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace quv {

quint32 PackFileStamp(const QDateTime& time);

// The stamp of a file that can be opened for reading; nothing otherwise.
std::optional<quint32> FileStamp(const QString& path);

} // namespace quv
