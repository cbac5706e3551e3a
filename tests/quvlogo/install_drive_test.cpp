// The drive of QuvLogo's Install dialog on the offscreen platform: the drive C: of the settings
// or one chosen with Browse (a folder or a virtual machine's disk image and its partition), the
// logo installed there beside the new one, the choice kept in the settings; and File > Open
// Installed Logo. Dialogs are answered from a script.
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "install/logo_install.h"
#include "platform/drive_map.h"
#include "quvlogo/image_box.h"
#include "quvlogo/install_dialog.h"
#include "quvlogo/main_window.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/utility_windows.h"
#include "tests/quvlogo/install_script.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/disk_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scripted_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using quv::Bytes;
using quv::ScriptedDialogs;
using quv::test::control;
using quv::test::InstallScript;

namespace {

// Runs QuvLogo's Install dialog and File > Open Installed Logo against a drive C: kept in a
// settings file under a temporary folder. That drive is either a plain folder or a raw disk image
// with two FAT partitions made by makeDisk. Each test writes the setting first with setDriveC,
// then calls start, which builds the utility windows over scripted dialogs, a fixed clock and that
// settings store, and hooks an InstallScript to the main window. Install dialogs opened from the
// window are answered by entries queued on m_install->answers, whose callbacks inspect and change
// the dialog's controls; other dialogs take answers queued on m_dialogs. Afterwards the tests read
// back the settings and the files written to the folder or inside the image.
class FixedClock : public quv::Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); }
};

// Builds a complete logo file whose author is `author`; the tests tell logos apart by that field.
Bytes logoBy(const std::string& author)
{
    return quv::ComposeLogoFile(quv::test::makeLogo(236), 236, false, {author, "", "1/2/1999"});
}

} // namespace

class InstallDriveTest : public QObject
{
    Q_OBJECT

private:
    // Created fresh for each test and removed in cleanup, after the windows that use its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned by the test and deleted in cleanup, but only after the windows that were given a
    // reference to it.
    ScriptedDialogs* m_dialogs = nullptr;
    FixedClock m_clock;
    // Owns the main window; main below only borrows it.
    UtilityWindows m_windows;
    MainWindow* main = nullptr;
    // Holds the main window, so cleanup resets it first.
    std::unique_ptr<InstallScript> m_install;

    // The main window's controls, by object name.
    template <class T> T* mainControl(const char* name) const
    {
        return main->findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* installButton() const { return mainControl<QPushButton>("installButton"); }
    QPushButton* saveButton() const { return mainControl<QPushButton>("saveButton"); }
    QLineEdit* authorEdit() const { return mainControl<QLineEdit>("authorEdit"); }
    QLabel* savingLabel() const { return mainControl<QLabel>("savingLabel"); }
    QAction* action(const char* name) const { return mainControl<QAction>(name); }

    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Makes a new store over user.reg in the temporary folder on each call; it is the same file
    // the windows were given.
    quv::SettingsStore store() const { return quv::SettingsStore(path("user.reg")); }

    std::optional<QString> setting(const QString& key, const QString& name) const
    {
        // Passing false means the key is not created, so a missing key gives nullopt rather than
        // an empty value.
        const auto opened = store().openKey(key, false);
        return opened ? opened->readString(name) : std::nullopt;
    }

    void setDriveC(const QString& value) const
    {
        // Passing true creates the drives key if it is missing. start reads this key, so setDriveC
        // must be called before start.
        auto key = store().openKey(quv::DriveMap::drivesKey(), true);
        QVERIFY(key && key->writeString("C", value));
    }

    void start()
    {
        m_dialogs = new ScriptedDialogs;
        // The store is the same user.reg that setDriveC and setting use.
        m_windows = CreateUtilityWindows({*m_dialogs, store(), m_clock, {}},
                                         std::make_unique<SplashScreen>());
        main = m_windows.mainWindow.get();
        // Needs the main window, so it is created after CreateUtilityWindows.
        m_install = std::make_unique<InstallScript>(main);
        main->show();
    }

    // A raw disk with two FAT partitions (the second active), LOGO.SYS by `author` on the second.
    QString makeDisk(const QString& name, const std::string& author)
    {
        const QString image = path(name);
        QDir().mkpath(QFileInfo(image).path());
        // A non-empty result is an error text. It is only logged here, and makeDisk still returns
        // the path.
        const QString made = quv::test::makeRawDisk(image, quv::test::kTwoPartitionSectors,
                                                    quv::test::twoPartitions());
        if (!made.isEmpty())
            qWarning("%s", qPrintable(made));
        const Bytes logo = logoBy(author);
        // The second partition starts at its first sector times 512 bytes, and LOGO.SYS goes into
        // the root of that file system.
        quv::test::TestImage({image, quv::test::twoPartitions()[1].firstSector * 512})
            .put("/LOGO.SYS",
                 QByteArray(reinterpret_cast<const char*>(logo.data()), qsizetype(logo.size())));
        return image;
    }

    static QStringList partitionTexts(const InstallDialog& dialog)
    {
        // Collects the item texts in the order the dialog lists them.
        const auto* box = control<QComboBox>(dialog, "partitionBox");
        QStringList texts;
        for (int k = 0; k < box->count(); ++k)
            texts << box->itemText(k);
        return texts;
    }

private slots:
    void init()
    {
        // Disk images need a mkfs.fat program; without one, every test is skipped.
        if (quv::test::mkfsFatProgram().isEmpty())
            QSKIP(quv::test::kNoMkfsFat);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Points XDG_RUNTIME_DIR and WINEPREFIX into the temporary folder, then creates c/WINDOWS
        // for the folder drive.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("run")));
        qputenv("WINEPREFIX", QFile::encodeName(path("wine")));
        QDir().mkpath(path("run"));
        QDir().mkpath(path("c/WINDOWS"));
    }

    void cleanup()
    {
        // Tear-down runs in reverse of start: the script and the windows go before the dialogs
        // they use, and the folder goes last.
        m_install.reset();
        m_windows = {};
        main = nullptr;
        delete m_dialogs;
        m_dialogs = nullptr;
        m_dir.reset();
    }

    // The drive of the settings with the logo installed there, for each kind in turn.
    void showsTheDriveAndTheLogoInstalledThere()
    {
        // LOGO.SYS in the folder drive is both loaded as the new logo and found as the installed
        // one.
        QVERIFY(quv::test::writeBytes(path("c/LOGO.SYS"), logoBy("installed")));
        setDriveC(path("c"));
        start();
        main->loadLogo(path("c/LOGO.SYS"));
        QStringList seen;
        m_install->answers.enqueue(
            {-1, QDialog::Rejected, [&](InstallDialog& dialog) {
                 QCOMPARE(control<QComboBox>(dialog, "driveBox")->currentText(), path("c"));
                 QVERIFY(control<QComboBox>(dialog, "partitionBox")->isHidden());
                 QCOMPARE(control<QLabel>(dialog, "driveNote")->text(),
                          QStringLiteral("A folder that is drive C:."));
                 QVERIFY(!control<QLabel>(dialog, "newLogo")->pixmap().isNull());
                 QCOMPARE(control<QLabel>(dialog, "newLogo")->pixmap().size(), QSize(160, 120));
                 QVERIFY(!control<QLabel>(dialog, "installedLogo")->pixmap().isNull());
                 // With waitButton chosen, no installed picture is shown, only a text that seen
                 // collects. Switching back to startupButton shows the installed logo again.
                 control<QRadioButton>(dialog, "waitButton")->setChecked(true);
                 QVERIFY(control<QLabel>(dialog, "installedLogo")->pixmap().isNull());
                 seen << control<QLabel>(dialog, "installedLogo")->text();
                 control<QRadioButton>(dialog, "startupButton")->setChecked(true);
                 QVERIFY(!control<QLabel>(dialog, "installedLogo")->pixmap().isNull());
             }});
        installButton()->click();
        // Exactly one Install dialog opened, and no message or file dialog was used.
        QCOMPARE(m_install->opened(), 1);
        QCOMPARE(seen, QStringList{"None installed"});
        QVERIFY(m_dialogs->calls.isEmpty());
    }

    // A disk image with two FAT partitions offers both, the active one first chosen, and the
    // one the settings name when they name one.
    void choosesThePartitionOfADiskImage_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("chosen");
        // An empty suffix lets the dialog choose the active partition 2, while ":1" in the setting
        // names partition 1.
        QTest::newRow("the active one") << "" << 2;
        QTest::newRow("the one named") << ":1" << 1;
    }

    void choosesThePartitionOfADiskImage()
    {
        QFETCH(QString, suffix);
        QFETCH(int, chosen);
        const QString image = makeDisk("win98.img", "in the image");
        setDriveC(image + suffix);
        start();
        quv::WindowServices services = main->windowServices();
        // The dialog is built directly from the window's services, with an empty image as the new
        // logo.
        InstallDialog dialog(services);
        dialog.prepareInstall(QImage());
        auto* partitions = control<QComboBox>(dialog, "partitionBox");
        const auto* installed = control<QLabel>(dialog, "installedLogo");
        QCOMPARE(control<QComboBox>(dialog, "driveBox")->currentText(), image);
        QVERIFY(!partitions->isHidden());
        QCOMPARE(partitionTexts(dialog),
                 (QStringList{"1: FAT16 WIN98P1, 8 MB", "2: FAT32 WIN98P2, 34 MB, active"}));
        QCOMPARE(partitions->currentData().toInt(), chosen);
        // The drive setting is the image path followed by a colon and the chosen partition number.
        QCOMPARE(dialog.driveSetting(), image + u':' + QString::number(chosen));
        QVERIFY(
            control<QLabel>(dialog, "driveNote")
                ->text()
                .startsWith("A raw image. Shut Windows down and power the virtual machine off"));
        // The logo is on partition 2 only.
        QCOMPARE(installed->pixmap().isNull(), chosen == 1);
        // Selects the other partition: index 1 is partition 2 and index 0 is partition 1, so the
        // installed preview flips.
        partitions->setCurrentIndex(chosen == 1 ? 1 : 0);
        QCOMPARE(installed->pixmap().isNull(), chosen == 2);
    }

    // Browse takes a disk image or a folder; OK installs there and keeps the choice.
    void browseChoosesTheDriveThatInstallWritesTo()
    {
        const QString image = makeDisk("vm/win98.img", "old");
        setDriveC(path("c"));
        start();
        main->loadLogo(quv::test::writeBytes(path("new.sys"), logoBy("new")) ? path("new.sys")
                                                                             : QString());
        // The queued file answer is taken by the open dialog that browseImageAction shows.
        m_dialogs->fileAnswers.enqueue(image);
        m_install->answers.enqueue(
            {-1, QDialog::Accepted, [&](InstallDialog& dialog) {
                 control<QAction>(dialog, "browseImageAction")->trigger();
                 // Index 1 picks partition 2, the partition makeDisk put the old logo on.
                 control<QComboBox>(dialog, "partitionBox")->setCurrentIndex(1);
             }});
        installButton()->click();

        const auto open = m_dialogs->callsOf("open");
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0].caption, QStringLiteral("Choose the Disk Image of the Virtual Machine"));
        QVERIFY(open[0].file.filter.startsWith("Disk Images|*.IMG;*.IMA;*.HDD;*.VDI;*.VMDK;*.VHD"));
        // Accepting keeps the image with its partition both as drive C: and as the first recent
        // drive.
        QCOMPARE(setting(quv::DriveMap::drivesKey(), "C"), std::optional(image + ":2"));
        QCOMPARE(setting("Software\\Quv\\Logo_Utility", "Recent_Drive1"),
                 std::optional(image + ":2"));
        // The new logo is read from the image at that offset, and the old one was kept as
        // WINDOWS/bk-LOGO.SYS, as its size shows.
        const auto installed = quv::test::TestImage({image, 18432 * 512}).read("/LOGO.SYS");
        QVERIFY(installed);
        QCOMPARE(quv::ReadLogoInfo(Bytes(installed->begin(), installed->end()))->author,
                 std::string("new"));
        QCOMPARE(quv::test::TestImage({image, 18432 * 512}).read("/WINDOWS/bk-LOGO.SYS")->size(),
                 qsizetype(logoBy("old").size()));
        // The install shows two messages.
        QCOMPARE(m_dialogs->callsOf("message").size(), 2);

        // The next time: the image and the folder before it are among the recent drives.
        m_dialogs->fileAnswers.enqueue(path("c"));
        QStringList drives;
        m_install->answers.enqueue({-1, QDialog::Accepted, [&](InstallDialog& dialog) {
                                        const auto* box = control<QComboBox>(dialog, "driveBox");
                                        for (int k = 0; k < box->count(); ++k)
                                            drives << box->itemText(k);
                                        control<QAction>(dialog, "browseFolderAction")->trigger();
                                    }});
        installButton()->click();
        // Before the browse, the only recent drive offered is the image.
        QCOMPARE(drives, QStringList{image + ":2"});
        QCOMPARE(m_dialogs->callsOf("folder").size(), 1);
        QCOMPARE(setting(quv::DriveMap::drivesKey(), "C"), std::optional(path("c")));
        // Choosing the folder moves the image down to the second recent drive.
        QCOMPARE(setting("Software\\Quv\\Logo_Utility", "Recent_Drive2"),
                 std::optional(image + ":2"));
        QVERIFY(QFile::exists(path("c/LOGO.SYS")));
    }

    // OK with a drive that cannot be used says why, and the dialog stays open.
    void aDriveThatCannotBeUsedKeepsTheDialogOpen()
    {
        start();
        QVERIFY(quv::test::writeBytes(path("notes.txt"), Bytes(4096, 'n')));
        quv::WindowServices services = main->windowServices();
        InstallDialog dialog(services);
        dialog.prepareInstall(QImage());
        auto* drive = control<QComboBox>(dialog, "driveBox");
        drive->setEditText(path("notes.txt"));
        // As leaving the field after typing the name.
        emit drive->lineEdit()->editingFinished();
        QVERIFY(control<QLabel>(dialog, "driveNote")->text().contains("neither a FAT volume"));
        // open shows the dialog without blocking, so the OK click can run and its result can be
        // checked.
        dialog.open();
        control<QPushButton>(dialog, "okButton")->click();
        // The refused OK leaves the dialog shown, warns once, and writes no drive setting.
        QVERIFY(dialog.isVisible());
        const auto messages = m_dialogs->callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].icon, QMessageBox::Warning);
        QVERIFY2(messages[0].text.startsWith("Drive C: cannot be " + path("notes.txt")),
                 qPrintable(messages[0].text));
        QCOMPARE(setting(quv::DriveMap::drivesKey(), "C"), std::nullopt);
        dialog.reject();
    }

    // File > Open Installed Logo opens the logo installed there as a logo without a file.
    void opensTheInstalledLogo()
    {
        const QString image = makeDisk("win98.img", "Installed Author");
        setDriveC(image);
        start();
        QString title;
        m_install->answers.enqueue({-1, QDialog::Accepted, [&](InstallDialog& dialog) {
                                        title = dialog.windowTitle();
                                        // In this mode the dialog hides the new logo, and its OK
                                        // button reads &Open.
                                        QVERIFY(control<QLabel>(dialog, "newLogo")->isHidden());
                                        QCOMPARE(control<QPushButton>(dialog, "okButton")->text(),
                                                 QStringLiteral("&Open"));
                                    }});
        action("openInstalledAction")->trigger();
        QCOMPARE(title, QStringLiteral("Open Installed Logo"));
        QVERIFY(main->hasLogo());
        QCOMPARE(main->document().author(), QStringLiteral("Installed Author"));
        // The opened logo has no file name and records the image, its root and LOGO.SYS as where
        // it came from.
        QCOMPARE(main->document().fileName(), QString());
        QCOMPARE(main->document().importedFrom(), image + "::/LOGO.SYS");
        QVERIFY(m_dialogs->calls.isEmpty());
        // A save asks for a name.
        saveButton()->click();
        QCOMPARE(m_dialogs->callsOf("save").size(), 1);
        // Save asks for a name and proposes LOGO.sys.
        QCOMPARE(m_dialogs->callsOf("save")[0].file.fileName, QStringLiteral("LOGO.sys"));
    }

    void openInstalledLogoWhenNoneIsInstalled()
    {
        setDriveC(path("c"));
        start();
        // This entry is answered without a callback.
        m_install->answers.enqueue({2, QDialog::Accepted});
        action("openInstalledAction")->trigger();
        // With no LOGOS.SYS under c/WINDOWS, nothing opens, and a single information message names
        // the file it looked for.
        QVERIFY(!main->hasLogo());
        const auto messages = m_dialogs->callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].icon, QMessageBox::Information);
        QCOMPARE(messages[0].text,
                 "No Shutdown Logo is installed: there is no C:\\WINDOWS\\LOGOS.SYS (" +
                     path("c/WINDOWS/LOGOS.SYS") + ").");
    }
};

QTEST_MAIN(InstallDriveTest)
#include "install_drive_test.moc"
