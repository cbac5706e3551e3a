/*
 * Reads a file into a Bytes buffer in one piece and writes a byte view back through QSaveFile. On
 * failure both return false with `error` set to the path, a colon and Qt's reason, and they leave
 * `data` or the existing target untouched.
 */
#include "tool/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quv {

bool readWholeFile(const QString& path, Bytes& data, QString& error)
{
    QFile file(path);
    // Checked before opening, so that a folder gets its own message rather than whatever open or
    // read would report.
    if (QFileInfo(path).isDir()) {
        error = QStringLiteral("%1: is a folder, not a file").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when reading fails partway, so the device's error
    // decides, and a partial buffer is never stored.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    data.assign(bytes.begin(), bytes.end());
    return true;
}

bool writeWholeFile(const QString& path, ByteView data, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const auto size = static_cast<qint64>(data.size());
    // A short write and a failed commit both fail; without a commit QSaveFile discards its
    // temporary file and the old file stays.
    if (file.write(reinterpret_cast<const char*>(data.data()), size) != size || !file.commit()) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace quv
