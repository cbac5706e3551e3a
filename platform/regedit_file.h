// The text of a REGEDIT4 file as keys and values: read leniently, written back as it was read
// except for the values changed in memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace quv {

// One value line of a key; its data is kept as text so values of any type survive a rewrite.
struct RegeditValue
{
    // Empty for the key's default value, written as @.
    QString name;
    // The text after '=', continuation lines joined: dword:..., "...", hex:..., - and so on.
    QString data;
    // The lines to write back, joined by CRLF: those read, or a fresh line once data changed.
    QString text;

    // "Name"=- deletes the value on import; it stands in the file but holds no value.
    bool isValue() const { return data != QLatin1String("-"); }
};

struct RegeditKey
{
    // The path as it stands between the brackets, e.g. HKEY_CURRENT_USER\Software\Quv.
    QString path;
    std::vector<RegeditValue> values;

    const RegeditValue* findValue(const QString& name) const;
    // Replaces the data of a value in its place, or appends a new value.
    void setValue(const QString& name, const QString& data);
    // Returns false when there was no such value.
    bool removeValue(const QString& name);
};

class RegeditFile
{
public:
    // Never fails: a line that does not parse is skipped, and so are the values under it
    // when it was meant as a key line.
    static RegeditFile parse(const QByteArray& bytes);
    // REGEDIT4 with CRLF line ends, UTF-8. Comments and [-...] lines are not kept.
    QByteArray toBytes() const;

    const RegeditKey* findKey(const QString& path) const;
    RegeditKey* findKey(const QString& path);
    // Finds the key or appends it at the end of the file.
    RegeditKey& addKey(const QString& path);
    // True when the key, or a key below it, has a section; parents exist implicitly.
    bool hasKey(const QString& path) const;

    static std::optional<qint32> dwordOf(const QString& data);
    static std::optional<QString> stringOf(const QString& data);
    static QString dwordData(qint32 value);
    static QString stringData(const QString& value);

private:
    std::vector<RegeditKey> m_keys;
};

} // namespace quv
