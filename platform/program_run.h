// Runs a helper program (qemu-img, fsck.fat, fusermount3, ...) to its end within a time limit and
// collects what it says, so that callers can name the program and its own words in a message.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quv {

struct ProgramRun
{
    // Started, ended by itself and with exit status 0.
    bool ok = false;
    QByteArray output;
    // Its standard error, trimmed; or why it could not be run or did not end.
    QString error;
};

// Runs `program` with `args`, standard input empty, for at most `timeoutMs` milliseconds (it is
// killed after that). A program that fails without a word gets "PROGRAM failed with exit status
// N" as its error; one that cannot be started names the Debian package that holds it.
ProgramRun RunProgram(const QString& program, const QStringList& args, int timeoutMs = 120000);

// The program's path: from PATH, else from /usr/sbin or /sbin; empty when it is not installed.
QString FindProgram(const QString& program);

// The Debian package that holds one of the helper programs, for messages.
QString PackageOf(const QString& program);

} // namespace quv
