/*
 * Gives each native file operation a QString path: each one converts the path with nativePath,
 * calls the quv::native form, and on failure turns the system's reason into "PATH: reason", naming
 * the path as the caller gave it.
 */
#include "platform/file_io.h"

#include "platform/file_name.h"

namespace quv {

namespace {

QString failure(const QString& path, const std::string& reason)
{
    // The reason comes from the system as text in the locale's encoding, hence fromLocal8Bit.
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(reason));
}

} // namespace

bool readWholeFile(const QString& path, Bytes& data, QString& error)
{
    std::string reason;
    if (native::readWholeFile(nativePath(path), data, reason))
        return true;
    error = failure(path, reason);
    return false;
}

bool NormaliseFile(const QString& path, NormalisedLogo& result, QString& error, Progress* progress)
{
    std::string reason;
    if (native::normaliseFile(nativePath(path), result, reason, progress))
        return true;
    error = failure(path, reason);
    return false;
}

bool writeWholeFile(const QString& path, ByteView data, QString& error)
{
    std::string reason;
    if (native::writeWholeFile(nativePath(path), data, reason))
        return true;
    error = failure(path, reason);
    return false;
}

OverwriteCheck CheckLogoOverwrite(const QString& path, QString& error)
{
    std::string reason;
    const OverwriteCheck check = native::checkLogoOverwrite(nativePath(path), reason);
    // Only Failed sets `error`; Allowed and Refused leave it untouched.
    if (check == OverwriteCheck::Failed)
        error = failure(path, reason);
    return check;
}

} // namespace quv
