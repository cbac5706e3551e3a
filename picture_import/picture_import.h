// Turns a picture of any format Qt reads into a logo: read safely, placed into 320x400 by area
// averaging, its colours quantised into the entries below the cycling range, a band laid on top.
#pragma once

#include "core/byte_io.h"
#include "core/logo_band.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

namespace quv {

// A picture decoded whole (any format but PNG, JPEG and GIF, and a progressive JPEG, whose
// decoder holds all its coefficients) may have no more pixels than this: 1 GB at 32 bits each.
inline constexpr qint64 kMaxPicturePixels = qint64{1} << 28;
// A picture read row by row (PNG, GIF frames, JPEG as its decoder scales it) holds only a few
// rows; it may have no more pixels than this, which bounds the time its reading takes.
inline constexpr qint64 kMaxStreamedPixels = qint64{1} << 30;

enum class Placement
{
    Fit,     // proportions kept on a 4:3 screen, margins in the background colour
    Fill,    // proportions kept, the overflow cropped around the centre
    Stretch, // the whole frame, proportions lost
};

// Some of the three placements.
class Placements
{
public:
    constexpr Placements() = default;
    constexpr Placements(Placement one) : m_bits(1u << unsigned(one)) {}
    static constexpr Placements all() { return Placements(7); }
    constexpr bool contains(Placement p) const { return (m_bits >> unsigned(p)) & 1u; }

private:
    explicit constexpr Placements(unsigned bits) : m_bits(bits) {}
    unsigned m_bits = 0;
};

// A picture as a logo shows it: for each placement read, the part of the picture that it shows,
// reduced by area averaging to at most the pixels that part takes in the logo (a small picture
// keeps its own pixels; placing enlarges it). At most 320x400 pixels a part, whatever the
// picture's size. The parts are upright and premultiplied (ARGB32_Premultiplied or RGB32).
struct ReducedPicture
{
    QSize size; // the picture's own size, upright
    std::array<QImage, 3> parts;

    const QImage& part(Placement p) const { return parts[std::size_t(p)]; }
    bool isNull() const
    {
        return std::all_of(parts.begin(), parts.end(), [](const QImage& i) { return i.isNull(); });
    }
};

struct ImportSettings
{
    Placement placement = Placement::Fit;
    QColor background = Qt::black;
    // Floyd-Steinberg dithering, 0 (none) to 1 (full).
    double dither = 1.0;
    // "Colors to Animate": the top entries kept for cycling (0 and 256: none).
    int colorsToAnimate = 20;
    bool noLoop = false;
    std::optional<BandSettings> band = BandSettings{};
    // libimagequant's trade of time for quality, 1 (best) to 10 (fastest); a preview is fast.
    int speed = 5;
};

// The quantiser speed of a preview that follows the user's changes.
inline constexpr int kPreviewSpeed = 10;

// Whether a file the bitmap check refused with `code` may still be a picture to import: it is
// not a bitmap, or a bitmap of another depth (also one whose larger header the check refuses).
// An 8-bit or 4-bit bitmap keeps its refusal. `prefix` holds the file's first bytes.
bool RefusalOffersImport(int code, ByteView prefix);

struct PictureRead
{
    ReducedPicture picture; // null when the read failed
    // "NAME: REASON", and the reason alone.
    QString error;
    QString reason;
    bool ok() const { return !picture.isNull(); }
};

// Whether Qt recognises the file as a picture it can read (by content, not by name).
bool IsReadablePicture(const QString& path);

// Reads the first frame of a picture, upright by its EXIF orientation, into the parts that the
// placements asked for show. PNG, GIF and JPEG are reduced while their rows are decoded (a JPEG
// decoded at the smallest scale that keeps the detail the parts need), every other format is
// decoded whole. A picture too large for its way of reading (kMaxStreamedPixels,
// kMaxPicturePixels) is refused before its pixels are decoded; SVG references to other files
// are not followed. The error names the file and the reason.
PictureRead ReadPicture(const QString& path, Placements placements = Placements::all());

// The same reduction of a picture in memory.
ReducedPicture ReducePicture(const QImage& source, Placements placements = Placements::all());

// The picture placed into the 320x400 frame over the background: the part of `placement`,
// enlarged when it is smaller than its place. A 320x400 image of the background alone when that
// part was not read. Fit fits the picture into `fitArea`, the whole frame by default.
QImage PlacePicture(const ReducedPicture& picture, Placement placement, const QColor& background,
                    const QRect& fitArea = QRect());
QImage PlacePicture(const QImage& source, Placement placement, const QColor& background);

// A logo made of a placed 320x400 picture: entry 0 the background colour, the picture in the
// entries below the cycling range, the band (if any) in the range. Empty, with `error` set,
// when the settings cannot be met. `picture`, when given, is where the picture lies in `placed`:
// every pixel outside it is the background and takes entry 0 without being quantised.
Bytes QuantiseToLogo(const QImage& placed, const ImportSettings& settings, QString* error = nullptr,
                     const QRect& picture = QRect());

// The rows or columns a band at an edge of the frame leaves (the whole frame for no band, a
// recolouring one or one that touches no edge): where Fit fits the picture.
QRect AreaBesideBand(const std::optional<BandSettings>& band);

// PlacePicture and QuantiseToLogo in one step; Fit fits the picture beside a band at an edge.
Bytes ImportPicture(const ReducedPicture& picture, const ImportSettings& settings,
                    QString* error = nullptr);
Bytes ImportPicture(const QImage& source, const ImportSettings& settings, QString* error = nullptr);

} // namespace quv
