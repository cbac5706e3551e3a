// The first frame of a GIF read row by row through giflib, laid on its logical screen; the
// screen outside the frame is transparent and costs nothing to read, whatever its size.
#include "picture_import/picture_parts.h"
#include "picture_import/streamed_reading.h"

#include <QIODevice>
#include <array>
#include <gif_lib.h>
#include <vector>

namespace quv {

namespace {

// giflib's input callback: it loops because QIODevice::read may return fewer bytes than asked, and
// stops at the first empty or failed read. A count below `length` lets giflib treat the data as
// ending early.
int readFromDevice(GifFileType* gif, GifByteType* bytes, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    int got = 0;
    while (got < length) {
        const qint64 n = device->read(reinterpret_cast<char*>(bytes) + got, length - got);
        if (n <= 0)
            break;
        got += int(n);
    }
    return got;
}

// A failed read and an early end both mean the data ran out, so both report "cut short". Any other
// code takes giflib's own text, or "unknown error" when GifErrorString gives none.
QString reasonOf(int error)
{
    if (error == D_GIF_ERR_READ_FAILED || error == D_GIF_ERR_EOF_TOO_SOON)
        return PictureImport::tr("the picture is cut short");
    const char* text = GifErrorString(error);
    return PictureImport::tr("the picture could not be read (%1)")
        .arg(QString::fromUtf8(text ? text : "unknown error"));
}

// Lets the unique_ptr in ReadGif close the file on every return. The error that closing reports is
// discarded.
struct GifCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The row of the picture that the `n`th row of an interlaced frame of `height` rows is.
int interlacedRow(int n, int height)
{
    // Interlaced passes start at rows 0, 4, 2, 1 and step by 8, 8, 4, 2. Example: with height 10
    // the passes hold rows {0,8}, {4}, {2,6} and {1,3,5,7,9}. For n = 3, passes 0 and 1 take 2 and
    // 1 rows, leaving n = 0 in pass 2, which gives row 2.
    constexpr std::array<int, 4> kFirst{0, 4, 2, 1};
    constexpr std::array<int, 4> kStep{8, 8, 4, 2};
    for (std::size_t pass = 0; pass < 4; ++pass) {
        // Rows in this pass, ceil((height - first) / step), or 0 when the pass starts at or past
        // the end.
        const int rows =
            height > kFirst[pass] ? (height - kFirst[pass] + kStep[pass] - 1) / kStep[pass] : 0;
        if (n < rows)
            return kFirst[pass] + n * kStep[pass];
        n -= rows;
    }
    return n;
}

// The frame's colours as premultiplied pixels; the transparent entry clear, entries past the
// table black.
std::array<QRgb, 256> colorsOf(const ColorMapObject* map, int transparent)
{
    std::array<QRgb, 256> colors;
    // Entries past the colour table stay opaque black, so any stray index still maps to a colour.
    colors.fill(qRgb(0, 0, 0));
    for (int i = 0; map && i < map->ColorCount && i < 256; ++i) {
        const GifColorType& c = map->Colors[i];
        colors[std::size_t(i)] = qRgb(c.Red, c.Green, c.Blue);
    }
    if (transparent >= 0 && transparent < 256)
        colors[std::size_t(transparent)] = 0;
    return colors;
}

} // namespace

// Skips records up to the first image descriptor. Extensions met on the way may set the
// transparent index, and no record after that frame is read.
StreamedRead ReadGif(QIODevice& file, Placements placements)
{
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&file, readFromDevice, &error));
    if (!gif)
        return {{}, reasonOf(error)};
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return {{}, reasonOf(gif->Error)};
        if (type == TERMINATE_RECORD_TYPE)
            return {{}, PictureImport::tr("the GIF holds no picture")};
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return {{}, reasonOf(gif->Error)};
            // The graphic control of the first frame: its transparent entry.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
                transparent = block[4];
            // An extension's sub-blocks must all be read before giflib can give the next record
            // type.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return {{}, reasonOf(gif->Error)};
            }
            continue;
        }
        if (type == IMAGE_DESC_RECORD_TYPE)
            break;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return {{}, reasonOf(gif->Error)};
    const GifImageDesc frame = gif->Image;
    // Only the frame's size is limited; the screen around it is never decoded.
    if (const QString refusal = SizeRefusal(frame.Width, frame.Height, kMaxStreamedPixels);
        !refusal.isEmpty())
        return {{}, refusal};
    // A screen of no size takes the frame's.
    const QSize screen(gif->SWidth > 0 ? gif->SWidth : frame.Left + frame.Width,
                       gif->SHeight > 0 ? gif->SHeight : frame.Top + frame.Height);
    if (screen.isEmpty())
        return {{}, PictureImport::tr("the GIF holds no picture")};

    const std::array<QRgb, 256> colors =
        colorsOf(frame.ColorMap ? frame.ColorMap : gif->SColorMap, transparent);
    // The screen serves both as the stored and the decoded size, with orientation 1, so rows go in
    // at screen coordinates unscaled.
    PartsReduction parts(screen, 1, screen, placements, PixelLayout::PremultipliedBgra);
    std::vector<GifPixelType> indices(std::size_t(std::max(frame.Width, 0)));
    std::vector<QRgb> row(indices.size());
    // Rows arrive in file order. For an interlaced frame, each row is placed at its real row
    // through interlacedRow.
    for (int n = 0; n < frame.Height && frame.Width > 0; ++n) {
        if (DGifGetLine(gif.get(), indices.data(), frame.Width) == GIF_ERROR)
            return {{}, reasonOf(gif->Error)};
        for (std::size_t i = 0; i < indices.size(); ++i)
            row[i] = colors[indices[i]];
        const int y = frame.Top + (frame.Interlace ? interlacedRow(n, frame.Height) : n);
        parts.addRow(y, frame.Left, reinterpret_cast<const std::uint8_t*>(row.data()), frame.Width);
    }
    // An empty error string marks success.
    return {parts.result(), QString()};
}

} // namespace quv
