// The Install command of QuvLogo's main window on the offscreen platform: the options dialog,
// the save to the reused temporary file and the installation into a drive C: kept in a folder,
// with message boxes and the options dialog answered from a script.
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "install/logo_install.h"
#include "platform/file_stamp.h"
#include "quvlogo/install_dialog.h"
#include "quvlogo/main_window.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/utility_windows.h"
#include "tests/quvlogo/install_script.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scripted_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QQueue>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using quv::Bytes;
using quv::ScriptedDialogs;
using quv::test::control;
using quv::test::InstallScript;

namespace {

// Returns one constant moment, so anything the window stamps from the clock is the same on every
// run.
class FixedClock : public quv::Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); }
};

// The exact warning text expected when the temporary save is refused;
// refusedTemporarySaveInstallsNothing checks it after the "Quv Animated Logo Utility: " caption.
const QString kOverwrite = QStringLiteral(
    "Attempt to overwrite Non-Logo .SYS file, SAVE ABORTED.  If you wish to replace this file "
    "please delete it using another program first.  This is a safety feature to prevent the "
    "overwrite of critical system files.");

} // namespace

class InstallWindowTest : public QObject
{
    Q_OBJECT

private:
    // A fresh folder for each test: drive C:, settings, the private temporary folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Created in start() and deleted in cleanup() only after m_windows is cleared, because the
    // windows are built from *m_dialogs.
    ScriptedDialogs* m_dialogs = nullptr;
    // Declared before m_windows, so it is destroyed after the windows that were given it.
    FixedClock m_clock;
    UtilityWindows m_windows;
    // Non-owning pointer into m_windows.mainWindow; null outside a test.
    MainWindow* main = nullptr;
    // Watches Install dialogs whose parent is main; it is reset first in cleanup so its
    // application event filter is gone before the window is.
    std::unique_ptr<InstallScript> m_install;

    // The main window's controls, by object name.
    template <class T> T* mainControl(const char* name) const
    {
        // The search goes through all descendants and returns null when no child of type T has
        // that name.
        return main->findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* installButton() const { return mainControl<QPushButton>("installButton"); }
    QPushButton* saveButton() const { return mainControl<QPushButton>("saveButton"); }
    QLineEdit* authorEdit() const { return mainControl<QLineEdit>("authorEdit"); }
    QLabel* savingLabel() const { return mainControl<QLabel>("savingLabel"); }
    QAction* action(const char* name) const { return mainControl<QAction>(name); }

    // Every fixture name resolves under m_dir, so "c/LOGO.SYS" is what drive C: holds once init
    // maps C to path("c").
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Opens a new store on the same user.reg file on each call, so values written here are the
    // ones the window reads through the store passed in start().
    quv::SettingsStore store() const { return quv::SettingsStore(path("user.reg")); }
    QString tempFolder() const { return path("run/quv"); }
    // The name depends on the main window's winId, so it can only be built after start().
    QString tempFile() const { return quv::InstallTempFileName(tempFolder(), main->winId()); }

    void setDriveValue(const QString& name, const QString& value) const
    {
        // The true argument lets the drives key be created. A failing QVERIFY here only returns
        // from this helper, not from the calling test.
        auto key = store().openKey(quv::DriveMap::drivesKey(), true);
        QVERIFY(key && key->writeString(name, value));
    }

    QString writeFile(const QString& name, const Bytes& data) const
    {
        // A failed write only warns and the path is still returned; the test's later reads and
        // comparisons then fail on it.
        if (!quv::test::writeBytes(path(name), data))
            qWarning("cannot write %s", qPrintable(path(name)));
        return path(name);
    }

    Bytes read(const QString& name) const { return readPath(path(name)); }

    static Bytes readPath(const QString& hostPath)
    {
        // A missing or unreadable file reads as empty Bytes, so a comparison fails instead of the
        // test stopping.
        return quv::test::readBytes(hostPath).value_or(Bytes{});
    }

    QString writeLogo(const QString& name, const std::string& author = "Ann")
    {
        // The same 236 goes to makeLogo and ComposeLogoFile; the author defaults to "Ann", the
        // value tests check the window's own file still holds after an install.
        return writeFile(name, quv::ComposeLogoFile(quv::test::makeLogo(236), 236, false,
                                                    {author, "text", "1/2/1999"}));
    }

    static void backdate(const QString& file)
    {
        // Moves the modification time one hour (3600 s) back, so a later write to the same file
        // gets a clearly newer time for the change check to see.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    }

    // The order matters: the windows are built from the scripted dialogs, the store and the clock,
    // and the install script must watch main before the first Install click.
    void start()
    {
        m_dialogs = new ScriptedDialogs;
        m_windows = CreateUtilityWindows({*m_dialogs, store(), m_clock, {}},
                                         std::make_unique<SplashScreen>());
        main = m_windows.mainWindow.get();
        m_install = std::make_unique<InstallScript>(main);
        main->show();
    }

    // Loads a logo and changes it, so that the window has unsaved changes.
    void loadChangedLogo()
    {
        // Editing the author makes the document differ from its file; the enabled Save button
        // confirms that it now has unsaved changes.
        main->loadLogo(writeLogo("picture.sys"));
        authorEdit()->setText("changed");
        QVERIFY(saveButton()->isEnabled());
    }

    // Only the "message" calls of the scripted dialogs; the folder and file pickers are recorded
    // under other names.
    QList<ScriptedDialogs::Call> messages() const { return m_dialogs->callsOf("message"); }
    QStringList messageTexts() const
    {
        // Each entry is "caption: text", so one comparison checks both the caption and the text.
        QStringList texts;
        for (const ScriptedDialogs::Call& call : messages())
            texts << call.caption + ": " + call.text;
        return texts;
    }

    // The texts of the open Install dialog, and its layout: no control covers another and none
    // is cut off; the kinds in their frame exclude each other.
    void checkInstallControls(InstallDialog& dialog)
    {
        // Called from an Answer's act while the dialog is open, so it sees the dialog as the user
        // would.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Logo Install Options"));
        const QList<std::pair<const char*, QString>> texts{
            {"installAsLabel", "Install As:"},
            {"startupButton", "Startup Logo"},
            {"waitButton", "Please Wait Logo"},
            {"shutdownButton", "OK to Shutdown Logo"},
            {"driveLabel", "Drive &C:"},
            {"browseButton", "&Browse..."},
            {"okButton", "OK"},
            {"cancelButton", "Cancel"},
            {"endRotationButton", "&End rotation"}};
        for (const auto& [name, text] : texts) {
            const QWidget* widget = control<QWidget>(dialog, name);
            QVERIFY2(widget, name);
            const auto* label = qobject_cast<const QLabel*>(widget);
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            // The expected texts keep their & markers, because text() returns them as set.
            QCOMPARE(label ? label->text() : button->text(), text);
        }
        // OK being the default button is why Return accepts the dialog in dialogCloses.
        QVERIFY(control<QPushButton>(dialog, "okButton")->isDefault());
        const QList<QWidget*> controls{control<QFrame>(dialog, "kindFrame"),
                                       control<QLabel>(dialog, "driveLabel"),
                                       control<QComboBox>(dialog, "driveBox"),
                                       control<QPushButton>(dialog, "browseButton"),
                                       control<QLabel>(dialog, "driveNote"),
                                       control<QLabel>(dialog, "newLogo"),
                                       control<QLabel>(dialog, "installedLogo"),
                                       control<QPushButton>(dialog, "okButton"),
                                       control<QPushButton>(dialog, "cancelButton"),
                                       control<QGroupBox>(dialog, "rotateBox"),
                                       control<QPushButton>(dialog, "endRotationButton")};
        for (QWidget* widget : controls) {
            // The widget's rectangle in the dialog's coordinates: its origin mapped up through its
            // parents, with its own size.
            const QRect area(widget->mapTo(&dialog, QPoint()), widget->size());
            // A control reaching outside the dialog's rectangle would be cut off.
            QVERIFY2(dialog.rect().contains(area), qPrintable(widget->objectName()));
            // Every ordered pair is compared, so each pair is checked twice: 11 controls give 110
            // checks.
            for (QWidget* other : controls) {
                if (other == widget)
                    continue;
                const QRect otherArea(other->mapTo(&dialog, QPoint()), other->size());
                QVERIFY2(!area.intersects(otherArea),
                         qPrintable(widget->objectName() + " and " + other->objectName()));
            }
        }
        auto* startup = control<QRadioButton>(dialog, "startupButton");
        // Qt radio buttons exclude each other among siblings, so the kinds only exclude each other
        // if they share kindFrame as their parent.
        for (const char* name : {"installAsLabel", "startupButton", "waitButton", "shutdownButton"})
            QCOMPARE(control<QWidget>(dialog, name)->parentWidget(),
                     control<QFrame>(dialog, "kindFrame"));
        QVERIFY(startup->isChecked());
        // Checking Wait must uncheck Startup, which shows that the exclusion works.
        control<QRadioButton>(dialog, "waitButton")->setChecked(true);
        QVERIFY(!startup->isChecked());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Points the runtime and Wine folders into the test folder before any window exists, so no
        // test uses the folders of the user running it.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("run")));
        qputenv("WINEPREFIX", QFile::encodeName(path("wine")));
        QDir().mkpath(path("run"));
        // WINDOWS is created so that the Wait and Shutdown targets have a folder to go into.
        QDir().mkpath(path("c/WINDOWS"));
        setDriveValue("C", path("c"));
    }

    void cleanup()
    {
        // Torn down in reverse order of start(): the script's filter, then the windows, then the
        // dialogs they used, then the folder.
        m_install.reset();
        m_windows = {};
        main = nullptr;
        delete m_dialogs;
        m_dialogs = nullptr;
        m_dir.reset();
    }

    // The command creates the dialog as it opens it, as a child of the window, and frees it.
    void dialogIsCreatedWhenOpened()
    {
        start();
        main->loadLogo(writeLogo("picture.sys"));
        QVERIFY(!main->findChild<InstallDialog*>());
        QWidget* parent = nullptr;
        // Keeps the kind as it opened and cancels; the act records the parent and checks the
        // controls while the dialog is still open.
        m_install->answers.enqueue({-1, QDialog::Rejected, [&](InstallDialog& dialog) {
                                        parent = dialog.parentWidget();
                                        checkInstallControls(dialog);
                                    }});
        installButton()->click();
        // The click returns only after the dialog has been answered, so exactly one dialog was
        // opened by then.
        QCOMPARE(m_install->opened(), 1);
        QCOMPARE(parent, main);
        // After closing, no InstallDialog remains among the window's children.
        QVERIFY(!main->findChild<InstallDialog*>());
    }

    void dialogCloses_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("result");
        // Action codes for dialogCloses: 0 clicks OK, 1 clicks Cancel, 2 presses Esc, 3 presses
        // Return.
        QTest::newRow("OK") << 0 << int(QDialog::Accepted);
        QTest::newRow("Cancel") << 1 << int(QDialog::Rejected);
        QTest::newRow("Esc") << 2 << int(QDialog::Rejected);
        QTest::newRow("Enter takes the default button") << 3 << int(QDialog::Accepted);
    }

    void dialogCloses()
    {
        QFETCH(int, action);
        QFETCH(int, result);
        start();
        quv::WindowServices services = main->windowServices();
        // Built directly from the window's services, outside the Install command, so the dialog's
        // closing can be watched on its own.
        InstallDialog dialog(services);
        QSignalSpy finished(&dialog, &QDialog::finished);
        // open() is modal too, but returns at once.
        dialog.open();
        QVERIFY(dialog.isModal());
        switch (action) {
        case 0:
            control<QPushButton>(dialog, "okButton")->click();
            break;
        case 1:
            control<QPushButton>(dialog, "cancelButton")->click();
            break;
        case 2:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        case 3:
            QTest::keyClick(&dialog, Qt::Key_Return);
            break;
        }
        // Each way of closing must emit finished exactly once, with the expected result code.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toInt(), result);
        QVERIFY(!dialog.isVisible());
    }

    void installsTheChosenKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        // Each row gives the kind index, the target under m_dir and the message with its Windows
        // path.
        QTest::newRow("startup") << 0 << "c/LOGO.SYS"
                                 << "Quv Logo: Startup Logo installed as C:\\LOGO.SYS";
        QTest::newRow("wait") << 1 << "c/WINDOWS/LOGOW.SYS"
                              << "Quv Logo: Wait Logo installed as C:\\WINDOWS\\LOGOW.SYS";
        QTest::newRow("shutdown") << 2 << "c/WINDOWS/LOGOS.SYS"
                                  << "Quv Logo: Shutdown Logo installed as C:\\WINDOWS\\LOGOS.SYS";
    }

    void installsTheChosenKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(QString, message);
        start();
        loadChangedLogo();
        // Taken before the install and compared afterwards to show that installing does not
        // restamp the document.
        const quint32 stamp = main->document().fileDate();
        m_install->answers.enqueue({kind, QDialog::Accepted});
        installButton()->click();

        // The Windows path, then where the file lies on this machine.
        QCOMPARE(messageTexts(), QStringList{message + "\n" + path(target)});
        QCOMPARE(messages()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(messages()[0].buttons, QMessageBox::Ok);
        // The logo as Save would write it, unsaved changes and all.
        QCOMPARE(read(target), main->document().stream());
        // The installed file carries the unsaved author "changed", not the "Ann" in the file on
        // disk.
        QCOMPARE(quv::ReadLogoInfo(read(target))->author, std::string("changed"));
        QCOMPARE(readPath(tempFile()), main->document().stream());
        // The installed file is left without write permission for its owner.
        QVERIFY(!(QFileInfo(path(target)).permissions() & QFile::WriteOwner));
        // The window's own file stays as it was, and unsaved.
        QCOMPARE(quv::ReadLogoInfo(read("picture.sys"))->author, std::string("Ann"));
        QVERIFY(saveButton()->isEnabled());
        QCOMPARE(main->document().fileDate(), stamp);
        QCOMPARE(main->document().fileName(), path("picture.sys"));
        // The saving label is checked to hold "Installing..." after the install.
        QCOMPARE(savingLabel()->text(), QStringLiteral("Installing..."));
    }

    void backsUpTheOriginalOnce()
    {
        start();
        // A LOGO.SYS already on drive C: (129078 bytes, each 7) that the first install must back
        // up.
        writeFile("c/LOGO.SYS", Bytes(129078, 7));
        main->loadLogo(writeLogo("picture.sys"));
        m_install->answers.enqueue({0, QDialog::Accepted});
        installButton()->click();
        // The backup message comes first, then the install message, in that order.
        QCOMPARE(messageTexts(),
                 (QStringList{"Logo Installation: Original Startup Logo backed up as "
                              "C:\\WINDOWS\\bk-LOGO.SYS\n" +
                                  path("c/WINDOWS/bk-LOGO.SYS"),
                              "Quv Logo: Startup Logo installed as C:\\LOGO.SYS\n" +
                                  path("c/LOGO.SYS")}));
        QCOMPARE(messages()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(read("c/WINDOWS/bk-LOGO.SYS"), Bytes(129078, 7));

        // Clears the recorded calls so that the second round's messages are compared alone.
        m_dialogs->calls.clear();
        authorEdit()->setText("second");
        m_install->answers.enqueue({0, QDialog::Accepted});
        installButton()->click();
        // No backup message the second time, and the backup still holds the first original, not
        // the logo installed in the first round.
        QCOMPARE(messageTexts(), QStringList{"Quv Logo: Startup Logo installed as C:\\LOGO.SYS\n" +
                                             path("c/LOGO.SYS")});
        QCOMPARE(read("c/WINDOWS/bk-LOGO.SYS"), Bytes(129078, 7));
        QCOMPARE(quv::ReadLogoInfo(read("c/LOGO.SYS"))->author, std::string("second"));
        // One temporary file for the whole run, overwritten each time and left in place.
        QCOMPARE(QDir(tempFolder()).entryList(QDir::Files),
                 QStringList{QFileInfo(tempFile()).fileName()});
        // The single temporary file now holds the second round's logo.
        QCOMPARE(quv::ReadLogoInfo(readPath(tempFile()))->author, std::string("second"));
    }

    // The rotation's list: logos added, ordered and removed, and OK refused for fewer than two.
    void rotationListIsEdited()
    {
        start();
        quv::WindowServices services = main->windowServices();
        InstallDialog dialog(services);
        // With a null image the list still starts with the window's own logo, listed by its name.
        dialog.prepareInstall(QImage(), "picture.sys");
        QVERIFY(!dialog.isRotationChosen());
        // The window's own logo is an empty string in rotationFiles.
        QCOMPARE(dialog.rotationFiles(), QStringList{QString()});
        QCOMPARE(control<QListWidget>(dialog, "rotationList")->item(0)->text(),
                 QStringLiteral("This logo: picture.sys"));
        // Unticked, the list cannot be changed; ticked, its buttons follow the selected row.
        const auto enabledButtons = [&dialog] {
            QStringList names;
            for (const char* name :
                 {"addLogosButton", "removeLogoButton", "moveUpButton", "moveDownButton"}) {
                if (control<QPushButton>(dialog, name)->isEnabled())
                    names << QLatin1String(name);
            }
            return names;
        };
        // Unticked, all four list buttons are disabled.
        QCOMPARE(enabledButtons(), QStringList());
        control<QGroupBox>(dialog, "rotateBox")->setChecked(true);
        QVERIFY(dialog.isRotationChosen());
        // With only one row, neither move button is enabled.
        QCOMPARE(enabledButtons(), (QStringList{"addLogosButton", "removeLogoButton"}));
        // The scripted picker answers with both paths in one string, separated by a newline.
        m_dialogs->fileAnswers << path("b.sys") + "\n" + path("c.sys");
        control<QPushButton>(dialog, "addLogosButton")->click();
        QCOMPARE(m_dialogs->callsOf("openFiles").size(), 1);
        // Added files go to the end, in the order they were picked.
        QCOMPARE(dialog.rotationFiles(), (QStringList{QString(), path("b.sys"), path("c.sys")}));
        // Down is disabled, since the selection is on the last added row.
        QVERIFY(!control<QPushButton>(dialog, "moveDownButton")->isEnabled());
        // Two moves up take c.sys from row 2 to row 0, where Up is disabled.
        control<QPushButton>(dialog, "moveUpButton")->click();
        control<QPushButton>(dialog, "moveUpButton")->click();
        QVERIFY(!control<QPushButton>(dialog, "moveUpButton")->isEnabled());
        QCOMPARE(dialog.rotationFiles(), (QStringList{path("c.sys"), QString(), path("b.sys")}));
        control<QPushButton>(dialog, "moveDownButton")->click();
        QCOMPARE(dialog.rotationFiles(), (QStringList{QString(), path("c.sys"), path("b.sys")}));
        // Removing row 0 twice: ["", c, b] becomes [c, b] and then [b].
        control<QListWidget>(dialog, "rotationList")->setCurrentRow(0);
        control<QPushButton>(dialog, "removeLogoButton")->click();
        control<QPushButton>(dialog, "removeLogoButton")->click();
        QCOMPARE(dialog.rotationFiles(), QStringList{path("b.sys")});

        dialog.open();
        // With rotation ticked and one file, OK is refused: the dialog stays open and explains
        // why.
        control<QPushButton>(dialog, "okButton")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(messageTexts(),
                 QStringList{"Logo Install Options: A rotation takes two or more logos: add them "
                             "with Add..., or untick \"Rotate at each boot\"."});
        // Once unticked, the same single-file list no longer blocks OK.
        control<QGroupBox>(dialog, "rotateBox")->setChecked(false);
        control<QPushButton>(dialog, "okButton")->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.isRotationChosen());
    }

    // Install with "Rotate at each boot" sets up the rotation with the window's logo first, as
    // Install saves it, and "End rotation" takes it out again.
    void rotationIsSetUpAndEnded()
    {
        start();
        loadChangedLogo();
        const QString b = writeLogo("b.sys", "Bob");
        // An AUTOEXEC.BAT holding one REM line, to see how the rotation changes it and how ending
        // it restores it.
        writeFile("c/AUTOEXEC.BAT", Bytes{'R', 'E', 'M', '\r', '\n'});
        m_install->answers.enqueue(
            {0, QDialog::Accepted, [&](InstallDialog& dialog) {
                 // No rotation is installed yet, so End rotation is disabled.
                 QVERIFY(!control<QPushButton>(dialog, "endRotationButton")->isEnabled());
                 control<QGroupBox>(dialog, "rotateBox")->setChecked(true);
                 m_dialogs->fileAnswers << b;
                 control<QPushButton>(dialog, "addLogosButton")->click();
             }});
        installButton()->click();
        // Two messages, with the rotation message last.
        QCOMPARE(m_dialogs->callsOf("message").size(), 2);
        QVERIFY2(messageTexts().last().startsWith("Quv Logo: Rotation of 2 logos set up"),
                 qPrintable(messageTexts().join('\n')));
        QCOMPARE(read("c/LOGO.SYS"), main->document().stream());
        // The first rotation file is the window's logo with its unsaved changes, and the second is
        // a byte copy of b.sys.
        QCOMPARE(read("c/QUVLOGO/STARTUP/L001.SYS"), main->document().stream());
        QCOMPARE(read("c/QUVLOGO/STARTUP/L002.SYS"), readPath(b));
        // The rotation adds a line that calls ROTATE.BAT in front of the original REM line.
        const std::string autoexec = "@IF EXIST C:\\QUVLOGO\\STARTUP\\ROTATE.BAT CALL "
                                     "C:\\QUVLOGO\\STARTUP\\ROTATE.BAT\r\nREM\r\n";
        QCOMPARE(read("c/AUTOEXEC.BAT"), Bytes(autoexec.begin(), autoexec.end()));

        m_dialogs->calls.clear();
        bool endEnabled = false;
        m_install->answers.enqueue(
            {0, InstallDialog::EndRotationResult, [&](InstallDialog& dialog) {
                 endEnabled = control<QPushButton>(dialog, "endRotationButton")->isEnabled();
             }});
        installButton()->click();
        // End rotation is enabled now that a rotation is installed.
        QVERIFY(endEnabled);
        QCOMPARE(messageTexts(), QStringList{"Quv Logo: Rotation of the Startup Logo ended; "
                                             "C:\\LOGO.SYS stays as it is."});
        // Ending the rotation restores AUTOEXEC.BAT byte for byte, removes the QUVLOGO folder and
        // leaves LOGO.SYS as the rotation left it.
        QCOMPARE(read("c/AUTOEXEC.BAT"), (Bytes{'R', 'E', 'M', '\r', '\n'}));
        QVERIFY(!QFileInfo::exists(path("c/QUVLOGO")));
        QCOMPARE(read("c/LOGO.SYS"), main->document().stream());
    }

    // A file of the list that is not a logo stops the rotation before anything is written.
    void rotationWithAFileThatIsNoLogoWritesNothing()
    {
        start();
        loadChangedLogo();
        // 100 bytes of 1 do not form a logo.
        const QString bad = writeFile("bad.sys", Bytes(100, 1));
        m_install->answers.enqueue({0, QDialog::Accepted, [&](InstallDialog& dialog) {
                                        control<QGroupBox>(dialog, "rotateBox")->setChecked(true);
                                        m_dialogs->fileAnswers << bad;
                                        control<QPushButton>(dialog, "addLogosButton")->click();
                                    }});
        installButton()->click();
        // A single message, and none of the three targets exists afterwards.
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages()[0].text.startsWith(bad + " cannot go into the rotation: "),
                 qPrintable(messages()[0].text));
        QVERIFY(messages()[0].text.endsWith("Nothing was installed."));
        QVERIFY(!QFileInfo::exists(path("c/LOGO.SYS")));
        QVERIFY(!QFileInfo::exists(path("c/QUVLOGO")));
        QVERIFY(!QFileInfo::exists(path("c/AUTOEXEC.BAT")));
    }

    void opensWithStartupEveryTime()
    {
        start();
        main->loadLogo(writeLogo("picture.sys"));
        // Three installs: Wait accepted, Shutdown cancelled, Shutdown accepted.
        m_install->answers.enqueue({1, QDialog::Accepted});
        m_install->answers.enqueue({2, QDialog::Rejected});
        m_install->answers.enqueue({2, QDialog::Accepted});
        for (int k = 0; k < 3; ++k)
            installButton()->click();
        // Every opening starts with Startup checked, whatever kind was chosen before.
        QCOMPARE(m_install->startupCheckedAtOpen, (QList<bool>{true, true, true}));
        // The cancelled round adds no message, so only two installs are reported.
        QCOMPARE(messageTexts(),
                 (QStringList{"Quv Logo: Wait Logo installed as C:\\WINDOWS\\LOGOW.SYS\n" +
                                  path("c/WINDOWS/LOGOW.SYS"),
                              "Quv Logo: Shutdown Logo installed as C:\\WINDOWS\\LOGOS.SYS\n" +
                                  path("c/WINDOWS/LOGOS.SYS")}));
    }

    void cancelInstallsNothing()
    {
        start();
        loadChangedLogo();
        m_install->answers.enqueue({1, QDialog::Rejected});
        installButton()->click();
        // The dialog was opened once and cancelled; no message, no temporary file and no target
        // follow from it.
        QCOMPARE(m_install->startupCheckedAtOpen.size(), 1);
        QVERIFY(m_dialogs->calls.isEmpty());
        QVERIFY(!QFile::exists(tempFile()));
        QVERIFY(!QFile::exists(path("c/WINDOWS/LOGOW.SYS")));
        QVERIFY(!savingLabel()->isVisible());
    }

    void unmappedDriveCAsksForItsFolder_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("folder chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void unmappedDriveCAsksForItsFolder()
    {
        QFETCH(bool, choose);
        // C: is unmapped before the window is built, so the install must ask for the folder.
        store().openKey(quv::DriveMap::drivesKey(), false)->deleteValue("C");
        start();
        main->loadLogo(writeLogo("picture.sys"));
        QDir().mkpath(path("win98/WINDOWS"));
        // An empty answer stands for a cancelled folder picker.
        m_dialogs->fileAnswers.enqueue(choose ? path("win98") : QString());
        m_install->answers.enqueue({1, QDialog::Accepted});
        installButton()->click();

        const auto folder = m_dialogs->callsOf("folder");
        QCOMPARE(folder.size(), 1);
        QCOMPARE(folder[0].caption, QStringLiteral("Choose the folder that is drive C: of your "
                                                   "Windows 9x installation"));
        QCOMPARE(QFile::exists(path("win98/WINDOWS/LOGOW.SYS")), choose);
        QCOMPARE(QFile::exists(tempFile()), choose);
        // The chosen folder is stored as drive C:'s mapping only when one was picked.
        QCOMPARE(store().openKey(quv::DriveMap::drivesKey(), false)->readString("C"),
                 choose ? std::optional(path("win98")) : std::nullopt);
        QCOMPARE(messageTexts(),
                 choose ? QStringList{"Quv Logo: Wait Logo installed as C:\\WINDOWS\\LOGOW.SYS\n" +
                                      path("win98/WINDOWS/LOGOW.SYS")}
                        : QStringList());
    }

    void brokenDriveCIsReportedNotAskedFor()
    {
        // C: mapped to a folder that does not exist: the install reports it as Critical and never
        // asks for a folder.
        setDriveValue("C", path("unmounted"));
        start();
        main->loadLogo(writeLogo("picture.sys"));
        m_install->answers.enqueue({0, QDialog::Accepted});
        installButton()->click();
        QVERIFY(m_dialogs->callsOf("folder").isEmpty());
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].icon, QMessageBox::Critical);
        QVERIFY(messages()[0].text.contains("Drive C: is mapped to " + path("unmounted")));
        QVERIFY(!QFile::exists(tempFile()));
    }

    void installingTheLoadedFileRaisesTheReloadQuestion_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<bool>("asks");
        QTest::newRow("the loaded file is the target") << "c/LOGO.SYS" << true;
        QTest::newRow("another file") << "picture.sys" << false;
    }

    void installingTheLoadedFileRaisesTheReloadQuestion()
    {
        QFETCH(QString, loaded);
        QFETCH(bool, asks);
        start();
        // The logo is backdated before it is loaded, so the check right after loading finds no
        // change and asks nothing.
        backdate(writeLogo(loaded));
        main->loadLogo(path(loaded));
        main->checkFileChanged();
        QVERIFY(m_dialogs->calls.isEmpty());

        m_install->answers.enqueue({0, QDialog::Accepted});
        installButton()->click();
        m_dialogs->calls.clear();
        // Answers No, so the reload question is only recorded and the logo is not reloaded.
        m_dialogs->messageAnswers.enqueue(QMessageBox::No);
        main->checkFileChanged();
        // Only installing over the loaded file itself changes that file and raises the question.
        QCOMPARE(messageTexts(),
                 asks ? QStringList{"Information: Source file has been modified, reload ?"}
                      : QStringList());
    }

    void refusedTemporarySaveInstallsNothing()
    {
        start();
        main->loadLogo(writeLogo("picture.sys"));
        // The temporary folder must report success before a file is planted in it.
        QVERIFY(quv::DriveMap::tempDirectory().ok());
        const Bytes foreign(5000, 'x');
        // 5000 bytes of 'x' (not a logo) under the temporary file's name make the temporary save
        // refuse to overwrite it.
        writeFile("run/quv/" + QFileInfo(tempFile()).fileName(), foreign);
        QCOMPARE(readPath(tempFile()), foreign);
        m_install->answers.enqueue({0, QDialog::Accepted});
        installButton()->click();
        QCOMPARE(messageTexts(), QStringList{"Quv Animated Logo Utility: " + kOverwrite});
        QCOMPARE(messages()[0].icon, QMessageBox::Warning);
        QVERIFY(!QFile::exists(path("c/LOGO.SYS")));
        // The refused save leaves the planted bytes untouched and installs nothing.
        QCOMPARE(readPath(tempFile()), foreign);
    }

    void failedCopyIsReportedInsteadOfTheSuccess()
    {
        // Windows is at C:\WIN98, whose folder init never creates, so the copy into it fails.
        setDriveValue("WindowsDir", "C:\\WIN98");
        start();
        main->loadLogo(writeLogo("picture.sys"));
        m_install->answers.enqueue({1, QDialog::Accepted});
        installButton()->click();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].icon, QMessageBox::Critical);
        // The failure message gives the Windows path and then the host path, in place of the
        // success message.
        QVERIFY2(messages()[0].text.startsWith("Could not write C:\\WIN98\\LOGOW.SYS.\n" +
                                               path("c/WIN98/LOGOW.SYS")),
                 qPrintable(messages()[0].text));
    }

    void installLogoNeedsAnExistingFile()
    {
        start();
        // A missing file is refused before any dialog or message, and nothing is written.
        QVERIFY(!main->installLogo(quv::InstallKind::Startup, path("missing.sys")));
        QVERIFY(m_dialogs->calls.isEmpty());
        QVERIFY(!QFile::exists(path("c/LOGO.SYS")));
        // Given an existing file and a kind, installLogo installs it and reports success.
        QVERIFY(main->installLogo(quv::InstallKind::Shutdown, writeLogo("picture.sys")));
        QCOMPARE(messageTexts(),
                 QStringList{"Quv Logo: Shutdown Logo installed as C:\\WINDOWS\\LOGOS.SYS\n" +
                             path("c/WINDOWS/LOGOS.SYS")});
    }
};

QTEST_MAIN(InstallWindowTest)
#include "install_window_test.moc"
