// The current user's settings, kept as keys and typed values in a REGEDIT4 text file in place
// of the registry. Every call reads the file anew; every write locks it and changes one thing.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace quv {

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
    SettingsKey(QString filePath, QString path, int lockWaitMs);

    QString sectionPath() const;
    bool writeData(const QString& name, const QString& data);

    QString m_filePath;
    QString m_path;
    QString m_error;
    int m_lockWaitMs;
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

private:
    QString m_filePath;
    int m_lockWaitMs;
};

} // namespace quv
