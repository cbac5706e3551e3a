// Runs quvlogo-tool as a program and collects what it says.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>

namespace quv::test {

struct ToolRun
{
    int status = -1;
    QString out;
    QString err;
};

inline ToolRun
runTool(const QStringList& args,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUVLOGO_TOOL), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Takes from this process and the programs it starts, when it runs as root, the capabilities by
// which root reads and searches any file, so that permissions count as for any user. For a child
// process; without root it has nothing to take.
inline void dropFileOverride()
{
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

// runTool without the capabilities that would let root read a file it has no permission for.
inline ToolRun
runToolAsAnyUser(const QStringList& args,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier(dropFileOverride);
    process.start(QStringLiteral(QUVLOGO_TOOL), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace quv::test
