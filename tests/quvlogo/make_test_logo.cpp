// Writes a logo with bands of cycling colours to the path given, for the end-to-end test and
// the README's screenshot.
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "tests/support/bitmap_fixture.h"

#include <cmath>
#include <fstream>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    using namespace quv;
    Bytes logo = test::makeLogo(216, 0);
    // A sky of blue shades above a band that runs through the 40 cycling entries.
    for (int row = 0; row < kLogoHeight; ++row) {
        for (int x = 0; x < kLogoWidth; ++x) {
            const int y = kLogoHeight - 1 - row;
            const double dx = x - 160.0, dy = (y - 170.0) * 0.8;
            std::uint8_t v = std::uint8_t(y * 100 / kLogoHeight);
            if (std::hypot(dx, dy) < 70)
                v = std::uint8_t(100 + (std::abs(int(dx)) + std::abs(int(dy))) % 60);
            if (y > 330 && y < 350)
                v = std::uint8_t(216 + (x / 8) % 40);
            logo[kPixelOffset + std::size_t(row) * kLogoWidth + x] = v;
        }
    }
    for (int k = 0; k < 256; ++k) {
        std::uint8_t* e = &logo[kPaletteOffset + 4 * k];
        if (k < 100) { // sky
            e[0] = std::uint8_t(120 + k);
            e[1] = std::uint8_t(40 + k);
            e[2] = std::uint8_t(10 + k / 2);
        } else if (k < 216) { // emblem
            e[0] = std::uint8_t(k * 3);
            e[1] = std::uint8_t(255 - k);
            e[2] = std::uint8_t(200 + k % 50);
        } else { // the cycling band: a rainbow
            const double h = (k - 216) / 40.0 * 6.28318;
            e[0] = std::uint8_t(127 + 127 * std::sin(h));
            e[1] = std::uint8_t(127 + 127 * std::sin(h + 2.1));
            e[2] = std::uint8_t(127 + 127 * std::sin(h + 4.2));
        }
        e[3] = 0;
    }
    const Bytes file = ComposeLogoFile(logo, 216, false, {"QuvLogo", "A test logo", "12/16/26"});
    std::ofstream(argv[1], std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return 0;
}
