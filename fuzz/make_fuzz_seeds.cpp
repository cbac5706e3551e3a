// Writes a small seed corpus of bitmaps into the folder given as argument.
#include "core/logo_format.h"
#include "tests/support/bitmap_fixture.h"

#include <fstream>
#include <string>

int main(int argc, char* argv[])
{
    // Exactly one argument, the output folder; anything else exits with 2 and writes nothing.
    if (argc != 2)
        return 2;
    using namespace quv;
    // Each seed goes to folder/name as raw bytes; a file that cannot be opened is skipped without
    // a report.
    const auto save = [&](const std::string& name, const Bytes& data) {
        std::ofstream(std::string(argv[1]) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    };
    const auto pattern = [](int x, int row) { return std::uint8_t(x * 7 + row); };
    save("plain", test::makeBitmap({.width = 13, .height = 9, .colors = 20}, pattern));
    save("four-bit", test::makeBitmap({.width = 7, .height = 5, .bitsPerPixel = 4, .colors = 16},
                                      [](int x, int) { return std::uint8_t(x); }));
    // The encoded seeds pass their pixel bytes as given, compression 1 with eight-bit runs and
    // compression 2 with four-bit runs.
    save("rle8", test::makeEncodedBitmap({.width = 6, .height = 3, .compression = 1, .colors = 8},
                                         {3, 1, 0, 3, 4, 5, 6, 0, 0, 0, 2, 1, 1, 2, 2, 0, 1}));
    save("rle4", test::makeEncodedBitmap(
                     {.width = 6, .height = 2, .bitsPerPixel = 4, .compression = 2, .colors = 16},
                     {4, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 1}));
    Bytes logo = test::makeLogo(236, 1);
    // The appended bytes give the corpus a logo with data past its bitmap part.
    logo.insert(logo.end(), {'Q', 'u', 'v', 0, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0});
    save("logo", logo);
    return 0;
}
