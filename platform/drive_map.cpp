// Windows drive letters and directories in terms of this machine's folders: C: is a host folder
// named in the settings or by a Wine prefix, or a volume of a disk image, and
// C:\WINDOWS\LOGOW.SYS a file under it.
#include "platform/drive_map.h"

#include "platform/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <utility>

namespace quv {

namespace {

// Returned by windowsDirectory when the settings give no WindowsDir value, or an empty one.
const QLatin1String kDefaultWindowsDirectory("C:\\WINDOWS");

// The drive letter, upper-cased, and the components left after splitWindowsPath has resolved "."
// and "..", so the list never climbs above the drive's root.
struct WindowsPath
{
    QChar drive;
    QStringList components;
};

// Splits "C:\A\.\B" into C and its components; nullopt without a drive letter and colon.
std::optional<WindowsPath> splitWindowsPath(const QString& path)
{
    // The size is tested before index 1 is read, so "" or "C" returns nullopt without reading past
    // the end.
    if (path.size() < 2 || path[1] != u':')
        return std::nullopt;
    // The letter is upper-cased before the range test, so "c:\x" gives drive C while "1:\x" is
    // refused.
    const QChar drive = path[0].toUpper();
    if (drive < u'A' || drive > u'Z')
        return std::nullopt;
    WindowsPath result{drive, {}};
    // Both separators are accepted and empty parts are dropped, so "C:/A//B\" gives A and B.
    // mid(2) drops the letter and colon, so "C:" has no components and stands for the drive's
    // root.
    const QStringList parts = path.mid(2).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        // As in Windows, C:\.. is C:\.
        if (part == QLatin1String("..")) {
            // Worked case: "C:\A\..\..\B" appends A, removes it, ignores the second ".." on the
            // empty list, and ends with B alone.
            if (!result.components.isEmpty())
                result.components.removeLast();
            continue;
        }
        result.components.append(part);
    }
    return result;
}

// The entry of folder that name stands for, as FAT and Wine match names: the exact name wins,
// then the first in sorted order of those that differ only in case; else name as given.
QString findEntry(const QString& folder, const QString& name)
{
    const QString exact = folder + u'/' + name;
    // exists() follows links, so a dangling symbolic link is caught by isSymLink. That link keeps
    // its own name rather than being matched to another entry that differs in case.
    if (QFileInfo::exists(exact) || QFileInfo(exact).isSymLink())
        return name;
    // Hidden and System entries are listed too, so dot-files and special entries can be matched as
    // well.
    QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // std::sort orders QStrings by their UTF-16 code units. The pick among several case variants
    // is therefore the same on every run, whatever order the file system lists them in.
    std::sort(entries.begin(), entries.end());
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    // A name with no match comes back as written, so a file about to be created gets the caller's
    // case. A folder that does not exist lists nothing, and the same holds.
    return found != entries.end() ? *found : name;
}

QString joinHostPath(const QString& folder, const QString& name)
{
    // Avoids a doubled slash when the folder already ends in one, as the root folder "/" does.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString notWindowsPathError(const QString& path)
{
    return QCoreApplication::translate("DriveMap",
                                       "\"%1\" is not a Windows path: it does not begin with a "
                                       "drive letter and a colon, such as C:.")
        .arg(path);
}

// Why a drive's setting names nothing usable: a path that does not exist (the image of
// "IMAGE:N" and "IMAGE@@OFFSET" included), or something that is neither folder nor file.
QString missingSettingReason(const QString& setting, bool fromSettings)
{
    static const QRegularExpression suffix(QStringLiteral("(@@\\d+|:\\d+)$"));
    // The setting is tried whole first, so an image whose file name really ends in ":2" is not
    // cut. Only when that path does not exist is a trailing partition number or byte offset
    // removed: a missing "disk.img:2" is reported as "disk.img".
    const QString file = QFileInfo::exists(setting) ? setting : QString(setting).remove(suffix);
    if (QFileInfo::exists(file)) {
        return fromSettings
                   ? DriveMap::tr("that is neither a folder nor a disk image file")
                   : DriveMap::tr("%1 is neither a folder nor a disk image file").arg(file);
    }
    // The bare reason fits after settingError's "is mapped to %2, but". In every other case the
    // file is named, because it differs from the setting or because the setDrive wording has no
    // such lead-in.
    if (file == setting && fromSettings)
        return DriveMap::tr("that does not exist");
    return DriveMap::tr("%1 does not exist").arg(file);
}

} // namespace

// Each map starts with its own read-mode ImageVolumes. Copies made with the copy constructor share
// it through the shared pointer.
DriveMap::DriveMap(SettingsStore store)
    : m_store(std::move(store)), m_volumes(std::make_shared<ImageVolumes>(ImageVolumes::Mode::Read))
{}

DriveMap DriveMap::forWriting() const
{
    // The copy keeps the store and the setDrive overrides, but gets a fresh write-mode
    // ImageVolumes rather than sharing this map's read-mode one.
    DriveMap map(*this);
    map.m_volumes = std::make_shared<ImageVolumes>(ImageVolumes::Mode::Write);
    return map;
}

bool DriveMap::commitWrites(QString& error)
{
    // Copies of a map share m_volumes, so committing through any one of them commits the writes
    // made through all of them.
    return m_volumes->commit(error);
}

void DriveMap::setDrive(QChar letter, const QString& setting)
{
    // Keyed by the upper-case letter, as location looks it up; a later call for the same letter
    // replaces the earlier one. An empty setting falls through to the Wine dosdevices link in
    // location.
    m_drives.insert(letter.toUpper(), setting);
}

HostPath DriveMap::toHostPath(const QString& windowsPath) const
{
    const auto parsed = splitWindowsPath(windowsPath);
    if (!parsed)
        return {{}, notWindowsPathError(windowsPath)};
    // driveFolder turns a drive kept in a disk image into an error, so the loop below only runs
    // for folder drives.
    HostPath result = driveFolder(parsed->drive);
    if (!result.ok())
        return result;
    // Each component is looked up in the folder built so far, so case is matched level by level.
    // Once one is missing, every later name keeps its case as written.
    for (const QString& component : parsed->components)
        result.path = joinHostPath(result.path, findEntry(result.path, component));
    return result;
}

DriveFile DriveMap::resolve(const QString& windowsPath) const
{
    // windowsPath is filled in before any check, so even a DriveFile that fails to parse carries
    // the path it was asked for.
    DriveFile file;
    file.windowsPath = windowsPath;
    const auto parsed = splitWindowsPath(windowsPath);
    if (!parsed) {
        file.error = notWindowsPathError(windowsPath);
        return file;
    }
    // location is used rather than driveFolder, so an image drive yields an image path instead of
    // an error.
    const DriveLocation drive = location(parsed->drive);
    if (!drive.ok()) {
        file.error = drive.error;
        // refused is carried over, so a caller can tell a write refused into an image from a drive
        // that is missing.
        file.refused = drive.refused;
        return file;
    }
    if (!drive.inImage()) {
        // hostRoot is the drive folder itself, the bound that writes on a folder drive must stay
        // within.
        file.hostRoot = drive.folder;
        file.hostPath = drive.folder;
        for (const QString& component : parsed->components)
            file.hostPath = joinHostPath(file.hostPath, findEntry(file.hostPath, component));
        return file;
    }
    // Names are checked only for image drives, where mtools would read these characters as
    // patterns or drive letters. On folder drives the host decides what a name may hold.
    for (const QString& component : parsed->components) {
        if (const QString reason = FatImage::nameError(component); !reason.isEmpty()) {
            file.error = tr("%1: %2").arg(windowsPath, reason);
            return file;
        }
    }
    file.image = drive.image;
    // The components were already resolved, so C:\WINDOWS\..\LOGO.SYS gives /LOGO.SYS. A path with
    // no components gives "/", the volume's root.
    file.imagePath = u'/' + parsed->components.join(u'/');
    return file;
}

HostPath DriveMap::driveFolder(QChar letter) const
{
    const DriveLocation drive = location(letter);
    if (!drive.ok())
        return {{}, drive.error};
    if (drive.inImage()) {
        return {{},
                tr("Drive %1: is kept in the disk image %2, which is no folder of this machine.")
                    .arg(QString(letter.toUpper()), drive.image.path())};
    }
    return {drive.folder, {}};
}

DriveLocation DriveMap::location(QChar letter) const
{
    // Upper-casing first lets callers pass 'c'. Anything outside A to Z is reported as no drive
    // letter, with mapped false.
    const QChar drive = letter.toUpper();
    if (drive < u'A' || drive > u'Z')
        return {{}, {}, tr("%1: is not a drive letter.").arg(letter), false};
    const auto key = settings();
    // A letter given to setDrive wins over the settings even when its value is empty. fromSettings
    // picks which wording the error messages use.
    const bool fromSettings = !m_drives.contains(drive);
    const QString setting = !fromSettings
                                ? m_drives.value(drive)
                                : (key ? key->readString(drive).value_or(QString()) : QString());
    if (!setting.isEmpty()) {
        // A folder is tried as a Wine prefix first. Only a folder without a dosdevices folder is
        // taken as the drive itself, cleaned by QDir::cleanPath.
        if (QFileInfo(setting).isDir()) {
            if (std::optional<DriveLocation> wine = wineDrive(drive, setting))
                return *wine;
            return {QDir::cleanPath(setting), {}, {}, true};
        }
        // Anything that is not a folder goes to the image volumes. In a map from forWriting, this
        // is where a write into the image can be refused.
        const ImageVolumes::Opened opened = m_volumes->open(setting);
        if (opened.volume)
            return {{}, *opened.volume, {}, true};
        // A refused image still counts as mapped. Its refused flag is set so that resolve can pass
        // it on.
        if (opened.refused) {
            DriveLocation refused{
                {}, {}, tr("Drive %1: was not written: %2.").arg(drive).arg(opened.error), true};
            refused.refused = true;
            return refused;
        }
        // The opener's own reason wins. Without one, the setting is examined to tell a missing
        // path from something that exists but is unusable.
        const QString reason =
            !opened.error.isEmpty() ? opened.error : missingSettingReason(setting, fromSettings);
        return {{}, {}, settingError(drive, setting, reason, fromSettings), true};
    }
    // With no setting, the letter's link in the default Wine prefix's dosdevices is followed to
    // its canonical folder. A link that leads to no folder leaves the drive unmapped.
    const QFileInfo link(winePrefix() + QLatin1String("/dosdevices/") + drive.toLower() + u':');
    if (link.isDir())
        return {link.canonicalFilePath(), {}, {}, true};
    // Besides a bad letter, this is the only return that sets mapped to false.
    return {{}, {}, unmappedError(drive), false};
}

std::optional<DriveLocation> DriveMap::wineDrive(QChar letter, const QString& folder) const
{
    // A Wine prefix holds its drives as links in dosdevices; a Windows drive has no such folder.
    if (!QFileInfo(folder + QLatin1String("/dosdevices")).isDir())
        return std::nullopt;
    // The letter's own link takes precedence over drive_c.
    const QFileInfo link(folder + QLatin1String("/dosdevices/") + letter.toLower() + u':');
    if (link.isDir())
        return DriveLocation{link.canonicalFilePath(), {}, {}, true};
    const QFileInfo driveC(folder + QLatin1String("/drive_c"));
    // drive_c stands in for C: only when the prefix has no c: link that leads to a folder.
    if (letter == u'C' && driveC.isDir())
        return DriveLocation{driveC.canonicalFilePath(), {}, {}, true};
    // A prefix without the letter still counts as mapped, with an error naming the link that was
    // looked for.
    return DriveLocation{{},
                         {},
                         tr("Drive %1: is mapped to the Wine prefix %2, which has no drive %1: "
                            "(no link %2/dosdevices/%3:).")
                             .arg(QString(letter), folder, QString(letter.toLower())),
                         true};
}

QString DriveMap::settingError(QChar drive, const QString& setting, const QString& reason,
                               bool fromSettings) const
{
    // An override from setDrive has no settings entry to change, so the message names only the
    // setting.
    if (!fromSettings)
        return tr("Drive %1: cannot be %2: %3.").arg(QString(drive), setting, reason);
    return tr("Drive %1: is mapped to %2, but %3. Change \"%1\" under [HKEY_CURRENT_USER\\%4] in "
              "%5.")
        .arg(QString(drive), setting, reason, drivesKey(), m_store.filePath());
}

QString DriveMap::unmappedError(QChar drive) const
{
    return tr("Drive %1: is not mapped to a folder. Add \"%1\"=\"/path/to/folder\" (or the path "
              "of a FAT disk image) under [HKEY_CURRENT_USER\\%2] in %3, or create the Wine link "
              "%4/dosdevices/%5:.")
        .arg(QString(drive), drivesKey(), m_store.filePath(), winePrefix(),
             QString(drive.toLower()));
}

bool DriveMap::setDriveFolder(QChar letter, const QString& folder, QString& error)
{
    std::optional<SettingsKey> key = m_store.openKey(drivesKey(), true, &error);
    if (!key)
        return false;
    // The value name is the upper-case letter, which is what location reads. A setDrive override
    // for the same letter in this map still wins over what is written here.
    if (!key->writeString(QString(letter.toUpper()), folder)) {
        error = key->errorString();
        return false;
    }
    return true;
}

QList<Drive> DriveMap::drives() const
{
    QList<Drive> result;
    // Every letter goes through location, so a drive whose setting is broken or refused is left
    // out of the list, not reported.
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const DriveLocation drive = location(letter);
        if (drive.ok()) {
            result.append({letter, QString(letter) + QLatin1String(":\\"),
                           drive.inImage() ? drive.image.path() : drive.folder, drive.image,
                           driveType(letter), isCompressed(letter)});
        }
    }
    return result;
}

DriveType DriveMap::driveType(QChar letter) const
{
    static const std::array<std::pair<QLatin1String, DriveType>, 5> kNames{{
        {QLatin1String("removable"), DriveType::Removable},
        {QLatin1String("fixed"), DriveType::Fixed},
        {QLatin1String("remote"), DriveType::Remote},
        {QLatin1String("cdrom"), DriveType::CdRom},
        {QLatin1String("ramdisk"), DriveType::RamDisk},
    }};
    const auto key = settings();
    const QString name =
        key ? key->readString(QLatin1String("Type") + letter.toUpper()).value_or(QString())
            : QString();
    // Compared without regard to case; a missing, empty or unknown TypeX value gives Fixed.
    for (const auto& [text, type] : kNames) {
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return type;
    }
    return DriveType::Fixed;
}

bool DriveMap::isCompressed(QChar letter) const
{
    const auto key = settings();
    // Only the integer 1 marks a drive as compressed. No key or no CompressedX value counts as not
    // compressed.
    return key && key->readInteger(QLatin1String("Compressed") + letter.toUpper()) == 1;
}

QString DriveMap::windowsDirectory() const
{
    const auto key = settings();
    QString directory =
        key ? key->readString(QStringLiteral("WindowsDir")).value_or(QString()) : QString();
    if (directory.isEmpty())
        return kDefaultWindowsDirectory;
    // Keep C:\ whole, but drop the separator from C:\WIN98\ so that sub-folders join cleanly.
    while (directory.size() > 3 && (directory.endsWith(u'\\') || directory.endsWith(u'/')))
        directory.chop(1);
    return directory;
}

QString DriveMap::systemDirectory() const
{
    const QString windows = windowsDirectory();
    return windows.endsWith(u'\\') ? windows + QLatin1String("SYSTEM")
                                   : windows + QLatin1String("\\SYSTEM");
}

HostPath DriveMap::tempDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is used only when it is set and is an existing folder. Otherwise quv/tmp
    // under the user's generic cache location is used.
    const QString folder =
        !runtime.isEmpty() && QFileInfo(runtime).isDir()
            ? runtime + QLatin1String("/quv")
            : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                  QLatin1String("/quv/tmp");
    QString reason;
    if (!makePrivateFolder(folder, &reason))
        return {{}, tr("Could not create the folder %1: %2.").arg(folder, reason)};
    // A folder that was already there may be open to others.
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {{}, tr("Could not make the folder %1 private to you.").arg(folder)};
    return {folder, {}};
}

QString DriveMap::winePrefix()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    return prefix.isEmpty() ? QDir::homePath() + QLatin1String("/.wine") : prefix;
}

std::optional<SettingsKey> DriveMap::settings() const
{
    // Each reader treats a nullopt key as if the value were absent.
    return m_store.openKey(drivesKey(), false);
}

} // namespace quv
