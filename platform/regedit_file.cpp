// The text of a REGEDIT4 file: its lines kept as the bytes they were read as, keys indexed by
// case-folded path and values by case-folded name. What is not changed is written back as read.
#include "platform/regedit_file.h"

#include "core/text_codec.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace quv {

namespace {

// The key's path without empty components, folded for comparison.
QString foldPath(QStringView path)
{
    QString result;
    result.reserve(path.size());
    qsizetype start = 0;
    while (start <= path.size()) {
        qsizetype stop = path.indexOf(u'\\', start);
        if (stop < 0)
            stop = path.size();
        if (stop > start) {
            if (!result.isEmpty())
                result += u'\\';
            result += path.mid(start, stop - start);
        }
        start = stop + 1;
    }
    return std::move(result).toCaseFolded();
}

bool isAscii(const char* data, qsizetype size)
{
    return std::all_of(data, data + size, [](char c) { return (c & 0x80) == 0; });
}

QString decodeBytes(const char* data, qsizetype size)
{
    if (isAscii(data, size))
        return QString::fromLatin1(QByteArrayView(data, size));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(QByteArrayView(data, size));
    if (!utf8.hasError())
        return text;
    return QString::fromStdString(Cp1252ToUtf8(std::string_view(data, std::size_t(size))));
}

// A byte left over at the end reads as if completed by a zero byte, as a write completes it.
QString decodeUtf16(const char* data, qsizetype size, bool bigEndian)
{
    QString text((size + 1) / 2, Qt::Uninitialized);
    std::memcpy(text.data(), data, std::size_t(size / 2 * 2));
    if (size % 2 != 0)
        text.back() = QChar(char16_t(static_cast<unsigned char>(data[size - 1])));
    if (bigEndian) {
        for (QChar& c : text)
            c = QChar(char16_t(c.unicode() >> 8 | c.unicode() << 8));
    }
    return text;
}

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

bool isHeader(QStringView line)
{
    return line == u"REGEDIT4" || line.startsWith(u"Windows Registry Editor Version");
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
std::optional<QString> readQuoted(QStringView text, qsizetype& pos)
{
    // Most texts hold no escape: one copy.
    const qsizetype close = text.indexOf(u'"', pos + 1);
    if (close > pos && text.mid(pos + 1, close - pos - 1).indexOf(u'\\') < 0) {
        const QString result = text.mid(pos + 1, close - pos - 1).toString();
        pos = close + 1;
        return result;
    }
    QString result;
    result.reserve(text.size() - pos);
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

// A line that starts a value of its own, "Name"= or @=, which a continuation never swallows.
bool startsValue(QStringView line)
{
    qsizetype pos = 0;
    if (line.startsWith(u'@'))
        pos = 1;
    else if (!line.startsWith(u'"') || !readQuoted(line, pos))
        return false;
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    return pos < line.size() && line[pos] == u'=';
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
std::optional<NameAndData> parseValueLine(QStringView line)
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
    result.data = line.mid(pos + 1).trimmed().toString();
    return result;
}

// hex:, or hex(N): with N hexadecimal, the form of binary and typed data.
bool isHexData(QStringView data)
{
    if (!data.startsWith(u"hex", Qt::CaseInsensitive))
        return false;
    qsizetype pos = 3;
    if (pos < data.size() && data[pos] == u'(') {
        const qsizetype close = data.indexOf(u')', pos);
        if (close < pos + 2)
            return false;
        for (qsizetype k = pos + 1; k < close; ++k) {
            if (hexDigit(data[k]) < 0)
                return false;
        }
        pos = close + 1;
    }
    return pos < data.size() && data[pos] == u':';
}

// Text in quotes, its escapes as readQuoted reads them, with nothing after the closing quote.
bool isQuotedString(QStringView data)
{
    if (!data.startsWith(u'"'))
        return false;
    for (qsizetype i = 1; i < data.size(); ++i) {
        if (data[i] == u'\\')
            ++i;
        else if (data[i] == u'"')
            return i == data.size() - 1;
    }
    return false;
}

// A string, a dword, hex bytes of any type, or the "-" that deletes a value.
bool isWellFormedData(const QString& data)
{
    return data == QLatin1String("-") || isQuotedString(data) || isHexData(data) ||
           RegeditFile::dwordOf(data);
}

} // namespace

RegeditFile RegeditFile::parse(const QByteArray& bytes)
{
    RegeditFile file;
    file.m_source = bytes;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    if (bytes.startsWith("\xff\xfe")) {
        file.m_encoding = Encoding::Utf16Le;
        file.m_bomSize = 2;
    } else if (bytes.startsWith("\xfe\xff")) {
        file.m_encoding = Encoding::Utf16Be;
        file.m_bomSize = 2;
    } else if (bytes.startsWith("\xef\xbb\xbf")) {
        file.m_bomSize = 3;
    }
    const qsizetype unit = file.m_encoding == Encoding::Bytes ? 1 : 2;
    const qsizetype low = file.m_encoding == Encoding::Utf16Be ? 1 : 0;
    // The character of the unit at pos, or 0 for any other than CR and LF.
    const auto lineEndAt = [&](qsizetype pos) -> char {
        if (pos + unit > size || (unit == 2 && data[pos + 1 - low] != 0))
            return 0;
        const char c = data[pos + low];
        return c == '\r' || c == '\n' ? c : 0;
    };
    qsizetype pos = file.m_bomSize;
    bool newlineFound = false;
    while (pos < size) {
        Line line;
        line.begin = pos;
        while (pos < size && lineEndAt(pos) == 0)
            pos = std::min(pos + unit, size);
        line.contentEnd = pos;
        if (pos < size) {
            const char first = lineEndAt(pos);
            pos += unit;
            if (first == '\r' && lineEndAt(pos) == '\n')
                pos += unit;
        }
        line.end = pos;
        if (!newlineFound && line.end > line.contentEnd) {
            file.m_newline = bytes.mid(line.contentEnd, line.end - line.contentEnd);
            newlineFound = true;
        }
        line.next = int(file.m_lines.size()) + 1;
        file.m_lines.push_back(line);
    }
    if (!file.m_lines.empty()) {
        file.m_lines.back().next = -1;
        file.m_head = 0;
        file.m_tail = int(file.m_lines.size()) - 1;
    }
    if (!newlineFound)
        file.m_newline = file.encode(QStringLiteral("\r\n"));

    const int count = int(file.m_lines.size());
    // A key or a value takes at least one line: room for a third of them each, as a guess.
    file.m_keyIndex.reserve(count / 3);
    file.m_keys.reserve(std::size_t(count / 3));
    file.m_values.reserve(std::size_t(count / 3));
    // The key whose section the lines belong to; -1 for none.
    int current = -1;
    bool seenKey = false;
    bool seenContent = false;
    // Buffers reused from line to line.
    QString text;
    QString nextText;
    for (int i = 0; i < count;) {
        const int first = i;
        file.decodeLine(i++, text);
        QStringView line = QStringView(text).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (!seenContent && isHeader(line)) {
            seenContent = true;
            continue;
        }
        seenContent = true;
        if (line.startsWith(u'[')) {
            seenKey = true;
            current = -1;
            // Deletions are not applied; the values under them belong to no key.
            if (line.startsWith(u"[-"))
                continue;
            const bool closed = line.endsWith(u']');
            const QStringView path =
                closed ? line.mid(1, line.size() - 2).trimmed() : QStringView();
            QString folded = foldPath(path);
            if (folded.isEmpty()) {
                file.m_skipped.push_back({first + 1,
                                          closed ? SkipReason::Unreadable : SkipReason::UnclosedKey,
                                          line.toString()});
                continue;
            }
            current = file.addKeySection(std::move(folded), first);
            continue;
        }
        // A line ending in a backslash goes on in the next, unless that is blank, a key or a
        // value of its own.
        QString joined;
        while (line.endsWith(u'\\') && i < count) {
            file.decodeLine(i, nextText);
            const QStringView next = QStringView(nextText).trimmed();
            if (next.isEmpty() || next.startsWith(u'[') || startsValue(next))
                break;
            joined = line.chopped(1).toString() + next.toString();
            line = joined;
            ++i;
        }
        const int last = i - 1;
        if (current >= 0)
            file.m_keys[std::size_t(current)].insertAfter = last;
        const auto value = parseValueLine(line);
        if (!value) {
            file.m_skipped.push_back({first + 1, SkipReason::Unreadable, line.toString()});
            continue;
        }
        if (current >= 0) {
            if (!isWellFormedData(value->data))
                file.m_skipped.push_back({first + 1, SkipReason::BadData, line.toString()});
            file.addValue(current, first, last);
        } else if (!seenKey) {
            file.m_skipped.push_back({first + 1, SkipReason::NoKey, line.toString()});
        }
    }
    return file;
}

int RegeditFile::addKeySection(QString folded, int line)
{
    int index = m_keyIndex.value(folded, -1);
    if (index < 0) {
        index = int(m_keys.size());
        m_keyIndex.insert(folded, index);
        Key key;
        key.folded = std::move(folded);
        key.keyLine = line;
        m_keys.push_back(std::move(key));
    }
    m_keys[std::size_t(index)].insertAfter = line;
    return index;
}

void RegeditFile::addValue(int key, int first, int last)
{
    Key& target = m_keys[std::size_t(key)];
    const int index = int(m_values.size());
    m_values.push_back({first, last, -1, false});
    if (target.lastValue >= 0)
        m_values[std::size_t(target.lastValue)].next = index;
    else
        target.firstValue = index;
    target.lastValue = index;
    ++target.valueCount;
    if (target.indexed)
        indexValue(target, index);
}

void RegeditFile::indexValue(const Key& key, int value) const
{
    QString name = nameAndData(value).first;
    Found& found = key.byName[name.toCaseFolded()];
    if (found.spelling.isNull())
        found.spelling = std::move(name);
    found.value = value;
}

std::pair<QString, QString> RegeditFile::nameAndData(int value) const
{
    const Value& v = m_values[std::size_t(value)];
    // Joined as reading joined them: each line trimmed, the backslash that continues it dropped.
    QString line = decodeLine(v.first).trimmed();
    for (int k = v.first + 1; k <= v.last; ++k) {
        line.chop(1);
        line += decodeLine(k).trimmed();
    }
    auto parsed = parseValueLine(line);
    if (!parsed)
        return {};
    return {std::move(parsed->name), std::move(parsed->data)};
}

// A key with more value lines than this indexes them by name.
constexpr int kScannedValues = 8;

RegeditFile::Found RegeditFile::findValue(int key, const QString& name) const
{
    Found found;
    if (key < 0)
        return found;
    const Key& target = m_keys[std::size_t(key)];
    if (target.valueCount > kScannedValues && !target.indexed) {
        for (int v = target.firstValue; v >= 0; v = m_values[std::size_t(v)].next) {
            if (!m_values[std::size_t(v)].removed)
                indexValue(target, v);
        }
        target.indexed = true;
    }
    if (target.indexed)
        return target.byName.value(name.toCaseFolded());
    for (int v = target.firstValue; v >= 0; v = m_values[std::size_t(v)].next) {
        if (m_values[std::size_t(v)].removed)
            continue;
        QString valueName = nameAndData(v).first;
        if (valueName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (found.spelling.isNull())
            found.spelling = std::move(valueName);
        found.value = v;
    }
    return found;
}

QString RegeditFile::decodeLine(int index) const
{
    QString text;
    decodeLine(index, text);
    return text;
}

void RegeditFile::decodeLine(int index, QString& text) const
{
    const Line& line = m_lines[std::size_t(index)];
    const OwnLine* own = line.own >= 0 ? &m_own[std::size_t(line.own)] : nullptr;
    const char* data = own ? own->content.constData() : m_source.constData() + line.begin;
    const qsizetype size = own ? own->content.size() : line.contentEnd - line.begin;
    if (m_encoding != Encoding::Bytes) {
        text = decodeUtf16(data, size, m_encoding == Encoding::Utf16Be);
    } else if (isAscii(data, size)) {
        // Most lines: into the caller's buffer, without an allocation of their own.
        text.resize(size);
        std::transform(data, data + size, text.data(),
                       [](char c) { return QChar(char16_t(static_cast<unsigned char>(c))); });
    } else {
        text = decodeBytes(data, size);
    }
}

QByteArray RegeditFile::lineEndOf(int index) const
{
    const Line& line = m_lines[std::size_t(index)];
    return line.own >= 0 ? m_own[std::size_t(line.own)].lineEnd
                         : m_source.mid(line.contentEnd, line.end - line.contentEnd);
}

RegeditFile::OwnLine& RegeditFile::ownLine(int index)
{
    Line& line = m_lines[std::size_t(index)];
    if (line.own < 0) {
        line.own = int(m_own.size());
        m_own.push_back({m_source.mid(line.begin, line.contentEnd - line.begin),
                         m_source.mid(line.contentEnd, line.end - line.contentEnd)});
    }
    return m_own[std::size_t(line.own)];
}

QByteArray RegeditFile::encode(const QString& text) const
{
    if (m_encoding != Encoding::Bytes) {
        QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        if (m_encoding == Encoding::Utf16Be) {
            for (qsizetype k = 0; k + 1 < bytes.size(); k += 2)
                std::swap(bytes[k], bytes[k + 1]);
        }
        return bytes;
    }
    const QByteArray utf8 = text.toUtf8();
    if (isAscii(utf8.constData(), utf8.size()))
        return utf8;
    // Windows-1252 where it holds the text and reads back as it; else UTF-8, which always does.
    const std::string cp1252 =
        Utf8ToCp1252(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (decodeBytes(cp1252.data(), qsizetype(cp1252.size())) == text)
        return QByteArray(cp1252.data(), qsizetype(cp1252.size()));
    return utf8;
}

bool RegeditFile::endsWithLineEnd(const QByteArray& bytes) const
{
    const qsizetype unit = m_encoding == Encoding::Bytes ? 1 : 2;
    if (bytes.size() < unit)
        return false;
    const QByteArray last = bytes.right(unit);
    return last == encode(QStringLiteral("\n")) || last == encode(QStringLiteral("\r"));
}

void RegeditFile::ensureLineEnd(int index)
{
    if (m_lines[std::size_t(index)].removed || !lineEndOf(index).isEmpty())
        return;
    OwnLine& own = ownLine(index);
    // A UTF-16 file cut inside a character: complete it, so that the line end stays aligned.
    if (m_encoding != Encoding::Bytes && own.content.size() % 2 != 0)
        own.content += '\0';
    own.lineEnd = m_newline;
}

int RegeditFile::insertLineAfter(int index, const QString& text)
{
    m_changed = true;
    Line line;
    line.own = int(m_own.size());
    m_own.push_back({encode(text), m_newline});
    const int added = int(m_lines.size());
    if (index < 0) {
        line.next = m_head;
        m_head = added;
    } else {
        ensureLineEnd(index);
        line.next = m_lines[std::size_t(index)].next;
        m_lines[std::size_t(index)].next = added;
    }
    m_lines.push_back(line);
    if (line.next < 0)
        m_tail = added;
    return added;
}

void RegeditFile::removeLines(int first, int last)
{
    m_changed = true;
    // The nearest line before that is written, when nothing else stands between.
    int before = first - 1;
    while (before >= 0 && m_lines[std::size_t(before)].removed)
        --before;
    int between = before >= 0 ? m_lines[std::size_t(before)].next : -1;
    while (between >= 0 && between != first && m_lines[std::size_t(between)].removed)
        between = m_lines[std::size_t(between)].next;
    for (int k = first; k <= last; ++k)
        m_lines[std::size_t(k)].removed = true;
    // A line that ends in a backslash would go on in the line after the removed ones; a blank
    // line in their place stops it, as the removed value did.
    if (between == first && decodeLine(before).trimmed().endsWith(u'\\')) {
        m_lines[std::size_t(first)].removed = false;
        OwnLine& own = ownLine(first);
        own.content.clear();
        // After a lone CR, an LF would join it into one line end and the blank line would vanish.
        const QByteArray cr = encode(QStringLiteral("\r"));
        own.lineEnd = lineEndOf(before) == cr ? cr : m_newline;
    }
}

QByteArray RegeditFile::toBytes() const
{
    QByteArray out = m_source.left(m_bomSize);
    out.reserve(m_source.size() + 256);
    for (int i = m_head; i >= 0; i = m_lines[std::size_t(i)].next) {
        const Line& line = m_lines[std::size_t(i)];
        if (line.removed)
            continue;
        if (line.own >= 0)
            out += m_own[std::size_t(line.own)].content + m_own[std::size_t(line.own)].lineEnd;
        else
            out.append(m_source.constData() + line.begin, line.end - line.begin);
    }
    if (m_changed && out.size() > m_bomSize && !endsWithLineEnd(out))
        out += m_newline;
    return out;
}

int RegeditFile::keyIndex(const QString& path) const
{
    return m_keyIndex.value(foldPath(path), -1);
}

bool RegeditFile::hasKey(const QString& path) const
{
    const QString folded = foldPath(path);
    if (m_keyIndex.contains(folded))
        return true;
    // A parent has no section of its own; it exists when a key below it has one.
    const QString parent = folded + u'\\';
    return std::any_of(m_keys.begin(), m_keys.end(),
                       [&](const Key& key) { return key.folded.startsWith(parent); });
}

bool RegeditFile::addKey(const QString& path)
{
    if (keyIndex(path) >= 0)
        return false;
    if (m_head < 0) {
        insertLineAfter(-1, QStringLiteral("REGEDIT4"));
        insertLineAfter(m_tail, QString());
    } else if (!isBlank(decodeLine(m_tail))) {
        // Sections stand apart, as regedit writes them.
        insertLineAfter(m_tail, QString());
    }
    const int line = insertLineAfter(m_tail, u'[' + path + u']');
    addKeySection(foldPath(path), line);
    return true;
}

std::optional<QString> RegeditFile::valueData(const QString& keyPath, const QString& name) const
{
    const Found found = findValue(keyIndex(keyPath), name);
    if (found.value < 0)
        return std::nullopt;
    QString data = nameAndData(found.value).second;
    if (data == QLatin1String("-"))
        return std::nullopt;
    return data;
}

QStringList RegeditFile::valueNames(const QString& keyPath) const
{
    const int key = keyIndex(keyPath);
    if (key < 0)
        return {};
    // Each name once, where it first stands, if its last line gives a value.
    QStringList names;
    QHash<QString, qsizetype> position;
    std::vector<bool> deleted;
    for (int v = m_keys[std::size_t(key)].firstValue; v >= 0; v = m_values[std::size_t(v)].next) {
        if (m_values[std::size_t(v)].removed)
            continue;
        auto [name, data] = nameAndData(v);
        const QString folded = name.toCaseFolded();
        const auto known = position.constFind(folded);
        const qsizetype at = known != position.constEnd() ? *known : names.size();
        if (known == position.constEnd()) {
            position.insert(folded, at);
            names.append(std::move(name));
            deleted.push_back(false);
        }
        deleted[std::size_t(at)] = data == QLatin1String("-");
    }
    QStringList result;
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (!deleted[std::size_t(k)])
            result.append(names[k]);
    }
    return result;
}

void RegeditFile::setValue(const QString& keyPath, const QString& name, const QString& data)
{
    addKey(keyPath);
    const int key = keyIndex(keyPath);
    const Found found = findValue(key, name);
    if (found.value >= 0) {
        // The last line of the name is the one that counts; earlier ones stay as they are.
        Value& value = m_values[std::size_t(found.value)];
        ownLine(value.first).content = encode(valueLine(found.spelling, data));
        m_changed = true;
        if (value.last > value.first)
            removeLines(value.first + 1, value.last);
        value.last = value.first;
        return;
    }
    Key& target = m_keys[std::size_t(key)];
    const int line = insertLineAfter(target.insertAfter, valueLine(name, data));
    target.insertAfter = line;
    addValue(key, line, line);
}

bool RegeditFile::removeValue(const QString& keyPath, const QString& name)
{
    const int key = keyIndex(keyPath);
    const Found found = findValue(key, name);
    if (found.value < 0 || nameAndData(found.value).second == QLatin1String("-"))
        return false;
    Key& target = m_keys[std::size_t(key)];
    for (int v = target.firstValue; v >= 0; v = m_values[std::size_t(v)].next) {
        Value& value = m_values[std::size_t(v)];
        if (!value.removed && nameAndData(v).first.compare(name, Qt::CaseInsensitive) == 0) {
            removeLines(value.first, value.last);
            value.removed = true;
        }
    }
    target.byName.remove(name.toCaseFolded());
    return true;
}

void RegeditFile::clearValues(const QString& keyPath)
{
    const int key = keyIndex(keyPath);
    if (key < 0)
        return;
    Key& target = m_keys[std::size_t(key)];
    std::vector<int> values;
    for (int v = target.firstValue; v >= 0; v = m_values[std::size_t(v)].next) {
        if (!m_values[std::size_t(v)].removed)
            values.push_back(v);
    }
    // Last first: each removal then finds the line before it at once.
    for (auto v = values.rbegin(); v != values.rend(); ++v) {
        Value& value = m_values[std::size_t(*v)];
        removeLines(value.first, value.last);
        value.removed = true;
    }
    target.byName.clear();
    target.indexed = false;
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
