// Picture import: safe reading, placement by area averaging, and quantisation by libimagequant.
#include "picture_import/picture_import.h"

#include "core/bitmap_check.h"
#include "core/logo_format.h"
#include "core/normalise.h"
#include "platform/file_name.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <libimagequant.h>
#include <memory>
#include <omp.h>

namespace quv {

namespace {

// An SVG is read whole into memory to clear its references; larger ones are refused.
constexpr qint64 kMaxSvgBytes = 64 * 1024 * 1024;
// The long side an SVG is drawn at: vector art then reduces like a photograph.
constexpr int kSvgLongSide = 1600;

QString tr(const char* text)
{
    return QString::fromUtf8(text);
}

// Points every reference to another file or address at nothing, so that drawing the SVG reads
// no file but itself: only fragments (#id) and inline data stay.
QByteArray withoutExternalReferences(const QByteArray& svg)
{
    static const QRegularExpression href(QStringLiteral(R"(((?:xlink:)?href\s*=\s*)(["'])(.*?)\2)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromUtf8(svg);
    QString result;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = href.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString target = m.captured(3).trimmed();
        if (target.startsWith(u'#') || target.startsWith(QLatin1String("data:")))
            continue;
        result += QStringView(text).mid(last, m.capturedStart(3) - last);
        result += u'#';
        last = m.capturedEnd(3);
    }
    result += QStringView(text).mid(last);
    return result.toUtf8();
}

PictureRead failure(const QString& path, const QString& reason)
{
    return {QImage(), QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reason)};
}

// Reads from `reader` once its size is known to be acceptable.
PictureRead decode(QImageReader& reader, const QString& path)
{
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
        return failure(path, tr("the picture declares %1 x %2 pixels, more than the %3 "
                                "QuvLogo imports; reduce it in an image editor first")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(kMaxPicturePixels));
    QImage image = reader.read();
    if (image.isNull())
        return failure(path, tr("the picture could not be read (%1)").arg(reader.errorString()));
    if (image.hasAlphaChannel())
        image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return {std::move(image), QString()};
}

PictureRead readSvg(const QString& path, const QByteArray& format)
{
    if (format == "svgz")
        return failure(path, tr("compressed SVG is not imported; save it as plain SVG"));
    QFile file;
    QString error;
    if (!openForReading(file, path, error))
        return failure(path, error.mid(path.size() + 2));
    if (file.size() > kMaxSvgBytes)
        return failure(path, tr("the SVG is larger than 64 MB"));
    QByteArray data = withoutExternalReferences(file.readAll());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svg");
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty())
        reader.setScaledSize(size.scaled(kSvgLongSide, kSvgLongSide, Qt::KeepAspectRatio));
    return decode(reader, path);
}

liq_color toLiq(const QColor& c)
{
    return {static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
            static_cast<unsigned char>(c.blue()), 255};
}

// Writes the headers of a 320x400 8-bit logo.
void writeLogoHeader(Bytes& logo, std::uint8_t animStart, bool noLoop)
{
    logo[0] = 'B';
    logo[1] = 'M';
    writeU32(logo, field::kFileSize, kBitmapPartSize);
    writeU32(logo, field::kPixelDataOffset, kPixelOffset);
    writeU32(logo, field::kHeaderSize, 40);
    writeU32(logo, field::kWidth, kLogoWidth);
    writeU32(logo, field::kHeight, kLogoHeight);
    writeU16(logo, field::kPlanes, 1);
    writeU16(logo, field::kBitsPerPixel, 8);
    writeU32(logo, field::kImageSize, kPixelCount);
    writeU32(logo, field::kColorsUsed, 256);
    logo[kAnimStartOffset] = animStart;
    logo[kNoLoopOffset] = animStart != 0 && noLoop ? 1 : 0;
}

void setEntry(Bytes& logo, int entry, const liq_color& c)
{
    const std::size_t at = kPaletteOffset + 4 * std::size_t(entry);
    logo[at] = c.b;
    logo[at + 1] = c.g;
    logo[at + 2] = c.r;
}

struct LiqDeleter
{
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// The importance of each pixel to the quantiser: none where the band will cover it.
std::vector<unsigned char> importanceMap(const std::optional<BandSettings>& band)
{
    std::vector<unsigned char> map(kPixelCount, 255);
    if (!band || band->kind == BandKind::Recolour)
        return map;
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            const int at = band->kind == BandKind::Vertical ? x : y;
            if (at >= band->start && at < band->start + band->size)
                map[std::size_t(y) * kLogoWidth + x] = 0;
        }
    }
    return map;
}

// Quantises the picture into entries 0 to `entries` - 1, entry 0 the background; the pixels go
// into `logo` bottom row first.
bool quantise(const QImage& rgba, int entries, const ImportSettings& settings, Bytes& logo,
              QString* error)
{
    const liq_color background = toLiq(settings.background);
    setEntry(logo, 0, background);
    if (entries < 2)
        return true; // every pixel stays index 0
    // At 320x400 pixels OpenMP's workers cost more than they save, and spin on a busy machine.
    omp_set_num_threads(1);
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), entries);
    liq_set_speed(attr.get(), std::clamp(settings.speed, 1, 10));
    std::unique_ptr<liq_image, LiqDeleter> image(
        liq_image_create_rgba(attr.get(), rgba.constBits(), kLogoWidth, kLogoHeight, 0));
    std::vector<unsigned char> importance = importanceMap(settings.band);
    liq_image_set_importance_map(image.get(), importance.data(), importance.size(),
                                 LIQ_COPY_PIXELS);
    liq_image_add_fixed_color(image.get(), background);
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        if (error)
            *error = tr("the colours could not be reduced");
        return false;
    }
    std::unique_ptr<liq_result, LiqDeleter> result(raw);
    liq_set_dithering_level(result.get(), float(std::clamp(settings.dither, 0.0, 1.0)));
    std::vector<unsigned char> indices(kPixelCount);
    liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size());
    const liq_palette* palette = liq_get_palette(result.get());

    // The background's entry moves to 0; the rest follow in the quantiser's order.
    int backgroundAt = 0;
    int bestDistance = INT32_MAX;
    for (unsigned k = 0; k < palette->count; ++k) {
        const liq_color& c = palette->entries[k];
        const int d = std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                      std::abs(c.b - background.b);
        if (d < bestDistance) {
            bestDistance = d;
            backgroundAt = int(k);
        }
    }
    std::array<std::uint8_t, 256> entryOf{};
    int next = 1;
    for (unsigned k = 0; k < palette->count; ++k) {
        if (int(k) == backgroundAt)
            continue;
        entryOf[k] = std::uint8_t(next);
        setEntry(logo, next++, palette->entries[k]);
    }
    for (int y = 0; y < kLogoHeight; ++y) {
        std::uint8_t* row =
            logo.data() + kPixelOffset + std::size_t(kLogoHeight - 1 - y) * kLogoWidth;
        const unsigned char* source = indices.data() + std::size_t(y) * kLogoWidth;
        for (int x = 0; x < kLogoWidth; ++x)
            row[x] = entryOf[source[x]];
    }
    return true;
}

} // namespace

bool RefusalOffersImport(int code, ByteView prefix)
{
    if (code == kNotABitmap || code == kNot256Colors)
        return true;
    const BitmapHeader header = ReadBitmapHeader(prefix);
    return code == kInvalidHeader && header.headerSize >= 40 && header.bitsPerPixel != 8 &&
           header.bitsPerPixel != 4;
}

bool IsReadablePicture(const QString& path)
{
    QFile file;
    QString error;
    if (!openForReading(file, path, error))
        return false;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

PictureRead ReadPicture(const QString& path)
{
    // A decoded picture of the largest accepted size at 32 bits per pixel, and no more.
    QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
    QFile file;
    QString error;
    if (!openForReading(file, path, error))
        return failure(path, error.mid(path.size() + 2));
    if (file.size() == 0)
        return failure(path, tr("the file is empty"));
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failure(path, tr("not a picture QuvLogo can read"));
    const QByteArray format = reader.format();
    if (format == "svg" || format == "svgz")
        return readSvg(path, format);
    return decode(reader, path);
}

QImage PlacePicture(const QImage& source, Placement placement, const QColor& background)
{
    QImage canvas(kLogoWidth, kLogoHeight, QImage::Format_RGBA8888);
    canvas.fill(background);
    if (source.isNull() || source.width() < 1 || source.height() < 1)
        return canvas;
    // The crop of Fill addresses pixels of four bytes; ReadPicture gives no other kind.
    if (source.depth() != 32)
        return PlacePicture(source.convertToFormat(QImage::Format_ARGB32_Premultiplied), placement,
                            background);
    QPainter painter(&canvas);
    switch (placement) {
    case Placement::Fit: {
        const LogoPlacement place = PlaceInLogo(source.width(), source.height());
        const int tw = std::max(1, int(std::lround(double(place.targetWidth))));
        const int th = std::max(1, int(std::lround(double(place.targetHeight))));
        const int top = kLogoHeight - int(place.bottomMargin) - th;
        painter.drawImage(int(place.leftMargin), top,
                          source.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        break;
    }
    case Placement::Fill: {
        // The centred part of the source with the proportions of a 4:3 screen, without a copy.
        const qint64 w = source.width();
        const qint64 h = source.height();
        const int cw = int(w * 3 > h * 4 ? std::max<qint64>(1, h * 4 / 3) : w);
        const int ch = int(w * 3 > h * 4 ? h : std::max<qint64>(1, w * 3 / 4));
        const int x0 = int((w - cw) / 2);
        const int y0 = int((h - ch) / 2);
        const QImage part(source.constScanLine(y0) + qsizetype(x0) * 4, cw, ch,
                          source.bytesPerLine(), source.format());
        painter.drawImage(
            0, 0,
            part.scaled(kLogoWidth, kLogoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        break;
    }
    case Placement::Stretch:
        painter.drawImage(0, 0,
                          source.scaled(kLogoWidth, kLogoHeight, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation));
        break;
    }
    return canvas;
}

Bytes QuantiseToLogo(const QImage& placed, const ImportSettings& settings, QString* error)
{
    const int count = std::clamp(settings.colorsToAnimate, 0, 256);
    const std::uint8_t animStart = AnimStartForCount(count);
    // Without cycling the picture has the whole table.
    const int pictureEntries = animStart == 0 ? 256 : animStart;
    if (settings.band) {
        if (const char* why = BandSettingsError(*settings.band, animStart); *why) {
            if (error)
                *error = QString::fromUtf8(why);
            return {};
        }
    }
    const QImage rgba = placed.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.width() != kLogoWidth || rgba.height() != kLogoHeight) {
        if (error)
            *error = tr("the placed picture is not 320 x 400 pixels");
        return {};
    }
    Bytes logo(kBitmapPartSize, 0);
    writeLogoHeader(logo, animStart, settings.noLoop);
    if (!quantise(rgba, pictureEntries, settings, logo, error))
        return {};
    if (settings.band)
        ApplyBand(logo, animStart, *settings.band);
    return logo;
}

Bytes ImportPicture(const QImage& source, const ImportSettings& settings, QString* error)
{
    return QuantiseToLogo(PlacePicture(source, settings.placement, settings.background), settings,
                          error);
}

} // namespace quv
