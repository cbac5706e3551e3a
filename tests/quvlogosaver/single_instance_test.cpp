// The single-instance guard: one holder at a time, and the lock gone with its process, also
// when the process is killed.
#include "quvlogosaver/single_instance.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using quv::SingleInstance;

// m_dir lives as long as the test object, so every slot shares one folder; each slot takes its own
// lock name, and runtimeFolderIsPrivate, which opens the folder to others, comes last in slot
// order.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The lock is a file named after the instance with '.lock' added, made in the given folder by
    // the first guard; a second guard under the same name then reports that another instance runs.
    void secondHolderSeesTheFirst()
    {
        auto first = std::make_unique<SingleInstance>("Quv Logo Screen Saver", m_dir.path());
        QVERIFY(!first->anotherInstanceRuns());
        QVERIFY(QFileInfo(m_dir.filePath("Quv Logo Screen Saver.lock")).isFile());
        {
            const SingleInstance second("Quv Logo Screen Saver", m_dir.path());
            QVERIFY(second.anotherInstanceRuns());
        }
        // Destroying the first guard must free the lock, and second, gone at the end of its block,
        // must not have kept it either, so third finds nobody.
        first.reset();
        const SingleInstance third("Quv Logo Screen Saver", m_dir.path());
        QVERIFY(!third.anotherInstanceRuns());
    }

    void otherNamesDoNotMeet()
    {
        const SingleInstance first("one", m_dir.path());
        const SingleInstance second("two", m_dir.path());
        QVERIFY(!first.anotherInstanceRuns());
        QVERIFY(!second.anotherInstanceRuns());
    }

    // The child takes the lock and writes 'y' through the pipe if it got it; the blocking read
    // makes the parent check only after that, while the child waits in pause.
    void lockGoesWithAKilledProcess()
    {
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const SingleInstance held("killed", m_dir.path());
            const char byte = held.anotherInstanceRuns() ? 'n' : 'y';
            [[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
            ::pause();
            ::_exit(0);
        }
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        QCOMPARE(byte, 'y');
        QVERIFY(SingleInstance("killed", m_dir.path()).anotherInstanceRuns());
        ::kill(child, SIGKILL);
        int status = 0;
        // SIGKILL runs no destructor, so only the system's cleanup of the dead child can free the
        // lock; reaping it with waitpid makes sure that happened before the last check.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(!SingleInstance("killed", m_dir.path()).anotherInstanceRuns());
        ::close(ready[0]);
        ::close(ready[1]);
    }

    void runtimeFolderIsPrivate()
    {
        // XDG_RUNTIME_DIR points at the temporary folder, which with owner-only permissions (0700)
        // runtimeFolder returns unchanged.
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(SingleInstance::runtimeFolder(), m_dir.path());
        // A folder others may write is not used; the fallback is a private one of the user.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::WriteOther | QFile::ExeOther |
                                                QFile::ReadOther);
        const QString fallback = SingleInstance::runtimeFolder();
        QVERIFY(fallback != m_dir.path());
        // The fallback's name ends in 'quv-' and the user id, e.g. '/quv-1000' for uid 1000.
        QVERIFY(fallback.endsWith("/quv-" + QString::number(::getuid())));
        QCOMPARE(QFileInfo(fallback).permissions() & (QFile::WriteOther | QFile::WriteGroup),
                 QFile::Permissions());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
