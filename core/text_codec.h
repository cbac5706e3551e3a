// Conversion between UTF-8 and Windows-1252, the code page of the texts inside logo files.
#pragma once

#include <string>
#include <string_view>

namespace quv {

std::string Cp1252ToUtf8(std::string_view cp1252);
// A character with no Windows-1252 form, or a malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1252(std::string_view utf8);

} // namespace quv
