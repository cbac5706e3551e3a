// The single-instance guard on an flock'ed file.
#include "quvlogosaver/single_instance.h"

#include "platform/private_folder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quv {

namespace {

// A folder that only this user can change: no one else can take or remove our lock there.
bool isOwnPrivateFolder(const QString& path)
{
    struct stat info
    {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 022) == 0;
}

} // namespace

QString SingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isOwnPrivateFolder(runtime))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/quv-") + QString::number(::getuid());
    makePrivateFolder(own);
    return isOwnPrivateFolder(own) ? own : QString();
}

SingleInstance::SingleInstance(const QString& name, const QString& folder)
{
    const QString dir = folder.isEmpty() ? runtimeFolder() : folder;
    if (dir.isEmpty())
        return;
    const QString path = dir + u'/' + name + QStringLiteral(".lock");
    // The file stays: removing it would let a third process lock a new file while a second
    // still waits on the old one.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                  0600);
    if (m_fd < 0)
        return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        m_anotherRuns = errno == EWOULDBLOCK;
        ::close(m_fd);
        m_fd = -1;
    }
}

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace quv
