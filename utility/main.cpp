// QuvLogo: the animated boot logo utility.
#include "platform/dialogs.h"
#include "utility/app_style.h"
#include "utility/splash_form.h"
#include "utility/utility_windows.h"

#include <QApplication>
#include <QTextStream>

namespace {

// Printed verbatim for --help; it describes the only two options that main recognizes itself.
const char kHelp[] = R"(Usage: QuvLogo [FILE]

Edits the animated boot logos of Windows 95 and 98 (LOGO.SYS, LOGOW.SYS,
LOGOS.SYS): opens any 256-colour bitmap as a logo, previews its palette
cycling, records author, description and date, and saves it.

FILE, when it names an existing file, is opened at start.

  --help      Show this help and exit.
  --version   Show the version and exit.
)";

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuvLogo"));
    // No display name: Qt would append it to every window title.
    QApplication::setApplicationVersion(FileVersionText());
    QApplication::setDesktopFileName(QStringLiteral("quvlogo"));
    QApplication::setWindowIcon(quv::ProgramIcon());

    // The program name is dropped. Only a list that is exactly one of these options is treated as
    // that option; anything else, such as --help together with a file, goes on to the windows
    // unchanged.
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--help")}) {
        QTextStream(stdout) << kHelp;
        return 0;
    }
    if (arguments == QStringList{QStringLiteral("--version")}) {
        QTextStream(stdout) << "QuvLogo " << FileVersionText() << "\n";
        return 0;
    }

    // The splash is up while the other windows are built.
    auto* splash = new TSplashForm;
    splash->show();
    // repaint paints at once, and processEvents lets the window system show the splash before the
    // slow construction below keeps the event loop from running.
    splash->repaint();
    QApplication::processEvents();

    QApplication::setFont(quv::ApplicationFont());
    quv::QtDialogs dialogs;
    const quv::Clock clock;
    UtilityWindows windows =
        CreateUtilityWindows({dialogs, quv::SettingsStore(), clock, arguments}, splash);
    windows.mainForm->show();
    const int status = QApplication::exec();
    // Whatever the main form's Splash returns is deleted only after the event loop has ended, and
    // the status from exec becomes the exit code.
    delete windows.mainForm->Splash();
    return status;
}
