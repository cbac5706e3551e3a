// The picture of a logo stream for the screen: an indexed 320x400 image with the logo's
// colour table, so that an animation frame only swaps the table.
#pragma once

#include "core/byte_io.h"

#include <QImage>
#include <QList>

namespace quv {

// The 256 colours of the table at offset 54.
QList<QRgb> LogoColorTable(ByteView logo);

// Decodes a normalised logo; parts missing from the stream read as index 0.
QImage DecodeLogoImage(ByteView logo);

// The colour of a table entry as the UI works with it.
QColor LogoColor(ByteView logo, int entry);

} // namespace quv
