/*
 * Packs a QDateTime into a DOS date and time, and gives a file's stamp from the modification time
 * that QFile reports after openForReading.
 */
#include "platform/file_stamp.h"

#include "platform/file_name.h"

#include <QFile>
#include <algorithm>

namespace quv {

quint32 PackFileStamp(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // DOS dates run from 1980 to 2107.
    const int year = std::clamp(d.year(), 1980, 2107) - 1980;
    const quint32 date = quint32(year << 9 | d.month() << 5 | d.day());
    // Seconds are halved: 14:30:59 packs as 28672 | 960 | 29 = 0x73DD.
    const quint32 clock = quint32(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    return date << 16 | clock;
}

std::optional<quint32> FileStamp(const QString& path)
{
    QFile file;
    QString error;
    // A folder gets no stamp, even when it could be opened.
    if (isFolder(path) || !openForReading(file, path, error))
        return std::nullopt;
    return PackFileStamp(file.fileTime(QFileDevice::FileModificationTime));
}

} // namespace quv
