// QuvLogoDrive: the root that receives LOGO.SYS, which is C:\ unless C: is a compressed volume;
// then the host drive named in the compression software's settings file on a fixed drive.
#include "install/logo_drive.h"

#include "platform/drive_files.h"

#include <QRegularExpression>

namespace quv {

namespace {

const QLatin1String kDefaultRoot("C:\\");

} // namespace

bool ScanCompressionIni(const DriveMap& drives, const QString& iniPath, QString& result,
                        quint32& bestStamp, QString& error)
{
    const DriveFile file = drives.resolve(iniPath);
    if (!DriveFileExists(file))
        return true;
    Bytes data;
    quint32 stamp = 0;
    if (!ReadDriveFile(file, data, stamp, error))
        return false;
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QChar letter = iniPath.left(1).toUpper().front();
    for (const QString& line : text.split(lineEnd)) {
        const QString upper = line.toUpper();
        if (!upper.contains(QLatin1String("ACTIVATEDRIVE")) || !upper.contains(QLatin1String("C0")))
            continue;
        // From the first "=", or from the start of a line without one.
        const qsizetype equals = line.indexOf(u'=');
        const QString value = line.mid(equals < 0 ? 0 : equals, 8).toUpper();
        // Stamps are compared unsigned, so that files dated 2044 or later still count.
        if (value.contains(letter) && stamp > bestStamp) {
            result = iniPath.left(3);
            bestStamp = stamp;
        }
    }
    return true;
}

QString GetLogoDrive(const DriveMap& drives, QString& error)
{
    error.clear();
    QString result = kDefaultRoot;
    // Volume information that cannot be read counts as not compressed.
    if (!drives.location(u'C').ok() || !drives.isCompressed(u'C'))
        return result;
    for (const Drive& drive : drives.drives()) {
        if (drive.type != DriveType::Fixed)
            continue;
        // Each drive starts afresh: the last drive in list order with a match wins.
        quint32 bestStamp = 0;
        for (const char* name : {"DRVSPACE.INI", "DBLSPACE.INI"}) {
            if (!ScanCompressionIni(drives, drive.root + QLatin1String(name), result, bestStamp,
                                    error))
                return {};
        }
    }
    return result;
}

} // namespace quv
