// File names as Linux has them: bytes. Qt reads them as UTF-8, turns a byte that is not UTF-8
// into U+FFFD (a name that then opens nothing) and leaves such names out of its listings. These
// keep every byte: a byte outside UTF-8 is held in a QString as the lone surrogate U+DC00 + byte
// (U+DC80 to U+DCFF) and goes back to that byte, so a name from the command line, a drop or a
// dialog opens the file it names. Every call that hands a QString path to the system goes through
// nativePath.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

class QFile;
class QUrl;

namespace quv {

// Bytes that are UTF-8 as text; any other byte b as the character U+DC00 + b.
QString decodeFileName(QByteArrayView name);
// The inverse of decodeFileName: UTF-8, and U+DC80 to U+DCFF as the bytes they hold.
QByteArray encodeFileName(const QString& name);

// The path to give the system for `path`: its encoded bytes. A name that holds U+FFFD, as Qt
// makes of bytes that are not UTF-8, and names nothing is looked up in its folder: the one entry
// that Qt would show under that name is taken.
std::string nativePath(const QString& path);

// The arguments of a program, without its name, every byte kept.
QStringList decodeArguments(int argc, const char* const* argv);
// The local file a file: URL names, every byte of its percent-encoding kept; empty for another
// URL.
QString localFileOf(const QUrl& url);

// Whether the path names a regular file, a folder, or anything (following links).
bool isRegularFile(const QString& path);
bool isFolder(const QString& path);
bool pathExists(const QString& path);
// The size of the file at the path (following links); 0 when it cannot be examined.
qint64 fileSize(const QString& path);
// Whether the path itself is a symbolic link.
bool isSymLink(const QString& path);

// Opens the file at `path` for reading into `file`; on failure `error` is "FILE: reason".
bool openForReading(QFile& file, const QString& path, QString& error);

} // namespace quv
