// QuvLogoDrive: the root that receives LOGO.SYS, which is C:\ unless C: is a compressed volume;
// then the host drive named in the compression software's settings file on a fixed drive.
#pragma once

#include "platform/drive_map.h"

#include <QString>

namespace quv {

// The root for LOGO.SYS, such as "C:\" or "H:\". C: counts as compressed only when the drive map
// can reach it and flags it so. A settings file that exists but cannot be read ends the search:
// the result is empty and `error` says why.
QString GetLogoDrive(const DriveMap& drives, QString& error);

// Examines one settings file, given as a Windows path such as H:\DRVSPACE.INI: its first line
// that names the host of the compressed C: makes the file's root the result, when the file is
// newer than `bestStamp`, which then takes the file's stamp. A missing file changes nothing;
// one that cannot be read gives false and the reason in `error`.
bool ScanCompressionIni(const DriveMap& drives, const QString& iniPath, QString& result,
                        quint32& bestStamp, QString& error);

} // namespace quv
