// QuvLogoSaver's command line in both hosts' conventions.
#include "saver/command_line.h"

#include <QCoreApplication>

namespace quv {

namespace {

// XScreenSaver's options that take no value and change nothing here.
const QStringList kIgnoredFlags = {QStringLiteral("fps"), QStringLiteral("no-fps"),
                                   QStringLiteral("mono"), QStringLiteral("install"),
                                   QStringLiteral("noinstall")};
// Options that take a value which is ignored; Qt reads -display itself.
const QStringList kIgnoredWithValue = {QStringLiteral("visual"), QStringLiteral("display")};

// The option's name without its one or two leading dashes; empty when it has none.
QString optionName(const QString& argument)
{
    // Testing "--" before "-" makes "--root" yield "root" and not "-root". A text with no leading
    // dash, such as "/s", gives an empty name.
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(u'-'))
        return argument.mid(1);
    return {};
}

// True when the argument names an XScreenSaver option with one or two dashes. Windows parameters
// like "/p" or "s" give an empty name or an unlisted one, so they stay false.
bool isXScreenSaverOption(const QString& argument)
{
    const QString name = optionName(argument);
    return name == QLatin1String("root") || name == QLatin1String("window") ||
           name == QLatin1String("window-id") || kIgnoredFlags.contains(name) ||
           kIgnoredWithValue.contains(name);
}

// Only the first argument is tested, and only as a whole word, so "/?x" or a later "--help" is not
// help.
bool isHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-help") ||
           argument == QLatin1String("/?");
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ParseCommandLine", text);
}

// Starts in preview mode and walks the arguments in order. The last -root or -window wins,
// -window-id and the ignored valued options consume the next argument, and the first bad option
// returns at once with only the error set.
SaverCommandLine parseXScreenSaver(const QStringList& arguments, const QString& environment)
{
    SaverCommandLine result;
    result.host = SaverHost::XScreenSaver;
    result.SaverMode = smPreview;
    bool root = false;
    std::uint32_t windowId = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = optionName(arguments[i]);
        const bool hasValue = i + 1 < arguments.size();
        if (name == QLatin1String("root")) {
            root = true;
        } else if (name == QLatin1String("window")) {
            // -window also forgets an earlier -window-id, so "-window-id 5 -window" draws into a
            // window of its own.
            root = false;
            windowId = 0;
        } else if (name == QLatin1String("window-id")) {
            // The value is consumed even when it fails to parse. An id of 0 counts as missing, so
            // "-window-id 0" is an error.
            windowId = hasValue ? parseWindowId(arguments[++i]).value_or(0) : 0;
            if (windowId == 0) {
                result.error = tr("-window-id needs a window id, in decimal or as 0x followed "
                                  "by hexadecimal digits");
                return result;
            }
        } else if (kIgnoredWithValue.contains(name)) {
            if (!hasValue) {
                result.error = tr("%1 needs a value").arg(arguments[i]);
                return result;
            }
            ++i;
        } else if (!kIgnoredFlags.contains(name)) {
            result.error = tr("unknown option %1").arg(arguments[i]);
            return result;
        }
    }
    // An explicit id comes first, then $XSCREENSAVER_WINDOW under -root, then the real root
    // window. An empty variable means the root window itself.
    if (windowId != 0) {
        result.ParentWindow = windowId;
    } else if (root && !environment.isEmpty()) {
        const auto id = parseWindowId(environment.trimmed());
        if (!id || *id == 0) {
            result.error = tr("XSCREENSAVER_WINDOW is not a window id");
            return result;
        }
        result.ParentWindow = *id;
    } else if (root) {
        result.rootWindow = true;
    }
    return result;
}

} // namespace

// Accepts decimal, or hex after "0x" or "0X". At most 10 digits keeps the 64-bit accumulator from
// overflowing. The per-digit check then rejects anything above 32 bits: "4294967295" passes, while
// "4294967296" reaches the limit on its last digit and fails.
std::optional<std::uint32_t> parseWindowId(const QString& text)
{
    int base = 10;
    QStringView digits = text;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    }
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        // Only ASCII 0-9 count, since QChar::isDigit also accepts other scripts' digits. The
        // letters a-f count only in base 16. In decimal a letter gives -1 and the whole text is
        // rejected.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        if (value > 0xFFFF'FFFFu)
            return std::nullopt;
    }
    return std::uint32_t(value);
}

// With no arguments and the variable set, it acts as "-root". An XScreenSaver option anywhere
// switches the whole line to that convention. Otherwise the Windows form is used: the first
// parameter is lowercased and loses one "/" and then one "-", so "/-S" becomes "s".
SaverCommandLine ParseCommandLine(const QStringList& arguments, const QString& xscreensaverWindow)
{
    SaverCommandLine result;
    // XScreenSaver sets the variable; a hack started from it without options draws there.
    if (arguments.isEmpty() && !xscreensaverWindow.isEmpty())
        return parseXScreenSaver({QStringLiteral("-root")}, xscreensaverWindow);
    if (arguments.isEmpty())
        return result;
    if (isHelp(arguments.first())) {
        result.help = true;
        return result;
    }
    for (const QString& argument : arguments) {
        if (isXScreenSaverOption(argument))
            return parseXScreenSaver(arguments, xscreensaverWindow);
    }

    QString parameter = arguments.first().toLower();
    // The size check keeps a lone "/" or "-" as the parameter, so it is not emptied.
    if (parameter.size() > 1 && parameter.startsWith(u'/'))
        parameter.remove(0, 1);
    if (parameter.size() > 1 && parameter.startsWith(u'-'))
        parameter.remove(0, 1);

    const QChar letter = parameter.isEmpty() ? QChar() : parameter[0];
    // Any other letter, or none, leaves SaverMode as SaverCommandLine's default.
    if (letter == u'a')
        result.SaverMode = smPassword;
    else if (letter == u'l' || letter == u'p')
        result.SaverMode = smPreview;
    else if (letter == u's')
        result.SaverMode = smRun;

    QString handle;
    // "/p:1234" takes "1234" after the colon, and "/p 1234" takes the second argument. Otherwise
    // the parameter itself is tried, so "/s" gives "s", which fails to parse and yields 0.
    if (parameter.size() > 2 && parameter[1] == u':')
        handle = parameter.mid(2);
    else if (arguments.size() > 1)
        handle = arguments[1];
    else
        handle = parameter;
    result.ParentWindow = parseWindowId(handle).value_or(0);
    return result;
}

QString saverHelpText()
{
    // Translated under the same context as tr above, so one catalogue covers both.
    return QCoreApplication::translate("ParseCommandLine", R"(Usage: QuvLogoSaver [MODE] [WINDOW]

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
  -root         Draw into $XSCREENSAVER_WINDOW, or the root window.
  -window-id ID Draw into the window ID.
  -window       Draw into a window of its own.
  -fps, -no-fps, -mono, -install, -noinstall, -visual NAME are accepted
  and ignored. Options may also start with two dashes.

Window ids are decimal, or hexadecimal after 0x.

  --help        Show this help.

The exit status is 0 in every mode.
)");
}

} // namespace quv
