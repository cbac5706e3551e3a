// Finding and starting the program of the saver's dialogs.
#include "quvlogosaver/dialogs_program.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quv {

namespace {

const QString kDialogsName = QStringLiteral("quvlogosaver-dialogs");

QString currentProgramFolder()
{
    // The real file: XScreenSaver starts the saver through a link in its folder of hacks.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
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

QString execDialogsProgram(char* argv[])
{
    const QString program = dialogsProgram();
    if (program.isEmpty())
        return QStringLiteral("%1 is missing beside %2 and in %3; reinstall Quv Logo Saver")
            .arg(kDialogsName, currentProgramFolder(),
                 QStringLiteral(QUV_SAVER_DIALOGS_FROM_BINDIR));
    const QByteArray path = QFile::encodeName(program);
    execv(path.constData(), argv);
    return QStringLiteral("cannot start %1: %2")
        .arg(program, QString::fromLocal8Bit(std::strerror(errno)));
}

bool promptInDialogsProgram(QWindow* window)
{
    const QString program = dialogsProgram();
    QProcess prompt;
    prompt.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!program.isEmpty()) {
        prompt.start(program, {QString::fromLatin1(kPasswordPromptOption),
                               QString::number(window ? window->winId() : 0)});
    }
    if (program.isEmpty() || !prompt.waitForStarted()) {
        QTextStream(stderr) << "QuvLogoSaver: the password prompt cannot be started ("
                            << (program.isEmpty() ? kDialogsName + QStringLiteral(" is missing")
                                                  : prompt.errorString())
                            << "); the saver closes without it\n";
        return true;
    }
    // A nested loop, as a modal dialog has: the saver goes on drawing behind the prompt.
    QEventLoop loop;
    QObject::connect(&prompt, &QProcess::finished, &loop, &QEventLoop::quit);
    if (prompt.state() != QProcess::NotRunning)
        loop.exec();
    // The loop also ends when the program is told to end: the prompt goes with it.
    if (prompt.state() != QProcess::NotRunning) {
        prompt.kill();
        prompt.waitForFinished();
        return false;
    }
    return prompt.exitStatus() == QProcess::NormalExit && prompt.exitCode() == 0;
}

} // namespace quv
