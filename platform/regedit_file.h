// The text of a REGEDIT4 file: its lines kept as the bytes they were read as, keys indexed by
// case-folded path and values by case-folded name. What is not changed is written back as read.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace quv {

class RegeditFile
{
public:
    enum class SkipReason
    {
        // Neither a key, a value, a comment nor blank.
        Unreadable,
        // A key line without its closing bracket; the values under it belong to no key.
        UnclosedKey,
        // A value line before the first key.
        NoKey,
        // A value whose data is neither a string, a dword, hex bytes nor "-"; it reads as
        // missing, and a write of its name replaces it.
        BadData,
    };
    struct SkippedLine
    {
        // Counted from 1.
        int number = 0;
        SkipReason reason = SkipReason::Unreadable;
        // The line as read, trimmed.
        QString text;
    };

    // Never fails. Strings are Windows-1252, as REGEDIT4 writes them, except that a line that is
    // valid UTF-8 reads as UTF-8; a file with a UTF-16 byte order mark is UTF-16 throughout.
    // Lines that do not parse are kept as they stand and listed in skippedLines().
    static RegeditFile parse(const QByteArray& bytes);
    // The file as read, with the changes made since: only the lines of values written or
    // removed differ, and new lines take the file's line ends. A changed file ends in a line end.
    QByteArray toBytes() const;
    const std::vector<SkippedLine>& skippedLines() const { return m_skipped; }

    // Key paths are matched without regard to case or to doubled backslashes; values by name
    // without regard to case, the later of two lines of one name winning, as on import.
    // True when the key, or a key below it, has a section: parents exist implicitly.
    bool hasKey(const QString& path) const;
    // Appends a section for the key at the end; false when the key already has one.
    bool addKey(const QString& path);
    // The text after '=', continuation lines joined; nothing for a missing value or one that
    // stands as "Name"=-, which deletes it on import.
    std::optional<QString> valueData(const QString& keyPath, const QString& name) const;
    // The names of the key's values in file order.
    QStringList valueNames(const QString& keyPath) const;
    // Rewrites the value's line in place, or adds a line after the last value of the key's last
    // section (adding the key when it has none). A name keeps the spelling it has in the file.
    void setValue(const QString& keyPath, const QString& name, const QString& data);
    // Removes every line of the value; false when there is no such value.
    bool removeValue(const QString& keyPath, const QString& name);
    // Removes every value of the key, in time linear in the file; the key's sections stay.
    void clearValues(const QString& keyPath);

    static std::optional<qint32> dwordOf(const QString& data);
    static std::optional<QString> stringOf(const QString& data);
    static QString dwordData(qint32 value);
    static QString stringData(const QString& value);

private:
    enum class Encoding
    {
        // Per line: UTF-8 when valid, else Windows-1252.
        Bytes,
        Utf16Le,
        Utf16Be,
    };

    struct Line
    {
        // The line in m_source: content, then its line end up to `end`.
        qsizetype begin = 0;
        qsizetype contentEnd = 0;
        qsizetype end = 0;
        // The line that follows in the file, or -1.
        int next = -1;
        // Into m_own once the line is rewritten or added; -1 while it is as read.
        int own = -1;
        bool removed = false;
    };

    struct OwnLine
    {
        QByteArray content;
        // Empty for a last line without one.
        QByteArray lineEnd;
    };

    // One line of a value, continuations included; its name and data are read from the lines
    // when asked for, so that reading keeps no copy of them.
    struct Value
    {
        int first = 0;
        int last = 0;
        // The next line of a value of the same key, or -1.
        int next = -1;
        bool removed = false;
    };

    // A value of a key: the line that counts (the last of its name) and the name's first spelling.
    struct Found
    {
        int value = -1;
        QString spelling;
    };

    struct Key
    {
        QString folded;
        // The line of its first section.
        int keyLine = -1;
        // The first and last of its value lines, chained through Value::next.
        int firstValue = -1;
        int lastValue = -1;
        int valueCount = 0;
        // The line after which a new value goes.
        int insertAfter = -1;
        // Case-folded name to what findValue finds, built on the first look-up in a key with
        // many values; smaller keys are scanned.
        mutable QHash<QString, Found> byName;
        mutable bool indexed = false;
    };

    QString decodeLine(int index) const;
    void decodeLine(int index, QString& text) const;
    QByteArray encode(const QString& text) const;
    bool endsWithLineEnd(const QByteArray& bytes) const;
    QByteArray lineEndOf(int index) const;
    OwnLine& ownLine(int index);
    void ensureLineEnd(int index);
    int insertLineAfter(int index, const QString& text);
    void removeLines(int first, int last);
    int keyIndex(const QString& path) const;
    int addKeySection(QString folded, int line);
    void addValue(int key, int first, int last);
    void indexValue(const Key& key, int value) const;
    // The name and data of a value line.
    std::pair<QString, QString> nameAndData(int value) const;
    Found findValue(int key, const QString& name) const;

    QByteArray m_source;
    qsizetype m_bomSize = 0;
    Encoding m_encoding = Encoding::Bytes;
    QByteArray m_newline = QByteArrayLiteral("\r\n");
    std::vector<Line> m_lines;
    std::vector<OwnLine> m_own;
    int m_head = -1;
    int m_tail = -1;
    std::vector<Key> m_keys;
    std::vector<Value> m_values;
    // Case-folded path to m_keys.
    QHash<QString, int> m_keyIndex;
    std::vector<SkippedLine> m_skipped;
    bool m_changed = false;
};

} // namespace quv
