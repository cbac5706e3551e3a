// A mask laid over a logo: its upper colour-table entries and the pixels that use them replace
// the logo's, from a threshold found in the mask's table and header.
#pragma once

#include "core/byte_io.h"

#include <optional>

namespace quv {

// The mask's first colour: the first entry from 1 to 255 whose bytes (with the reserved byte
// of the entry before it) are not all zero, or 0 when there is none.
int MaskFirstColor(ByteView mask);

// The first entry taken from the mask, given its first colour and its AnimStart byte; nothing
// when a mask without AnimStart has its first colour outside 10 to 254.
std::optional<int> MaskThreshold(int firstColor, int animStart);

// Copies entries from the threshold on (with the reserved byte before them, as stored) and
// every mask pixel of the threshold or above onto the logo; both are normalised logos.
void ApplyMask(std::span<std::uint8_t> logo, ByteView mask, int threshold);

} // namespace quv
