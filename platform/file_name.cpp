/*
 * Converts Linux file names, which are bytes, to QString and back without losing a byte, and
 * builds the byte paths handed to the system. decodeFileName walks the bytes with
 * utf8SequenceLength, copying each valid UTF-8 sequence and escaping every other byte;
 * encodeFileName reverses this. nativePath also recovers names that Qt already decoded lossily by
 * searching their folders with lossyMatch. The stat queries and openForReading all reach the
 * system through nativePath.
 */
#include "platform/file_name.h"

#include <QFile>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quv {

namespace {

// Byte b (0x80 to 0xFF) is held as U+DC00 + b.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 when there is none.
qsizetype utf8SequenceLength(QByteArrayView bytes)
{
    const auto byte = [&bytes](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(0);
    qsizetype length = 0;
    char32_t minimum = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong two-byte forms, and leads from F5 up would pass
    // U+10FFFF, so both fall to the else branch. Worked example: E2 82 AC gives 0x2, then 0x82,
    // then 0x20AC, which is at least 0x800, so the length is 3.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is not UTF-8; its lead byte is then escaped on its
    // own.
    if (bytes.size() < length)
        return 0;
    for (qsizetype k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(k) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

bool statPath(const QString& path, struct stat& info)
{
    return ::stat(nativePath(path).c_str(), &info) == 0;
}

// The entry of `folder` whose name Qt decodes as `name`, when exactly one does.
std::optional<std::string> lossyMatch(const std::string& folder, const QString& name)
{
    // An empty folder comes from the first part of a relative path, which lies in the current
    // directory.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                                  &::closedir);
    if (!dir)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        // fromUtf8 turns invalid bytes into U+FFFD as Qt does, so the entries that match are those
        // Qt would show under this name.
        if (QString::fromUtf8(entry->d_name) != name)
            continue;
        // Two entries that decode alike are ambiguous, so neither is taken.
        if (found)
            return std::nullopt;
        found = entry->d_name;
    }
    return found;
}

} // namespace

QString decodeFileName(QByteArrayView name)
{
    QString text;
    text.reserve(name.size());
    qsizetype at = 0;
    while (at < name.size()) {
        const qsizetype length = utf8SequenceLength(name.sliced(at));
        if (length == 0) {
            // Bytes below 0x80 always have length 1, so only 0x80 to 0xFF get here. For example, a
            // lone 0xE9 becomes U+DCE9.
            text.append(QChar(char16_t(kEscapeBase + static_cast<unsigned char>(name[at]))));
            ++at;
            continue;
        }
        text.append(QString::fromUtf8(name.sliced(at, length)));
        at += length;
    }
    return text;
}

QByteArray encodeFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;
    // The loop runs one step past the end so that the last run of plain text is flushed. Each
    // escaped character flushes the run before it as UTF-8, then adds its own byte.
    for (qsizetype k = 0; k <= name.size(); ++k) {
        const bool escaped = k < name.size() && name[k].unicode() >= kEscapeBase + 0x80 &&
                             name[k].unicode() <= kEscapeBase + 0xFF;
        // A high surrogate before it makes it half of a pair, not an escaped byte.
        if (k < name.size() && (!escaped || (k > 0 && name[k - 1].isHighSurrogate())))
            continue;
        bytes.append(name.sliced(start, k - start).toUtf8());
        if (k < name.size())
            bytes.append(char(name[k].unicode() - kEscapeBase));
        start = k + 1;
    }
    return bytes;
}

std::string nativePath(const QString& path)
{
    std::string bytes = encodeFileName(path).toStdString();
    struct stat info;
    // A path without U+FFFD is returned as encoded. So is one whose encoded form exists; lstat
    // also counts a dangling link as existing.
    if (!path.contains(QChar::ReplacementCharacter) || ::lstat(bytes.c_str(), &info) == 0)
        return bytes;
    // Resolve the names Qt made lossy one by one, from the root down.
    std::string resolved;
    // An absolute path splits with an empty first part, so `resolved` starts empty and the second
    // part is looked up in "/".
    const QStringList parts = path.split(u'/');
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const std::string folder = resolved;
        if (k > 0)
            resolved += '/';
        std::string part = encodeFileName(parts[k]).toStdString();
        // Only a part that holds U+FFFD and does not exist as spelled is searched. Without a
        // single match its encoded form is kept. Worked example: for "/tmp/caf" + U+FFFD, the
        // bytes EF BF BD do not exist, so the entry "caf" + 0xE9 in /tmp is taken.
        if (parts[k].contains(QChar::ReplacementCharacter) &&
            ::lstat((resolved + part).c_str(), &info) != 0) {
            if (const std::optional<std::string> match =
                    lossyMatch(k == 1 && folder.empty() ? "/" : folder, parts[k]))
                part = *match;
        }
        resolved += part;
    }
    return resolved;
}

QStringList decodeArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    // Starts at 1 to skip the program's name.
    for (int k = 1; k < argc; ++k)
        arguments << decodeFileName(argv[k]);
    return arguments;
}

QString localFileOf(const QUrl& url)
{
    if (!url.isLocalFile())
        return QString();
    // The encoded path keeps the bytes that are not UTF-8 as percent escapes.
    return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

bool isRegularFile(const QString& path)
{
    struct stat info;
    return statPath(path, info) && S_ISREG(info.st_mode);
}

bool isFolder(const QString& path)
{
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

bool pathExists(const QString& path)
{
    struct stat info;
    return statPath(path, info);
}

qint64 fileSize(const QString& path)
{
    struct stat info;
    // A file that cannot be examined also gives 0, so 0 does not tell an empty file from a
    // failure.
    return statPath(path, info) ? qint64(info.st_size) : 0;
}

bool isSymLink(const QString& path)
{
    struct stat info;
    // lstat examines the link itself rather than what it leads to.
    return ::lstat(nativePath(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool openForReading(QFile& file, const QString& path, QString& error)
{
    // The file is opened by its native bytes and then handed to QFile as a descriptor, so a name
    // Qt would turn into U+FFFD still opens.
    const int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // On success AutoCloseHandle makes QFile own the descriptor; on failure it is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace quv
