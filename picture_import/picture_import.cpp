// Picture import: safe reading, placement by area averaging, and quantisation by libimagequant.
#include "picture_import/picture_import.h"

#include "core/bitmap_check.h"
#include "core/logo_format.h"
#include "picture_import/picture_parts.h"
#include "picture_import/streamed_reading.h"
#include "platform/file_name.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <libimagequant.h>
#include <memory>
#include <omp.h>
#include <unordered_map>

namespace quv {

namespace {

// An SVG is read whole into memory to clear its references; larger ones are refused.
constexpr qint64 kMaxSvgBytes = 64 * 1024 * 1024;
// The long side an SVG is drawn at: vector art then reduces like a photograph.
constexpr int kSvgLongSide = 1600;
// The bits of each channel that sort the picture's colours into the buckets among whose means
// the quantiser searches its palette: 7, or 6 where 7 bits leave more buckets than the search
// goes through in about 40 ms.
constexpr int kSearchBits = 7;
constexpr std::size_t kMaxSearchColours = 24 * 1024;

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
    return {ReducedPicture(), QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reason),
            reason};
}

// Reads the whole picture from `reader` once its size is known to be acceptable, then reduces
// it.
PictureRead decodeWhole(QImageReader& reader, const QString& path, Placements placements)
{
    const QSize size = reader.size();
    if (size.isValid()) {
        // Held whole, it is its pixels that count, however they are laid out.
        if (const QString refusal =
                SizeRefusal(size.width(), size.height(), kMaxPicturePixels, kMaxPicturePixels);
            !refusal.isEmpty())
            return failure(path, refusal);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return failure(
            path,
            PictureImport::tr("the picture could not be read (%1)").arg(reader.errorString()));
    return {ReducePicture(image, placements), QString(), QString()};
}

PictureRead readSvg(const QString& path, const QByteArray& format, Placements placements)
{
    if (format == "svgz")
        return failure(path,
                       PictureImport::tr("compressed SVG is not imported; save it as plain SVG"));
    // Its texts need fonts, which only a GUI application has.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return failure(path, PictureImport::tr("an SVG is drawn only where fonts are loaded"));
    QFile file;
    QString error;
    if (!openForReading(file, path, error))
        return failure(path, error.mid(path.size() + 2));
    if (file.size() > kMaxSvgBytes)
        return failure(path, PictureImport::tr("the SVG is larger than 64 MB"));
    QByteArray data = withoutExternalReferences(file.readAll());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svg");
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty())
        reader.setScaledSize(size.scaled(kSvgLongSide, kSvgLongSide, Qt::KeepAspectRatio));
    return decodeWhole(reader, path, placements);
}

// The reader of the formats read row by row, by their first bytes; none for any other.
using StreamedReader = StreamedRead (*)(QIODevice&, Placements);
StreamedReader streamedReaderFor(const QByteArray& start)
{
    if (start.startsWith("\x89PNG\r\n\x1a\n"))
        return ReadPng;
    if (start.startsWith("\xFF\xD8\xFF"))
        return ReadJpeg;
    if (start.startsWith("GIF87a") || start.startsWith("GIF89a"))
        return ReadGif;
    return nullptr;
}

// Feeds the rows of `image` to `parts`, converting those of a layout it does not take.
void reduceRows(const QImage& image, PartsReduction& parts, PixelLayout layout)
{
    const qint64 width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        if (layout == PixelLayout::PremultipliedBgra &&
            image.format() != QImage::Format_ARGB32_Premultiplied &&
            image.format() != QImage::Format_RGB32) {
            const QImage row = image.copy(0, y, image.width(), 1)
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            parts.addRow(y, 0, row.constBits(), width);
        } else {
            parts.addRow(y, 0, image.constScanLine(y), width);
        }
    }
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

// The part of the picture's place in the frame that the quantiser sees: without the rows or
// columns of a band at one of its edges, which the band covers. `bandInside` when a band lies
// within it instead, to be kept out of the palette by a map of importance.
QRect quantisedArea(const QRect& picture, const std::optional<BandSettings>& band, bool& bandInside)
{
    bandInside = false;
    if (!band || band->kind == BandKind::Recolour)
        return picture;
    const bool vertical = band->kind == BandKind::Vertical;
    const int from = band->start;
    const int to = band->start + band->size;
    int low = vertical ? picture.left() : picture.top();
    int high = vertical ? picture.right() + 1 : picture.bottom() + 1;
    if (to <= low || from >= high)
        return picture;
    if (from <= low) {
        low = to;
    } else if (to >= high) {
        high = from;
    } else {
        bandInside = true;
        return picture;
    }
    if (low >= high)
        return QRect();
    return vertical ? QRect(low, picture.top(), high - low, picture.height())
                    : QRect(picture.left(), low, picture.width(), high - low);
}

// The importance of each pixel of `area` to the quantiser: none where the band will cover it,
// when it lies inside; full everywhere else.
std::vector<unsigned char> importanceMap(const std::optional<BandSettings>& band, const QRect& area,
                                         bool bandInside)
{
    std::vector<unsigned char> map(std::size_t(area.width()) * std::size_t(area.height()), 255);
    if (!bandInside)
        return map;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const int at = band->kind == BandKind::Vertical ? area.x() + x : area.y() + y;
            if (at >= band->start && at < band->start + band->size)
                map[std::size_t(y) * std::size_t(area.width()) + std::size_t(x)] = 0;
        }
    }
    return map;
}

// The picture with each pixel replaced by the mean of the pixels of its bucket, the colours that
// share the top `bits` bits of each channel: at 7 bits about a third as many colours as the
// picture has, at 6 a tenth, among which the quantiser finds nearly the palette it finds among
// all of them, in a fraction of the time. Pixels of no importance keep their colour and count in
// no mean. `count` is set to the number of buckets.
std::vector<std::uint8_t> bucketMeans(const std::vector<const void*>& rows, int width,
                                      const std::vector<unsigned char>& importance, int bits,
                                      std::size_t& count)
{
    struct Sum
    {
        std::uint32_t r = 0, g = 0, b = 0, n = 0;
    };
    const int shift = 8 - bits;
    const auto keyOf = [shift](const std::uint8_t* p) {
        return std::uint32_t(p[0] >> shift) << 16 | std::uint32_t(p[1] >> shift) << 8 |
               std::uint32_t(p[2] >> shift);
    };
    std::unordered_map<std::uint32_t, Sum> buckets;
    buckets.reserve(std::size_t(1) << 14);
    const std::size_t w = std::size_t(width);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const auto* p = static_cast<const std::uint8_t*>(rows[y]);
        for (std::size_t x = 0; x < w; ++x, p += 4) {
            if (importance[y * w + x] == 0)
                continue;
            Sum& sum = buckets[keyOf(p)];
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
            ++sum.n;
        }
    }
    count = buckets.size();
    std::vector<std::uint8_t> means(rows.size() * w * 4);
    std::uint8_t* q = means.data();
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const auto* p = static_cast<const std::uint8_t*>(rows[y]);
        for (std::size_t x = 0; x < w; ++x, p += 4, q += 4) {
            q[3] = p[3];
            if (importance[y * w + x] == 0) {
                std::copy(p, p + 3, q);
                continue;
            }
            const Sum& sum = buckets[keyOf(p)];
            q[0] = std::uint8_t((sum.r + sum.n / 2) / sum.n);
            q[1] = std::uint8_t((sum.g + sum.n / 2) / sum.n);
            q[2] = std::uint8_t((sum.b + sum.n / 2) / sum.n);
        }
    }
    return means;
}

// Quantises the picture's place `picture` in the placed frame into entries 0 to `entries` - 1,
// entry 0 the background, which every pixel outside it takes; the pixels go into `logo` bottom
// row first.
bool quantise(const QImage& rgba, const QRect& picture, int entries, const ImportSettings& settings,
              Bytes& logo, QString* error)
{
    const liq_color background = toLiq(settings.background);
    setEntry(logo, 0, background);
    bool bandInside = false;
    const QRect area = quantisedArea(picture, settings.band, bandInside);
    if (entries < 2 || area.isEmpty())
        return true; // every pixel stays index 0
    // At 320x400 pixels OpenMP's workers cost more than they save, and spin on a busy machine.
    omp_set_num_threads(1);
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), entries);
    liq_set_speed(attr.get(), std::clamp(settings.speed, 1, 10));
    std::vector<const void*> rows(std::size_t(area.height()));
    for (int y = 0; y < area.height(); ++y)
        rows[std::size_t(y)] = rgba.constScanLine(area.y() + y) + std::size_t(area.x()) * 4;
    std::unique_ptr<liq_image, LiqDeleter> image(liq_image_create_rgba_rows(
        attr.get(), const_cast<void**>(rows.data()), area.width(), area.height(), 0));
    std::vector<unsigned char> importance = importanceMap(settings.band, area, bandInside);
    // The palette is searched among the buckets' means; the picture itself is mapped to it.
    std::size_t buckets = 0;
    std::vector<std::uint8_t> means =
        bucketMeans(rows, area.width(), importance, kSearchBits, buckets);
    if (buckets > kMaxSearchColours)
        means = bucketMeans(rows, area.width(), importance, kSearchBits - 1, buckets);
    std::unique_ptr<liq_image, LiqDeleter> searched(
        liq_image_create_rgba(attr.get(), means.data(), area.width(), area.height(), 0));
    // A map of importance replaces the quantiser's own weighing of edges and noise, which finds
    // better palettes: it is given only to keep a band inside the picture out of the palette.
    if (bandInside)
        liq_image_set_importance_map(searched.get(), importance.data(), importance.size(),
                                     LIQ_COPY_PIXELS);
    liq_image_add_fixed_color(searched.get(), background);
    liq_result* raw = nullptr;
    if (liq_image_quantize(searched.get(), attr.get(), &raw) != LIQ_OK) {
        if (error)
            *error = PictureImport::tr("the colours could not be reduced");
        return false;
    }
    std::unique_ptr<liq_result, LiqDeleter> result(raw);
    liq_set_dithering_level(result.get(), float(std::clamp(settings.dither, 0.0, 1.0)));
    std::vector<unsigned char> indices(std::size_t(area.width()) * std::size_t(area.height()));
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
    for (int y = 0; y < area.height(); ++y) {
        std::uint8_t* row = logo.data() + kPixelOffset +
                            std::size_t(kLogoHeight - 1 - area.y() - y) * kLogoWidth +
                            std::size_t(area.x());
        const unsigned char* source = indices.data() + std::size_t(y) * std::size_t(area.width());
        for (int x = 0; x < area.width(); ++x)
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

QString SizeRefusal(qint64 width, qint64 height, qint64 limit, qint64 widest)
{
    if (width * height > limit)
        return PictureImport::tr(
                   "the picture declares %1 x %2 pixels, more than the %3 QuvLogo imports; reduce "
                   "it in an image editor first")
            .arg(width)
            .arg(height)
            .arg(limit);
    if (width > widest)
        return PictureImport::tr(
                   "the picture is %1 pixels wide, more than the %2 QuvLogo imports; reduce it in "
                   "an image editor first")
            .arg(width)
            .arg(widest);
    return QString();
}

PictureRead ReadPicture(const QString& path, Placements placements)
{
    // A decoded picture of the largest accepted size at 32 bits per pixel, and no more.
    QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
    QFile file;
    QString error;
    if (!openForReading(file, path, error))
        return failure(path, error.mid(path.size() + 2));
    if (file.size() == 0)
        return failure(path, PictureImport::tr("the file is empty"));
    if (const StreamedReader read = streamedReaderFor(file.peek(8))) {
        StreamedRead streamed = read(file, placements);
        if (!streamed.error.isEmpty())
            return failure(path, streamed.error);
        return {std::move(streamed.picture), QString(), QString()};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failure(path, PictureImport::tr("not a picture QuvLogo can read"));
    const QByteArray format = reader.format();
    if (format == "svg" || format == "svgz")
        return readSvg(path, format, placements);
    return decodeWhole(reader, path, placements);
}

ReducedPicture ReducePicture(const QImage& source, Placements placements)
{
    if (source.isNull() || source.width() < 1 || source.height() < 1)
        return {};
    PixelLayout layout = PixelLayout::PremultipliedBgra;
    if (source.format() == QImage::Format_Grayscale8)
        layout = PixelLayout::Grey;
    else if (source.format() == QImage::Format_RGB888)
        layout = PixelLayout::Rgb;
    PartsReduction parts(source.size(), 1, source.size(), placements, layout);
    reduceRows(source, parts, layout);
    return parts.result();
}

namespace {

QRect targetOf(const ReducedPicture& picture, Placement placement, const QRect& fitArea)
{
    if (placement == Placement::Fit && !fitArea.isNull())
        return FitTarget(picture.size, fitArea);
    return PartFor(placement, picture.size).target;
}

} // namespace

QImage PlacePicture(const ReducedPicture& picture, Placement placement, const QColor& background,
                    const QRect& fitArea)
{
    QImage canvas(kLogoWidth, kLogoHeight, QImage::Format_RGBA8888);
    canvas.fill(background);
    const QImage& part = picture.part(placement);
    const QRect target = targetOf(picture, placement, fitArea);
    if (part.isNull() || target.isEmpty())
        return canvas;
    QPainter painter(&canvas);
    // A part smaller than its place is enlarged, one larger (Fit beside a band) reduced.
    painter.drawImage(target.topLeft(), part.size() == target.size()
                                            ? part
                                            : part.scaled(target.size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));
    return canvas;
}

QImage PlacePicture(const QImage& source, Placement placement, const QColor& background)
{
    return PlacePicture(ReducePicture(source, placement), placement, background);
}

Bytes QuantiseToLogo(const QImage& placed, const ImportSettings& settings, QString* error,
                     const QRect& picture)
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
            *error = PictureImport::tr("the placed picture is not 320 x 400 pixels");
        return {};
    }
    Bytes logo(kBitmapPartSize, 0);
    writeLogoHeader(logo, animStart, settings.noLoop);
    const QRect frame(0, 0, kLogoWidth, kLogoHeight);
    const QRect area = picture.isNull() ? frame : picture.intersected(frame);
    if (!quantise(rgba, area, pictureEntries, settings, logo, error))
        return {};
    if (settings.band)
        ApplyBand(logo, animStart, *settings.band);
    return logo;
}

QRect AreaBesideBand(const std::optional<BandSettings>& band)
{
    const QRect frame(0, 0, kLogoWidth, kLogoHeight);
    if (!band || band->kind == BandKind::Recolour || band->size <= 0)
        return frame;
    const bool vertical = band->kind == BandKind::Vertical;
    const int length = vertical ? kLogoWidth : kLogoHeight;
    const int from = std::clamp(band->start, 0, length);
    const int to = std::clamp(band->start + band->size, from, length);
    int low = 0;
    int high = length;
    if (from == 0)
        low = to;
    else if (to == length)
        high = from;
    else
        return frame;
    if (low >= high)
        return frame;
    return vertical ? QRect(low, 0, high - low, kLogoHeight)
                    : QRect(0, low, kLogoWidth, high - low);
}

Bytes ImportPicture(const ReducedPicture& picture, const ImportSettings& settings, QString* error)
{
    const QRect fitArea = AreaBesideBand(settings.band);
    // Only the picture's own place goes through the quantiser; margins are the background.
    const QRect area = picture.part(settings.placement).isNull()
                           ? QRect()
                           : targetOf(picture, settings.placement, fitArea);
    return QuantiseToLogo(PlacePicture(picture, settings.placement, settings.background, fitArea),
                          settings, error, area);
}

Bytes ImportPicture(const QImage& source, const ImportSettings& settings, QString* error)
{
    return ImportPicture(ReducePicture(source, settings.placement), settings, error);
}

} // namespace quv
