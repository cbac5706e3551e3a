// Folders that only their owner may enter, for the settings file and temporary files.
#include "platform/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace quv {

bool makePrivateFolder(const QString& path, QString* reason)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !makePrivateFolder(parent, reason))
        return false;
    // POSIX mkdir rather than QDir, for the mode and for errno's reason.
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) == 0)
        return true;
    int error = errno;
    if (error == EEXIST) {
        // Another process may have made it in the meantime; else a file stands in the way.
        if (QFileInfo(folder).isDir())
            return true;
        error = ENOTDIR;
    }
    if (reason)
        *reason = qt_error_string(error);
    return false;
}

} // namespace quv
