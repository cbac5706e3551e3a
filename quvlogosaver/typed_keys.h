// The keys typed over the full-screen saver before its password prompt has the keyboard: the key
// that woke it and those typed while the prompt starts. They begin the password, so they are
// kept in a SecretBuffer and handed on, never stored anywhere else.
#pragma once

#include "quvlogosaver/secret_buffer.h"

#include <QObject>
#include <QString>

namespace quv {

class TypedKeys : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Keeps the text of a key when it is printable (not Enter, Esc, a shortcut or a bare
    // modifier).
    void add(const QString& text);
    const SecretBuffer& keys() const { return m_keys; }
    // Wipes what is kept, once it has been handed on or is no longer wanted.
    void clear() { m_keys.clear(); }

signals:
    // add() kept another key.
    void typed();

private:
    SecretBuffer m_keys;
};

} // namespace quv
