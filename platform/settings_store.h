// The current user's settings, kept as keys and typed values in a REGEDIT4 text file in place
// of the registry. Every call reads the file anew, unless the store is a snapshot read once; every
// write locks it and changes one thing, or the changes of a batch together.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quv {

class RegeditFile;
class SettingsStore;

// A key under HKEY_CURRENT_USER. Names of keys and values compare without regard to case;
// a read of a missing value, or of one of another type, gives nullopt.
class SettingsKey
{
    Q_DECLARE_TR_FUNCTIONS(SettingsKey)

public:
    // The path relative to HKEY_CURRENT_USER, e.g. Software\Quv\LogoSaver.
    const QString& path() const { return m_path; }

    std::optional<qint32> readInteger(const QString& name) const;
    std::optional<QString> readString(const QString& name) const;
    // An empty name stands for the key's default value.
    bool writeInteger(const QString& name, qint32 value);
    bool writeString(const QString& name, const QString& value);
    // The names of the key's values in the order they were first written.
    QStringList valueNames() const;
    // Fails when there is no such value.
    bool deleteValue(const QString& name);

    // Why the last write or delete failed, naming the file.
    const QString& errorString() const { return m_error; }

private:
    friend class SettingsStore;
    SettingsKey(QString filePath, QString path, int lockWaitMs,
                std::shared_ptr<const RegeditFile> snapshot);

    QString sectionPath() const;
    std::shared_ptr<const RegeditFile> file() const;
    bool writeData(const QString& name, const QString& data);

    QString m_filePath;
    QString m_path;
    QString m_error;
    int m_lockWaitMs;
    std::shared_ptr<const RegeditFile> m_snapshot;
};

// Changes that SettingsStore::apply makes together: under the lock, to the file as it then
// stands, in one replacement of the file, so that no reader or writer sees a part of them.
class SettingsBatch
{
public:
    // Key paths as for SettingsStore::openKey; a key that is missing is added.
    void writeInteger(const QString& keyPath, const QString& name, qint32 value);
    void writeString(const QString& keyPath, const QString& name, const QString& value);
    // Removes every value of the key; the key stays, and is added when missing.
    void clearKey(const QString& keyPath);
    bool isEmpty() const { return m_changes.empty(); }

private:
    friend class SettingsStore;
    struct Change
    {
        QString keyPath;
        // A value to write, or nothing to clear the key.
        std::optional<std::pair<QString, QString>> value;
    };
    std::vector<Change> m_changes;
};

class SettingsStore
{
    Q_DECLARE_TR_FUNCTIONS(SettingsStore)

public:
    explicit SettingsStore(QString filePath = defaultPath());

    // $QUV_REGISTRY, or $XDG_CONFIG_HOME/quv/user.reg.
    static QString defaultPath();
    const QString& filePath() const { return m_filePath; }
    // How long a write waits for another writer's lock before it fails (10 s unless set).
    void setLockWait(int milliseconds) { m_lockWaitMs = milliseconds; }

    // Without create, fails when the key is absent; with it, writes the key to the file.
    // On failure, error receives the reason.
    std::optional<SettingsKey> openKey(const QString& path, bool create,
                                       QString* error = nullptr) const;

    // Makes the batch's changes together; false, with the reason in error, when the file cannot
    // be written, and then none of them is made.
    bool apply(const SettingsBatch& batch, QString* error = nullptr) const;

    // The file read once, kept in memory with only these keys (their values, not their sub-keys):
    // the store returned answers reads from it and refuses writes. A file that cannot be read
    // gives an empty snapshot, and error the reason. A snapshot belongs to one thread at a time.
    SettingsStore snapshot(const QStringList& keyPaths, QString* error = nullptr) const;
    bool isSnapshot() const { return m_snapshot != nullptr; }

private:
    QString m_filePath;
    int m_lockWaitMs;
    std::shared_ptr<const RegeditFile> m_snapshot;
};

} // namespace quv
