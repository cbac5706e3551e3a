/*
 * Turns a logo byte stream into an indexed QImage. LogoColorTable builds the palette entry by
 * entry through LogoColor. DecodeLogoImage copies the pixel rows in reverse order, so the image
 * comes out upright.
 */
#include "quvlogo/logo_image.h"

#include "core/logo_format.h"

#include <QColor>
#include <cstring>

namespace quv {

QList<QRgb> LogoColorTable(ByteView logo)
{
    QList<QRgb> table(256);
    for (int k = 0; k < 256; ++k)
        table[k] = LogoColor(logo, k).rgb();
    return table;
}

QColor LogoColor(ByteView logo, int entry)
{
    // Each table entry takes four bytes, stored as blue, green, red. For example, entry 2 starts
    // at kPaletteOffset + 8. The fourth byte is never read.
    const std::uint64_t at = kPaletteOffset + 4 * std::uint64_t(entry);
    return QColor(readU8(logo, at + 2), readU8(logo, at + 1), readU8(logo, at));
}

QImage DecodeLogoImage(ByteView logo)
{
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_Indexed8);
    image.setColorTable(LogoColorTable(logo));
    Bytes row(kLogoWidth);
    for (int y = 0; y < kLogoHeight; ++y) {
        // The first row in the file is the bottom row of the picture.
        copyOut(logo, kPixelOffset + std::uint64_t(kLogoWidth) * (kLogoHeight - 1 - y), row);
        std::memcpy(image.scanLine(y), row.data(), row.size());
    }
    return image;
}

} // namespace quv
