// Conversion between UTF-8 and Windows-1252, the code page of the texts inside logo files.
#pragma once

#include <string>
#include <string_view>

namespace quv {

std::string Cp1252ToUtf8(std::string_view cp1252);
// A character with no Windows-1252 form, or a malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// True when every byte belongs to a well-formed UTF-8 sequence.
bool IsValidUtf8(std::string_view text);

// A stored description with its CR LF breaks as '\n', and back: '\n' and CR LF both become CR LF.
std::string DescriptionFromFile(std::string_view text);
std::string DescriptionToFile(std::string_view text);

} // namespace quv
