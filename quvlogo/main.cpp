// QuvLogo: the animated boot logo utility.
#include "platform/file_name.h"
#include "quvlogo/app_style.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/utility_windows.h"
#include "translations/translator.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QTextStream>
#include <optional>
#include <quv_version.h>
#include <xcb/xcb.h>

namespace {

const char kHelp[] = R"(Usage: QuvLogo [FILE]

Edits the animated boot logos of Windows 95 and 98 (LOGO.SYS, LOGOW.SYS,
LOGOS.SYS): opens any 256-colour bitmap as a logo, previews its palette
cycling, records author, description and date, and saves it.

FILE is opened at start; when it cannot be, a message says why.

  --help      Show this help and exit.
  --version   Show the version and exit.
)";

// Why no window can be shown, or nothing when a display is there. Only X11 is checked here;
// another platform named in QT_QPA_PLATFORM, or Wayland, reports its own failure.
std::optional<QString> displayProblem()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return std::nullopt;
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no display to show its windows on (DISPLAY is not set)");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("cannot open the display %1").arg(QString::fromLocal8Bit(display));
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // Help and version need no display: they are answered before Qt loads its platform.
    const QString only = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (only == QLatin1String("--help")) {
        QTextStream(stdout) << kHelp;
        return 0;
    }
    if (only == QLatin1String("--version")) {
        QTextStream(stdout) << quv::kEditorProgram << " " << quv::FileVersionText() << "\n"
                            << quv::kLicenseNotice;
        return 0;
    }
    if (const std::optional<QString> problem = displayProblem()) {
        QTextStream(stderr) << "QuvLogo: " << *problem << "; start it in a graphical session\n";
        return 1;
    }

    QApplication app(argc, argv);
    quv::InstallTranslations();
    QApplication::setApplicationName(QString::fromLatin1(quv::kEditorProgram));
    // No display name: Qt would append it to every window title.
    QApplication::setApplicationVersion(quv::FileVersionText());
    QApplication::setDesktopFileName(QStringLiteral("quvlogo"));
    QApplication::setWindowIcon(quv::ProgramIcon());
    // Without the options that Qt took for itself (-platform, -style, ...), every byte of a file
    // name kept.
    const QStringList arguments = quv::decodeArguments(argc, argv);

    // The splash is up while the other windows are built.
    auto splash = std::make_unique<SplashScreen>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    QApplication::setFont(quv::ApplicationFont());
    quv::QtDialogs dialogs;
    const quv::Clock clock;
    UtilityWindows windows =
        CreateUtilityWindows({dialogs, quv::SettingsStore(), clock, arguments}, std::move(splash));
    windows.mainWindow->show();
    return QApplication::exec();
}
