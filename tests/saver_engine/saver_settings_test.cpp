// The saver's settings: the engine's reader with its defaults and limits, the dialog's view of
// the same values within its ranges, the dialog's writer of what changed, and the list of logos
// in list order.
#include "saver_engine/saver_settings.h"
#include "tests/saver_engine/saver_fixture.h"

#include <QtTest>
#include <thread>
#include <type_traits>

using namespace quv;
using test::SaverRegistry;

namespace {

// The setting of either struct that a stored value feeds; booleans as 0 and 1.
template <typename Settings> int settingOf(const Settings& s, const QString& name)
{
    // Each name that none of the four tests below matches, "Random" among them, reaches the last
    // line and reads randomOrder, so a row needs no branch of its own for it.
    if (name == QLatin1String("LogoSize"))
        return s.logoSize;
    if (name == QLatin1String("MovementDelay"))
        return s.movementDelay;
    if (name == QLatin1String("AnimationDelay"))
        return s.animationDelay;
    if (name == QLatin1String("ChangeSeconds")) {
        // EngineSettings holds the change time in milliseconds as changeTime and DialogSettings
        // holds it in seconds as changeSeconds; if constexpr compiles only the branch that names
        // the member the instantiated type has.
        if constexpr (std::is_same_v<Settings, EngineSettings>)
            return s.changeTime;
        else
            return s.changeSeconds;
    }
    return s.randomOrder ? 1 : 0;
}

} // namespace

// Each slot builds its own SaverRegistry, so each test starts from a settings file that does not
// yet exist, in a fresh temporary folder.
class SaverSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void noKeyGivesTheEnginesDefaultsToBoth();
    void storedValue_data();
    void storedValue();
    void otherValuesKeepTheirDefaults();
    void dialogReadsTheListInWriteOrder();
    void dialogListEndsAtAValueThatIsNotAString();
    void writeThenReadBack();
    void writeReplacesALongerList();
    void writeOfAnEmptyListEmptiesTheSubKey();
    void writeFailsWhenTheFileCannotBeWritten();
    void writeOfChangesWritesNothingElse();
    void changesAreTheValuesThatDiffer();
    void twoSavesAtOnceLeaveOneWholeList();
};

void SaverSettingsTest::noKeyGivesTheEnginesDefaultsToBoth()
{
    SaverRegistry registry;
    // With no settings key at all, the engine gets size 4, movement 5 ms, animation 25 ms, a
    // change every 30 000 ms, and list order.
    QCOMPARE(readEngineSettings(registry.store()), (EngineSettings{4, 5, 25, 30'000, false}));
    QString error;
    // The dialog shows what the saver does: size 4, 5 ms, 25 ms, 30 seconds.
    QCOMPARE(readDialogSettings(registry.store(), &error),
             (DialogSettings{4, 5, 25, 30, false, {}}));
    // A missing key is no error: the error text stays empty.
    QVERIFY(error.isEmpty());
}

// Each row stores one value and names what each reader must make of it; the engine and the dialog
// share lower limits but differ at the top.
void SaverSettingsTest::storedValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("dialog");

    // The dialog shows the engine's value, within its controls' ranges.
    QTest::newRow("size 9") << "LogoSize" << QVariant(9) << 6 << 6;
    // A negative size is raised to 0 rather than refused.
    QTest::newRow("size -2") << "LogoSize" << QVariant(-2) << 0 << 0;
    QTest::newRow("size 0") << "LogoSize" << QVariant(0) << 0 << 0;
    // A size stored as a string is not converted: both readers keep the default 4, not 5.
    QTest::newRow("size as string") << "LogoSize" << QVariant("5") << 4 << 4;
    // The engine accepts movement up to 1000 ms, as the "movement 1001" row shows, while the
    // dialog holds it to 100, so 500 reads back as 500 and 100.
    QTest::newRow("movement 500") << "MovementDelay" << QVariant(500) << 500 << 100;
    // Zero and negative delays are raised to 1 ms by both readers.
    QTest::newRow("movement 0") << "MovementDelay" << QVariant(0) << 1 << 1;
    QTest::newRow("movement 1001") << "MovementDelay" << QVariant(1001) << 1000 << 100;
    QTest::newRow("movement -7") << "MovementDelay" << QVariant(-7) << 1 << 1;
    QTest::newRow("animation 0") << "AnimationDelay" << QVariant(0) << 1 << 1;
    QTest::newRow("animation 40") << "AnimationDelay" << QVariant(40) << 40 << 40;
    QTest::newRow("animation 5000") << "AnimationDelay" << QVariant(5000) << 1000 << 100;
    // Fewer than 5 seconds become 5; the engine keeps milliseconds, so 3 seconds reads as 5 × 1000
    // = 5 000.
    QTest::newRow("seconds 0") << "ChangeSeconds" << QVariant(0) << 5'000 << 5;
    QTest::newRow("seconds 3") << "ChangeSeconds" << QVariant(3) << 5'000 << 5;
    // The upper limit is 6000 seconds, which the engine reads as 6 000 000 ms.
    QTest::newRow("seconds 7000") << "ChangeSeconds" << QVariant(7000) << 6'000'000 << 6000;
    QTest::newRow("seconds 6000") << "ChangeSeconds" << QVariant(6000) << 6'000'000 << 6000;
    QTest::newRow("seconds 45") << "ChangeSeconds" << QVariant(45) << 45'000 << 45;
    // A string "45" is ignored like any string, leaving the default 30 seconds (30 000 ms).
    QTest::newRow("seconds as string") << "ChangeSeconds" << QVariant("45") << 30'000 << 30;
    // Any nonzero integer, 2 or -1 alike, turns random order on.
    QTest::newRow("random 2") << "Random" << QVariant(2) << 1 << 1;
    QTest::newRow("random -1") << "Random" << QVariant(-1) << 1 << 1;
    QTest::newRow("random 0") << "Random" << QVariant(0) << 0 << 0;
    // A string "1" leaves random order at its default, off.
    QTest::newRow("random as string") << "Random" << QVariant("1") << 0 << 0;
}

void SaverSettingsTest::storedValue()
{
    QFETCH(QString, name);
    QFETCH(QVariant, stored);
    QFETCH(int, engine);
    QFETCH(int, dialog);

    SaverRegistry registry;
    // setValue writes a QString variant as a string and every other valid variant as an integer,
    // so the "as string" rows really store strings.
    registry.setValue(name, stored);
    QCOMPARE(settingOf(readEngineSettings(registry.store()), name), engine);
    QCOMPARE(settingOf(readDialogSettings(registry.store()), name), dialog);
}

void SaverSettingsTest::otherValuesKeepTheirDefaults()
{
    SaverRegistry registry;
    // The string "fast" leaves AnimationDelay at its default 25, while MovementDelay 500 reaches
    // the engine as 500 and the dialog as 100.
    registry.setValue(QStringLiteral("MovementDelay"), 500);
    registry.setValue(QStringLiteral("AnimationDelay"), QStringLiteral("fast"));
    QCOMPARE(readEngineSettings(registry.store()), (EngineSettings{4, 500, 25, 30'000, false}));
    QCOMPARE(readDialogSettings(registry.store()), (DialogSettings{4, 100, 25, 30, false, {}}));
}

void SaverSettingsTest::dialogReadsTheListInWriteOrder()
{
    SaverRegistry registry;
    auto key = registry.store().openKey(saverLogosKey(), true);
    QVERIFY(key);
    // Names that sort otherwise: the list follows the order of writing.
    QVERIFY(key->writeString(QStringLiteral("b"), QStringLiteral("C:\\FIRST.SYS")));
    QVERIFY(key->writeString(QStringLiteral("10"), QStringLiteral("/home/u/second.sys")));
    QVERIFY(key->writeString(QStringLiteral("a"), QStringLiteral("C:\\THIRD.SYS")));
    QString error;
    QCOMPARE(readDialogSettings(registry.store(), &error).logos,
             (QStringList{"C:\\FIRST.SYS", "/home/u/second.sys", "C:\\THIRD.SYS"}));
    QVERIFY(error.isEmpty());
}

void SaverSettingsTest::dialogListEndsAtAValueThatIsNotAString()
{
    SaverRegistry registry;
    auto key = registry.store().openKey(saverLogosKey(), true);
    QVERIFY(key);
    // Entry "1" is an integer: the list stops there, so "2" after it is never read.
    QVERIFY(key->writeString(QStringLiteral("0"), QStringLiteral("C:\\A.SYS")));
    QVERIFY(key->writeInteger(QStringLiteral("1"), 7));
    QVERIFY(key->writeString(QStringLiteral("2"), QStringLiteral("C:\\C.SYS")));
    QString error;
    QCOMPARE(readDialogSettings(registry.store(), &error).logos, QStringList{"C:\\A.SYS"});
    // The error names the value that stopped the list and the settings file it sits in.
    QVERIFY2(error.contains(QLatin1String("\"1\"")), qPrintable(error));
    QVERIFY2(error.contains(registry.store().filePath()), qPrintable(error));
}

void SaverSettingsTest::writeThenReadBack()
{
    SaverRegistry registry;
    const DialogSettings written{6, 1, 100, 45, true, {"C:\\LOGO.SYS", "/tmp/b.sys"}};
    QString error;
    // The written settings read back equal, so every field of `written`, the list included, was
    // stored.
    QVERIFY2(writeDialogSettings(registry.store(), allSettings(written), &error),
             qPrintable(error));
    QCOMPARE(readDialogSettings(registry.store()), written);
    // 45 seconds reach the engine as 45 000 ms.
    QCOMPARE(readEngineSettings(registry.store()), (EngineSettings{6, 1, 100, 45'000, true}));

    // What the spin edit gives for text typed but not yet checked is written as it stands.
    SettingsChanges typed;
    // The writer does not clamp: -999 is stored as it stands, and the engine's reader alone raises
    // it to its 5 000 ms floor.
    typed.changeSeconds = -999;
    QVERIFY(writeDialogSettings(registry.store(), typed));
    QCOMPARE(registry.store().openKey(saverSettingsKey(), false)->readInteger("ChangeSeconds"),
             -999);
    QCOMPARE(readEngineSettings(registry.store()).changeTime, 5'000);
}

void SaverSettingsTest::writeReplacesALongerList()
{
    SaverRegistry registry;
    const QStringList five{"/l/1.sys", "/l/2.sys", "/l/3.sys", "/l/4.sys", "/l/5.sys"};
    // A first write of five entries, named 0 to 4.
    QVERIFY(writeDialogSettings(registry.store(), allSettings({3, 5, 20, 600, false, five})));
    const QStringList three{"/m/a.sys", "/m/b.sys", "/m/c.sys"};
    SettingsChanges changes;
    changes.logos = three;
    QVERIFY(writeDialogSettings(registry.store(), changes));

    const auto key = registry.store().openKey(saverLogosKey(), false);
    QVERIFY(key);
    // Only 0, 1 and 2 remain: entries 3 and 4 of the longer list are gone, not just overwritten.
    QCOMPARE(key->valueNames(), (QStringList{"0", "1", "2"}));
    QCOMPARE(key->readString("2"), QStringLiteral("/m/c.sys"));
    QCOMPARE(readDialogSettings(registry.store()).logos, three);
}

void SaverSettingsTest::writeOfAnEmptyListEmptiesTheSubKey()
{
    SaverRegistry registry;
    QVERIFY(writeDialogSettings(registry.store(),
                                allSettings({3, 5, 20, 600, false, {"/x.sys", "/y.sys"}})));
    SettingsChanges changes;
    // An empty list that is set, unlike one left unset, is a change: it clears the sub-key, which
    // still opens afterwards.
    changes.logos = QStringList();
    QVERIFY(writeDialogSettings(registry.store(), changes));
    const auto key = registry.store().openKey(saverLogosKey(), false);
    QVERIFY(key);
    QVERIFY(key->valueNames().isEmpty());
}

void SaverSettingsTest::writeFailsWhenTheFileCannotBeWritten()
{
    QTemporaryDir dir;
    // A plain file named "file" stands where the settings path needs a folder, so no folder can be
    // made for user.reg.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The settings file would need a folder where a file stands.
    const SettingsStore store(dir.filePath(QStringLiteral("file/quv/user.reg")));
    QString error;
    // The writer reports failure and an error text naming the temporary folder.
    QVERIFY(!writeDialogSettings(store, allSettings({3, 5, 20, 600, false, {"/x.sys"}}), &error));
    QVERIFY2(error.contains(dir.path()), qPrintable(error));
    // Nothing was stored: reading the same path gives a default-constructed DialogSettings.
    QCOMPARE(readDialogSettings(store), DialogSettings{});
}

void SaverSettingsTest::writeOfChangesWritesNothingElse()
{
    SaverRegistry registry;
    // Nothing changed: the file is not even made.
    QVERIFY(writeDialogSettings(registry.store(), SettingsChanges()));
    // An empty SettingsChanges succeeds without creating the settings file.
    QVERIFY(!QFile::exists(registry.store().filePath()));

    registry.setLogos({"/kept/a.sys", "/kept/b.sys"});
    registry.setValue(QStringLiteral("MovementDelay"), 500);
    SettingsChanges changes;
    changes.logoSize = 2;
    changes.randomOrder = true;
    QVERIFY(writeDialogSettings(registry.store(), changes));
    const auto key = registry.store().openKey(saverSettingsKey(), false);
    QVERIFY(key);
    // Value names keep their order of writing: MovementDelay from setValue, then LogoSize and
    // Random appended; AnimationDelay and ChangeSeconds, left unset, are not written.
    QCOMPARE(key->valueNames(), (QStringList{"MovementDelay", "LogoSize", "Random"}));
    QCOMPARE(key->readInteger("MovementDelay"), 500);
    // Logos were not among the changes, so the list written before stays.
    QCOMPARE(readDialogSettings(registry.store()).logos,
             (QStringList{"/kept/a.sys", "/kept/b.sys"}));
}

void SaverSettingsTest::changesAreTheValuesThatDiffer()
{
    // settingsChanges gives a value for each field that differs between the shown and the chosen
    // settings, and nullopt for each that is equal.
    const DialogSettings shown{4, 100, 25, 30, false, {"/a.sys"}};
    QCOMPARE(settingsChanges(shown, shown), SettingsChanges());
    const DialogSettings chosen{4, 100, 40, 30, false, {"/a.sys", "/b.sys"}};
    // Fields in order: logo size, movement, animation, seconds, random order, logos; only
    // animation (25 to 40) and the list differ.
    const SettingsChanges changed{std::nullopt, std::nullopt, 40,
                                  std::nullopt, std::nullopt, QStringList{"/a.sys", "/b.sys"}};
    QCOMPARE(settingsChanges(shown, chosen), changed);
    // A list emptied is a change too.
    const DialogSettings emptied{4, 100, 25, 30, false, {}};
    // The emptied list is reported as an empty QStringList, not as nullopt.
    const SettingsChanges cleared{std::nullopt, std::nullopt, std::nullopt,
                                  std::nullopt, std::nullopt, QStringList()};
    QCOMPARE(settingsChanges(shown, emptied), cleared);
}

void SaverSettingsTest::twoSavesAtOnceLeaveOneWholeList()
{
    SaverRegistry registry;
    // Each list has 300 entries, so each write spans many values and an interleaving would show as
    // a mixed or cut list.
    constexpr int kEntries = 300;
    QStringList lists[2];
    for (int w = 0; w < 2; ++w) {
        for (int i = 0; i < kEntries; ++i)
            lists[w] << QStringLiteral("/user%1/%2.sys").arg(w).arg(i);
    }
    // A one-entry list is stored first, so a read that caught a half-done replacement would differ
    // from both lists.
    registry.setLogos({"/before.sys"});
    for (int round = 0; round < 3; ++round) {
        bool written[2] = {false, false};
        std::thread savers[2];
        for (int w = 0; w < 2; ++w) {
            // The thread captures w by value, since the loop changes it, and the rest by
            // reference; each thread opens its own store through registry.store().
            savers[w] = std::thread([&, w] {
                SettingsChanges changes;
                changes.logos = lists[w];
                written[w] = writeDialogSettings(registry.store(), changes);
            });
        }
        for (std::thread& saver : savers)
            saver.join();
        // Both concurrent writes must report success; neither may fail because the other held the
        // file.
        QVERIFY(written[0] && written[1]);
        const QStringList stored = readDialogSettings(registry.store()).logos;
        // The stored list must equal one whole list, never a mix of both or a cut one; three
        // rounds give more interleavings a chance to show.
        QVERIFY2(stored == lists[0] || stored == lists[1],
                 qPrintable(QStringLiteral("round %1: %2 entries, first %3")
                                .arg(round)
                                .arg(stored.size())
                                .arg(stored.value(0))));
    }
}

// The settings tests need no GUI, so a plain core application runs them.
QTEST_GUILESS_MAIN(SaverSettingsTest)
#include "saver_settings_test.moc"
