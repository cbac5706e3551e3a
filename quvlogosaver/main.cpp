// QuvLogoSaver: the screen saver that bounces boot logos about the screen. Reads the command
// line, keeps a single instance, and opens the saver's window; the options and the password
// change run in the dialogs program, which takes this process over.
#include "quvlogosaver/command_line.h"
#include "quvlogosaver/dialogs_program.h"
#include "quvlogosaver/password.h"
#include "quvlogosaver/program_run.h"
#include "quvlogosaver/saver_platform.h"
#include "quvlogosaver/saver_window.h"
#include "quvlogosaver/signal_pipe.h"
#include "quvlogosaver/single_instance.h"
#include "translations/translator.h"

#include <QGuiApplication>
#include <QTextStream>
#include <memory>
#include <optional>
#include <quv_version.h>

using namespace quv;

namespace {

// The exit status of /s when a password is required that it cannot ask for.
constexpr int kCannotAskForPassword = 1;

// What the engine needs of the program: the command line's settings, and the line for want of a
// logo, said once on stderr.
LogoSaverEnvironment engineEnvironment(const SaverCommandLine& command)
{
    LogoSaverEnvironment environment{SettingsStore(), {}, {}, command.overrides};
    if (command.host == SaverHost::XScreenSaver)
        environment.chooseLogos = QCoreApplication::translate(
            "main", "choose logos in xscreensaver-settings or with \"QuvLogoSaver /c\"");
    auto said = std::make_shared<QStringList>();
    environment.nothingToShow = [said](const QString& line) {
        if (said->contains(line))
            return;
        said->append(line);
        QTextStream(stderr) << "QuvLogoSaver: " << line << "\n";
    };
    return environment;
}

int runSaver(const SaverCommandLine& command, SaverPlatform& platform, const SignalPipe& signal,
             bool anotherInstance)
{
    SaverWindow::Services services{
        platform,
        [](QWindow* window, TypedKeys& typed) {
            PasswordServices password;
            password.settings = SettingsStore();
            return VerifyPassword(window, password, typed);
        },
        engineEnvironment(command),
        [&signal] { return signal.received(); },
    };
    SaverWindow form(command, std::move(services));
    if (anotherInstance || signal.received())
        return 0;
    if (form.terminateRequested()) {
        explainEnd(form.terminateReason());
        return 0;
    }
    QObject::connect(&form, &SaverWindow::closed, QCoreApplication::instance(), endEventLoop);
    form.showSaver();
    runEventLoop(signal);
    explainEnd(form.terminateReason());
    return 0;
}

int run(const SaverCommandLine& command, const SignalPipe& signal, bool anotherInstance)
{
    const std::unique_ptr<SaverPlatform> platform = makeSaverPlatform();
    if (anotherInstance)
        explainEnd(QCoreApplication::translate(
            "main", "another Quv Logo Saver (its options or the saver) is running; this one ends"));
    // A saver that needs a password it cannot ask for ends before it covers the screen.
    if (command.mode == SaverMode::Run && command.host == SaverHost::Windows && !anotherInstance) {
        PasswordServices password;
        password.settings = SettingsStore();
        if (const QString problem = passwordProblem(password); !problem.isEmpty()) {
            explainEnd(problem);
            return kCannotAskForPassword;
        }
    }
    if (command.mode == SaverMode::Preview && command.host == SaverHost::Windows) {
        if (const QString problem = previewAreaProblem(*platform, command.parentWindow);
            !problem.isEmpty()) {
            explainEnd(problem);
            return 0;
        }
    }
    return runSaver(command, *platform, signal, anotherInstance);
}

} // namespace

int main(int argc, char* argv[])
{
    const SaverCommandLine command =
        parseCommandLine(commandArguments(argc, argv), qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    if (command.help) {
        QTextStream(stdout) << saverHelpText();
        return 0;
    }
    if (command.version) {
        QTextStream(stdout) << kSaverProgram << " " << kVersion << "\n" << kLicenseNotice;
        return 0;
    }
    if (!command.error.isEmpty()) {
        QTextStream(stderr) << "QuvLogoSaver: " << command.error << "\n";
        return 0;
    }
    // The dialogs need widgets: their program takes over, with the same process and arguments.
    if (command.mode == SaverMode::Configure || command.mode == SaverMode::Password) {
        explainEnd(execDialogsProgram(argv));
        return 0;
    }
    // XScreenSaver hands over X11 windows, also in a Wayland session.
    if (command.host == SaverHost::XScreenSaver)
        qputenv("QT_QPA_PLATFORM", "xcb");

    // XScreenSaver runs one saver per screen, so only the command letters have the guard.
    std::optional<SingleInstance> guard;
    if (command.host == SaverHost::Windows)
        guard.emplace(QString::fromLatin1(kSaverInstanceName));
    const bool anotherInstance = guard && guard->anotherInstanceRuns();

    SignalPipe signal;
    int status = 0;
    {
        const auto app = std::make_unique<QGuiApplication>(argc, argv);
        InstallTranslations();
        QGuiApplication::setApplicationName(QString::fromLatin1(kSaverProgram));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Quv Logo Saver"));
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&signal, &SignalPipe::signalled, app.get(), endEventLoop);
        signal.listen();
        status = run(command, signal, anotherInstance);
        signal.stopListening();
    }
    // A hack ends by the signal that ended it, once everything is cleaned up: XScreenSaver
    // counts any other end after its SIGTERM as a failure.
    guard.reset();
    if (command.host == SaverHost::XScreenSaver)
        signal.endBySignal();
    return status;
}
