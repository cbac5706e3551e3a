// Any file through the check and the conversion: never a crash, and an accepted file becomes a
// logo that a second conversion leaves as it is.
#include "core/bitmap_check.h"
#include "core/logo_format.h"
#include "core/normalise.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quv::Bytes stream(data, data + size);
    // Expansions up to the core's bound are correct but slow; the unit tests cover the bound.
    const quv::BitmapHeader h = quv::ReadBitmapHeader(stream);
    const bool expands = h.compression != 0 || h.bitsPerPixel == 4;
    if (expands && std::uint64_t(std::abs(std::int64_t(h.width))) *
                           std::uint64_t(std::abs(std::int64_t(h.height))) >
                       (1u << 20))
        return 0;
    if (!quv::NormaliseBitmap(stream).ok())
        return 0;
    if (stream.size() < quv::kBitmapPartSize)
        std::abort();
    quv::Bytes again = stream;
    if (!quv::NormaliseBitmap(again).ok() || again != stream)
        std::abort();
    return 0;
}
