// Numbers in messages, grouped as the language of the installed translation groups them.
#include "platform/message_number.h"

#include <QCoreApplication>
#include <QLocale>

namespace quv {

namespace {

class MessageNumbers
{
    Q_DECLARE_TR_FUNCTIONS(MessageNumbers)
};

// The locale of the messages: the translation names its language, English is the sources'.
QLocale messageLocale()
{
    const QLocale language(
        MessageNumbers::tr("en", "The language of this translation as a locale name (de, fr): "
                                 "numbers in messages are grouped as it groups them."));
    const QLocale user;
    return user.language() == language.language() ? user : language;
}

} // namespace

QString messageNumber(qint64 value)
{
    return messageLocale().toString(value);
}

} // namespace quv
