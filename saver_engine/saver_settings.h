// The saver's settings under Software\Quv\LogoSaver and its list of logos under the sub-key
// Logos, as the engine reads them and as the configuration dialog reads and writes them.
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

// The ranges a reader keeps its values in: the engine's also bound the command line's values,
// the dialog's are those of its sliders.
struct SettingLimits
{
    SettingRange logoSize;
    SettingRange movementDelay;  // ms
    SettingRange animationDelay; // ms
    SettingRange changeSeconds;
};

inline constexpr SettingLimits kEngineLimits{{0, 6}, {1, 1000}, {1, 1000}, {5, 6000}};
// The dialog's seconds field then raises anything below 5 to 5.
inline constexpr SettingLimits kDialogLimits{{0, 6}, {0, 100}, {0, 100}, {1, 6000}};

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

// What the configuration dialog shows and writes: its controls' own values for values that are
// missing, and what it reads clamped to its limits.
struct DialogSettings
{
    int logoSize = 3;        // 0 to 6
    int movementDelay = 5;   // ms, 0 to 100
    int animationDelay = 20; // ms, 0 to 100
    // Read as 1 to 6,000; the dialog's spin edit then raises anything below 5 to 5. Written as
    // given.
    int changeSeconds = 600;
    bool randomOrder = false;
    // Full paths of logo files, in list order.
    QStringList logos;

    bool operator==(const DialogSettings&) const = default;
};

// A value of the list that is not a string ends the list there, and error names it.
DialogSettings readDialogSettings(const SettingsStore& store, QString* error = nullptr);

// Writes the five values and replaces the list by values named "0", "1", ... False, with the
// reason in error, when a key cannot be opened or a value not written; the dialog closes
// regardless.
bool writeDialogSettings(const SettingsStore& store, const DialogSettings& settings,
                         QString* error = nullptr);

} // namespace quv
