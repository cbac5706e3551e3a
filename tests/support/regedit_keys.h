// The keys a REGEDIT4 file has sections for, read from its bytes, for the checks that a change
// leaves every other key as it was (the regedit tests and fuzzer).
#pragma once

#include "platform/regedit_file.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

namespace quv::test {

// The lines of `bytes` as text: UTF-16 after its byte order mark, else each line UTF-8 when
// valid and Latin-1 when not. Lines end at CR LF, LF or a lone CR.
inline QStringList regeditLines(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder decode(bytes.startsWith("\xff\xfe") ? QStringDecoder::Utf16LE
                                                           : QStringDecoder::Utf16BE);
        text = decode(bytes.mid(2));
    } else {
        for (const QByteArray& line : bytes.split('\n')) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            QString decoded = utf8(line);
            text += (utf8.hasError() ? QString::fromLatin1(line) : decoded) + u'\n';
        }
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

// The paths of the keys with a section, as first written, in file order: each "[path]" line of
// a key that `file` (parsed from `bytes`) has.
inline QStringList regeditKeyPaths(const QByteArray& bytes, const RegeditFile& file)
{
    QStringList paths;
    for (const QString& line : regeditLines(bytes)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(u'[') || trimmed.startsWith(QStringLiteral("[-")) ||
            !trimmed.endsWith(u']'))
            continue;
        const QString path = trimmed.mid(1, trimmed.size() - 2).trimmed();
        if (!path.isEmpty() && file.hasKey(path) && !paths.contains(path, Qt::CaseInsensitive))
            paths << path;
    }
    return paths;
}

} // namespace quv::test
