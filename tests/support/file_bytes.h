// Files written and read whole as bytes, for the tests of the programs.
#pragma once

#include "core/byte_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <optional>

namespace quv::test {

// Writes the file, creating its folder; false when it cannot.
inline bool writeBytes(const QString& path, ByteView data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(data.data()), qint64(data.size())) ==
               qint64(data.size());
}

// The whole file, or nothing when it cannot be read.
inline std::optional<Bytes> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

} // namespace quv::test
