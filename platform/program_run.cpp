// Runs a helper program to its end within a time limit and collects what it says.
#include "platform/program_run.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace quv {

// Picks the package named in a could-not-run message by prefix or exact name; any other name, such
// as "mcopy", falls through to mtools.
QString PackageOf(const QString& program)
{
    if (program.startsWith(QLatin1String("qemu-")))
        return QStringLiteral("qemu-utils");
    if (program == QLatin1String("nbdfuse"))
        return QStringLiteral("libnbd-bin");
    if (program == QLatin1String("fusermount3"))
        return QStringLiteral("fuse3");
    if (program.startsWith(QLatin1String("fsck.")) || program.startsWith(QLatin1String("mkfs.")))
        return QStringLiteral("dosfstools");
    return QStringLiteral("mtools");
}

// The PATH lookup comes first, so a copy found there wins over one in /usr/sbin or /sbin.
QString FindProgram(const QString& program)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (!found.isEmpty())
        return found;
    // fsck.fat and mkfs.fat live in /usr/sbin, which a user's PATH may lack.
    return QStandardPaths::findExecutable(program,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

ProgramRun RunProgram(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess process;
    // With standard input on the null device, a program that reads input sees its end at once
    // instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    const QString found = FindProgram(program);
    // A program not found anywhere is still started by its bare name, so the failure comes back
    // through waitForStarted and errorString.
    process.start(found.isEmpty() ? program : found, args);
    if (!process.waitForStarted()) {
        return {false,
                {},
                QCoreApplication::translate("ProgramRun", "could not run %1 (%2); install the %3 "
                                                          "package")
                    .arg(program, process.errorString(), PackageOf(program))};
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits after the kill so that the process has ended before it is reported. The message
        // divides whole seconds down, so 1500 ms reads as 1.
        process.waitForFinished();
        return {false,
                {},
                QCoreApplication::translate("ProgramRun", "%1 did not finish within %2 seconds")
                    .arg(program)
                    .arg(timeoutMs / 1000)};
    }
    ProgramRun result;
    // A crash fails even with exit code 0.
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    result.output = process.readAllStandardOutput();
    result.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // The fallback message is used only when the trimmed standard error is empty.
    if (!result.ok && result.error.isEmpty()) {
        result.error = QCoreApplication::translate("ProgramRun", "%1 failed with exit status %2")
                           .arg(program)
                           .arg(process.exitCode());
    }
    return result;
}

} // namespace quv
