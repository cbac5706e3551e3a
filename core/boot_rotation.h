// A different logo at every boot: the batch file that copies the next logo of a rotation over
// the installed one, and the line of AUTOEXEC.BAT that calls it. Windows 9x shows LOGO.SYS before
// AUTOEXEC.BAT runs, so a copy made there shows at the following boot. The batch keeps to what
// COMMAND.COM of Windows 9x and DOSBox's shell both run: IF EXIST, GOTO, CALL, COPY, DEL, ECHO.
// and labels; no SET /A, no IF ... ELSE, no parentheses. Every line starts with '@' and sends its
// output to NUL, so a boot shows nothing of it and the echo state of AUTOEXEC.BAT stays as it is.
#pragma once

#include "core/byte_io.h"

#include <optional>
#include <string>
#include <string_view>

namespace quv {

// Windows paths of a rotation, without a trailing backslash.
struct RotationPaths
{
    std::string folder; // ours, e.g. C:\QUVLOGO\STARTUP
    std::string target; // the logo shown, e.g. C:\LOGO.SYS
    std::string attrib; // e.g. C:\WINDOWS\COMMAND\ATTRIB.EXE; skipped where it is missing
};

inline constexpr int kMaxRotationLogos = 999;
// COMMAND.COM reads no more of a command line.
inline constexpr std::size_t kMaxBatchLineLength = 127;
inline constexpr char kRotationBatchName[] = "ROTATE.BAT";

// The 8.3 name of the logo at 1-based `index` in the folder: L001.SYS to L999.SYS.
std::string RotationLogoName(int index);
// The file whose presence says that the logo at `index` comes next: NEXT.001 to NEXT.999.
std::string RotationMarkerName(int index);

// The batch for `count` logos (2 to kMaxRotationLogos): it copies the logo the marker names over
// the target (its read-only, hidden and system attributes cleared first, read-only and hidden
// set after, as an installation leaves it) and moves the marker on; a logo the user deleted is
// passed over for the next one, and with none left it does nothing. CR LF line ends. Empty when
// `count` is out of range or a line would be longer than COMMAND.COM reads.
std::string RotationBatch(const RotationPaths& paths, int count);

// The line of AUTOEXEC.BAT that calls the rotation's batch while it exists, without line end.
std::string RotationCallLine(const RotationPaths& paths);

// AUTOEXEC.BAT with `line` and CR LF in front of its first byte; every byte of it is kept. The
// file as it is when it already holds the line.
Bytes AddAutoexecLine(ByteView autoexec, std::string_view line);
// AUTOEXEC.BAT without the first line that is exactly `line` (its line end goes with it; so does
// the line end before it when it is the last line and has none), every other byte kept: after
// AddAutoexecLine, the file as it was. Nothing when no line is `line`.
std::optional<Bytes> RemoveAutoexecLine(ByteView autoexec, std::string_view line);

} // namespace quv
