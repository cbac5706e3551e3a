// Finding and starting the program of the saver's dialogs.
#include "quvlogosaver/dialogs_program.h"

#include "quvlogosaver/typed_keys.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quv {

namespace {

const QString kDialogsName = QStringLiteral("quvlogosaver-dialogs");
// The check only loads the program and its libraries.
constexpr int kCheckMs = 10'000;

QString currentProgramFolder()
{
    // The real file: XScreenSaver starts the saver through a link in its folder of hacks.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QString missingProgramText()
{
    return QStringLiteral("%1 is missing beside %2 and in %3; reinstall Quv Logo Saver")
        .arg(kDialogsName, currentProgramFolder(), QStringLiteral(QUV_SAVER_DIALOGS_FROM_BINDIR));
}

// A pipe whose ends this program closes on exec; both -1 when it cannot be made.
struct Pipe
{
    int read = -1;
    int write = -1;

    Pipe()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
            // A keystroke never fills a pipe; the saver must not wait on it all the same.
            ::fcntl(write, F_SETFL, ::fcntl(write, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeRead()
    {
        if (read >= 0)
            ::close(read);
        read = -1;
    }
    void closeWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
};

// Hands the typed keys to the prompt, straight from their locked buffer, and wipes them.
void passOn(TypedKeys& typed, int pipe)
{
    const SecretBuffer& keys = typed.keys();
    std::size_t done = 0;
    while (pipe >= 0 && done < keys.size()) {
        const ssize_t written = ::write(pipe, keys.data() + done, keys.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += std::size_t(written);
    }
    typed.clear();
}

} // namespace

QString dialogsProgram()
{
    const QString folder = currentProgramFolder();
    for (const QString& candidate :
         {folder + u'/' + kDialogsName,
          folder + QStringLiteral("/" QUV_SAVER_DIALOGS_FROM_BINDIR "/") + kDialogsName}) {
        if (const QFileInfo file(candidate); file.isFile() && file.isExecutable())
            return file.canonicalFilePath();
    }
    return {};
}

QString promptProgramProblem()
{
    const QString program = dialogsProgram();
    if (program.isEmpty())
        return missingProgramText();
    QProcess check;
    check.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    check.start(program, {QString::fromLatin1(kCheckPromptOption)});
    if (!check.waitForStarted(kCheckMs))
        return QStringLiteral("%1 cannot be started: %2").arg(program, check.errorString());
    if (!check.waitForFinished(kCheckMs)) {
        check.kill();
        check.waitForFinished();
        return QStringLiteral("%1 does not answer").arg(program);
    }
    if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
        return QStringLiteral("%1 fails to start (exit status %2)")
            .arg(program)
            .arg(check.exitCode());
    return {};
}

QString execDialogsProgram(char* argv[])
{
    const QString program = dialogsProgram();
    if (program.isEmpty())
        return missingProgramText();
    const QByteArray path = QFile::encodeName(program);
    execv(path.constData(), argv);
    return QStringLiteral("cannot start %1: %2")
        .arg(program, QString::fromLocal8Bit(std::strerror(errno)));
}

bool promptInDialogsProgram(QWindow* window, TypedKeys& typed)
{
    const QString program = dialogsProgram();
    Pipe keys;
    QProcess prompt;
    prompt.setProcessChannelMode(QProcess::ForwardedChannels);
    prompt.setStandardInputFile(QProcess::nullDevice());
    const int keysIn = keys.read;
    // The prompt reads the keys from a pipe of this program's own, not through Qt's buffers.
    prompt.setChildProcessModifier([keysIn] {
        if (keysIn >= 0)
            ::dup2(keysIn, STDIN_FILENO);
    });
    QStringList arguments{QString::fromLatin1(kPasswordPromptOption),
                          QString::number(window ? window->winId() : 0)};
    if (keys.read >= 0)
        arguments << QString::fromLatin1(kTypedKeysOption);
    if (!program.isEmpty())
        prompt.start(program, arguments);
    if (program.isEmpty() || !prompt.waitForStarted()) {
        typed.clear();
        QTextStream(stderr) << "QuvLogoSaver: the password prompt cannot be started ("
                            << (program.isEmpty() ? missingProgramText() : prompt.errorString())
                            << "); the saver goes on\n";
        return false;
    }
    keys.closeRead();
    passOn(typed, keys.write);
    // Keys that reach the saver until the prompt has the keyboard follow at once.
    const QMetaObject::Connection forwarding =
        QObject::connect(&typed, &TypedKeys::typed, &prompt, [&] { passOn(typed, keys.write); });
    // A nested loop, as a modal dialog has: the saver goes on drawing behind the prompt.
    QEventLoop loop;
    QObject::connect(&prompt, &QProcess::finished, &loop, &QEventLoop::quit);
    if (prompt.state() != QProcess::NotRunning)
        loop.exec();
    QObject::disconnect(forwarding);
    typed.clear();
    // The loop also ends when the program is told to end: the prompt goes with it.
    if (prompt.state() != QProcess::NotRunning) {
        prompt.kill();
        prompt.waitForFinished();
        return false;
    }
    return prompt.exitStatus() == QProcess::NormalExit && prompt.exitCode() == 0;
}

} // namespace quv
