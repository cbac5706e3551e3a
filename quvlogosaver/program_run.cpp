/*
 * Shared by the saver and its dialogs program: reads the command arguments, runs and ends the Qt
 * event loop, and prints why a run ends early.
 */
#include "quvlogosaver/program_run.h"

#include "quvlogosaver/signal_pipe.h"

#include <QCoreApplication>
#include <QTextStream>

namespace quv {

QStringList commandArguments(int argc, char* argv[])
{
    QStringList arguments;
    // Starts at 1 to skip the program name, and decodes each argument in the locale's encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void endEventLoop()
{
    QCoreApplication::exit(0);
}

void runEventLoop(const SignalPipe& signal)
{
    if (!signal.received())
        QCoreApplication::exec();
}

void explainEnd(const QString& reason)
{
    if (!reason.isEmpty())
        QTextStream(stderr) << "QuvLogoSaver: " << reason << "\n";
}

} // namespace quv
