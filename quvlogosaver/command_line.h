// QuvLogoSaver's command line: the Windows host's command letters (/s, /p 1234, /c:1234, /a)
// and XScreenSaver's options (-root, -window-id ID, -window), read into the run mode.
#pragma once

#include "saver_engine/saver_settings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace quv {

// What the command line asks for: the password change (/a), the preview (/p), the options
// (/c) or the saver itself (/s).
enum class SaverMode : std::uint8_t
{
    Password,
    Preview,
    Configure,
    Run,
};

// Who started the saver, which decides how parentWindow is used.
enum class SaverHost
{
    // The command letters: parentWindow is the preview area or the owner of a window.
    Windows,
    // XScreenSaver: the saver draws into parentWindow at its full size, or into a window of its
    // own when parentWindow is 0.
    XScreenSaver,
};

struct SaverCommandLine
{
    SaverMode mode = SaverMode::Configure;
    // An X11 window id; 0 when none was given or the text does not convert.
    std::uint64_t parentWindow = 0;
    SaverHost host = SaverHost::Windows;
    // XScreenSaver's -root without $XSCREENSAVER_WINDOW: the screen's root window, found later.
    bool rootWindow = false;
    bool help = false;
    bool version = false;
    // Settings given as options (--size, --logo, ...), which replace the stored ones.
    SettingsOverrides overrides;
    // An XScreenSaver option that cannot be used, such as a -window-id that is not a number.
    QString error;

    bool operator==(const SaverCommandLine&) const = default;
};

// A window id: decimal, or hexadecimal after "0x" or "0X"; nothing else, no sign, no blanks,
// and no value above 32 bits (X11's ids are 29 bits).
std::optional<std::uint32_t> parseWindowId(const QString& text);

// arguments without the program name; xscreensaverWindow is $XSCREENSAVER_WINDOW, or empty.
// XScreenSaver's convention is taken when any argument is one of its options (with one or two
// dashes); otherwise the command letters are read.
SaverCommandLine parseCommandLine(const QStringList& arguments,
                                  const QString& xscreensaverWindow = {});

// The text of --help: the modes and both conventions.
QString saverHelpText();

} // namespace quv
