// Export of the palette animation: the frames from the core, the GIF from giflib, the PNG from
// Qt, the file through platform's safe write.
#include "logo_export/logo_export.h"

#include "core/logo_format.h"
#include "core/normalise.h"
#include "platform/file_io.h"
#include "platform/file_name.h"
#include "platform/native_file_io.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <climits>
#include <new>

namespace quv {

namespace {

QString formatName(ExportFormat format)
{
    return format == ExportFormat::Gif ? QStringLiteral("GIF") : QStringLiteral("PNG");
}

// A file shorter than the signature fails the test, so an empty file is refused as well.
bool startsAsPicture(const QByteArray& head, ExportFormat format)
{
    if (format == ExportFormat::Gif)
        return head.startsWith("GIF87a") || head.startsWith("GIF89a");
    return head.startsWith(QByteArray::fromRawData("\x89PNG\r\n\x1a\n", 8));
}

// An existing file is replaced only when it is a picture of the format, as an earlier export
// left it: any other file may be something the user keeps.
ExportResult::Status checkReplace(const QString& path, ExportFormat format, QString& error)
{
    // `Written` here only means that the export may go on; `exportAnimation` stops on any other
    // status.
    if (!pathExists(path))
        return ExportResult::Written;
    if (isFolder(path)) {
        error = QStringLiteral("%1: is a folder; name a file to write").arg(path);
        return ExportResult::Failed;
    }
    // A device or a FIFO is never opened: reading it could wait forever.
    if (!isRegularFile(path)) {
        error = QStringLiteral("%1: is not a regular file").arg(path);
        return ExportResult::Refused;
    }
    QFile file;
    // A file that cannot be read is a failure, not a refusal: the user's choice was fine, the
    // system was not.
    if (!openForReading(file, path, error))
        return ExportResult::Failed;
    if (startsAsPicture(file.read(8), format))
        return ExportResult::Written;
    error = QStringLiteral("%1: exists and is not a %2 picture; it is left as it is. Choose "
                           "another name, or delete the file first if it may go.")
                .arg(path, formatName(format));
    return ExportResult::Refused;
}

Bytes encodePng(const Bytes& indices, const Bytes& table, int width, int height, QString& error)
{
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull()) {
        error = QStringLiteral("PNG encoder: not enough memory for %1x%2").arg(width).arg(height);
        return {};
    }
    // The table's entries are blue, green, red, reserved, so entry k's red is byte 4k+2.
    image.setColorCount(256);
    for (int k = 0; k < 256; ++k)
        image.setColor(k, qRgb(table[4 * k + 2], table[4 * k + 1], table[4 * k]));
    for (int y = 0; y < height; ++y)
        std::copy_n(indices.begin() + std::ptrdiff_t(y) * width, width, image.scanLine(y));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        error = QStringLiteral("PNG encoder: %1").arg(writer.errorString());
        return {};
    }
    // The PNG is held whole in the buffer and then copied out into `Bytes`.
    const QByteArray& data = buffer.data();
    return Bytes(data.begin(), data.end());
}

} // namespace

std::optional<ExportFormat> ExportFormatOf(const QString& path)
{
    // Only the part after the last dot counts: "logo.GIF" is a GIF, "logo.gif.bak" has no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gif"))
        return ExportFormat::Gif;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    return std::nullopt;
}

QString ExportSettingsProblem(const ExportSettings& s)
{
    // Checks run in this order and only the first problem is reported; the delay and frame limits
    // apply only to GIF, the frame number only to PNG.
    if (s.width < 1 || s.height < 1 || s.width > kMaxExportSide || s.height > kMaxExportSide)
        return QStringLiteral("a picture of %1x%2 pixels cannot be made; each side takes 1 to "
                              "%3 pixels")
            .arg(s.width)
            .arg(s.height)
            .arg(kMaxExportSide);
    if (s.format == ExportFormat::Gif &&
        (s.delayMs < kMinExportDelayMs || s.delayMs > kMaxExportDelayMs))
        return QStringLiteral("a delay of %1 ms cannot be kept; give %2 to %3 ms")
            .arg(s.delayMs)
            .arg(kMinExportDelayMs)
            .arg(kMaxExportDelayMs);
    if (s.format == ExportFormat::Gif && s.frames &&
        (*s.frames < 1 || *s.frames > kMaxExportFrames))
        return QStringLiteral("%1 frames cannot be written; give 1 to %2")
            .arg(*s.frames)
            .arg(kMaxExportFrames);
    if (s.format == ExportFormat::Png && s.ticks < 0)
        return QStringLiteral("the frame number %1 is below 0").arg(s.ticks);
    return {};
}

std::optional<std::pair<int, int>> ParseExportSize(const QString& text)
{
    // Surrounding blanks are trimmed first, so " 800x600 " matches; signs, spaces inside or a
    // missing side do not.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,12})[xX](\\d{1,12})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Far too large stays too large, however many digits.
    const auto side = [&](int k) {
        // Twelve digits always fit in 64 bits; a value such as 99999999999 becomes INT_MAX, which
        // `ExportSettingsProblem` then refuses as larger than `kMaxExportSide`.
        return int(std::min<qint64>(match.captured(k).toLongLong(), INT_MAX));
    };
    return std::pair{side(1), side(2)};
}

static ExportResult exportAnimation(ByteView logo, const QString& path,
                                    const ExportSettings& settings, const FrameProgress& progress)
{
    ExportResult result;
    // The settings are checked before the logo is converted, so a wrong size costs no work.
    if (QString problem = ExportSettingsProblem(settings); !problem.isEmpty())
        return {ExportResult::Refused, problem};
    NormalisedLogo normalised = NormaliseBitmap(logo);
    if (!normalised.check.ok())
        return {ExportResult::Refused, QStringLiteral("Invalid File Format: %1")
                                           .arg(QString::fromStdString(normalised.check.reason))};
    const Bytes& work = normalised.logo;
    // The target is checked before any frame is made, so a refused path wastes no encoding.
    if (const auto status = checkReplace(path, settings.format, result.error);
        status != ExportResult::Written) {
        result.status = status;
        return result;
    }

    const std::uint8_t animStart = work[kAnimStartOffset];
    const std::uint8_t noLoop = work[kNoLoopOffset];
    const std::vector<Bytes> tables = AnimationFrameTables(
        ByteView(work).subspan(kPaletteOffset, kPaletteSize), animStart, noLoop,
        settings.mode.value_or(DefaultAnimationMode(animStart, noLoop)));
    const Bytes indices = ScaleLogoPixels(work, settings.width, settings.height);

    if (settings.format == ExportFormat::Png) {
        // `ticks` is at least 0 after the settings check, so the modulo picks a valid table: 10
        // steps with 4 tables show table 2.
        const Bytes picture =
            encodePng(indices, tables[std::size_t(settings.ticks % qint64(tables.size()))],
                      settings.width, settings.height, result.error);
        // On failure `result.status` stays at its default `Failed`, with the reason already in
        // `result.error`.
        if (picture.empty() || !writeWholeFile(path, picture, result.error))
            return result;
        result.frames = 1;
        result.bytes = qint64(picture.size());
        result.status = ExportResult::Written;
        return result;
    }

    // The GIF goes to its file as it is encoded: a long one at a large size is never held whole.
    native::ReplacingWrite file;
    std::string reason;
    // Prefixes the path to a reason from the native file; the status stays `Failed`.
    const auto failure = [&](const std::string& why) {
        result.error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(why));
        return result;
    };
    if (!file.open(nativePath(path), reason))
        return failure(reason);
    GifAnimation animation{
        .width = settings.width,
        .height = settings.height,
        .indices = indices,
        .tables = &tables,
        .frameCount = settings.frames.value_or(int(tables.size())),
        // Hundredths of a second, the nearest to the delay asked for.
        .delayCentiseconds = (settings.delayMs + 5) / 10,
        .changing = CyclingBounds(indices, settings.width, settings.height, animStart),
    };
    const GifOutput output = [&](ByteView piece) {
        // Bytes are counted as they are handed over, before the write's outcome is known.
        result.bytes += qint64(piece.size());
        return file.write(piece);
    };
    switch (EncodeGif(animation, output, result.error, progress)) {
    case GifResult::Written:
        break;
    case GifResult::Cancelled:
        // Returns without `commit`, so the target path is not replaced.
        result.status = ExportResult::Cancelled;
        return result;
    case GifResult::Failed:
        // A reason from the file itself is preferred to the encoder's message, which only says
        // that the write failed.
        if (!file.writeFailure().empty())
            return failure(file.writeFailure());
        result.error = QStringLiteral("%1: %2").arg(path, result.error);
        return result;
    }
    // Only `commit` puts the finished GIF at `path`, after every frame and the trailer are
    // written.
    if (!file.commit(reason))
        return failure(reason);
    result.frames = animation.frameCount;
    result.status = ExportResult::Written;
    return result;
}

ExportResult ExportLogoAnimation(ByteView logo, const QString& path, const ExportSettings& settings,
                                 const FrameProgress& progress)
{
    // The frames' indices and a PNG are made in memory: a huge one may not fit.
    try {
        return exportAnimation(logo, path, settings, progress);
    } catch (const std::bad_alloc&) {
        return {ExportResult::Failed,
                QStringLiteral("%1: not enough memory for a picture of that size and length; "
                               "choose a smaller size or fewer frames")
                    .arg(path)};
    }
}

} // namespace quv
