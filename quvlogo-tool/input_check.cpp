/*
 * Classifies a path with stat and words the message that refuses one that is not a regular file.
 */
#include "quvlogo-tool/input_check.h"

#include <sys/stat.h>

namespace quv {

std::string IrregularInputKind(const std::string& path)
{
    struct stat info = {};
    // stat follows links, so a link to a folder counts as a folder; a failed stat is left for the
    // later open to report.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    if (S_ISDIR(info.st_mode))
        return "is a folder";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "is a device";
    if (S_ISFIFO(info.st_mode))
        return "is a FIFO (named pipe)";
    if (S_ISSOCK(info.st_mode))
        return "is a socket";
    return "is not a regular file";
}

std::string IrregularInputMessage(const std::string& path, const std::string& kind)
{
    return path + ": " + kind + ", not a file; name a bitmap or logo file";
}

} // namespace quv
