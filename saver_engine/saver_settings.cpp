// The saver's two settings readers, each with its own defaults and limits, and the dialog's
// writer.
#include "saver_engine/saver_settings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace quv {

namespace {

const QLatin1String kLogoSize("LogoSize");
const QLatin1String kMovementDelay("MovementDelay");
const QLatin1String kAnimationDelay("AnimationDelay");
const QLatin1String kChangeSeconds("ChangeSeconds");
const QLatin1String kRandom("Random");

// Replaces value by the stored integer, clamped to the range; a missing value leaves it.
void readClamped(const SettingsKey& key, const QString& name, const SettingRange& range, int& value)
{
    if (const auto stored = key.readInteger(name))
        value = range.clamp(*stored);
}

void readFlag(const SettingsKey& key, const QString& name, bool& value)
{
    if (const auto stored = key.readInteger(name))
        value = *stored != 0;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

QString saverSettingsKey()
{
    return QStringLiteral("Software\\Quv\\LogoSaver");
}

QString saverLogosKey()
{
    return QStringLiteral("Software\\Quv\\LogoSaver\\Logos");
}

double logoSizeDivisor(int logoSize)
{
    return 4.0 - logoSize * 0.5;
}

EngineSettings applyOverrides(EngineSettings settings, const SettingsOverrides& overrides)
{
    if (overrides.logoSize)
        settings.logoSize = kEngineLimits.logoSize.clamp(*overrides.logoSize);
    if (overrides.movementDelay)
        settings.movementDelay = kEngineLimits.movementDelay.clamp(*overrides.movementDelay);
    if (overrides.animationDelay)
        settings.animationDelay = kEngineLimits.animationDelay.clamp(*overrides.animationDelay);
    if (overrides.changeSeconds)
        settings.changeTime = kEngineLimits.changeSeconds.clamp(*overrides.changeSeconds) * 1000;
    if (overrides.randomOrder)
        settings.randomOrder = *overrides.randomOrder;
    return settings;
}

QStringList expandLogoList(const QStringList& filesAndFolders)
{
    QStringList files;
    for (const QString& path : filesAndFolders) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            files << path;
            continue;
        }
        QDir folder(path);
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            files << folder.filePath(name);
    }
    return files;
}

EngineSettings readEngineSettings(const SettingsStore& store)
{
    EngineSettings settings;
    const auto key = store.openKey(saverSettingsKey(), false);
    if (!key)
        return settings;
    readClamped(*key, kLogoSize, kEngineLimits.logoSize, settings.logoSize);
    readClamped(*key, kMovementDelay, kEngineLimits.movementDelay, settings.movementDelay);
    readClamped(*key, kAnimationDelay, kEngineLimits.animationDelay, settings.animationDelay);
    int seconds = settings.changeTime / 1000;
    readClamped(*key, kChangeSeconds, kEngineLimits.changeSeconds, seconds);
    settings.changeTime = seconds * 1000;
    readFlag(*key, kRandom, settings.randomOrder);
    return settings;
}

DialogSettings readDialogSettings(const SettingsStore& store, QString* error)
{
    DialogSettings settings;
    const auto key = store.openKey(saverSettingsKey(), false);
    if (!key)
        return settings;
    readClamped(*key, kLogoSize, kDialogLimits.logoSize, settings.logoSize);
    readClamped(*key, kMovementDelay, kDialogLimits.movementDelay, settings.movementDelay);
    readClamped(*key, kAnimationDelay, kDialogLimits.animationDelay, settings.animationDelay);
    readClamped(*key, kChangeSeconds, kDialogLimits.changeSeconds, settings.changeSeconds);
    readFlag(*key, kRandom, settings.randomOrder);

    const auto logos = store.openKey(saverLogosKey(), false);
    if (!logos)
        return settings;
    for (const QString& name : logos->valueNames()) {
        const auto path = logos->readString(name);
        if (!path) {
            setError(error,
                     QCoreApplication::translate("DialogSettings",
                                                 "The logo \"%1\" under "
                                                 "[HKEY_CURRENT_USER\\%2] in %3 is not a "
                                                 "string value; the list ends before it.")
                         .arg(name, saverLogosKey(), QDir::toNativeSeparators(store.filePath())));
            break;
        }
        settings.logos.append(*path);
    }
    return settings;
}

bool writeDialogSettings(const SettingsStore& store, const DialogSettings& settings, QString* error)
{
    auto key = store.openKey(saverSettingsKey(), true, error);
    if (!key)
        return false;
    const bool written = key->writeInteger(kLogoSize, settings.logoSize) &&
                         key->writeInteger(kMovementDelay, settings.movementDelay) &&
                         key->writeInteger(kAnimationDelay, settings.animationDelay) &&
                         key->writeInteger(kChangeSeconds, settings.changeSeconds) &&
                         key->writeInteger(kRandom, settings.randomOrder ? 1 : 0);
    if (!written) {
        setError(error, key->errorString());
        return false;
    }

    auto logos = store.openKey(saverLogosKey(), true, error);
    if (!logos)
        return false;
    for (const QString& name : logos->valueNames()) {
        if (!logos->deleteValue(name)) {
            setError(error, logos->errorString());
            return false;
        }
    }
    for (qsizetype i = 0; i < settings.logos.size(); ++i) {
        if (!logos->writeString(QString::number(i), settings.logos[i])) {
            setError(error, logos->errorString());
            return false;
        }
    }
    return true;
}

} // namespace quv
