// Keys typed before the password prompt took the keyboard.
#include "quvlogosaver/typed_keys.h"

#include <QByteArray>
#include <algorithm>

namespace quv {

void TypedKeys::add(const QString& text)
{
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        return;
    QByteArray bytes = text.toUtf8();
    const bool kept = m_keys.append(bytes.constData(), std::size_t(bytes.size()));
    bytes.fill('\0');
    if (kept)
        emit typed();
}

} // namespace quv
