// The GIF encoder over giflib, passing its output on as it comes.
#include "logo_export/gif_writer.h"

#include <gif_lib.h>
#include <memory>
#include <new>
#include <utility>

namespace quv {

namespace {

// Where giflib's output goes; an exception must not pass through giflib's C code.
struct Sink
{
    const GifOutput& out;
    bool failed = false;
    bool outOfMemory = false;
};

// Called by giflib for each piece of encoded output; returning 0 instead of `length` makes giflib
// treat the write as failed, so the encoding stops, and `Sink` records whether that was a refused
// write or a `std::bad_alloc`.
int passOutput(GifFileType* gif, const GifByteType* data, int length)
{
    auto* sink = static_cast<Sink*>(gif->UserData);
    try {
        if (!sink->out(ByteView(data, std::size_t(length)))) {
            sink->failed = true;
            return 0;
        }
    } catch (const std::bad_alloc&) {
        sink->outOfMemory = true;
        return 0;
    }
    return length;
}

struct MapDeleter
{
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// Converts one 1,024-byte table (blue, green, red, reserved per entry) into giflib's red, green,
// blue order: entry 1 reads bytes 6, 5 and 4. The result is null when giflib cannot allocate the
// map.
ColorMap colorMap(const Bytes& table)
{
    ColorMap map(GifMakeMapObject(256, nullptr));
    if (!map)
        return map;
    for (int k = 0; k < 256; ++k) {
        map->Colors[k] = {readU8(table, 4 * k + 2), readU8(table, 4 * k + 1), readU8(table, 4 * k)};
    }
    return map;
}

// Owns the encoder; closing it writes the trailer.
class Encoder
{
public:
    // The sink is giflib's user data, so it must outlive the encoder; `EncodeGif` declares it
    // first for that reason. A null result leaves its error code in `m_error`.
    explicit Encoder(Sink& sink) { m_gif = EGifOpen(&sink, passOutput, &m_error); }
    ~Encoder()
    {
        if (m_gif)
            EGifCloseFile(m_gif, nullptr);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    GifFileType* gif() const { return m_gif; }
    // Ends the file; false when its last bytes could not be written.
    bool close()
    {
        // Taking the handle out first keeps the destructor from closing the same file a second
        // time.
        GifFileType* gif = std::exchange(m_gif, nullptr);
        return gif && EGifCloseFile(gif, &m_error) == GIF_OK;
    }
    QString errorText() const
    {
        // After `close()` the handle is gone, so the code comes from `m_error`, which
        // `EGifCloseFile` filled.
        const int code = m_gif ? m_gif->Error : m_error;
        const char* text = GifErrorString(code);
        return QStringLiteral("GIF encoder: %1").arg(QString::fromLatin1(text ? text : "failed"));
    }

private:
    GifFileType* m_gif = nullptr;
    int m_error = 0;
};

// A NETSCAPE2.0 application extension makes players repeat the animation; of the 12-byte name
// array, only the 11 identifier bytes are written, without the terminating zero.
bool putLoopForever(GifFileType* gif)
{
    static const GifByteType name[] = "NETSCAPE2.0";
    // Sub-block 1: repeat count 0, forever.
    static const GifByteType loop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, name) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// With no disposal, each frame draws over the one before, so frames after the first need only the
// changing rectangle; no colour is transparent.
bool putFrameControl(GifFileType* gif, int delay)
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType bytes[4];
    const auto size = EGifGCBToExtension(&control, bytes);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(size), bytes) == GIF_OK;
}

// Writes a non-interlaced image of rectangle `r`; a null `map` means the global table. Row y is
// read from the whole index map at y * width + left.
bool putImage(GifFileType* gif, const GifAnimation& a, const PixelRect& r, ColorMapObject* map)
{
    if (EGifPutImageDesc(gif, r.left, r.top, r.width, r.height, false, map) != GIF_OK)
        return false;
    // giflib masks the line it is given, so it gets a copy.
    Bytes line(std::size_t(r.width));
    for (int y = r.top; y < r.top + r.height; ++y) {
        const auto row =
            a.indices.subspan(std::size_t(y) * std::size_t(a.width) + r.left, std::size_t(r.width));
        line.assign(row.begin(), row.end());
        if (EGifPutLine(gif, line.data(), r.width) != GIF_OK)
            return false;
    }
    return true;
}

} // namespace

GifResult EncodeGif(const GifAnimation& a, const GifOutput& out, QString& error,
                    const FrameProgress& progress)
{
    const PixelRect& c = a.changing;
    // A zero-sized changing rectangle passes here and is replaced below; one reaching outside the
    // picture fails the call.
    const bool changingInside = c.left >= 0 && c.top >= 0 && c.width >= 0 && c.height >= 0 &&
                                c.left + c.width <= a.width && c.top + c.height <= a.height;
    if (!a.tables || a.tables->empty() || a.width < 1 || a.height < 1 || a.frameCount < 1 ||
        a.indices.size() < std::size_t(a.width) * std::size_t(a.height) || !changingInside) {
        error = QStringLiteral("GIF encoder: nothing to encode");
        return GifResult::Failed;
    }
    const std::vector<Bytes>& tables = *a.tables;
    const PixelRect whole{0, 0, a.width, a.height};
    // With nothing that changes, one pixel that keeps its colour still carries the frame.
    const PixelRect changing = c.width > 0 && c.height > 0 ? c : PixelRect{0, 0, 1, 1};

    Sink sink{out};
    Encoder encoder(sink);
    GifFileType* gif = encoder.gif();
    if (!gif) {
        error = encoder.errorText();
        return GifResult::Failed;
    }
    // `true` selects GIF89a, which the extensions written below need.
    EGifSetGifVersion(gif, true);
    const ColorMap global = colorMap(tables.front());
    // 8 bits of colour resolution for the 256-entry global table, background index 0.
    bool ok = global && EGifPutScreenDesc(gif, a.width, a.height, 8, 0, global.get()) == GIF_OK;
    if (ok && a.frameCount > 1)
        ok = putLoopForever(gif);
    for (int k = 0; ok && k < a.frameCount; ++k) {
        ColorMap local;
        // Frame 0 uses the global table, which is table 0; frame k uses table k mod the number of
        // tables, so with 3 tables frame 4 uses table 1.
        if (k > 0 && !(local = colorMap(tables[std::size_t(k) % tables.size()]))) {
            ok = false;
            break;
        }
        ok = putFrameControl(gif, a.delayCentiseconds) &&
             putImage(gif, a, k == 0 ? whole : changing, local.get());
        if (ok && progress && !progress(k + 1, a.frameCount)) {
            // Cancelling still closes the file, so giflib ends it before the result is returned.
            encoder.close();
            return GifResult::Cancelled;
        }
    }
    if (ok && encoder.close())
        return GifResult::Written;
    // A refused write is reported first, then a lack of memory, and only then giflib's own error.
    error = sink.failed        ? QStringLiteral("the write failed")
            : sink.outOfMemory ? QStringLiteral("not enough memory for a picture of that size and "
                                                "length; choose a smaller size or fewer frames")
                               : encoder.errorText();
    encoder.close();
    return GifResult::Failed;
}

} // namespace quv
