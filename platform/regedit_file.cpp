// The text of a REGEDIT4 file as keys and values: read leniently, written back as it was read
// except for the values changed in memory.
#include "platform/regedit_file.h"

#include <QStringConverter>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace quv {

namespace {

const QLatin1String kCrlf("\r\n");

QStringList keyComponents(const QString& path)
{
    return path.split(u'\\', Qt::SkipEmptyParts);
}

bool startsWithKey(const QStringList& path, const QStringList& prefix)
{
    if (path.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (path[i].compare(prefix[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads the quoted text whose opening quote is at pos; pos ends just past the closing quote.
std::optional<QString> readQuoted(const QString& text, qsizetype& pos)
{
    QString result;
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            pos = i + 1;
            return result;
        }
        if (c != u'\\') {
            result += c;
            continue;
        }
        if (++i == text.size())
            break;
        switch (text[i].unicode()) {
        case u'\\':
        case u'"':
            result += text[i];
            break;
        case u'n':
            result += u'\n';
            break;
        case u'r':
            result += u'\r';
            break;
        default:
            // A single backslash, as in a hand-typed "C:\WINDOWS", stands for itself.
            result += u'\\';
            result += text[i];
        }
    }
    return std::nullopt;
}

QString quoted(const QString& text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            result += QLatin1String("\\\\");
            break;
        case u'"':
            result += QLatin1String("\\\"");
            break;
        case u'\n':
            result += QLatin1String("\\n");
            break;
        case u'\r':
            result += QLatin1String("\\r");
            break;
        default:
            result += c;
        }
    }
    result += u'"';
    return result;
}

QString valueLine(const QString& name, const QString& data)
{
    return (name.isEmpty() ? QStringLiteral("@") : quoted(name)) + u'=' + data;
}

struct NameAndData
{
    QString name;
    QString data;
};

// Splits a trimmed line of the form "Name"=data or @=data.
std::optional<NameAndData> parseValueLine(const QString& line)
{
    NameAndData result;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else if (line.startsWith(u'"')) {
        auto name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        result.name = std::move(*name);
    } else {
        return std::nullopt;
    }
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos == line.size() || line[pos] != u'=')
        return std::nullopt;
    result.data = line.mid(pos + 1).trimmed();
    return result;
}

QString decode(const QByteArray& bytes)
{
    // regedit's version 5 exports are UTF-16 with a byte order mark; ours are UTF-8.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    return decoder(bytes);
}

QString withoutCr(const QString& line)
{
    return line.endsWith(u'\r') ? line.chopped(1) : line;
}

QString withoutTrailingBlanks(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace())
        --end;
    return line.left(end);
}

QString withoutLeadingBlanks(const QString& line)
{
    qsizetype start = 0;
    while (start < line.size() && line[start].isSpace())
        ++start;
    return line.mid(start);
}

} // namespace

const RegeditValue* RegeditKey::findValue(const QString& name) const
{
    for (const RegeditValue& value : values) {
        if (value.isValue() && sameName(value.name, name))
            return &value;
    }
    return nullptr;
}

void RegeditKey::setValue(const QString& name, const QString& data)
{
    for (RegeditValue& value : values) {
        if (sameName(value.name, name)) {
            value.data = data;
            value.text = valueLine(value.name, data);
            return;
        }
    }
    values.push_back({name, data, valueLine(name, data)});
}

bool RegeditKey::removeValue(const QString& name)
{
    const auto found = std::find_if(values.begin(), values.end(), [&](const RegeditValue& value) {
        return value.isValue() && sameName(value.name, name);
    });
    if (found == values.end())
        return false;
    values.erase(found);
    return true;
}

RegeditFile RegeditFile::parse(const QByteArray& bytes)
{
    RegeditFile file;
    RegeditKey* current = nullptr;
    const QStringList lines = decode(bytes).split(u'\n');
    for (qsizetype i = 0; i < lines.size();) {
        QString text = withoutCr(lines[i++]);
        QString line = withoutLeadingBlanks(withoutTrailingBlanks(text));
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        while (line.endsWith(u'\\') && i < lines.size()) {
            const QString next = withoutCr(lines[i++]);
            line.chop(1);
            line += withoutLeadingBlanks(withoutTrailingBlanks(next));
            text += kCrlf + next;
        }
        if (line.startsWith(u'[')) {
            // Deletions are not applied, and a key line without its bracket names no key we can
            // trust: the values under either belong to no key.
            current = nullptr;
            const QString path = line.mid(1, line.size() - 2).trimmed();
            if (!line.startsWith(QLatin1String("[-")) && line.endsWith(u']') && !path.isEmpty())
                current = &file.addKey(path);
            continue;
        }
        const auto value = current ? parseValueLine(line) : std::nullopt;
        if (!value)
            continue;
        // A name given twice in one key: the later line wins, as on import.
        const auto same =
            std::find_if(current->values.begin(), current->values.end(),
                         [&](const RegeditValue& v) { return sameName(v.name, value->name); });
        if (same != current->values.end())
            *same = {same->name, value->data, text};
        else
            current->values.push_back({value->name, value->data, text});
    }
    return file;
}

QByteArray RegeditFile::toBytes() const
{
    QString out = QStringLiteral("REGEDIT4\r\n\r\n");
    for (const RegeditKey& key : m_keys) {
        out += u'[' + key.path + u']' + kCrlf;
        for (const RegeditValue& value : key.values)
            out += value.text + kCrlf;
        out += kCrlf;
    }
    return out.toUtf8();
}

const RegeditKey* RegeditFile::findKey(const QString& path) const
{
    const QStringList wanted = keyComponents(path);
    for (const RegeditKey& key : m_keys) {
        const QStringList components = keyComponents(key.path);
        if (components.size() == wanted.size() && startsWithKey(components, wanted))
            return &key;
    }
    return nullptr;
}

RegeditKey* RegeditFile::findKey(const QString& path)
{
    return const_cast<RegeditKey*>(std::as_const(*this).findKey(path));
}

RegeditKey& RegeditFile::addKey(const QString& path)
{
    if (RegeditKey* key = findKey(path))
        return *key;
    m_keys.push_back({path, {}});
    return m_keys.back();
}

bool RegeditFile::hasKey(const QString& path) const
{
    const QStringList wanted = keyComponents(path);
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const RegeditKey& key) {
        return startsWithKey(keyComponents(key.path), wanted);
    });
}

std::optional<qint32> RegeditFile::dwordOf(const QString& data)
{
    const QLatin1String prefix("dword:");
    if (!data.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView digits = QStringView(data).mid(prefix.size()).trimmed();
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | quint32(digit);
    }
    return static_cast<qint32>(value);
}

std::optional<QString> RegeditFile::stringOf(const QString& data)
{
    if (!data.startsWith(u'"'))
        return std::nullopt;
    qsizetype end = 0;
    auto text = readQuoted(data, end);
    // Anything after the closing quote means the line is not what it seems.
    if (!text || end != data.size())
        return std::nullopt;
    return text;
}

QString RegeditFile::dwordData(qint32 value)
{
    return QStringLiteral("dword:%1").arg(static_cast<quint32>(value), 8, 16, QLatin1Char('0'));
}

QString RegeditFile::stringData(const QString& value)
{
    return quoted(value);
}

} // namespace quv
