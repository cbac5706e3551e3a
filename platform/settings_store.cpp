// The current user's settings, kept as keys and typed values in a REGEDIT4 text file in place
// of the registry. Every call reads the file anew, unless the store is a snapshot read once; every
// write locks it and changes one thing, or the changes of a batch together.
#include "platform/settings_store.h"

#include "platform/private_folder.h"
#include "platform/regedit_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <functional>

namespace quv {

namespace {

// Every section the store reads or writes lies under this root; sectionOf puts it in front of a
// relative path, and the empty relative path names the root itself.
const QLatin1String kRoot("HKEY_CURRENT_USER");

// A write takes milliseconds, so an older lock was left by a writer that hung; QLockFile
// already sees through the locks of writers that died.
constexpr int kStaleLockMs = 10'000;
// How long updateFile's tryLock waits for another writer's lock unless setLockWait changes it;
// QLockFile tries just once when given 0 and waits forever when given a negative time.
constexpr int kDefaultLockWaitMs = 10'000;

// Lets callers pass a null error pointer, as the public methods' default arguments do; the text is
// then dropped.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Gives the phrase that completes the warning in reportSkippedLines; Unreadable, and any value
// outside the enum, falls through to the last return.
QString skipText(RegeditFile::SkipReason reason)
{
    switch (reason) {
    case RegeditFile::SkipReason::UnclosedKey:
        return SettingsStore::tr("a key line without its closing ], and the values under it");
    case RegeditFile::SkipReason::NoKey:
        return SettingsStore::tr("a value before the first key");
    case RegeditFile::SkipReason::BadData:
        return SettingsStore::tr("a value that is neither a string in quotes, a dword nor hex "
                                 "bytes");
    case RegeditFile::SkipReason::Unreadable:
        break;
    }
    return SettingsStore::tr("a line that is neither a key, a value nor a comment");
}

// Says once per process for each file and line that a line is skipped, by the line's text, so
// that a line moved by a write is not reported again; the line stays in the file as it is.
void reportSkippedLines(const QString& filePath, const RegeditFile& file)
{
    // Shared by every store and thread of the process, hence the mutex; the set only grows, so it
    // lasts until the process ends.
    static QMutex mutex;
    static QSet<QString> reported;
    for (const RegeditFile::SkippedLine& line : file.skippedLines()) {
        const QString place = QStringLiteral("%1:%2").arg(filePath).arg(line.number);
        {
            const QMutexLocker locker(&mutex);
            // Two skipped lines with the same text in one file share one entry, so only the first
            // of them is reported, under its own line number.
            const QString seen = filePath + u'\n' + line.text;
            if (reported.contains(seen))
                continue;
            reported.insert(seen);
        }
        qWarning().noquote() << SettingsStore::tr("%1: skipped %2; the file keeps it as it is.")
                                    .arg(place, skipText(line.reason));
    }
}

// A missing file reads as an empty one.
std::optional<RegeditFile> readFile(const QString& filePath, QString* error)
{
    // A file that exists but cannot be opened is a failure, with Qt's reason in error, not an
    // empty file.
    QFile file(filePath);
    if (!file.exists())
        return RegeditFile();
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, SettingsStore::tr("Could not read %1: %2.")
                            .arg(QDir::toNativeSeparators(filePath), file.errorString()));
        return std::nullopt;
    }
    // parse never fails, so once the bytes are read nothing else can fail; skipped lines are
    // passed for reporting on every read, and reportSkippedLines filters out repeats.
    RegeditFile parsed = RegeditFile::parse(file.readAll());
    reportSkippedLines(filePath, parsed);
    return parsed;
}

// The key path without doubled or outer backslashes, e.g. Software\Quv\LogoSaver.
QString relativeKeyPath(const QString& path)
{
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

// The key's section in the file, e.g. HKEY_CURRENT_USER\Software\Quv\LogoSaver.
QString sectionOf(const QString& relative)
{
    // The empty path maps to the bare root, with no trailing backslash.
    return relative.isEmpty() ? QString(kRoot) : kRoot + u'\\' + relative;
}

// openKey checks the path after relativeKeyPath, while apply checks it as given; the two hold the
// same characters apart from backslashes, and a backslash is not below 0x20.
bool isValidKeyPath(const QString& path)
{
    // A control character in a key name would break the file's key lines.
    return std::none_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// The file as a store reads it: its snapshot, or the file read anew.
std::shared_ptr<const RegeditFile> currentFile(const QString& filePath,
                                               const std::shared_ptr<const RegeditFile>& snapshot,
                                               QString* error)
{
    // A snapshot is answered from memory and cannot fail. Without one, each call reads and parses
    // the whole file, and a read failure gives nullptr with the reason in error.
    if (snapshot)
        return snapshot;
    auto file = readFile(filePath, error);
    return file ? std::make_shared<const RegeditFile>(std::move(*file)) : nullptr;
}

QString snapshotError(const QString& filePath)
{
    return SettingsStore::tr("Could not change %1: these settings were read once to be used, not "
                             "changed.")
        .arg(QDir::toNativeSeparators(filePath));
}

// Called only after tryLock has failed; LockFailedError is what a wait that ran out gives, so the
// first message also covers a writer that held the lock past the lock wait.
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
bool updateFile(const QString& filePath, int lockWaitMs, QString& error,
                const std::function<bool(RegeditFile&)>& change)
{
    // Cleared first so that the caller's string holds only this call's failure; it stays empty on
    // success, including when change leaves the file as it is.
    error.clear();
    const QString folder = QFileInfo(filePath).absolutePath();
    QString reason;
    // The folder must exist before the lock, because the lock file is made beside the settings
    // file.
    if (!makePrivateFolder(folder, &reason)) {
        error = SettingsStore::tr("Could not create the folder %1: %2.")
                    .arg(QDir::toNativeSeparators(folder), reason);
        return false;
    }
    // QLockFile unlocks when lock goes out of scope at any return below, so one lock spans the
    // read, the change and the write.
    QLockFile lock(filePath + QLatin1String(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(lockWaitMs)) {
        error = lockError(lock, filePath);
        return false;
    }
    // On failure, error holds readFile's reason. A missing file reads as empty, so the first write
    // creates it.
    auto file = readFile(filePath, &error);
    if (!file)
        return false;
    // When change reports nothing changed, the write is skipped but the call still succeeds; this
    // is how openKey of an existing key and deleteValue of a missing value avoid rewriting the
    // file.
    if (!change(*file))
        return true;
    const QByteArray bytes = file->toBytes();
    // QSaveFile writes to a temporary file, and only commit() replaces the settings file; a failed
    // open, a short write or a failed commit leaves the old file whole, and readers never see a
    // half-written one.
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        error = SettingsStore::tr("Could not write %1: %2.")
                    .arg(QDir::toNativeSeparators(filePath), out.errorString());
        return false;
    }
    return true;
}

} // namespace

// A null snapshot makes the key read the file on each call and write through updateFile; a
// non-null one makes it answer reads from memory and refuse writes.
SettingsKey::SettingsKey(QString filePath, QString path, int lockWaitMs,
                         std::shared_ptr<const RegeditFile> snapshot)
    : m_filePath(std::move(filePath)), m_path(std::move(path)), m_lockWaitMs(lockWaitMs),
      m_snapshot(std::move(snapshot))
{}

// Read failures are dropped here, so a file that cannot be read answers every read as a missing
// value and valueNames as an empty list.
std::shared_ptr<const RegeditFile> SettingsKey::file() const
{
    return currentFile(m_filePath, m_snapshot, nullptr);
}

QString SettingsKey::sectionPath() const
{
    return sectionOf(m_path);
}

// Gives nullopt for a missing value, for one written as "Name"=-, and for data that dwordOf does
// not accept, such as a quoted string.
std::optional<qint32> SettingsKey::readInteger(const QString& name) const
{
    const auto file = this->file();
    const auto data = file ? file->valueData(sectionPath(), name) : std::nullopt;
    return data ? RegeditFile::dwordOf(*data) : std::nullopt;
}

std::optional<QString> SettingsKey::readString(const QString& name) const
{
    const auto file = this->file();
    const auto data = file ? file->valueData(sectionPath(), name) : std::nullopt;
    return data ? RegeditFile::stringOf(*data) : std::nullopt;
}

bool SettingsKey::writeInteger(const QString& name, qint32 value)
{
    return writeData(name, RegeditFile::dwordData(value));
}

bool SettingsKey::writeString(const QString& name, const QString& value)
{
    return writeData(name, RegeditFile::stringData(value));
}

// A snapshot key refuses before any lock is taken. The change always reports true, so the file is
// rewritten even when the value already holds this data; setValue adds the key's section when the
// file has none.
bool SettingsKey::writeData(const QString& name, const QString& data)
{
    if (m_snapshot) {
        m_error = snapshotError(m_filePath);
        return false;
    }
    return updateFile(m_filePath, m_lockWaitMs, m_error, [&](RegeditFile& file) {
        file.setValue(sectionPath(), name, data);
        return true;
    });
}

QStringList SettingsKey::valueNames() const
{
    const auto file = this->file();
    return file ? file->valueNames(sectionPath()) : QStringList();
}

// found is set inside the change, which runs only once the lock is held and the file is read; it
// stays false when the folder, the lock or the read fails.
bool SettingsKey::deleteValue(const QString& name)
{
    if (m_snapshot) {
        m_error = snapshotError(m_filePath);
        return false;
    }
    bool found = false;
    const bool written = updateFile(m_filePath, m_lockWaitMs, m_error, [&](RegeditFile& file) {
        found = file.removeValue(sectionPath(), name);
        return found;
    });
    // The update succeeded without writing because the value was absent; this still fails, with a
    // message of its own.
    if (written && !found) {
        m_error = tr("There is no value \"%1\" under [%2] in %3.")
                      .arg(name, sectionPath(), QDir::toNativeSeparators(m_filePath));
    }
    return written && found;
}

SettingsStore::SettingsStore(QString filePath)
    : m_filePath(std::move(filePath)), m_lockWaitMs(kDefaultLockWaitMs)
{}

QString SettingsStore::defaultPath()
{
    // A non-empty QUV_REGISTRY wins; an empty one falls through to the generic config folder Qt
    // reports for this user.
    const QString named = qEnvironmentVariable("QUV_REGISTRY");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/quv/user.reg");
}

std::optional<SettingsKey> SettingsStore::openKey(const QString& path, bool create,
                                                  QString* error) const
{
    const QString relative = relativeKeyPath(path);
    if (!isValidKeyPath(relative)) {
        setError(error, tr("\"%1\" is not a valid key name.").arg(path));
        return std::nullopt;
    }
    SettingsKey key(m_filePath, relative, m_lockWaitMs, m_snapshot);
    // The root always exists, so its key is returned without reading or writing the file, even
    // with create.
    if (relative.isEmpty())
        return key;
    const QString section = key.sectionPath();
    // Without create, or on a snapshot, the key must already be in the file; hasKey also counts a
    // key that appears only as the parent of another section. On a snapshot, a create of a missing
    // key fails as a write would, and a read failure leaves currentFile's reason in error.
    if (!create || m_snapshot) {
        const auto file = currentFile(m_filePath, m_snapshot, error);
        if (file && file->hasKey(section))
            return key;
        if (file && create)
            setError(error, snapshotError(m_filePath));
        else if (file)
            setError(error, tr("There is no key [%1] in %2.")
                                .arg(section, QDir::toNativeSeparators(m_filePath)));
        return std::nullopt;
    }
    QString failure;
    // hasKey is checked first because addKey looks only for the key's own section; a key implied
    // by a child section gets no section of its own, and returning false spares the write.
    const bool written = updateFile(m_filePath, m_lockWaitMs, failure, [&](RegeditFile& file) {
        return !file.hasKey(section) && file.addKey(section);
    });
    if (!written) {
        setError(error, failure);
        return std::nullopt;
    }
    return key;
}

bool SettingsStore::apply(const SettingsBatch& batch, QString* error) const
{
    // A snapshot refuses the whole batch before any path is checked or lock taken.
    if (m_snapshot) {
        setError(error, snapshotError(m_filePath));
        return false;
    }
    // Every path is checked before the lock is taken, so one bad path fails the batch and nothing
    // is written.
    for (const SettingsBatch::Change& change : batch.m_changes) {
        if (!isValidKeyPath(change.keyPath)) {
            setError(error, tr("\"%1\" is not a valid key name.").arg(change.keyPath));
            return false;
        }
    }
    QString failure;
    const bool written = updateFile(m_filePath, m_lockWaitMs, failure, [&](RegeditFile& file) {
        // Changes run in batch order on one parsed file: a clearKey after a write to the same key
        // removes that write, and a write after a clear survives. All of them reach the disk in
        // the single replacement that updateFile makes.
        for (const SettingsBatch::Change& change : batch.m_changes) {
            const QString path = sectionOf(relativeKeyPath(change.keyPath));
            if (change.value) {
                file.setValue(path, change.value->first, change.value->second);
            } else {
                // addKey does nothing when the key already has a section, so a clear creates a
                // missing key and also empties an existing one; sub-keys keep their values.
                file.addKey(path);
                file.clearValues(path);
            }
        }
        // An empty batch leaves the file unwritten, yet it still succeeds only if the lock is
        // taken and the file can be read.
        return !batch.isEmpty();
    });
    if (!written)
        setError(error, failure);
    return written;
}

SettingsStore SettingsStore::snapshot(const QStringList& keyPaths, QString* error) const
{
    // The copy keeps the file path and lock wait; only its m_snapshot is replaced, so this store
    // is left as it was.
    SettingsStore copy(*this);
    auto kept = std::make_shared<RegeditFile>();
    // On a store that is already a snapshot, this reads that snapshot, so the result holds at most
    // the keys it kept.
    const auto file = currentFile(m_filePath, m_snapshot, error);
    if (file) {
        for (const QString& keyPath : keyPaths) {
            const QString section = sectionOf(relativeKeyPath(keyPath));
            // Keys absent from the file are left out, so on the snapshot openKey fails for them.
            if (!file->hasKey(section))
                continue;
            // Added even when the key has no values, so that hasKey and openKey on the snapshot
            // find it.
            kept->addKey(section);
            for (const QString& name : file->valueNames(section)) {
                // valueData gives the winning line of each name and nothing for a "Name"=- value,
                // which is thus left out; only the named sections are walked, so sub-keys are not
                // copied.
                if (const auto data = file->valueData(section, name))
                    kept->setValue(section, name, *data);
            }
        }
    }
    // Held as const from here on, so the copy and every key it opens share one RegeditFile that
    // nothing changes.
    copy.m_snapshot = std::move(kept);
    return copy;
}

// The data is formatted now; the key path is kept as given and is checked and normalized only in
// apply.
void SettingsBatch::writeInteger(const QString& keyPath, const QString& name, qint32 value)
{
    m_changes.push_back({keyPath, std::make_pair(name, RegeditFile::dwordData(value))});
}

void SettingsBatch::writeString(const QString& keyPath, const QString& name, const QString& value)
{
    m_changes.push_back({keyPath, std::make_pair(name, RegeditFile::stringData(value))});
}

void SettingsBatch::clearKey(const QString& keyPath)
{
    m_changes.push_back({keyPath, std::nullopt});
}

} // namespace quv
