// The options dialog: the saver's values read in the background and shown, only what changed
// written, the list's buttons, Add's tests and refusals, the size preview and the sliders' steps,
// with scripted file dialogs and a fake window system.
#include "quvlogosaver/saver_options.h"
#include "saver_engine/logo_tools.h"
#include "saver_engine/saver_settings.h"
#include "tests/quvlogosaver/fake_platform.h"
#include "tests/saver_engine/saver_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "widgets/quv_spin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QtTest>

using namespace quv;
using test::FakePlatform;

// QtTest runs every private slot on this one instance, so the members below would carry state from
// one test into the next unless init replaced them before each test.
class SaverOptionsTest : public QObject
{
    Q_OBJECT

    FakePlatform platform;
    // Holds the queued answers for file dialogs and logs each dialog call; tests read that log
    // through callsOf("open") and callsOf("message").
    ScriptedDialogs dialogs;
    // Kept behind a pointer so that init can build a fresh registry, and with it a fresh store,
    // for every test.
    std::unique_ptr<test::SaverRegistry> registry;

    // The dialog once it has read the settings.
    std::unique_ptr<SaverOptions> makeDialog(std::uint64_t owner = 0)
    {
        // An owner of 0 gives the dialog no window to attach to, which defaultsWithoutSettings
        // checks through platform.transientFor.
        auto dialog = std::make_unique<SaverOptions>(
            SaverOptions::Services{registry->store(), dialogs, platform, owner});
        // Tests that need the settings check settingsShown() or what it brings.
        static_cast<void>(QTest::qWaitFor([&] { return settingsShown(*dialog); }, 10'000));
        return dialog;
    }

    // A control by its object name; the test ends here when the dialog has none.
    template <typename T> static T* child(const SaverOptions& dialog, const char* name)
    {
        // The name is taken as Latin-1, so callers pass plain ASCII object names such as
        // "okButton".
        auto* found = dialog.findChild<T*>(QString::fromLatin1(name));
        // qFatal ends the whole run at once, so a renamed control is reported by type and name
        // instead of crashing later on a null pointer.
        if (!found)
            qFatal("the options dialog has no %s named %s", T::staticMetaObject.className(), name);
        return found;
    }
    // These accessors look the control up by name on every call and cache nothing, so each one is
    // safe to call on any SaverOptions.
    static StepSlider* logoSize(const SaverOptions& d) { return child<StepSlider>(d, "logoSize"); }
    static StepSlider* movementDelay(const SaverOptions& d)
    {
        return child<StepSlider>(d, "movementDelay");
    }
    static StepSlider* animationDelay(const SaverOptions& d)
    {
        return child<StepSlider>(d, "animationDelay");
    }
    static SpinEdit* changeSeconds(const SaverOptions& d)
    {
        return child<SpinEdit>(d, "changeSeconds");
    }
    static QCheckBox* randomOrder(const SaverOptions& d)
    {
        return child<QCheckBox>(d, "randomOrder");
    }
    static QListWidget* logoList(const SaverOptions& d)
    {
        return child<QListWidget>(d, "logoList");
    }
    static QLabel* readingLabel(const SaverOptions& d) { return child<QLabel>(d, "readingLabel"); }
    static QGroupBox* logosGroup(const SaverOptions& d)
    {
        return child<QGroupBox>(d, "logosGroup");
    }
    static QWidget* sizePreview(const SaverOptions& d) { return child<QWidget>(d, "sizePreview"); }
    static QPushButton* button(const SaverOptions& d, const char* name)
    {
        return child<QPushButton>(d, name);
    }

    // The settings are read into the controls once the list no longer says it reads them.
    static bool settingsShown(const SaverOptions& dialog)
    {
        // This uses isHidden rather than isVisible, so it also answers for a dialog that was never
        // shown, as readsTheSettingsInTheBackground needs.
        return readingLabel(dialog)->isHidden();
    }

    // The selection is cleared first, so only the listed rows end up selected, and an empty list
    // leaves none. A row past the end would give a null item here.
    static void select(SaverOptions& dialog, const QList<int>& rows)
    {
        logoList(dialog)->clearSelection();
        for (int row : rows)
            logoList(dialog)->item(row)->setSelected(true);
    }

    // Gives one letter per button, in the order Delete, Up, Down: D, U and W when enabled, "-"
    // when not. For example, with only the first row selected the result is "D-W".
    static QString buttons(const SaverOptions& dialog)
    {
        return QString("%1%2%3")
            .arg(button(dialog, "deleteButton")->isEnabled() ? "D" : "-")
            .arg(button(dialog, "upButton")->isEnabled() ? "U" : "-")
            .arg(button(dialog, "downButton")->isEnabled() ? "W" : "-");
    }

private slots:
    // QtTest calls this before each test, so every test starts with a new fake platform, an empty
    // dialog script and an empty registry.
    void init()
    {
        test::isolateFromWine();
        platform = FakePlatform();
        dialogs = ScriptedDialogs();
        registry = std::make_unique<test::SaverRegistry>();
    }

    // Runs against an empty registry, so every control shows the value the saver falls back to.
    void defaultsWithoutSettings()
    {
        auto dialog = makeDialog();
        QVERIFY(settingsShown(*dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Options for Quv Logo Saver"));
        // Laid out for its texts, in English about the 333x313 it had with fixed places.
        QVERIFY2(qAbs(dialog->width() - 333) <= 4 && qAbs(dialog->height() - 313) <= 4,
                 qPrintable(QString("%1x%2").arg(dialog->width()).arg(dialog->height())));
        // What the saver runs with when nothing is stored.
        QCOMPARE(logoSize(*dialog)->value(), 4);
        // Each default differs from the clamping bounds in readsStoredValues_data, so a control
        // left at a bound would fail here.
        QCOMPARE(movementDelay(*dialog)->value(), 5);
        QCOMPARE(animationDelay(*dialog)->value(), 25);
        QCOMPARE(changeSeconds(*dialog)->value(), 30);
        QVERIFY(!randomOrder(*dialog)->isChecked());
        QCOMPARE(logoList(*dialog)->count(), 0);
        // An empty list has nothing to select, so Delete, Up and Down all start disabled while Add
        // stays enabled.
        QCOMPARE(buttons(*dialog), QStringLiteral("---"));
        QVERIFY(button(*dialog, "addButton")->isEnabled());
        QVERIFY(button(*dialog, "okButton")->isDefault());
        QCOMPARE(logoSize(*dialog)->orientation(), Qt::Vertical);
        // Opening and reading must not call any dialog, so the script stays untouched.
        QVERIFY(dialogs.calls.isEmpty());
        QVERIFY(platform.transientFor == 0);
    }

    // Each row stores one value and names the control that shows it. Random is turned into 1 or 0
    // from the check box, so any shown value other than 0 or 1 could never match it.
    void readsStoredValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");

        // Out-of-range numbers are clamped to the control's range. Size 9 becomes the top, 6; -2
        // becomes 0; 500 ms becomes 100; 7000 seconds becomes 6000.
        QTest::newRow("size 9 shows 6") << "LogoSize" << QVariant(9) << 6;
        QTest::newRow("size -2 shows 0") << "LogoSize" << QVariant(-2) << 0;
        QTest::newRow("movement 500 shows 100") << "MovementDelay" << QVariant(500) << 100;
        // A stored delay of 0 shows as 1 because the slider's range starts at 1, as
        // slidersStepToMultiples notes.
        QTest::newRow("movement 0 runs and shows as 1") << "MovementDelay" << QVariant(0) << 1;
        QTest::newRow("animation 35") << "AnimationDelay" << QVariant(35) << 35;
        QTest::newRow("seconds 0 shows 5") << "ChangeSeconds" << QVariant(0) << 5;
        QTest::newRow("seconds 7000 shows 6000") << "ChangeSeconds" << QVariant(7000) << 6000;
        // A string value is not read as a number even when its text is numeric, so "90" gives the
        // saver's default of 30.
        QTest::newRow("seconds as a string: the saver's 30")
            << "ChangeSeconds" << QVariant(QStringLiteral("90")) << 30;
        // Any value other than zero checks the box, so 2 counts as on.
        QTest::newRow("random 2 is checked") << "Random" << QVariant(2) << 1;
    }

    void readsStoredValues()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        registry->setValue(name, stored);
        auto dialog = makeDialog();
        // All five controls are read into one map, so a single comparison checks whichever control
        // this row names.
        const QHash<QString, int> controls{{"LogoSize", logoSize(*dialog)->value()},
                                           {"MovementDelay", movementDelay(*dialog)->value()},
                                           {"AnimationDelay", animationDelay(*dialog)->value()},
                                           {"ChangeSeconds", changeSeconds(*dialog)->value()},
                                           {"Random", randomOrder(*dialog)->isChecked() ? 1 : 0}};
        QCOMPARE(controls.value(name), shown);
    }

    void readsTheListInOrder()
    {
        // The paths are only listed, never opened, so they need not exist. The list keeps the
        // stored order.
        registry->setLogos({"/a/one.sys", "/b/two.sys", "/c/three.sys"});
        auto dialog = makeDialog();
        QCOMPARE(dialog->logos(), QStringList({"/a/one.sys", "/b/two.sys", "/c/three.sys"}));
        QCOMPARE(buttons(*dialog), QStringLiteral("---"));
    }

    void okWritesAndReplacesTheList()
    {
        // Deleting rows 0 and 1 before OK checks that the stored list is rewritten rather than
        // merged with the old one.
        registry->setLogos({"/1", "/2", "/3", "/4", "/5"});
        auto dialog = makeDialog();
        select(*dialog, {0, 1});
        QTest::mouseClick(button(*dialog, "deleteButton"), Qt::LeftButton);
        QCOMPARE(dialog->logos(), QStringList({"/3", "/4", "/5"}));
        logoSize(*dialog)->setValue(5);
        movementDelay(*dialog)->setValue(40);
        animationDelay(*dialog)->setValue(1);
        // The seconds field is set through its text, which the dialog must parse when OK is
        // pressed.
        changeSeconds(*dialog)->setText("45");
        randomOrder(*dialog)->setChecked(true);
        QTest::mouseClick(button(*dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));

        const auto logos = registry->store().openKey(saverLogosKey(), false);
        QVERIFY(logos);
        // After the delete only three names are left, numbered again from "0"; no "3" or "4" is
        // left over from the five entries stored before.
        QCOMPARE(logos->valueNames(), QStringList({"0", "1", "2"}));
        QCOMPARE(logos->readString("2").value_or(""), QStringLiteral("/5"));
        const DialogSettings read = readDialogSettings(registry->store());
        QCOMPARE(read.logoSize, 5);
        QCOMPARE(read.movementDelay, 40);
        QCOMPARE(read.animationDelay, 1);
        QCOMPARE(read.changeSeconds, 45);
        QVERIFY(read.randomOrder);
        QCOMPARE(read.logos, QStringList({"/3", "/4", "/5"}));
    }

    // With nothing changed, OK must not even create the store's file.
    void okWithoutChangesWritesNothing()
    {
        auto dialog = makeDialog();
        QTest::mouseClick(button(*dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!QFile::exists(registry->store().filePath()));
    }

    // MovementDelay is stored as 500 but shown clamped to 100. Since the user never changes it, OK
    // must leave 500 as it is instead of writing 100.
    void okWritesOnlyWhatChanged()
    {
        registry->setValue("MovementDelay", 500);
        registry->setLogos({"/1", "/2"});
        auto dialog = makeDialog();
        QCOMPARE(movementDelay(*dialog)->value(), 100);
        logoSize(*dialog)->setValue(2);
        // Another program stores a list meanwhile: the dialog, whose list is unchanged, keeps it.
        registry->setLogos({"/other"});
        QTest::mouseClick(button(*dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const auto key = registry->store().openKey(saverSettingsKey(), false);
        QVERIFY(key);
        // The name order shows that the existing value kept its place and LogoSize was added after
        // it.
        QCOMPARE(key->valueNames(), QStringList({"MovementDelay", "LogoSize"}));
        QCOMPARE(key->readInteger("MovementDelay"), 500);
        // The dialog's list was never edited, so the list stored meanwhile by the other program
        // survives OK.
        QCOMPARE(readDialogSettings(registry->store()).logos, QStringList{"/other"});
    }

    void okSaysWhyTheOptionsWereNotSaved()
    {
        // A plain file where the settings' folder should be.
        QTemporaryDir dir;
        // A plain file named "blocker" sits where the store's path needs a folder, so any write
        // under it must fail.
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const SettingsStore store(dir.filePath("blocker/quv/user.reg"));
        SaverOptions dialog({store, dialogs, platform, 0});
        // Unlike makeDialog, this asserts that the read finished, because this dialog does not
        // come from makeDialog.
        QVERIFY(QTest::qWaitFor([&] { return settingsShown(dialog); }, 10'000));
        dialog.show();
        logoSize(dialog)->setValue(6);
        QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
        // Exactly one message must appear, and it must name the blocking path, so the user learns
        // where the write failed.
        const auto messages = dialogs.callsOf("message");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().text.contains(dir.filePath("blocker")),
                 qPrintable(messages.first().text));
        // Still open with the choice, to try again or cancel.
        QVERIFY(dialog.isVisible());
        QCOMPARE(logoSize(dialog)->value(), 6);
    }

    // Checks the dialog as it stands right after construction, before the background read has
    // delivered.
    void readsTheSettingsInTheBackground()
    {
        registry->setLogos({"/a.sys"});
        SaverOptions dialog({registry->store(), dialogs, platform, 0});
        // Shown at once: the list says it is being read, and only Cancel works.
        QVERIFY(!settingsShown(dialog));
        QVERIFY(!readingLabel(dialog)->isHidden());
        // The label names the file being read.
        QVERIFY(readingLabel(dialog)->text().contains(registry->store().filePath()));
        QVERIFY(!button(dialog, "okButton")->isEnabled());
        QVERIFY(!logosGroup(dialog)->isEnabled());
        QVERIFY(button(dialog, "cancelButton")->isEnabled());
        // The spy is attached before show, so a settingsRead emitted during or after showing is
        // still recorded.
        QSignalSpy read(&dialog, &SaverOptions::settingsRead);
        // Over the list, where the layout put it once shown.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The label covers the list exactly: its geometry equals the list's rectangle mapped into
        // the dialog's coordinates.
        QCOMPARE(readingLabel(dialog)->geometry(),
                 QRect(logoList(dialog)->mapTo(&dialog, QPoint(0, 0)), logoList(dialog)->size()));
        // A list collapsed to nothing would make the geometry check pass trivially. This guard
        // requires a real width.
        QVERIFY(logoList(dialog)->width() > 100);
        QTRY_VERIFY_WITH_TIMEOUT(!read.isEmpty(), 10'000);
        QVERIFY(readingLabel(dialog)->isHidden());
        QVERIFY(button(dialog, "okButton")->isEnabled());
        QCOMPARE(dialog.logos(), QStringList{"/a.sys"});
    }

    // The dialog is destroyed inside the block, so the store is read back only after any
    // unfinished read and the dialog itself are gone.
    void cancelWhileReadingWritesNothing()
    {
        registry->setLogos({"/a.sys"});
        {
            SaverOptions dialog({registry->store(), dialogs, platform, 0});
            QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(readDialogSettings(registry->store()).logos, QStringList{"/a.sys"});
        // Nothing was written, so the stored settings hold no LogoSize.
        QVERIFY(!registry->store().openKey(saverSettingsKey(), false)->readInteger("LogoSize"));
    }

    void cancelWritesNothing()
    {
        auto dialog = makeDialog();
        logoSize(*dialog)->setValue(6);
        // No file answer is queued, so the open dialog returns nothing, which the dialog treats as
        // a cancel; the list stays empty.
        QTest::mouseClick(button(*dialog, "addButton"), Qt::LeftButton); // no answer: cancelled
        QTest::mouseClick(button(*dialog, "cancelButton"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // Even though the size slider was changed, Cancel must leave the settings key uncreated.
        QVERIFY(!registry->store().openKey(saverSettingsKey(), false));
    }

    // Up needs one selected row that is not first, and Down one that is not last. Any selection
    // enables Delete, so selecting both the first and last rows gives "D--".
    void buttonsFollowTheSelection_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("none") << QList<int>{} << "---";
        QTest::newRow("first") << QList<int>{0} << "D-W";
        QTest::newRow("middle") << QList<int>{1} << "DUW";
        QTest::newRow("last") << QList<int>{2} << "DU-";
        // With two rows selected, Up and Down are both disabled.
        QTest::newRow("first and last") << QList<int>{0, 2} << "D--";
    }

    void buttonsFollowTheSelection()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QString, enabled);
        registry->setLogos({"A", "B", "C"});
        auto dialog = makeDialog();
        select(*dialog, selected);
        QCOMPARE(buttons(*dialog), enabled);
    }

    void upDownAndDelete_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("enabled");

        // After a move, the moved entry stays selected. B moved up to row 0 therefore enables only
        // Delete and Down.
        QTest::newRow("B up") << QList<int>{1} << "up" << QStringList{"B", "A", "C"} << "D-W";
        QTest::newRow("B down") << QList<int>{1} << "down" << QStringList{"A", "C", "B"} << "DU-";
        // Up on the first row leaves both the list and the buttons unchanged.
        QTest::newRow("first up: nothing")
            << QList<int>{0} << "up" << QStringList{"A", "B", "C"} << "D-W";
        QTest::newRow("two selected: up does nothing")
            << QList<int>{0, 1} << "up" << QStringList{"A", "B", "C"} << "D--";
        QTest::newRow("delete first and last")
            << QList<int>{0, 2} << "del" << QStringList{"B"} << "---";
        // The double-click signal is emitted directly with the list's current item. Removing "C"
        // leaves no selection, so every button is disabled.
        QTest::newRow("double click removes the entry")
            << QList<int>{2} << "dblclick" << QStringList{"A", "B"} << "---";
    }

    void upDownAndDelete()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QString, action);
        QFETCH(QStringList, list);
        QFETCH(QString, enabled);
        registry->setLogos({"A", "B", "C"});
        auto dialog = makeDialog();
        select(*dialog, selected);
        if (action == "up")
            QTest::mouseClick(button(*dialog, "upButton"), Qt::LeftButton);
        else if (action == "down")
            QTest::mouseClick(button(*dialog, "downButton"), Qt::LeftButton);
        else if (action == "del")
            QTest::mouseClick(button(*dialog, "deleteButton"), Qt::LeftButton);
        else
            emit logoList(*dialog)->itemDoubleClicked(logoList(*dialog)->currentItem());
        QCOMPARE(dialog->logos(), list);
        QCOMPARE(buttons(*dialog), enabled);
        // Only single-row moves are checked for the selection. Row n held the letter 'A'+n before
        // the move, so selecting row 1 expects "B" to stay selected.
        if (action == "up" || action == "down") {
            const QList<QListWidgetItem*> items = logoList(*dialog)->selectedItems();
            const QStringList selectedTexts = [&] {
                QStringList texts;
                for (const QListWidgetItem* item : items)
                    texts << item->text();
                return texts;
            }();
            if (selected.size() == 1)
                QCOMPARE(selectedTexts, QStringList{QString(QChar('A' + selected.first()))});
        }
    }

    // A valid logo is exactly 129,078 bytes. Adding 521 bytes gives 129,599, which is still
    // accepted; adding 522 gives 129,600, which is refused. A truncated 128,000-byte file is
    // refused as well.
    void addChecksSizeAndHeader_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("added");

        const QByteArray logo = test::logoBytes();
        QTest::newRow("129,078-byte logo") << logo << true;
        QTest::newRow("logo with the longest trailer") << logo + QByteArray(521, 'x') << true;
        QTest::newRow("129,600 bytes") << logo + QByteArray(522, 'x') << false;
        QTest::newRow("128,000 bytes") << logo.left(128'000) << false;
        // The size is kept but the first two bytes are replaced, so only the header check can
        // refuse it.
        QTest::newRow("right size, not BM") << QByteArray("XM") + logo.mid(2) << false;
    }

    void addChecksSizeAndHeader()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, added);
        // This guards the sizes in the data rows, which all assume this exact length.
        QCOMPARE(test::logoBytes().size(), 129'078);
        const QString path = registry->writeFile("pick.sys", content);
        // A logo that may not be written is added all the same: it is opened for reading.
        QFile::setPermissions(path, QFile::ReadOwner);
        dialogs.fileAnswers.enqueue(path);
        auto dialog = makeDialog();
        QTest::mouseClick(button(*dialog, "addButton"), Qt::LeftButton);
        // Add must open exactly one file dialog, with the caption and the filter checked below.
        QCOMPARE(dialogs.callsOf("open").size(), 1);
        const auto request = dialogs.callsOf("open").first().file;
        QCOMPARE(request.caption, QStringLiteral("Select Logo File to Add"));
        // The filter puts description and pattern pairs separated by "|".
        QCOMPARE(request.filter, QStringLiteral("Logo Files|*.sys;*.bmp|All Files|*.*"));
        QCOMPARE(dialog->logos(), added ? QStringList{path} : QStringList{});
        // A refusal says why, naming the file.
        const auto messages = dialogs.callsOf("message");
        QCOMPARE(messages.size(), added ? 0 : 1);
        if (!added) {
            QVERIFY2(messages.first().text.contains(path), qPrintable(messages.first().text));
            QVERIFY2(messages.first().text.contains(QLatin1String("is not a boot logo")),
                     qPrintable(messages.first().text));
        }
        // Whether or not the logo was added, nothing is selected afterwards, so every button is
        // disabled.
        QCOMPARE(buttons(*dialog), QStringLiteral("---"));
    }

    void addReportsAFileThatCannotBeOpened()
    {
        // The path lies under drive C, but the file is never written, so opening it fails.
        dialogs.fileAnswers.enqueue(registry->driveC() + "/missing.sys");
        auto dialog = makeDialog();
        QTest::mouseClick(button(*dialog, "addButton"), Qt::LeftButton);
        QCOMPARE(logoList(*dialog)->count(), 0);
        QCOMPARE(dialogs.callsOf("message").size(), 1);
        QVERIFY(dialogs.callsOf("message").first().text.contains("missing.sys"));
    }

    void addStartsInDriveC()
    {
        registry->mapDriveC();
        auto dialog = makeDialog();
        // Both paths are made canonical before comparing, so links or a trailing slash do not make
        // them differ.
        QCOMPARE(QDir(dialog->addLogoRequest().folder).canonicalPath(),
                 QDir(registry->driveC()).canonicalPath());
    }

    void examplePreview_data()
    {
        QTest::addColumn<int>("size");
        // The frame is built from its four edges. Each row gives the frame drawn for one logo size
        // inside the area (2,2)-(97,76).
        QTest::addColumn<QRect>("frame"); // Left, Top, Right, Bottom as a QRect of edges

        QTest::newRow("size 0") << 0 << rectFromEdges(37, 30, 61, 48);
        QTest::newRow("size 3") << 3 << rectFromEdges(30, 24, 68, 54);
        // At size 6 the frame fills the whole area that was passed in.
        QTest::newRow("size 6") << 6 << rectFromEdges(2, 2, 97, 76);
    }

    void examplePreview()
    {
        QFETCH(int, size);
        QFETCH(QRect, frame);
        // The static calculation is checked first, then the same frame as it is painted on the
        // real widget.
        QCOMPARE(SaverOptions::sizePreviewFrame(rectFromEdges(2, 2, 97, 76), size), frame);

        auto dialog = makeDialog();
        logoSize(*dialog)->setValue(size);
        QCOMPARE(sizePreview(*dialog)->size(), QSize(99, 78));
        const QImage image = sizePreview(*dialog)->grab().toImage();
        const QRgb red = qRgb(255, 0, 0);
        // The corners and the middle of the left edge must be red; pixels just outside the frame
        // and at its centre must be black, so only an outline is drawn.
        QCOMPARE(image.pixel(frame.topLeft()), red);
        QCOMPARE(image.pixel(frame.bottomRight()), red);
        QCOMPARE(image.pixel(frame.left(), frame.center().y()), red);
        // At size 6 the frame reaches the area's edge, so the pixels just outside it are not
        // checked.
        if (size != 6) {
            QCOMPARE(image.pixel(frame.topLeft() - QPoint(1, 1)), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(frame.bottomRight() + QPoint(1, 1)), qRgb(0, 0, 0));
        }
        QCOMPARE(image.pixel(frame.center()), qRgb(0, 0, 0));
    }

    // Single steps move to the next multiple of 5 in their direction: 7 goes up to 10 and down to
    // 5, and 10 goes up to 15. Results stay between 0 and 100, so 98 stops at 100 and 0 stays at
    // 0.
    void slidersStepToMultiples_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("expected");

        QTest::newRow("7 up") << 7 << int(QAbstractSlider::SliderSingleStepAdd) << 10;
        QTest::newRow("10 up") << 10 << int(QAbstractSlider::SliderSingleStepAdd) << 15;
        QTest::newRow("7 down") << 7 << int(QAbstractSlider::SliderSingleStepSub) << 5;
        QTest::newRow("5 down") << 5 << int(QAbstractSlider::SliderPageStepSub) << 0;
        QTest::newRow("0 down stays") << 0 << int(QAbstractSlider::SliderSingleStepSub) << 0;
        QTest::newRow("98 up stops at 100") << 98 << int(QAbstractSlider::SliderPageStepAdd) << 100;
        QTest::newRow("home") << 42 << int(QAbstractSlider::SliderToMinimum) << 0;
        QTest::newRow("end") << 42 << int(QAbstractSlider::SliderToMaximum) << 100;
    }

    void slidersStepToMultiples()
    {
        QFETCH(int, value);
        QFETCH(int, action);
        QFETCH(int, expected);
        // This is the pure calculation with step 5 and range 0 to 100, checked apart from any
        // widget.
        QCOMPARE(StepSlider::steppedPosition(value, action, 5, 0, 100), expected);

        // The same through the keyboard on the real slider.
        auto dialog = makeDialog();
        movementDelay(*dialog)->setValue(value);
        // Each slider action is mapped to the key that triggers it, so the same row drives the
        // real slider as well.
        const QHash<int, Qt::Key> keys{{QAbstractSlider::SliderSingleStepAdd, Qt::Key_Right},
                                       {QAbstractSlider::SliderSingleStepSub, Qt::Key_Left},
                                       {QAbstractSlider::SliderPageStepAdd, Qt::Key_PageUp},
                                       {QAbstractSlider::SliderPageStepSub, Qt::Key_PageDown},
                                       {QAbstractSlider::SliderToMinimum, Qt::Key_Home},
                                       {QAbstractSlider::SliderToMaximum, Qt::Key_End}};
        QTest::keyClick(movementDelay(*dialog), keys.value(action));
        // Its range starts at 1 ms, which is what a delay of 0 runs as.
        QCOMPARE(movementDelay(*dialog)->value(),
                 std::max(expected, movementDelay(*dialog)->minimum()));
    }

    // Where the slider's handle stands for value, in the slider's coordinates.
    static QPoint handleAt(QSlider* slider, int value)
    {
        // Builds a style option like the one the slider paints with, so that the style reports
        // where the handle stands for the given value.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = value;
        // This matches the upsideDown that QSlider itself sets for a vertical slider that is not
        // inverted, which puts the minimum at the bottom.
        option.upsideDown = slider->orientation() == Qt::Vertical;
        option.subControls = QStyle::SC_All;
        return slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    }

    void slidersDragToAnyValue_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");

        // Dragging is not stepped to multiples, so values such as 37 and 63 can be reached, and so
        // can the movement slider's minimum of 1.
        QTest::newRow("movement up") << "movementDelay" << 5 << 37;
        QTest::newRow("movement down to 1") << "movementDelay" << 50 << 1;
        QTest::newRow("movement to 100") << "movementDelay" << 5 << 100;
        QTest::newRow("animation") << "animationDelay" << 20 << 63;
        QTest::newRow("size up") << "logoSize" << 3 << 5;
        QTest::newRow("size down") << "logoSize" << 3 << 1;
    }

    void slidersDragToAnyValue()
    {
        QFETCH(QString, slider);
        QFETCH(int, from);
        QFETCH(int, to);
        auto dialog = makeDialog();
        dialog->show();
        // The dialog must be shown and exposed so the style can place the handle and the mouse
        // events land on it.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* control = dialog->findChild<StepSlider*>(slider);
        QVERIFY(control);
        control->setValue(from);
        // The press lands on the handle's centre, so it grabs the handle; isSliderDown confirms
        // that it did.
        QTest::mousePress(control, Qt::LeftButton, {}, handleAt(control, from));
        QVERIFY(control->isSliderDown());
        QTest::mouseMove(control, handleAt(control, to));
        QTest::mouseRelease(control, Qt::LeftButton, {}, handleAt(control, to));
        QCOMPARE(control->value(), to);
    }

    void slidersFollowTheWheel_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("expected");

        // A notch moves by the increment; a finer wheel reaches every value.
        QTest::newRow("a notch up") << 120 << 42;
        // Starting from 37, a full notch of 120 moves by 5, to 42 or 32. A fine delta of 8 moves
        // by 1, to 38 or 36.
        QTest::newRow("a notch down") << -120 << 32;
        QTest::newRow("a fine step up") << 8 << 38;
        QTest::newRow("a fine step down") << -8 << 36;
    }

    void slidersFollowTheWheel()
    {
        QFETCH(int, delta);
        QFETCH(int, expected);
        auto dialog = makeDialog();
        movementDelay(*dialog)->setValue(37);
        const QPoint centre = movementDelay(*dialog)->rect().center();
        // A wheel event with a vertical angle delta only, sent straight to the slider so that
        // focus and hover play no part.
        QWheelEvent wheel(centre, movementDelay(*dialog)->mapToGlobal(centre), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(movementDelay(*dialog), &wheel);
        QCOMPARE(movementDelay(*dialog)->value(), expected);
    }

    void ownerWindow()
    {
        // Registers window 0x500 along with 0x100. The enable log names windows in decimal, so 256
        // there is 0x100.
        platform.addWindow(0x500, 0x100, QSize(400, 300));
        auto dialog = makeDialog(0x500);
        QCOMPARE(platform.transientFor, std::uint64_t(0x500));
        // Opening with owner 0x500 makes that window the transient parent and disables 256.
        QCOMPARE(platform.enables, QStringList({"disable 256"}));
        QTest::mouseClick(button(*dialog, "cancelButton"), Qt::LeftButton);
        QCOMPARE(platform.enables, QStringList({"disable 256", "enable 256"}));
        // Cancel enables 256 again and brings 0x500 forward.
        QCOMPARE(platform.brought, std::uint64_t(0x500));
        dialog.reset();
        // Destroying the dialog after Cancel does not enable the window a second time.
        QCOMPARE(platform.enables.size(), 2);
    }

    void ownerEnabledAlsoWithoutAClose()
    {
        platform.addWindow(0x500, 0x100, QSize(400, 300));
        // The dialog is destroyed without Cancel or OK, and destruction alone still enables the
        // window again.
        makeDialog(0x500).reset();
        QCOMPARE(platform.enables, QStringList({"disable 256", "enable 256"}));
    }
};

QTEST_MAIN(SaverOptionsTest)
#include "saver_options_test.moc"
