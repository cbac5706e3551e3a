// The saver's settings as the engine reads them, as the options dialog shows them, and the
// dialog's writer of what changed.
#include "saver_engine/saver_settings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace quv {

namespace {

// Reads the saver's stored values into the engine's ranges, and narrows them again to the dialog's
// ranges for display. The dialog writes back only what the user changed, as one batch.
// readEngineSettings starts from EngineSettings defaults, so a missing key or value keeps its
// default. readDialogSettings takes one snapshot of both keys and reads the engine values and the
// logo list from it. settingsChanges compares what was shown with what was chosen, and
// writeDialogSettings turns each change that is present into a batch write.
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
    // Any nonzero integer reads as true; a missing or non-integer value leaves the default.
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
    // Stored and given in seconds, run in milliseconds: a given 3 is clamped to 5 and becomes
    // 5,000.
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
        // Anything that is not a folder, including a path that does not exist, is passed through
        // as it is.
        if (!info.isDir()) {
            files << path;
            continue;
        }
        QDir folder(path);
        // Only the folder's own files are taken, not those of its sub-folders.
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
    // The change time round-trips through seconds: a stored 2 becomes 5 and then 5,000 ms, and
    // with no stored value the default 30,000 stays 30,000.
    int seconds = settings.changeTime / 1000;
    readClamped(*key, kChangeSeconds, kEngineLimits.changeSeconds, seconds);
    settings.changeTime = seconds * 1000;
    readFlag(*key, kRandom, settings.randomOrder);
    return settings;
}

DialogSettings readDialogSettings(const SettingsStore& store, QString* error)
{
    // Read once, however long the list.
    const SettingsStore settingsFile =
        store.isSnapshot() ? store : store.snapshot({saverSettingsKey(), saverLogosKey()}, error);
    const EngineSettings engine = readEngineSettings(settingsFile);
    DialogSettings settings;
    // A value passes the engine's clamp first and then the dialog's: a stored MovementDelay of 500
    // stays 500 for the engine but shows as 100.
    settings.logoSize = kDialogLimits.logoSize.clamp(engine.logoSize);
    settings.movementDelay = kDialogLimits.movementDelay.clamp(engine.movementDelay);
    settings.animationDelay = kDialogLimits.animationDelay.clamp(engine.animationDelay);
    settings.changeSeconds = kDialogLimits.changeSeconds.clamp(engine.changeTime / 1000);
    settings.randomOrder = engine.randomOrder;

    const auto logos = settingsFile.openKey(saverLogosKey(), false);
    if (!logos)
        return settings;
    // Entries are taken in the order valueNames gives. The first value that is not a string stops
    // the loop, and the entries before it are kept.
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

SettingsChanges settingsChanges(const DialogSettings& shown, const DialogSettings& chosen)
{
    SettingsChanges changes;
    // The generic lambda fills a change only when the values differ; for logos the whole lists are
    // compared, so reordering the same files also counts as a change.
    const auto note = [](auto& change, const auto& was, const auto& is) {
        if (is != was)
            change = is;
    };
    note(changes.logoSize, shown.logoSize, chosen.logoSize);
    note(changes.movementDelay, shown.movementDelay, chosen.movementDelay);
    note(changes.animationDelay, shown.animationDelay, chosen.animationDelay);
    note(changes.changeSeconds, shown.changeSeconds, chosen.changeSeconds);
    note(changes.randomOrder, shown.randomOrder, chosen.randomOrder);
    note(changes.logos, shown.logos, chosen.logos);
    return changes;
}

SettingsChanges allSettings(const DialogSettings& settings)
{
    // Fills SettingsChanges in its member order, so every optional holds a value.
    return {settings.logoSize,      settings.movementDelay, settings.animationDelay,
            settings.changeSeconds, settings.randomOrder,   settings.logos};
}

bool writeDialogSettings(const SettingsStore& store, const SettingsChanges& changes, QString* error)
{
    SettingsBatch batch;
    const QString key = saverSettingsKey();
    const auto write = [&](const QLatin1String& name, const std::optional<int>& value) {
        if (value)
            batch.writeInteger(key, name, *value);
    };
    write(kLogoSize, changes.logoSize);
    write(kMovementDelay, changes.movementDelay);
    write(kAnimationDelay, changes.animationDelay);
    write(kChangeSeconds, changes.changeSeconds);
    // Stored as 1 or 0; readFlag takes any nonzero value as true.
    if (changes.randomOrder)
        batch.writeInteger(key, kRandom, *changes.randomOrder ? 1 : 0);
    if (changes.logos) {
        // Clearing first drops the entries beyond the new length: an old list of three replaced by
        // one leaves only "0".
        batch.clearKey(saverLogosKey());
        for (qsizetype i = 0; i < changes.logos->size(); ++i)
            batch.writeString(saverLogosKey(), QString::number(i), changes.logos->at(i));
    }
    // An empty batch is not applied and counts as success.
    return batch.isEmpty() || store.apply(batch, error);
}

} // namespace quv
