#include "platform/file_io.h"

#include "core/logo_format.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace quv {

namespace {

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(path, reason);
}

} // namespace

bool readWholeFile(const QString& path, Bytes& data, QString& error)
{
    if (QFileInfo(path).isDir()) {
        error = failure(path, QStringLiteral("Is a directory"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = failure(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = failure(path, file.errorString());
        return false;
    }
    data.assign(bytes.begin(), bytes.end());
    return true;
}

bool writeWholeFile(const QString& path, ByteView data, QString& error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        error = failure(path, QStringLiteral("Is a directory"));
        return false;
    }
    if (info.exists()) {
        // A file without write permission is read-only, as the attribute is on FAT, also for
        // root; otherwise opening it for writing asks the system, since a rename would not.
        if (!info.permission(QFileDevice::WriteOwner)) {
            error = failure(path, QString::fromLocal8Bit(std::strerror(EACCES)));
            return false;
        }
        QFile existing(path);
        if (!existing.open(QIODevice::WriteOnly | QIODevice::Append)) {
            error = failure(path, existing.errorString());
            return false;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = failure(path, file.errorString());
        return false;
    }
    const auto size = static_cast<qint64>(data.size());
    if (file.write(reinterpret_cast<const char*>(data.data()), size) != size || !file.commit()) {
        error = failure(path, file.errorString());
        return false;
    }
    return true;
}

OverwriteCheck CheckLogoOverwrite(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return OverwriteCheck::Allowed;
    const auto size = static_cast<std::uint64_t>(info.size());
    Bytes content;
    if (size > 129000 && size < 130000 && !readWholeFile(path, content, error))
        return OverwriteCheck::Failed;
    return IsReplaceableByLogo(size, content) ? OverwriteCheck::Allowed : OverwriteCheck::Refused;
}

} // namespace quv
