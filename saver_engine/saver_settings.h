// The saver's settings under Software\Quv\LogoSaver and its list of logos under the sub-key
// Logos, as the engine reads them, and as the options dialog shows them and writes what changed.
#pragma once

#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace quv {

QString saverSettingsKey();
QString saverLogosKey();

struct SettingRange
{
    int low;
    int high;
    int clamp(int value) const { return std::clamp(value, low, high); }
};

// The ranges values are kept in: the engine's also bound the command line's values, the
// dialog's are those of its controls.
struct SettingLimits
{
    SettingRange logoSize;
    SettingRange movementDelay;  // ms
    SettingRange animationDelay; // ms
    SettingRange changeSeconds;
};

inline constexpr SettingLimits kEngineLimits{{0, 6}, {1, 1000}, {1, 1000}, {5, 6000}};
// Within the engine's, so that the dialog shows what the saver does.
inline constexpr SettingLimits kDialogLimits{{0, 6}, {1, 100}, {1, 100}, {5, 6000}};

// What the logo size (0 to 6) divides the screen by: 4, 3.5, ..., 1, so that 0 is a quarter of
// the screen and 6 the whole of it.
double logoSizeDivisor(int logoSize);

// What the engine runs with: its defaults for values that are missing or of another type,
// and what it reads clamped to its limits.
struct EngineSettings
{
    int logoSize = 4;        // 0 to 6
    int movementDelay = 5;   // ms, 1 to 1,000
    int animationDelay = 25; // ms, 1 to 1,000
    int changeTime = 30'000; // ms, 5,000 to 6,000,000
    bool randomOrder = false;

    bool operator==(const EngineSettings&) const = default;
};

EngineSettings readEngineSettings(const SettingsStore& store);

// Values given on the command line, which take the place of the stored ones for one run.
struct SettingsOverrides
{
    std::optional<int> logoSize;
    std::optional<int> movementDelay;
    std::optional<int> animationDelay;
    std::optional<int> changeSeconds;
    std::optional<bool> randomOrder;
    // Logo files and folders of logo files, instead of the stored list; empty: the stored list.
    QStringList logos;

    bool operator==(const SettingsOverrides&) const = default;
};

// settings with the given values put in, clamped to the engine's limits.
EngineSettings applyOverrides(EngineSettings settings, const SettingsOverrides& overrides);

// The files of the list: each file as it is, and the files of each folder in name order.
QStringList expandLogoList(const QStringList& filesAndFolders);

// What the options dialog shows: the values the engine runs with (its defaults for values that
// are missing, what is stored clamped to its limits), kept within the dialog's own ranges, and
// the list of logos.
struct DialogSettings
{
    int logoSize = 4;        // 0 to 6
    int movementDelay = 5;   // ms, 1 to 100
    int animationDelay = 25; // ms, 1 to 100
    // 5 to 6,000 as read; written as the dialog's spin edit gives it.
    int changeSeconds = 30;
    bool randomOrder = false;
    // Full paths of logo files, in list order.
    QStringList logos;

    bool operator==(const DialogSettings&) const = default;
};

// A value of the list that is not a string ends the list there, and error names it.
DialogSettings readDialogSettings(const SettingsStore& store, QString* error = nullptr);

// What the user changed in the dialog: OK writes these and nothing else.
struct SettingsChanges
{
    std::optional<int> logoSize;
    std::optional<int> movementDelay;
    std::optional<int> animationDelay;
    std::optional<int> changeSeconds;
    std::optional<bool> randomOrder;
    // The whole list, in place of the stored one.
    std::optional<QStringList> logos;

    bool isEmpty() const { return *this == SettingsChanges(); }
    bool operator==(const SettingsChanges&) const = default;
};

// The values of chosen that differ from those shown.
SettingsChanges settingsChanges(const DialogSettings& shown, const DialogSettings& chosen);
// Every value of the settings, as a change.
SettingsChanges allSettings(const DialogSettings& settings);

// Writes the changes together, under the settings lock, in one replacement of the file: a list
// is replaced whole by values named "0", "1", ..., and of two writers at once the later wins with
// all it wrote. False, with the reason in error, when nothing could be written.
bool writeDialogSettings(const SettingsStore& store, const SettingsChanges& changes,
                         QString* error = nullptr);

} // namespace quv
