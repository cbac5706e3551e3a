// The program's string table: the captions of the conversion's progress window.
#pragma once

#include <string>

namespace quv {

inline constexpr int kTextResizingBitmap = 1050;
inline constexpr int kTextConvertingRle = 1051;
inline constexpr int kTextConvertingFourBit = 1052;

// The text of `id`, at most 255 characters; empty when the table has no such text.
std::string ResourceText(int id);

} // namespace quv
