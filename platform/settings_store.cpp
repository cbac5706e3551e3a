// The current user's settings, kept as keys and typed values in a REGEDIT4 text file in place
// of the registry. Every call reads the file anew; every write locks it and changes one thing.
#include "platform/settings_store.h"

#include "platform/private_folder.h"
#include "platform/regedit_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <functional>

namespace quv {

namespace {

const QLatin1String kRoot("HKEY_CURRENT_USER");

// A write takes milliseconds, so an older lock was left by a writer that hung; QLockFile
// already sees through the locks of writers that died.
constexpr int kStaleLockMs = 10'000;
constexpr int kLockWaitMs = 10'000;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A missing file reads as an empty one.
std::optional<RegeditFile> readFile(const QString& filePath, QString* error)
{
    QFile file(filePath);
    if (!file.exists())
        return RegeditFile();
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, SettingsStore::tr("Could not read %1: %2.")
                            .arg(QDir::toNativeSeparators(filePath), file.errorString()));
        return std::nullopt;
    }
    return RegeditFile::parse(file.readAll());
}

QString lockError(const QLockFile& lock, const QString& filePath)
{
    const QString file = QDir::toNativeSeparators(filePath);
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return SettingsStore::tr("Could not change %1: another program keeps it locked.").arg(file);
    case QLockFile::PermissionError:
        return SettingsStore::tr("Could not change %1: no permission to create its lock file.")
            .arg(file);
    default:
        return SettingsStore::tr("Could not change %1: its lock file could not be made.").arg(file);
    }
}

// Applies one change to the file as it stands under the lock, so that what other programs
// wrote in the meantime is kept. change returns false when it leaves the file as it is.
bool updateFile(const QString& filePath, QString& error,
                const std::function<bool(RegeditFile&)>& change)
{
    error.clear();
    const QString folder = QFileInfo(filePath).absolutePath();
    QString reason;
    if (!makePrivateFolder(folder, &reason)) {
        error = SettingsStore::tr("Could not create the folder %1: %2.")
                    .arg(QDir::toNativeSeparators(folder), reason);
        return false;
    }
    QLockFile lock(filePath + QLatin1String(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) {
        error = lockError(lock, filePath);
        return false;
    }
    auto file = readFile(filePath, &error);
    if (!file)
        return false;
    if (!change(*file))
        return true;
    const QByteArray bytes = file->toBytes();
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        error = SettingsStore::tr("Could not write %1: %2.")
                    .arg(QDir::toNativeSeparators(filePath), out.errorString());
        return false;
    }
    return true;
}

} // namespace

SettingsKey::SettingsKey(QString filePath, QString path)
    : m_filePath(std::move(filePath)), m_path(std::move(path))
{}

QString SettingsKey::sectionPath() const
{
    return m_path.isEmpty() ? QString(kRoot) : kRoot + u'\\' + m_path;
}

std::optional<qint32> SettingsKey::readInteger(const QString& name) const
{
    const auto file = readFile(m_filePath, nullptr);
    const RegeditKey* key = file ? file->findKey(sectionPath()) : nullptr;
    const RegeditValue* value = key ? key->findValue(name) : nullptr;
    return value ? RegeditFile::dwordOf(value->data) : std::nullopt;
}

std::optional<QString> SettingsKey::readString(const QString& name) const
{
    const auto file = readFile(m_filePath, nullptr);
    const RegeditKey* key = file ? file->findKey(sectionPath()) : nullptr;
    const RegeditValue* value = key ? key->findValue(name) : nullptr;
    return value ? RegeditFile::stringOf(value->data) : std::nullopt;
}

bool SettingsKey::writeInteger(const QString& name, qint32 value)
{
    return writeData(name, RegeditFile::dwordData(value));
}

bool SettingsKey::writeString(const QString& name, const QString& value)
{
    return writeData(name, RegeditFile::stringData(value));
}

bool SettingsKey::writeData(const QString& name, const QString& data)
{
    return updateFile(m_filePath, m_error, [&](RegeditFile& file) {
        file.addKey(sectionPath()).setValue(name, data);
        return true;
    });
}

QStringList SettingsKey::valueNames() const
{
    QStringList names;
    const auto file = readFile(m_filePath, nullptr);
    if (const RegeditKey* key = file ? file->findKey(sectionPath()) : nullptr) {
        for (const RegeditValue& value : key->values) {
            if (value.isValue())
                names.append(value.name);
        }
    }
    return names;
}

bool SettingsKey::deleteValue(const QString& name)
{
    bool found = false;
    const bool written = updateFile(m_filePath, m_error, [&](RegeditFile& file) {
        RegeditKey* key = file.findKey(sectionPath());
        found = key && key->removeValue(name);
        return found;
    });
    if (written && !found) {
        m_error = tr("There is no value \"%1\" under [%2] in %3.")
                      .arg(name, sectionPath(), QDir::toNativeSeparators(m_filePath));
    }
    return written && found;
}

SettingsStore::SettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString SettingsStore::defaultPath()
{
    const QString named = qEnvironmentVariable("QUV_REGISTRY");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/quv/user.reg");
}

std::optional<SettingsKey> SettingsStore::openKey(const QString& path, bool create,
                                                  QString* error) const
{
    const QString relative = path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
    // A control character in a key name would break the file's key lines.
    if (std::any_of(relative.begin(), relative.end(), [](QChar c) { return c.unicode() < 0x20; })) {
        setError(error, tr("\"%1\" is not a valid key name.").arg(path));
        return std::nullopt;
    }
    SettingsKey key(m_filePath, relative);
    if (relative.isEmpty())
        return key;
    const QString section = key.sectionPath();
    if (!create) {
        const auto file = readFile(m_filePath, error);
        if (file && file->hasKey(section))
            return key;
        if (file) {
            setError(error, tr("There is no key [%1] in %2.")
                                .arg(section, QDir::toNativeSeparators(m_filePath)));
        }
        return std::nullopt;
    }
    QString failure;
    const bool written = updateFile(m_filePath, failure, [&](RegeditFile& file) {
        if (file.hasKey(section))
            return false;
        file.addKey(section);
        return true;
    });
    if (!written) {
        setError(error, failure);
        return std::nullopt;
    }
    return key;
}

} // namespace quv
