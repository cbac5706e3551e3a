// QuvLogoSaver's command line in both hosts' conventions.
#include "quvlogosaver/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace quv {

namespace {

// XScreenSaver's options that take no value and change nothing here.
const QStringList kIgnoredFlags = {QStringLiteral("fps"), QStringLiteral("no-fps"),
                                   QStringLiteral("mono"), QStringLiteral("install"),
                                   QStringLiteral("noinstall")};
// Options that take a value which is ignored; Qt reads -display itself.
const QStringList kIgnoredWithValue = {QStringLiteral("visual"), QStringLiteral("display")};

// The settings that options may give, each in the engine's range.
struct NumberOption
{
    const char* name;
    SettingRange range;
    // The SettingsOverrides member the option fills, so one branch of the parser serves every
    // number option.
    std::optional<int> SettingsOverrides::*value;
};
// Looked up by the name without dashes; a value outside its range fails the whole parse.
const NumberOption kNumberOptions[] = {
    {"size", kEngineLimits.logoSize, &SettingsOverrides::logoSize},
    {"move-delay", kEngineLimits.movementDelay, &SettingsOverrides::movementDelay},
    {"anim-delay", kEngineLimits.animationDelay, &SettingsOverrides::animationDelay},
    {"change", kEngineLimits.changeSeconds, &SettingsOverrides::changeSeconds},
};

// Linear search; null for a name that is no number option.
const NumberOption* numberOption(const QString& name)
{
    for (const NumberOption& option : kNumberOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

bool isSettingOption(const QString& name)
{
    // Options that set values for one run; any of them marks a command line as XScreenSaver style.
    return numberOption(name) || name == QLatin1String("random") ||
           name == QLatin1String("no-random") || name == QLatin1String("logo") ||
           name == QLatin1String("logo-folder");
}

// A whole number, also written as XScreenSaver's sliders may write it ("5.0").
std::optional<int> parseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value != std::floor(value) || std::abs(value) > 1e9)
        return std::nullopt;
    return int(value);
}

// A path as the user wrote it, with ~ for the home folder, made absolute.
QString absolutePath(const QString& path)
{
    QString expanded = path;
    // Only a lone ~ or one followed by / is expanded; "~user/x" stays as written and is then made
    // absolute against the current folder.
    if (expanded == QLatin1String("~") || expanded.startsWith(QLatin1String("~/")))
        expanded.replace(0, 1, QDir::homePath());
    return QFileInfo(expanded).absoluteFilePath();
}

// The option's name without its one or two leading dashes; empty when it has none.
QString optionName(const QString& argument)
{
    // Two dashes are tested first, so "--size" gives "size" and not "-size".
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(u'-'))
        return argument.mid(1);
    return {};
}

bool isXScreenSaverOption(const QString& argument)
{
    const QString name = optionName(argument);
    // One argument naming any of these sends the whole command line to the XScreenSaver parser.
    return name == QLatin1String("root") || name == QLatin1String("window") ||
           name == QLatin1String("window-id") || kIgnoredFlags.contains(name) ||
           kIgnoredWithValue.contains(name) || isSettingOption(name);
}

bool isHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-help") ||
           argument == QLatin1String("/?");
}

// The context of this file's texts for the translations.
class CommandLine
{
    // Gives the free functions here tr(), with CommandLine as the translation context.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

SaverCommandLine parseXScreenSaver(const QStringList& arguments, const QString& environment)
{
    SaverCommandLine result;
    result.host = SaverHost::XScreenSaver;
    // Preview is the default mode in this convention; the window options only choose where it
    // draws.
    result.mode = SaverMode::Preview;
    bool root = false;
    std::uint32_t windowId = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = optionName(arguments[i]);
        // Whether a next argument exists to serve as this option's value.
        const bool hasValue = i + 1 < arguments.size();
        if (name == QLatin1String("root")) {
            root = true;
        } else if (name == QLatin1String("window")) {
            // -window cancels an earlier -root or -window-id, so the last window option wins.
            root = false;
            windowId = 0;
        } else if (name == QLatin1String("window-id")) {
            // A missing value, an unreadable id and an id of 0 all end the parse with this error.
            windowId = hasValue ? parseWindowId(arguments[++i]).value_or(0) : 0;
            if (windowId == 0) {
                result.error =
                    CommandLine::tr("-window-id needs a window id, in decimal or as 0x followed "
                                    "by hexadecimal digits");
                return result;
            }
        } else if (const NumberOption* option = numberOption(name)) {
            const std::optional<int> value =
                hasValue ? parseNumber(arguments[++i]) : std::optional<int>();
            // A value that clamp changes is out of range; e.g. for a range of 5 to 6000, 3 clamps
            // to 5 and is refused.
            if (!value || *value != option->range.clamp(*value)) {
                result.error = CommandLine::tr("%1 needs a whole number from %2 to %3")
                                   .arg(arguments[hasValue ? i - 1 : i])
                                   .arg(option->range.low)
                                   .arg(option->range.high);
                return result;
            }
            result.overrides.*(option->value) = *value;
        } else if (name == QLatin1String("random") || name == QLatin1String("no-random")) {
            // The last of --random and --no-random wins.
            result.overrides.randomOrder = name == QLatin1String("random");
        } else if (name == QLatin1String("logo") || name == QLatin1String("logo-folder")) {
            // An empty next argument counts as missing; any other next argument is taken as the
            // path, even one starting with a dash.
            if (!hasValue || arguments[i + 1].isEmpty()) {
                result.error =
                    name == QLatin1String("logo")
                        ? CommandLine::tr("%1 needs a logo file or a folder of logos")
                              .arg(arguments[i])
                        : CommandLine::tr("%1 needs a folder of logos").arg(arguments[i]);
                return result;
            }
            // Each --logo or --logo-folder adds to the list, made absolute against the current
            // folder at parse time.
            result.overrides.logos << absolutePath(arguments[++i]);
        } else if (kIgnoredWithValue.contains(name)) {
            if (!hasValue) {
                result.error = CommandLine::tr("%1 needs a value").arg(arguments[i]);
                return result;
            }
            // The value is skipped unread.
            ++i;
        } else if (!kIgnoredFlags.contains(name)) {
            result.error = CommandLine::tr("unknown option %1").arg(arguments[i]);
            return result;
        }
    }
    // An explicit -window-id wins, then -root with XSCREENSAVER_WINDOW set, then the bare root
    // window; with none of these no window is set.
    if (windowId != 0) {
        result.parentWindow = windowId;
    } else if (root && !environment.isEmpty()) {
        // The variable is trimmed; an unreadable value or 0 is an error rather than a fall back to
        // the root window.
        const auto id = parseWindowId(environment.trimmed());
        if (!id || *id == 0) {
            result.error = CommandLine::tr("XSCREENSAVER_WINDOW is not a window id");
            return result;
        }
        result.parentWindow = *id;
    } else if (root) {
        result.rootWindow = true;
    }
    return result;
}

} // namespace

// Reads decimal, or hexadecimal after 0x or 0X; e.g. "0x1A" gives 26 and "123" gives 123, while a
// sign, spaces or an empty string give nothing.
std::optional<std::uint32_t> parseWindowId(const QString& text)
{
    int base = 10;
    QStringView digits = text;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    }
    // Ten digits hold any 32-bit value in either base, and with the check after each digit the
    // 64-bit sum cannot overflow.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        // Only ASCII digits count, and the letters a to f only in base 16; any other character
        // gives -1 and fails.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        // Checked after each digit, so "4294967296" is refused rather than wrapped.
        if (value > 0xFFFF'FFFFu)
            return std::nullopt;
    }
    // 0 parses as a value; callers treat it as no window.
    return std::uint32_t(value);
}

SaverCommandLine parseCommandLine(const QStringList& arguments, const QString& xscreensaverWindow)
{
    SaverCommandLine result;
    // XScreenSaver sets the variable; a hack started from it without options draws there.
    if (arguments.isEmpty() && !xscreensaverWindow.isEmpty())
        return parseXScreenSaver({QStringLiteral("-root")}, xscreensaverWindow);
    if (arguments.isEmpty())
        return result;
    // Help and version are recognised only as the first argument.
    if (isHelp(arguments.first())) {
        result.help = true;
        return result;
    }
    if (arguments.first() == QLatin1String("--version")) {
        result.version = true;
        return result;
    }
    // One XScreenSaver-style option anywhere switches the whole line to that convention.
    for (const QString& argument : arguments) {
        if (isXScreenSaverOption(argument))
            return parseXScreenSaver(arguments, xscreensaverWindow);
    }

    // Windows convention: lower-cased, then one leading / and one leading - removed, but never
    // down to nothing; e.g. "/-S" becomes "s" while a lone "/" stays.
    QString parameter = arguments.first().toLower();
    if (parameter.size() > 1 && parameter.startsWith(u'/'))
        parameter.remove(0, 1);
    if (parameter.size() > 1 && parameter.startsWith(u'-'))
        parameter.remove(0, 1);

    // Only the first letter decides the mode; any other letter, or none, leaves the result's
    // default.
    const QChar letter = parameter.isEmpty() ? QChar() : parameter[0];
    if (letter == u'a')
        result.mode = SaverMode::Password;
    else if (letter == u'l' || letter == u'p')
        result.mode = SaverMode::Preview;
    else if (letter == u's')
        result.mode = SaverMode::Run;

    QString handle;
    // E.g. "/p:1234" takes 1234 after the colon and "/p 1234" takes the second argument; otherwise
    // the parameter itself is tried, so "/c" gives no id.
    if (parameter.size() > 2 && parameter[1] == u':')
        handle = parameter.mid(2);
    else if (arguments.size() > 1)
        handle = arguments[1];
    else
        handle = parameter;
    // An unreadable handle gives 0, no parent window.
    result.parentWindow = parseWindowId(handle).value_or(0);
    return result;
}

QString saverHelpText()
{
    // Translated as one block; its options and ranges describe the parser above and must follow
    // any change to it.
    return CommandLine::tr(R"(Usage: QuvLogoSaver [MODE] [WINDOW]

Bounces the animated boot logos of Windows 95 and 98 about the screen with
their colours cycling.

As a Windows screen saver is started (a letter after an optional / or -,
in any case, and a window id after a colon or as a second parameter):
  /s            Run the saver full screen; input ends it, behind the
                password when "ScreenSaveUsePassword" is set.
  /p WINDOW     Show a preview inside the X11 window WINDOW (also /l).
  /c[:WINDOW]   Open the options (also any other letter, or no parameter).
  /a            Say why the password is not changed here (the saver asks
                for the login password).

As an XScreenSaver hack:
  -root         Draw into $XSCREENSAVER_WINDOW, or else onto the root window
                (the desktop's background; Ctrl+C ends it).
  -window-id ID Draw into the window ID.
  -window       Draw into a window of its own (q or Esc closes it); also
                when no window option is given.
  -fps, -no-fps, -mono, -install, -noinstall, -visual NAME are accepted
  and ignored. Options may also start with two dashes.

Settings for one run, in place of those the options dialog stores:
  --size N        Logo size from 0 (a quarter of the screen's height) to 6
                  (the whole height).
  --move-delay MS Milliseconds between two moves of one pixel, 1 to 1000.
  --anim-delay MS Milliseconds between two colour steps, 1 to 1000.
  --change S      Seconds between two logos, 5 to 6000.
  --random, --no-random
                  Logos in random order, or in list order.
  --logo PATH     A logo file, or a folder whose files are shown; repeat it
                  for more. Files that are no logo are passed over.
  --logo-folder DIR
                  A folder whose files are shown in name order, as --logo
                  with a folder (xscreensaver-settings gives its logo file
                  and its folder of logos each by its own option).

Window ids are decimal, or hexadecimal after 0x.

  --help        Show this help.
  --version     Show the version and the licence.

The exit status is 0, except 1 when /s needs a password that it cannot ask
for (it then does not start); as an XScreenSaver hack, SIGTERM and SIGINT
end the program by that signal.
)");
}

} // namespace quv
