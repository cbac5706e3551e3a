// Exports a logo's palette animation as an animated GIF, or one of its frames as a PNG, the
// pictures written through a temporary file so that a failure leaves no partial file.
#pragma once

#include "core/animation_frames.h"
#include "core/byte_io.h"
#include "logo_export/gif_writer.h"

#include <QString>
#include <optional>

namespace quv {

inline constexpr int kMaxExportSide = 4096;
inline constexpr int kMaxExportFrames = 1024;
// Browsers play a shorter GIF delay as a tenth of a second.
inline constexpr int kMinExportDelayMs = 20;
inline constexpr int kMaxExportDelayMs = 655350;

enum class ExportFormat
{
    Gif,
    Png
};

struct ExportSettings
{
    ExportFormat format = ExportFormat::Gif;
    // 640x480: the logo as a 4:3 screen shows it.
    int width = 640;
    int height = 480;
    // Empty: the mode the file's NoLoop byte selects.
    std::optional<AnimationMode> mode;
    // GIF: the time each frame is shown, kept in hundredths of a second.
    int delayMs = 50;
    // GIF: this many frames of the sequence instead of one period.
    std::optional<int> frames;
    // PNG: the frame after this many steps from the stored colours.
    qint64 ticks = 0;
};

// The format that a file name's suffix asks for (.gif or .png, either case).
std::optional<ExportFormat> ExportFormatOf(const QString& path);

// What is wrong with the settings, in words for the user; empty when they can be exported.
QString ExportSettingsProblem(const ExportSettings& settings);

// "WxH" with whole numbers; nothing when the text is not of that form.
std::optional<std::pair<int, int>> ParseExportSize(const QString& text);

struct ExportResult
{
    enum Status
    {
        Written,
        Refused,   // the logo or the settings; `error` says why
        Failed,    // the file could not be written; `error` names it and the reason
        Cancelled, // the progress callback said stop; nothing was written
    };
    Status status = Failed;
    QString error;
    int frames = 0;
    qint64 bytes = 0;
};

// Writes the animation of `logo` (a logo file's bytes, or any bitmap, converted as loading
// converts it) to `path`. An existing file at `path` is replaced only when it is a picture of
// the same format, as an earlier export left it.
ExportResult ExportLogoAnimation(ByteView logo, const QString& path, const ExportSettings& settings,
                                 const FrameProgress& progress = {});

} // namespace quv
