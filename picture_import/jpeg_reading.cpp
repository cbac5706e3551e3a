// JPEG read row by row through libjpeg-turbo, decoded at the smallest scale (1/2, 1/4, 1/8) that
// keeps the detail the parts need, and turned upright by its EXIF orientation.
#include "picture_import/picture_parts.h"
#include "picture_import/streamed_reading.h"

#include <QIODevice>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>
// jpeglib.h needs stdio.h's FILE and size_t first.
#include <jerror.h>
#include <jpeglib.h>

namespace quv {

namespace {

// A part's pixel covers at least this many decoded pixels along either axis, so that averaging
// the decoded blocks keeps the detail of averaging the picture's own pixels.
constexpr double kDecodedPerPartPixel = 2.0;
constexpr std::size_t kInputBufferBytes = 64 * 1024;
// What libjpeg may hold, which matters for a progressive picture: its coefficients, whole.
constexpr long kMaxDecoderBytes = long(kMaxPicturePixels) * 4;

struct DeviceSource
{
    jpeg_source_mgr manager{};
    QIODevice* device = nullptr;
    bool cutShort = false;
    JOCTET buffer[kInputBufferBytes];
};

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<DeviceSource*>(info->src);
    const qint64 n = source->device->read(reinterpret_cast<char*>(source->buffer),
                                          qint64(sizeof source->buffer));
    if (n <= 0) {
        // An end of image marker in place of the missing data, as libjpeg's own sources do.
        source->cutShort = true;
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        source->manager.next_input_byte = source->buffer;
        source->manager.bytes_in_buffer = 2;
        return TRUE;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = std::size_t(n);
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    auto* source = reinterpret_cast<DeviceSource*>(info->src);
    while (count > 0) {
        if (source->manager.bytes_in_buffer == 0)
            fillInput(info);
        const long n = std::min<long>(count, long(source->manager.bytes_in_buffer));
        source->manager.next_input_byte += n;
        source->manager.bytes_in_buffer -= std::size_t(n);
        count -= n;
        if (source->cutShort)
            return;
    }
}

void termSource(j_decompress_ptr) {}

struct ErrorJump
{
    jpeg_error_mgr manager{};
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto* error = reinterpret_cast<ErrorJump*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (corrupt data that the decoder works around) are not shown.
void onMessage(j_common_ptr, int) {}

// The orientation (1 to 8) that an APP1 Exif block gives, 1 when it gives none.
int exifOrientation(const JOCTET* data, unsigned size)
{
    const auto at = [&](std::uint64_t offset) {
        return offset < size ? unsigned(data[offset]) : 0u;
    };
    if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return 1;
    const unsigned tiff = 6;
    const bool little = at(tiff) == 'I';
    const auto u16 = [&](std::uint64_t offset) {
        return little ? at(offset) | at(offset + 1) << 8 : at(offset) << 8 | at(offset + 1);
    };
    const auto u32 = [&](std::uint64_t offset) {
        return little ? u16(offset) | u16(offset + 2) << 16 : u16(offset) << 16 | u16(offset + 2);
    };
    const std::uint64_t ifd = tiff + std::uint64_t(u32(tiff + 4));
    const unsigned entries = u16(ifd);
    for (unsigned i = 0; i < entries && ifd + 2 + 12 * (i + 1) <= size; ++i) {
        const std::uint64_t entry = ifd + 2 + 12 * i;
        if (u16(entry) == 0x0112) {
            const unsigned value = u16(entry + 8);
            return value >= 1 && value <= 8 ? int(value) : 1;
        }
    }
    return 1;
}

int orientationOf(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) {
            if (const int o = exifOrientation(marker->data, marker->data_length); o != 1)
                return o;
        }
    }
    return 1;
}

// The largest of 1/1, 1/2, 1/4 and 1/8 that shrinks the picture by no more than `shrink`.
unsigned scaleDenominator(double shrink)
{
    unsigned denominator = 1;
    while (denominator < 8 && denominator * 2 <= shrink)
        denominator *= 2;
    return denominator;
}

// Adobe's inverted CMYK into red, green, blue, in place (the row shrinks to 3 bytes a pixel).
void cmykToRgb(std::uint8_t* row, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        const unsigned k = row[4 * i + 3];
        row[3 * i] = std::uint8_t(k * row[4 * i] / 255);
        row[3 * i + 1] = std::uint8_t(k * row[4 * i + 1] / 255);
        row[3 * i + 2] = std::uint8_t(k * row[4 * i + 2] / 255);
    }
}

} // namespace

StreamedRead ReadJpeg(QIODevice& file, Placements placements)
{
    jpeg_decompress_struct info{};
    ErrorJump error;
    DeviceSource source;
    std::optional<PartsReduction> parts;
    std::vector<std::uint8_t> row;
    QString refusal;

    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    error.manager.emit_message = onMessage;
    source.device = &file;
    source.manager.init_source = initSource;
    source.manager.fill_input_buffer = fillInput;
    source.manager.skip_input_data = skipInput;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = termSource;
    // Nothing in this function's frame is made or destroyed from here until the decoder is done:
    // the decoder's errors come back here by longjmp.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        if (source.cutShort)
            return {{}, PictureImport::tr("the picture is cut short")};
        return {{},
                PictureImport::tr("the picture could not be read (%1)")
                    .arg(QString::fromUtf8(error.message))};
    }
    jpeg_create_decompress(&info);
    info.src = &source.manager;
    info.mem->max_memory_to_use = kMaxDecoderBytes;
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);

    const QSize stored(int(info.image_width), int(info.image_height));
    // libjpeg refuses more than 65500 pixels a side, and holds a few rows of a baseline picture.
    if (info.progressive_mode)
        refusal = SizeRefusal(info.image_width, info.image_height, kMaxPicturePixels);
    if (!refusal.isEmpty()) {
        jpeg_destroy_decompress(&info);
        return {{}, refusal};
    }
    const int orientation = orientationOf(info);
    info.scale_num = 1;
    info.scale_denom = scaleDenominator(PartsReduction::smallestShrink(stored, orientation) /
                                        kDecodedPerPartPixel);
    PixelLayout layout = PixelLayout::Rgb;
    if (info.jpeg_color_space == JCS_GRAYSCALE) {
        info.out_color_space = JCS_GRAYSCALE;
        layout = PixelLayout::Grey;
    } else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        info.out_color_space = JCS_CMYK;
    } else {
        info.out_color_space = JCS_RGB;
    }
    jpeg_start_decompress(&info);
    const qint64 width = info.output_width;
    parts.emplace(stored, orientation, QSize(int(width), int(info.output_height)), placements,
                  layout);
    row.resize(std::size_t(width) * std::size_t(info.output_components));
    // A row read after the data ran out is made up; one missing only its end marker is whole.
    while (info.output_scanline < info.output_height && !source.cutShort) {
        JSAMPROW rows[1] = {row.data()};
        const qint64 y = info.output_scanline;
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        if (info.out_color_space == JCS_CMYK)
            cmykToRgb(row.data(), width);
        parts->addRow(y, 0, row.data(), width);
    }
    const bool whole = info.output_scanline == info.output_height;
    if (whole && !source.cutShort)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (!whole)
        return {{}, PictureImport::tr("the picture is cut short")};
    return {parts->result(), QString()};
}

} // namespace quv
