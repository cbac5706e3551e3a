// Turns a picture of any format Qt reads into a logo: read safely, placed into 320x400 by area
// averaging, its colours quantised into the entries below the cycling range, a band laid on top.
#pragma once

#include "core/byte_io.h"
#include "core/logo_band.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

namespace quv {

// Pictures declaring more pixels than this are refused before they are decoded.
inline constexpr qint64 kMaxPicturePixels = qint64{1} << 28;

enum class Placement
{
    Fit,     // proportions kept on a 4:3 screen, margins in the background colour
    Fill,    // proportions kept, the overflow cropped around the centre
    Stretch, // the whole frame, proportions lost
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
    int speed = 4;
};

// The quantiser speed of a preview that follows the user's changes.
inline constexpr int kPreviewSpeed = 10;

// Whether a file the bitmap check refused with `code` may still be a picture to import: it is
// not a bitmap, or a bitmap of another depth (also one whose larger header the check refuses).
// An 8-bit or 4-bit bitmap keeps its refusal. `prefix` holds the file's first bytes.
bool RefusalOffersImport(int code, ByteView prefix);

struct PictureRead
{
    QImage image; // null when the read failed
    QString error;
    bool ok() const { return !image.isNull(); }
};

// Whether Qt recognises the file as a picture it can read (by content, not by name).
bool IsReadablePicture(const QString& path);

// Reads the first frame of a picture with its EXIF orientation applied, as 32 bits per pixel.
// Refuses sizes above kMaxPicturePixels before decoding; SVG references to other files are not
// followed. The error names the file and the reason.
PictureRead ReadPicture(const QString& path);

// The picture placed into the 320x400 frame over the background, reduced by area averaging.
QImage PlacePicture(const QImage& source, Placement placement, const QColor& background);

// A logo made of a placed 320x400 picture: entry 0 the background colour, the picture in the
// entries below the cycling range, the band (if any) in the range. Empty, with `error` set,
// when the settings cannot be met.
Bytes QuantiseToLogo(const QImage& placed, const ImportSettings& settings,
                     QString* error = nullptr);

// PlacePicture and QuantiseToLogo in one step.
Bytes ImportPicture(const QImage& source, const ImportSettings& settings, QString* error = nullptr);

} // namespace quv
