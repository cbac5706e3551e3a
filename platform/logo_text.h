// The author, description and date texts of a logo as QString: Windows-1252 bytes in the file,
// and CR LF line breaks in its description.
#pragma once

#include <QString>
#include <string>

namespace quv {

QString fromFileText(const std::string& text);
// A character with no Windows-1252 form becomes '?'.
std::string toFileText(const QString& text);

// The stored description with its CR LF breaks as '\n'.
QString fromFileDescription(const std::string& text);
// A description with '\n' or CR LF breaks as the file stores it: CR LF.
std::string toFileDescription(const QString& text);

} // namespace quv
