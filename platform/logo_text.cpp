/*
 * Converts logo texts between QString and Windows-1252 bytes by way of UTF-8, and passes
 * descriptions through DescriptionFromFile or DescriptionToFile on the UTF-8 side.
 */
#include "platform/logo_text.h"

#include "core/text_codec.h"

namespace quv {

QString fromFileText(const std::string& text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

std::string toFileText(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

QString fromFileDescription(const std::string& text)
{
    return QString::fromStdString(DescriptionFromFile(Cp1252ToUtf8(text)));
}

std::string toFileDescription(const QString& text)
{
    return Utf8ToCp1252(DescriptionToFile(text.toStdString()));
}

} // namespace quv
