// PNG read row by row through libspng, interlaced pictures pass by pass.
#include "picture_import/picture_parts.h"
#include "picture_import/streamed_reading.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <spng.h>
#include <vector>

namespace quv {

namespace {

// Chunks other than the image data are not kept beyond these sizes.
constexpr std::size_t kMaxChunkBytes = 16 * 1024 * 1024;
constexpr std::size_t kMaxChunkCacheBytes = 64 * 1024 * 1024;

// Where the pixels of each Adam7 pass lie in a row: first column and distance.
constexpr std::array<int, 7> kPassFirstColumn{0, 4, 0, 2, 0, 1, 0};
constexpr std::array<int, 7> kPassColumnStep{8, 8, 4, 4, 2, 2, 1};

int readFromDevice(spng_ctx*, void* user, void* destination, std::size_t length)
{
    auto* device = static_cast<QIODevice*>(user);
    auto* to = static_cast<char*>(destination);
    std::size_t got = 0;
    while (got < length) {
        const qint64 n = device->read(to + got, qint64(length - got));
        if (n <= 0)
            return n < 0 ? SPNG_IO_ERROR : SPNG_IO_EOF;
        got += std::size_t(n);
    }
    return SPNG_OK;
}

QString reasonOf(int error)
{
    if (error == SPNG_IO_EOF || error == SPNG_EIDAT_TOO_SHORT)
        return PictureImport::tr("the picture is cut short");
    return PictureImport::tr("the picture could not be read (%1)")
        .arg(QString::fromUtf8(spng_strerror(error)));
}

struct ContextDeleter
{
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// Straight red, green, blue, alpha into premultiplied blue, green, red, alpha, in place.
void premultiplyPixel(std::uint8_t* pixel)
{
    const unsigned a = pixel[3];
    const unsigned r = pixel[0];
    pixel[0] = std::uint8_t((pixel[2] * a + 127) / 255);
    pixel[1] = std::uint8_t((pixel[1] * a + 127) / 255);
    pixel[2] = std::uint8_t((r * a + 127) / 255);
}

// Grey pixels of 1, 2 or 4 bits, packed from the high bits, into bytes of 0 to 255.
class GreyUnpacking
{
public:
    explicit GreyUnpacking(int bits) : m_bits(bits)
    {
        if (bits < 1 || bits > 4)
            return;
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        const unsigned scale = 255 / mask;
        for (unsigned byte = 0; byte < 256; ++byte) {
            for (int i = 0; i < perByte; ++i)
                m_table[byte][std::size_t(i)] =
                    std::uint8_t(((byte >> (8 - bits * (i + 1))) & mask) * scale);
        }
    }

    void unpack(const std::uint8_t* packed, std::uint8_t* grey, qint64 count) const
    {
        const qint64 perByte = 8 / m_bits;
        qint64 i = 0;
        for (; i + perByte <= count; i += perByte)
            std::memcpy(grey + i, m_table[*packed++].data(), std::size_t(perByte));
        if (i < count)
            std::memcpy(grey + i, m_table[*packed].data(), std::size_t(count - i));
    }

private:
    int m_bits;
    std::array<std::array<std::uint8_t, 8>, 256> m_table{};
};

} // namespace

StreamedRead ReadPng(QIODevice& file, Placements placements)
{
    // Chunks keep their checksums; the image data's own is not worked out, a fifth of the time.
    std::unique_ptr<spng_ctx, ContextDeleter> ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    if (!ctx)
        return {{}, reasonOf(SPNG_EMEM)};
    spng_set_png_stream(ctx.get(), readFromDevice, &file);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes);
    spng_ihdr ihdr{};
    if (const int error = spng_get_ihdr(ctx.get(), &ihdr))
        return {{}, reasonOf(error)};
    const qint64 width = ihdr.width;
    const qint64 height = ihdr.height;
    if (const QString refusal = SizeRefusal(width, height, kMaxStreamedPixels); !refusal.isEmpty())
        return {{}, refusal};

    // Grey and colour pictures without transparency keep their channels; the rest becomes
    // premultiplied.
    spng_trns trns{};
    const bool transparent = spng_get_trns(ctx.get(), &trns) == SPNG_OK;
    int format = SPNG_FMT_RGBA8;
    PixelLayout layout = PixelLayout::PremultipliedBgra;
    // Grey of fewer bits is unpacked here, eight times as fast as libspng's own unpacking.
    const int packedBits = !transparent && !ihdr.interlace_method &&
                                   ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE &&
                                   ihdr.bit_depth < 8
                               ? ihdr.bit_depth
                               : 0;
    if (packedBits) {
        format = SPNG_FMT_PNG;
        layout = PixelLayout::Grey;
    } else if (!transparent && ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE &&
               ihdr.bit_depth <= 8) {
        format = SPNG_FMT_G8;
        layout = PixelLayout::Grey;
    } else if (!transparent && ihdr.bit_depth == 8 &&
               (ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR ||
                ihdr.color_type == SPNG_COLOR_TYPE_INDEXED)) {
        format = SPNG_FMT_RGB8;
        layout = PixelLayout::Rgb;
    }
    const int flags = SPNG_DECODE_PROGRESSIVE | (transparent ? SPNG_DECODE_TRNS : 0);
    if (const int error = spng_decode_image(ctx.get(), nullptr, 0, format, flags))
        return {{}, reasonOf(error)};

    const int pixelBytes = BytesPerPixel(layout);
    std::vector<std::uint8_t> row(std::size_t(width) * std::size_t(pixelBytes));
    const std::size_t packedBytes = std::size_t((width * packedBits + 7) / 8);
    std::vector<std::uint8_t> packed(packedBits ? packedBytes : 0);
    const GreyUnpacking unpacking(packedBits);
    PartsReduction parts(QSize(int(width), int(height)), 1, QSize(int(width), int(height)),
                         placements, layout);
    for (;;) {
        spng_row_info info{};
        int error = spng_get_row_info(ctx.get(), &info);
        if (error == SPNG_OK && packedBits) {
            error = spng_decode_row(ctx.get(), packed.data(), packed.size());
            unpacking.unpack(packed.data(), row.data(), width);
        } else if (error == SPNG_OK) {
            error = spng_decode_row(ctx.get(), row.data(), row.size());
        }
        if (error != SPNG_OK && error != SPNG_EOI)
            return {{}, reasonOf(error)};
        // An interlaced pass fills only its own columns of the row.
        const int pass = ihdr.interlace_method ? std::clamp(info.pass, 0, 6) : 6;
        const qint64 first = kPassFirstColumn[std::size_t(pass)];
        const qint64 step = kPassColumnStep[std::size_t(pass)];
        const qint64 count = first < width ? (width - first + step - 1) / step : 0;
        std::uint8_t* pixels = row.data() + first * pixelBytes;
        if (layout == PixelLayout::PremultipliedBgra) {
            for (qint64 i = 0; i < count; ++i)
                premultiplyPixel(pixels + i * step * 4);
        }
        parts.addRow(info.row_num, first, pixels, count, step);
        if (error == SPNG_EOI)
            break;
    }
    return {parts.result(), QString()};
}

} // namespace quv
