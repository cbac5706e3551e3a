// Files written and read whole as bytes, for the tests of the programs.
#pragma once

#include "core/byte_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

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

// The same by a native path of bytes, such as a name that is not UTF-8.
inline bool writeNativeFile(const std::string& path, ByteView data)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return std::fclose(file) == 0 && written;
}

inline std::optional<Bytes> readNativeFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    Bytes data;
    std::uint8_t buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        data.insert(data.end(), buffer, buffer + n);
    std::fclose(file);
    return data;
}

// Removes the files it was given at the end of its scope: QTemporaryDir cannot remove a name
// that is not UTF-8, which Qt does not list.
class NativeFiles
{
public:
    NativeFiles() = default;
    NativeFiles(const NativeFiles&) = delete;
    NativeFiles& operator=(const NativeFiles&) = delete;
    ~NativeFiles()
    {
        for (const std::string& path : m_paths)
            std::remove(path.c_str());
    }
    std::string add(std::string path)
    {
        m_paths.push_back(path);
        return path;
    }

private:
    std::vector<std::string> m_paths;
};

} // namespace quv::test
