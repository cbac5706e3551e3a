// quvlogosaver-dialogs: QuvLogoSaver's dialogs, which need widgets. QuvLogoSaver hands its
// process over for the options (/c) and the password change (/a), runs the password prompt
// (--password-prompt WINDOW [--typed-keys-on-stdin]) over its window while it goes on drawing,
// and checks with --check-prompt that the prompt can start.
#include "quvlogosaver/command_line.h"
#include "quvlogosaver/dialogs_program.h"
#include "quvlogosaver/password.h"
#include "quvlogosaver/password_dialog.h"
#include "quvlogosaver/program_run.h"
#include "quvlogosaver/saver_options.h"
#include "quvlogosaver/saver_platform.h"
#include "quvlogosaver/signal_pipe.h"
#include "quvlogosaver/single_instance.h"
#include "translations/translator.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <memory>
#include <optional>
#include <quv_version.h>
#include <unistd.h>

using namespace quv;

namespace {

// Makes every top-level window of the program transient for a foreign owner as it is shown,
// so that an error box stays above the window that started the saver.
class ForeignOwner : public QObject
{
public:
    ForeignOwner(SaverPlatform& platform, std::uint64_t owner)
        : m_platform(platform), m_owner(owner)
    {
        if (m_owner != 0)
            QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() &&
            !widget->parentWidget()) {
            widget->winId();
            m_platform.setTransientFor(widget->windowHandle(), m_owner);
        }
        return false;
    }

private:
    SaverPlatform& m_platform;
    std::uint64_t m_owner;
};

int runConfiguration(const SaverCommandLine& command, SaverPlatform& platform, Dialogs& dialogs,
                     const SignalPipe& signal)
{
    SaverOptions dialog({SettingsStore(), dialogs, platform, command.parentWindow});
    QObject::connect(&dialog, &QDialog::finished, QCoreApplication::instance(), endEventLoop);
    dialog.show();
    runEventLoop(signal);
    return 0;
}

// The password prompt over the saver's window: it takes the input while it is up, since the
// saver gives it up meanwhile, and the keys typed before from standard input when told to.
// Exit status 0 when the password was verified.
int runPasswordPrompt(const QString& window, bool typedKeysOnStdin)
{
    const std::optional<std::uint32_t> owner = parseWindowId(window);
    if (!owner) {
        explainEnd(QStringLiteral("%1 needs a window id, not \"%2\"")
                       .arg(QString::fromLatin1(kPasswordPromptOption), window));
        return 1;
    }
    const std::unique_ptr<SaverPlatform> platform = makeSaverPlatform();
    PasswordDialog dialog(
        nullptr, [](const SecretBuffer& password) { return checkLoginPassword(password); });
    if (typedKeysOnStdin)
        dialog.takeTypedKeys(STDIN_FILENO);
    dialog.winId();
    platform->setTransientFor(dialog.windowHandle(), *owner);
    // Grabbed once shown; the platform tries again until the window is mapped.
    QTimer::singleShot(0, &dialog, [&] { platform->captureInput(dialog.windowHandle()); });
    const bool verified = dialog.exec() == QDialog::Accepted;
    platform->releaseCapture();
    return verified ? 0 : 1;
}

int run(const SaverCommandLine& command, const SignalPipe& signal, bool anotherInstance)
{
    const std::unique_ptr<SaverPlatform> platform = makeSaverPlatform();
    QtDialogs dialogs;

    if (command.mode == SaverMode::Password) {
        const ForeignOwner owner(*platform, command.parentWindow);
        explainPasswordChange(dialogs, nullptr);
        return 0;
    }
    if (anotherInstance) {
        explainEnd(QCoreApplication::translate(
            "main", "another Quv Logo Saver (its options or the saver) is running; this one ends"));
        return 0;
    }
    return runConfiguration(command, *platform, dialogs, signal);
}

} // namespace

int main(int argc, char* argv[])
{
    // Loaded with its libraries, it can start the prompt.
    if (argc == 2 && std::strcmp(argv[1], kCheckPromptOption) == 0)
        return 0;
    const bool typedKeys = argc == 4 && std::strcmp(argv[3], kTypedKeysOption) == 0;
    if ((argc == 3 || typedKeys) && std::strcmp(argv[1], kPasswordPromptOption) == 0) {
        QApplication app(argc, argv);
        InstallTranslations();
        QGuiApplication::setApplicationName(QString::fromLatin1(kSaverProgram));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Quv Logo Saver"));
        return runPasswordPrompt(QString::fromLocal8Bit(argv[2]), typedKeys);
    }
    const SaverCommandLine command =
        parseCommandLine(commandArguments(argc, argv), qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    if (!command.error.isEmpty()) {
        QTextStream(stderr) << "QuvLogoSaver: " << command.error << "\n";
        return 0;
    }
    if (command.help || command.version ||
        (command.mode != SaverMode::Configure && command.mode != SaverMode::Password)) {
        explainEnd(
            QStringLiteral("quvlogosaver-dialogs shows the options (/c) and the password box "
                           "(/a) of QuvLogoSaver; run QuvLogoSaver itself"));
        return 0;
    }

    std::optional<SingleInstance> guard;
    guard.emplace(QString::fromLatin1(kSaverInstanceName));
    const bool anotherInstance = guard->anotherInstanceRuns();

    SignalPipe signal;
    int status = 0;
    {
        QApplication app(argc, argv);
        InstallTranslations();
        QGuiApplication::setApplicationName(QString::fromLatin1(kSaverProgram));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Quv Logo Saver"));
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&signal, &SignalPipe::signalled, &app, endEventLoop);
        signal.listen();
        status = run(command, signal, anotherInstance);
        signal.stopListening();
    }
    guard.reset();
    return status;
}
