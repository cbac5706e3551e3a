// QuvLogo's windows on the offscreen platform, with dialogs answered from a script.
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "core/normalise.h"
#include "core/palette_cycling.h"
#include "platform/file_name.h"
#include "platform/file_stamp.h"
#include "quvlogo/app_style.h"
#include "quvlogo/band_dialog.h"
#include "quvlogo/full_screen.h"
#include "quvlogo/image_box.h"
#include "quvlogo/main_window.h"
#include "quvlogo/palette_editor.h"
#include "quvlogo/progress_dialog.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/startup_options.h"
#include "quvlogo/test_animation.h"
#include "quvlogo/utility_windows.h"
#include "tests/quvlogo/quvlogo_fixture.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "widgets/quv_spin.h"
#include "widgets/url_label.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <sys/stat.h>

using quv::Bytes;
using quv::ScriptedDialogs;

namespace {

// The fixed clock's day in the short form the program writes. It is used where a plain bitmap
// takes today's date, and as the LastRun value of a day already started.
const QString kToday = quv::ShortDateText(QDate(2026, 12, 16));
// The caption of the format and mask warnings; reportsAnUnreadableFile expects a shorter caption
// on its critical box.
const QString kCaption = QStringLiteral("Quv Animated Logo Utility");

} // namespace

// There is no init slot: each slot calls start itself, some with command-line arguments and some
// not at all. cleanup calls stop either way, which also works when nothing was started.
class QuvLogoTest : public QObject, public quv::test::QuvLogoFixture
{
    Q_OBJECT

    // The title as the window manager gets it: "[*]" marks unsaved changes with '*'.
    QString shownTitle() const { return main->windowHandle()->title(); }

    // The whole 32-bit entry, top byte included, read from a complete file whose table starts at
    // byte 54.
    static int entryColor(const Bytes& logo, int k) { return quv::readU32(logo, 54 + 4 * k); }

    // Another program writes the file: new content and a new stamp, `hoursAgo` hours old.
    void changeOnDisk(const Bytes& content, int hoursAgo)
    {
        write("logo.sys", content);
        QFile f(path("logo.sys"));
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursAgo),
                      QFileDevice::FileModificationTime);
    }

    // The window manager makes another program's window active, then ours.
    void returnFromAnotherProgram()
    {
        // The spy is set up before the switch, and wait spins the event loop for up to a second,
        // so the signal is counted even when it is delivered later.
        QSignalSpy returned(&main->userReturn(), &quv::UserReturnWatch::userReturned);
        // Another program's window becomes active first; a return is counted only when ours
        // follows.
        main->userReturn().activeWindowChanged(false);
        main->userReturn().activeWindowChanged(true);
        QVERIFY(returned.wait(1000));
    }

private slots:
    void cleanup() { stop(); }

    void startsEmpty()
    {
        start();
        // A window with no logo shows the bare program name, and AnimStart -1 stands for no logo.
        QCOMPARE(shownTitle(), QStringLiteral("Quv Logo Utility"));
        QCOMPARE(main->document().animStart(), -1);
        QVERIFY(loadButton()->isEnabled());
        QVERIFY(!saveButton()->isEnabled());
        QVERIFY(!saveAsButton()->isEnabled());
        QVERIFY(!installButton()->isEnabled());
        QVERIFY(!tools->isVisible());
        QVERIFY(pages()->currentWidget() == logoPage());
        // The client area keeps its size below the menu bar.
        QVERIFY(menuBar()->height() > main->fontMetrics().height());
        // 368 by 344 is the client area below the menu bar, so the whole window is taller by the
        // menu bar's height.
        QCOMPARE(main->size(), QSize(368, 344 + menuBar()->height()));
        QVERIFY(pages()->y() >= menuBar()->geometry().bottom());
        QVERIFY(loadButton()->y() > pages()->geometry().bottom());
        QCOMPARE(versionLabel()->text(), quv::FileVersionText());
        QVERIFY(!quv::FileVersionText().isEmpty());
    }

    // The rows grow the window wider, taller, both ways, or not at all.
    void logoViewGrowsAtFourToThree_data()
    {
        QTest::addColumn<QSize>("grow");
        QTest::newRow("today's size") << QSize(0, 0);
        QTest::newRow("wider") << QSize(400, 0);
        QTest::newRow("taller") << QSize(0, 300);
        QTest::newRow("both") << QSize(500, 380);
    }

    void logoViewGrowsAtFourToThree()
    {
        QFETCH(QSize, grow);
        start();
        main->loadLogo(writeLogo("logo.sys"));
        const QSize before = logoView()->pictureRect().size();
        // Before any resize the logo shows at 320 by 240, its 4:3 size.
        QCOMPARE(before, QSize(320, 240));
        main->resize(main->size() + grow);
        // Waits until the window has applied the resize, held to at least its minimum size, before
        // the layout is checked.
        QTRY_COMPARE(main->size(), main->size().expandedTo(main->minimumSize()));
        QCoreApplication::processEvents();
        const QRect shown = logoView()->pictureRect();
        // 4:3 within a pixel of rounding, centred, as large as the view allows.
        QVERIFY2(std::abs(shown.width() * 3 - shown.height() * 4) <= 4,
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        QVERIFY(logoView()->rect().contains(shown));
        // Either the width or the height fills the view, so the picture is as large as 4:3 allows.
        QVERIFY(shown.width() == logoView()->width() || shown.height() == logoView()->height());
        QVERIFY(shown.width() >= before.width());
        // Growing by 500 by 380 must widen the picture by at least half of 500, to 570 pixels or
        // more.
        if (grow.width() > 0 && grow.height() > 0)
            QVERIFY(shown.width() >= before.width() + grow.width() / 2);
        // The window may not shrink below the logo's size.
        main->resize(100, 100);
        QCoreApplication::processEvents();
        // The window's minimum size keeps the picture at least 320 wide, even when 100 by 100 is
        // asked for.
        QVERIFY(logoView()->pictureRect().width() >= 320);
    }

    void loadsALogo()
    {
        start();
        // No Loop is set in the file, to check that the box follows it.
        const QString file = writeLogo("logo.sys", 236, true);
        main->loadLogo(file);
        QVERIFY(dialogs->calls.isEmpty());
        QCOMPARE(shownTitle(), QStringLiteral("Quv Logo Utility - logo.sys"));
        QCOMPARE(main->document().fileName(), file);
        QCOMPARE(main->document().animStart(), 236);
        // 256 - 236 gives 20 cycling colours.
        QCOMPARE(countEdit()->value(), 20);
        QVERIFY(noLoopBox()->isChecked());
        QVERIFY(!reverseBox()->isChecked());
        QVERIFY(animateButton()->isEnabled());
        QVERIFY(tools->isVisible());
        QVERIFY(!saveButton()->isEnabled());
        QVERIFY(saveAsButton()->isEnabled());
        QVERIFY(installButton()->isEnabled());
        QCOMPARE(authorEdit()->text(), QStringLiteral("Ann"));
        // The stored CRLF is shown as a single newline.
        QCOMPARE(descriptionEdit()->toPlainText(), QStringLiteral("line 1\nline 2"));
        QCOMPARE(dateLabel()->text(), QStringLiteral("1/2/1999"));
        // The panel around the logo takes entry 0's colour, with bits 16 to 23 as red, 8 to 15 as
        // green and 0 to 7 as blue.
        QCOMPARE(logoPanel()->palette().color(QPalette::Window),
                 QColor(entryColor(main->document().stream(), 0) >> 16 & 0xFF,
                        entryColor(main->document().stream(), 0) >> 8 & 0xFF,
                        entryColor(main->document().stream(), 0) & 0xFF));
        const QImage& picture = logoView()->Picture();
        // The whole 320 by 400 bitmap, though the view shows it at 4:3.
        QCOMPARE(picture.size(), QSize(320, 400));
        // Top-left pixel is the last row of the file.
        QCOMPARE(picture.pixelIndex(0, 0), int(main->document().stream()[1078 + 320 * 399]));
        // The file's stamp is recorded at load.
        QVERIFY(main->document().fileDate() != 0);
    }

    void loadsAPlainBitmap()
    {
        start();
        // A plain 64 by 48 bitmap is converted to the logo format: the stream is the bitmap part
        // only, the texts are empty and the date is today's.
        main->loadLogo(
            write("in.bmp", quv::test::makeBitmap({.width = 64, .height = 48, .importantColors = 0},
                                                  [](int x, int) { return std::uint8_t(x); })));
        QCOMPARE(main->document().stream().size(), size_t(quv::kBitmapPartSize));
        QCOMPARE(authorEdit()->text(), QString());
        QCOMPARE(descriptionEdit()->toPlainText(), QString());
        QCOMPARE(dateLabel()->text(), kToday);
        QCOMPARE(countEdit()->value(), 0);
        QVERIFY(!animateButton()->isEnabled());
        QVERIFY(!noLoopBox()->isChecked());
        // The conversion does not count as an unsaved change.
        QVERIFY(!saveButton()->isEnabled());
    }

    // Damage codes: 0 cuts the file to 99 bytes, and 1 sets the header size at byte 14 to 12, the
    // older 12-byte core header. Code 2 writes 2 planes at byte 26, 3 a depth of 7 bits at byte
    // 28, and 4 compression 2 at byte 30.
    void refusesAFileAndKeepsTheLogo_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("short") << 0 << "Not a Bitmap";
        QTest::newRow("os2 header") << 1 << "Invalid Bitmap Header";
        QTest::newRow("two planes") << 2 << "Image planes 2, should be 1";
        // A depth no picture reader takes either; 24 bits is offered for import.
        QTest::newRow("7 bits") << 3 << "Image color depth 7bit, should be 8 bit (256 color)";
        QTest::newRow("rle4 on 8 bits") << 4 << "Unsupported compression 2";
    }

    void refusesAFileAndKeepsTheLogo()
    {
        QFETCH(int, damage);
        QFETCH(QString, reason);
        start();
        main->loadLogo(writeLogo("good.sys"));
        const Bytes before = main->document().stream();
        // An undamaged bitmap of the default size with every pixel at index 1, which each case
        // then breaks in one field.
        Bytes bad = quv::test::makeBitmap({}, [](int, int) { return 1; });
        switch (damage) {
        case 0:
            bad.resize(99);
            break;
        case 1:
            quv::writeU32(bad, 14, 12);
            break;
        case 2:
            quv::writeU16(bad, 26, 2);
            break;
        case 3:
            quv::writeU16(bad, 28, 7);
            break;
        case 4:
            quv::writeU32(bad, 30, 2);
            break;
        }
        main->loadLogo(write("bad.bmp", bad));
        // Exactly one warning, with the reason on a second line after the fixed first line.
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].icon, QMessageBox::Warning);
        QCOMPARE(messages()[0].caption, kCaption);
        QCOMPARE(messages()[0].text, "Invalid File Format\n" + reason);
        // The refused file changes nothing: the logo, title, file name, texts and AnimStart stay
        // those of good.sys.
        QCOMPARE(main->document().stream(), before);
        QCOMPARE(shownTitle(), QStringLiteral("Quv Logo Utility - good.sys"));
        QCOMPARE(main->document().fileName(), path("good.sys"));
        QCOMPARE(authorEdit()->text(), QStringLiteral("Ann"));
        QCOMPARE(main->document().animStart(), 236);
    }

    void reportsAnUnreadableFile()
    {
        start();
        main->loadLogo(path("missing.bmp"));
        QCOMPARE(messages().size(), 1);
        // A file that cannot be read gets a critical box under the short caption, naming the path
        // and the system's reason.
        QCOMPARE(messages()[0].icon, QMessageBox::Critical);
        QCOMPARE(messages()[0].caption, QStringLiteral("Quv Logo Utility"));
        QVERIFY(messages()[0].text.contains(path("missing.bmp")));
        QVERIFY(messages()[0].text.contains("No such file"));
        QCOMPARE(main->document().animStart(), -1);
    }

    void loadKeepsARunningAnimation()
    {
        start();
        main->loadLogo(writeLogo("a.sys", 236));
        animateButton()->click();
        QVERIFY(animationTimer()->isActive());
        // A new AnimStart arrives while the test runs: the timer stays on and the next frame uses
        // the new range.
        main->loadLogo(writeLogo("b.sys", 200));
        QVERIFY(animationTimer()->isActive());
        QCOMPARE(main->document().animStart(), 200);
        animation->step();
        // After one step, entry 200 on show holds stored entry 201. colorTable is the bare table,
        // so entry k starts at byte 4k.
        QCOMPARE(quv::readU32(animation->colorTable(), 4 * 200),
                 quv::readU32(main->document().colorTable(), 4 * 201));
    }

    void savesSettingsAndTrailer()
    {
        start();
        const QString file = writeLogo("logo.sys", 236, false);
        main->loadLogo(file);
        // The ë is written as the single byte 0xEB in the trailer checked below.
        authorEdit()->setText(QString::fromUtf8("Zoë"));
        descriptionEdit()->setPlainText("a\nb");
        // A count of 30 gives AnimStart 226, stored at byte 50, and No Loop is stored at byte 51.
        countEdit()->setValue(30);
        noLoopBox()->setChecked(true);
        QVERIFY(saveButton()->isEnabled());
        saveButton()->click();
        const Bytes saved = read("logo.sys");
        QCOMPARE(saved[50], std::uint8_t(226));
        QCOMPARE(saved[51], std::uint8_t(1));
        const Bytes trailer(saved.begin() + quv::kBitmapPartSize, saved.end());
        // The trailer begins with "Quv" and four zero bytes, then holds the author, the
        // description with CRLF and the date, each ended by a zero byte. The date is the loaded
        // one, not today's.
        const Bytes expected = {'Q',  'u', 'v', 0,   0,   0,   0,   'Z', 'o', 0xEB, 0,   'a', '\r',
                                '\n', 'b', 0,   '1', '/', '2', '/', '1', '9', '9',  '9', 0};
        QCOMPARE(trailer, expected);
        // The document now equals the file written, trailer included.
        QCOMPARE(main->document().stream(), saved);
        QVERIFY(saveButton()->isEnabled());
        QCOMPARE(main->document().fileName(), file);
        // The recorded stamp is the written file's, so the file-change check starts from the saved
        // state.
        QCOMPARE(main->document().fileDate(), quv::FileStamp(file).value());
        QVERIFY(dialogs->calls.isEmpty());
    }

    void savingPanelStaysForTheTimer()
    {
        start();
        main->loadLogo(writeLogo("logo.sys"));
        main->save();
        // Save shows the panel and starts a one-second timer.
        QVERIFY(savingLabel()->isVisible());
        QCOMPARE(savingLabel()->text(), QStringLiteral("Saving..."));
        QVERIFY(saveTimer()->isActive());
        QCOMPARE(saveTimer()->interval(), 1000);
        // The save has finished: the panel goes with the timer.
        fire(saveTimer());
        QVERIFY(!savingLabel()->isVisible());
    }

    void saveWithReverseMirrorsTheRange()
    {
        start();
        // AnimStart 200 gives the range 200 to 255 that is mirrored.
        const QString file = writeLogo("logo.sys", 200);
        main->loadLogo(file);
        const Bytes before = main->document().stream();
        reverseBox()->setChecked(true);
        saveButton()->click();
        const Bytes saved = read("logo.sys");
        QVERIFY(!reverseBox()->isChecked());
        for (std::size_t k = quv::kPixelOffset; k < quv::kBitmapPartSize; k += 101) {
            const int v = before[k];
            // Each index v in the range becomes 455 - v, since 200 + 255 = 455, so 200 swaps with
            // 255 and 201 with 254. Sampling every 101st byte keeps the loop short.
            QCOMPARE(int(saved[k]), v >= 200 ? 455 - v : v);
            // The table is mirrored with the pixels, so each pixel still shows the colour it had.
            QCOMPARE(entryColor(saved, saved[k]), entryColor(before, v));
        }
        // The document takes the saved table, bytes 54 to 1077 of the file.
        QCOMPARE(main->document().colorTable(), Bytes(saved.begin() + 54, saved.begin() + 1078));
    }

    void saveNeverReplacesANonLogo()
    {
        start();
        main->loadLogo(writeLogo("logo.sys"));
        // Content that is not a logo, here 5000 bytes of 'x', under a .SYS name.
        const Bytes precious(5000, 'x');
        dialogs->fileAnswers.enqueue(write("IO.SYS", precious));
        saveAsButton()->click();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].icon, QMessageBox::Warning);
        QCOMPARE(messages()[0].text,
                 QStringLiteral("Attempt to overwrite Non-Logo .SYS file, SAVE ABORTED.  If you "
                                "wish to replace this file please delete it using another "
                                "program first.  This is a safety feature to prevent the "
                                "overwrite of critical system files."));
        // The chosen file is left untouched, and the document keeps its own file.
        QCOMPARE(read("IO.SYS"), precious);
        QCOMPARE(main->document().stream(), read("logo.sys"));
        QCOMPARE(main->document().fileName(), path("logo.sys"));
        // The refused save has finished too: the panel goes with the timer.
        fire(saveTimer());
        QVERIFY(!savingLabel()->isVisible());
    }

    void saveAfterSaveAsWritesTheNewFile()
    {
        start();
        const QString loaded = writeLogo("logo.sys");
        const Bytes loadedBytes = read("logo.sys");
        main->loadLogo(loaded);
        dialogs->fileAnswers.enqueue(path("copy.sys"));
        saveAsButton()->click();
        const auto save = dialogs->callsOf("save");
        QCOMPARE(save.size(), 1);
        // Save As starts on filter 3 with the loaded file's name, adds .sys when no suffix is
        // typed, and asks before replacing a file.
        QCOMPARE(save[0].file.filterIndex, 3);
        QCOMPARE(save[0].file.defaultSuffix, QStringLiteral("sys"));
        QCOMPARE(save[0].file.fileName, loaded);
        QVERIFY(save[0].file.confirmOverwrite);
        QCOMPARE(shownTitle(), QStringLiteral("Quv Logo Utility - copy.sys"));
        QCOMPARE(savingLabel()->text(), QStringLiteral("Saving As..."));
        QCOMPARE(main->document().fileName(), path("copy.sys"));
        QCOMPARE(main->document().fileDate(), quv::FileStamp(path("copy.sys")).value());

        authorEdit()->setText("Bob");
        // The '*' after the name marks the unsaved author change.
        QCOMPARE(shownTitle(), QStringLiteral("Quv Logo Utility - copy.sys*"));
        QVERIFY(main->isWindowModified());
        saveButton()->click();
        // Save after Save As writes the new file and leaves the loaded one as it was.
        QCOMPARE(quv::ReadLogoInfo(read("copy.sys"))->author, std::string("Bob"));
        QCOMPARE(read("logo.sys"), loadedBytes);
        QVERIFY(!main->isWindowModified());
        // The reload check watches the file the title names.
        changeOnDisk(loadedBytes, 2);
        // logo.sys changed on disk but is no longer the document's file, so the check asks
        // nothing.
        main->checkFileChanged();
        QVERIFY(messages().isEmpty());
    }

    void reportsAFailedWrite()
    {
        start();
        main->loadLogo(writeLogo("logo.sys"));
        // Owner read only, so the write fails.
        QFile::setPermissions(path("logo.sys"), QFile::ReadOwner);
        const Bytes before = read("logo.sys");
        authorEdit()->setText("changed");
        saveButton()->click();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].icon, QMessageBox::Critical);
        QVERIFY(messages()[0].text.contains(path("logo.sys")));
        // The failed save leaves the file's old bytes in place.
        QCOMPARE(read("logo.sys"), before);
        // The failed save has finished too: the panel goes with the timer.
        fire(saveTimer());
        QVERIFY(!savingLabel()->isVisible());
    }

    void reloadsAChangedFile()
    {
        start();
        const QString file = writeLogo("logo.sys");
        main->loadLogo(file);
        const quint32 stamp = main->document().fileDate();
        Bytes changed = read("logo.sys");
        // Byte 54 is the first byte of palette entry 0.
        changed[54] = 0x12;
        changeOnDisk(changed, 1);

        // No keeps the loaded logo and its old stamp.
        dialogs->messageAnswers.enqueue(QMessageBox::No);
        main->checkFileChanged();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].caption, QStringLiteral("Information"));
        QCOMPARE(messages()[0].icon, QMessageBox::Information);
        QCOMPARE(messages()[0].text, QStringLiteral("Source file has been modified, reload ?"));
        QCOMPARE(messages()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(main->document().fileDate(), stamp);
        QVERIFY(main->document().stream()[54] != 0x12);
        // The closing box passes the focus back: no return of the user, no new question.
        main->checkFileChanged();
        QCOMPARE(messages().size(), 1);

        dialogs->messageAnswers.enqueue(QMessageBox::Yes);
        // Coming back from another program checks again and asks anew; Yes reloads.
        returnFromAnotherProgram();
        QCOMPARE(messages().size(), 2);
        QCOMPARE(main->document().stream()[54], std::uint8_t(0x12));
        // The document's colour table starts at file byte 54, so its byte 0 is the changed one.
        QCOMPARE(main->document().colorTable()[0], std::uint8_t(0x12));
        QCOMPARE(main->document().fileDate(), quv::FileStamp(file).value());
        returnFromAnotherProgram();
        QCOMPARE(messages().size(), 2); // nothing changed since
    }

    // Each letter is one change of the active window: 'o' for ours, 't' for another program's. A
    // return is one switch from theirs to ours, so several of theirs in a row count once, and
    // leaving without coming back counts none.
    void returnNeedsAnotherProgramsWindowFirst_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<int>("returns");
        QTest::newRow("ours only") << "oo" << 0;
        QTest::newRow("theirs then ours") << "to" << 1;
        QTest::newRow("theirs twice then ours") << "tto" << 1;
        QTest::newRow("two visits") << "toto" << 2;
        QTest::newRow("left, not back") << "ot" << 0;
    }

    void returnNeedsAnotherProgramsWindowFirst()
    {
        QFETCH(QString, active);
        QFETCH(int, returns);
        // A watch on its own, without windows, fed the changes directly.
        quv::UserReturnWatch watch;
        QSignalSpy returned(&watch, &quv::UserReturnWatch::userReturned);
        for (QChar window : active)
            watch.activeWindowChanged(window == u'o');
        // Lets a signal that is delivered later be counted as well.
        QCoreApplication::processEvents();
        QCOMPARE(returned.size(), returns);
    }

    void invalidReloadAsksAgainOnlyWhenTheFileChanges()
    {
        start();
        main->loadLogo(writeLogo("logo.sys"));
        const Bytes good = read("logo.sys");
        // 300 bytes of 'x' with a new stamp: a change that cannot be loaded.
        changeOnDisk(Bytes(300, 'x'), 2);
        dialogs->messageAnswers.enqueue(QMessageBox::Yes);
        main->checkFileChanged();
        // The reload question, then the format error.
        QCOMPARE(messages().size(), 2);
        QCOMPARE(messages()[1].text, QStringLiteral("Invalid File Format"));
        QCOMPARE(messages()[1].caption, kCaption);
        QCOMPARE(main->document().stream(), good);
        // The file has not changed since, so returns ask nothing more.
        for (int visit = 0; visit < 3; ++visit)
            returnFromAnotherProgram();
        QCOMPARE(messages().size(), 2);

        // A new change asks at once, also without a visit elsewhere.
        Bytes changed = good;
        changed[54] = 0x34;
        // Setting the time three hours back gives a stamp other than the failed file's.
        changeOnDisk(changed, 3);
        dialogs->messageAnswers.enqueue(QMessageBox::Yes);
        main->checkFileChanged();
        QCOMPARE(messages().size(), 3);
        QCOMPARE(main->document().stream()[54], std::uint8_t(0x34));
    }

    void splashStaysLongAtTheFirstStartOfADay_data()
    {
        QTest::addColumn<QString>("lastRun");
        QTest::addColumn<int>("duration");
        // A missing LastRun and one from another day both give the long splash.
        QTest::newRow("no key") << QString() << 5000;
        QTest::newRow("today") << kToday << 350;
        QTest::newRow("another day") << QStringLiteral("1/1/99") << 5000;
    }

    void splashStaysLongAtTheFirstStartOfADay()
    {
        QFETCH(QString, lastRun);
        QFETCH(int, duration);
        // A null string marks the row with no key at all; any other value is written before start.
        if (!lastRun.isNull())
            quv::SettingsStore(registry())
                .openKey("Software\\Quv\\Logo_Utility", true)
                ->writeString("LastRun", lastRun);
        start();
        QVERIFY(splashTimer()->isActive());
        // The splash timer's first tick comes after 250 ms.
        QCOMPARE(splashTimer()->interval(), 250);
        fire(splashTimer());
        // The first tick chooses how long the splash stays, and by the check below it has written
        // today's LastRun.
        QCOMPARE(splashTimer()->interval(), duration);
        QVERIFY(main->splash() != nullptr);
        QCOMPARE(quv::SettingsStore(registry())
                     .openKey("Software\\Quv\\Logo_Utility", false)
                     ->readString("LastRun"),
                 std::optional<QString>(kToday));
        fire(splashTimer());
        // The second tick closes the splash and stops the timer.
        QVERIFY(main->splash() == nullptr);
        QVERIFY(!splashTimer()->isActive());
    }

    void failedSettingsWriteIsReported_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("LastRun at start") << QStringLiteral("start");
        QTest::newRow("Load_Directory on Load") << QStringLiteral("load");
        QTest::newRow("Load_Directory on a mask") << QStringLiteral("mask");
    }

    void failedSettingsWriteIsReported()
    {
        QFETCH(QString, action);
        start();
        // Writes wait only 50 ms for the lock, so the test does not stall.
        main->settings().setLockWait(50);
        // Another program holds the settings file's lock all along.
        QLockFile lock(registry() + QLatin1String(".lock"));
        // Taken with no wait and held until the test ends, so the settings write each action makes
        // finds the file locked.
        QVERIFY(lock.tryLock(0));
        const QString logo = writeLogo(QStringLiteral("logo.sys"));
        if (action == QLatin1String("start")) {
            // The splash's first tick writes LastRun.
            fire(splashTimer());
        } else if (action == QLatin1String("load")) {
            dialogs->fileAnswers.enqueue(logo);
            main->load();
        } else {
            // The logo is loaded first so that the mask button acts; the logo itself then serves
            // as the mask.
            main->loadLogo(logo);
            dialogs->fileAnswers.enqueue(logo);
            maskButton()->click();
        }
        const QList<quv::ScriptedDialogs::Call> shown = messages();
        // Counts only critical boxes that mention "locked" and name the settings file with native
        // separators, so other messages an action may show do not change the result. Exactly one
        // is expected.
        const auto reported = std::count_if(shown.begin(), shown.end(), [&](const auto& call) {
            return call.icon == QMessageBox::Critical &&
                   call.text.contains(QLatin1String("locked")) &&
                   call.text.contains(QDir::toNativeSeparators(registry()));
        });
        QCOMPARE(reported, 1);
    }

    void commandLineOpensOneFileOrSaysWhyNot_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("reason"); // the end of the message shown, if any
        QTest::newRow("one file") << QStringList{"logo.sys"} << true << QString();
        // Two file arguments open neither file and show no message.
        QTest::newRow("two files") << QStringList{"logo.sys", "logo.sys"} << false << QString();
        QTest::newRow("missing") << QStringList{"nothing.sys"} << false
                                 << "nothing.sys: No such file or directory";
        // For "." the message ends after the folder's path, so only ": Is a directory" is checked.
        QTest::newRow("folder") << QStringList{"."} << false << ": Is a directory";
        QTest::newRow("fifo") << QStringList{"fifo"} << false << "fifo: Not a regular file";
        QTest::newRow("device") << QStringList{"/dev/zero"} << false
                                << "/dev/zero: Not a regular file";
        // Bytes that are not UTF-8, as the program's arguments keep them.
        QTest::newRow("Windows-1252 name")
            << QStringList{quv::decodeFileName("caf\xe9.sys")} << true << QString();
    }

    void commandLineOpensOneFileOrSaysWhyNot()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, loaded);
        QFETCH(QString, reason);
        writeLogo("logo.sys");
        quv::test::NativeFiles created;
        // A copy of the logo under a name whose byte 0xE9 is not UTF-8.
        const std::string native =
            created.add(QFile::encodeName(m_dir.path()).toStdString() + "/caf\xe9.sys");
        QVERIFY(quv::test::writeNativeFile(native, read("logo.sys")));
        // The temporary folder lives across data rows, so the fifo may already be there from an
        // earlier row.
        QVERIFY(QFileInfo::exists(path("fifo")) ||
                ::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600) == 0);
        // Relative arguments become names in the temporary folder; /dev/zero is left as it is.
        for (QString& a : arguments) {
            if (!a.startsWith(u'/'))
                a = path(a);
        }
        start(arguments);
        QCOMPARE(main->hasLogo(), loaded);
        // The open request keeps the argument only when the file was loaded.
        QCOMPARE(main->openRequest().fileName, loaded ? arguments.first() : QString());
        if (loaded)
            QCOMPARE(main->document().stream(), read("logo.sys"));
        QCOMPARE(messages().size(), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty()) {
            QCOMPARE(messages().first().icon, QMessageBox::Critical);
            QVERIFY2(messages().first().text.endsWith(reason), qPrintable(messages().first().text));
        }
    }

    void dropOpensTheFirstFile()
    {
        start();
        // Only the first name is tried, so a missing first file loads nothing even though a.sys
        // follows.
        emit logoPanel()->filesDropped({path("nothing"), writeLogo("a.sys")});
        QVERIFY(!main->hasLogo());
        // A folder loads nothing either.
        emit logoPanel()->filesDropped({m_dir.path()});
        QVERIFY(!main->hasLogo());
        emit logoPanel()->filesDropped({writeLogo("b.sys"), path("a.sys")});
        QCOMPARE(main->document().fileName(), path("b.sys"));
        QCOMPARE(main->openRequest().fileName, path("b.sys"));
        QVERIFY(logoPanel()->acceptDrops());
        // Drops are taken by the logo panel, not by the main window as a whole.
        QVERIFY(!main->acceptDrops());
    }

    void namesThatAreNotUtf8OpenByDropAndLoad()
    {
        start();
        const Bytes logo = read(QFileInfo(writeLogo("logo.sys")).fileName());
        quv::test::NativeFiles created;
        // The name's raw bytes as the file system keeps them, 0xE9 included.
        const QByteArray native = QFile::encodeName(m_dir.path()) + "/caf\xe9.sys";
        QVERIFY(quv::test::writeNativeFile(created.add(native.toStdString()), logo));

        // A file manager's drop names it in a URL, its byte percent-encoded.
        QMimeData mime;
        // Percent-encoding keeps the slashes and writes the 0xE9 byte as %E9.
        mime.setData("text/uri-list", "file://" + native.toPercentEncoding("/") + "\r\n");
        // Qt delivers a drop only to the widget that took the drag when it entered.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(logoPanel(), &enter);
        // Accepting the enter event is what makes the panel the drop's target.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(logoPanel(), &drop);
        QVERIFY(main->hasLogo());
        // The file name maps back to the very bytes on disk.
        QCOMPARE(quv::encodeFileName(main->document().fileName()), native);
        QVERIFY(main->windowTitle().contains(QStringLiteral("caf")));

        // A dialog that gives the name as Qt decodes it, U+FFFD for the byte, opens it too.
        stop();
        start();
        dialogs->fileAnswers.enqueue(path(QStringLiteral("caf\uFFFD.sys")));
        main->load();
        QVERIFY(main->hasLogo());
        // The file with the 0xE9 byte is the one opened.
        QCOMPARE(main->document().stream(), logo);
        QVERIFY(messages().isEmpty());
    }

    void loadButtonRemembersTheFolder()
    {
        start();
        const QString file = writeLogo("logo.sys");
        dialogs->fileAnswers.enqueue(file);
        loadButton()->click();
        QCOMPARE(main->document().fileName(), file);
        const auto key =
            quv::SettingsStore(registry()).openKey("Software\\Quv\\Logo_Utility", false);
        // The folder of the loaded file is stored with a trailing slash.
        QCOMPARE(key->readString("Load_Directory"), std::optional<QString>(m_dir.path() + '/'));
        dialogs->fileAnswers.enqueue(QString());
        loadButton()->click();
        // The next dialog starts in that folder, and the empty answer cancels it.
        QCOMPARE(dialogs->callsOf("open").last().file.folder, m_dir.path() + '/');
        // The filter lists pairs of a description and its patterns, separated by '|'.
        QCOMPARE(dialogs->callsOf("open").last().file.filter,
                 QStringLiteral("Logo & Bitmap Files|*.SYS;*.BMP|Bitmap Files|*.BMP|Logo "
                                "Files|*.SYS|Pictures|*.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.WEBP;*.TIF;"
                                "*.TIFF;*.SVG|All Files|*.*"));
    }

    // Load starts with the filter chosen last, also in the next run.
    void loadKeepsTheFilterChosenLast()
    {
        start();
        dialogs->fileAnswers.enqueue(writeLogo("logo.sys"));
        // The first dialog answers with filter 4 as the one chosen.
        dialogs->filterAnswers.enqueue(4);
        loadButton()->click();
        dialogs->fileAnswers.enqueue(QString());
        loadButton()->click();
        // The first dialog of a run with no stored choice starts on filter 1.
        QCOMPARE(dialogs->callsOf("open").first().file.filterIndex, 1);
        QCOMPARE(dialogs->callsOf("open").last().file.filterIndex, 4);
        // The next run, with the same settings.
        windows = {};
        // stop is not called, so the settings file stays for the next start. The dialogs are reset
        // only after the windows that refer to them.
        dialogs.reset();
        start();
        dialogs->fileAnswers.enqueue(QString());
        loadButton()->click();
        QCOMPARE(dialogs->callsOf("open").last().file.filterIndex, 4);
    }

    void shortcutsActLikeTheButtons_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("saved");
        const QKeySequence open(Qt::CTRL | Qt::Key_O);
        const QKeySequence save(Qt::CTRL | Qt::Key_S);
        const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("Ctrl+O") << "main" << open << false << "open" << false;
        // Ctrl+S with nothing loaded does nothing, and so does Ctrl+Shift+S.
        QTest::newRow("Ctrl+S, nothing loaded") << "main" << save << false << "" << false;
        QTest::newRow("Ctrl+S") << "main" << save << true << "" << true;
        QTest::newRow("Ctrl+S in the tools window") << "tools" << save << true << "" << true;
        QTest::newRow("Ctrl+Shift+S") << "main" << saveAs << true << "save" << false;
        QTest::newRow("Ctrl+Shift+S, nothing loaded") << "main" << saveAs << false << "" << false;
    }

    void shortcutsActLikeTheButtons()
    {
        QFETCH(QString, window);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, loaded);
        QFETCH(QString, dialog);
        QFETCH(bool, saved);
        start();
        if (loaded) {
            main->loadLogo(writeLogo("shortcut.sys"));
            // An unsaved change, so Ctrl+S has something to write.
            authorEdit()->setText("changed");
        }
        QWidget* target = window == "tools" ? static_cast<QWidget*>(tools) : main;
        target->activateWindow();
        // Shortcuts reach only the active window, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(target));
        QTest::keySequence(target, keys);
        QCOMPARE(dialogs->calls.size(), dialog.isEmpty() ? 0 : 1);
        if (!dialog.isEmpty())
            QCOMPARE(dialogs->calls[0].kind, dialog);
        if (loaded)
            QCOMPARE(quv::ReadLogoInfo(read("shortcut.sys"))->author == "changed", saved);
    }

    void recentFilesAreOfferedByLoad()
    {
        start();
        // Ten logos in folders f0 to f9, after which f5 is loaded again.
        for (int k = 0; k < 10; ++k) {
            QVERIFY(QDir(m_dir.path()).mkpath(QString("f%1").arg(k)));
            main->loadLogo(writeLogo(QString("f%1/logo.sys").arg(k)));
        }
        main->loadLogo(path("f5/logo.sys"));
        const QStringList recent = main->recentFiles();
        // The list keeps 8 files, newest first. f5 moves to the front without a duplicate and is
        // followed by f9, f8 down to f2, so f1 and f0 have dropped out.
        QCOMPARE(recent.size(), 8);
        QCOMPARE(recent.first(), path("f5/logo.sys"));
        QCOMPARE(recent.count(path("f5/logo.sys")), 1);
        QCOMPARE(recent[1], path("f9/logo.sys"));
        QVERIFY(!recent.contains(path("f1/logo.sys")));
        // The first of them is stored as Recent_File1.
        QCOMPARE(quv::SettingsStore(registry())
                     .openKey("Software\\Quv\\Logo_Utility", false)
                     ->readString("Recent_File1"),
                 std::optional(path("f5/logo.sys")));
        dialogs->fileAnswers.enqueue(QString());
        loadButton()->click();
        // Load's dialog offers the folders of those 8 files, the newest first and without a
        // trailing slash.
        const QStringList folders = dialogs->callsOf("open")[0].file.recentFolders;
        QCOMPARE(folders.first(), path("f5"));
        QCOMPARE(folders.size(), 8);
    }

    void dateGestureNeedsExactlyTheRightChord_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("asks");
        // Only the right button with Shift, Ctrl and Alt, and no other modifier, asks for a date.
        const int all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("right with all three") << int(Qt::RightButton) << all << true;
        QTest::newRow("without shift")
            << int(Qt::RightButton) << int(Qt::ControlModifier | Qt::AltModifier) << false;
        QTest::newRow("left button") << int(Qt::LeftButton) << all << false;
        QTest::newRow("with meta") << int(Qt::RightButton) << int(all | Qt::MetaModifier) << false;
    }

    void dateGestureNeedsExactlyTheRightChord()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, asks);
        start();
        main->loadLogo(writeLogo("logo.sys"));
        // The answer is queued in every row but is used only when the chord asks.
        dialogs->inputAnswers.enqueue(QStringLiteral("31/12/1999"));
        // The date label is on the info page, so that page is shown first.
        pages()->setCurrentWidget(infoPage());
        QTest::mousePress(dateLabel(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dialogs->callsOf("input").size(), asks ? 1 : 0);
        QCOMPARE(dateLabel()->text(), asks ? "31/12/1999" : "1/2/1999");
        // An entered date is an unsaved change.
        QCOMPARE(saveButton()->isEnabled(), asks);
        if (asks) {
            const auto call = dialogs->callsOf("input")[0];
            QCOMPARE(call.caption, kCaption);
            QCOMPARE(call.text, QStringLiteral("Enter Date to Store"));
            // The dialog starts with the date currently shown.
            QCOMPARE(call.file.fileName, QStringLiteral("1/2/1999"));
        }
    }

    void toolsKeepAnimStartCurrent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("animStart");
        QTest::addColumn<bool>("testable");
        // AnimStart is 256 minus the count, and 256 wraps to 0, so "none" and "all" both give 0
        // and only Test Animation tells them apart. A typed 300 gives the same result as 256.
        QTest::newRow("none") << "0" << 0 << false;
        QTest::newRow("all") << "256" << 0 << true;
        QTest::newRow("one") << "1" << 255 << true;
        QTest::newRow("twenty") << "20" << 236 << true;
        QTest::newRow("typed beyond the range") << "300" << 0 << true;
        // An empty field counts as 0 and is then shown as "0".
        QTest::newRow("empty") << "" << 0 << false;
    }

    void toolsKeepAnimStartCurrent()
    {
        QFETCH(QString, text);
        QFETCH(int, animStart);
        QFETCH(bool, testable);
        start();
        main->loadLogo(writeLogo("logo.sys"));
        countEdit()->setText(text);
        QCOMPARE(main->document().animStart(), animStart);
        QCOMPARE(animateButton()->isEnabled(), testable);
        // Any change of the field marks the logo as changed; the loaded logo has 20.
        QCOMPARE(saveButton()->isEnabled(), text != "20");
        if (text.isEmpty())
            QCOMPARE(countEdit()->text(), QStringLiteral("0"));
    }

    void testAnimationFrames_data()
    {
        QTest::addColumn<int>("animStart");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("noLoop");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("ticks");
        // How many entries the frame on show is turned from the stored colours, negative when
        // reversed.
        QTest::addColumn<qint64>("shift");
        // The directions on show after each turn.
        QTest::addColumn<QList<bool>>("turns");
        // AnimStart 246 gives 10 cycling entries. With No Loop, ticks 1 to 9 reach shifts 1 to 9
        // and tick 10 turns back to 8; ticks 11 to 18 come down to 0, and tick 19 turns forward
        // again to 1.
        QTest::newRow("forward") << 246 << false << false << false << 3 << qint64(3)
                                 << QList<bool>{false};
        QTest::newRow("reverse") << 246 << true << false << false << 3 << qint64(-3)
                                 << QList<bool>{true};
        // Ten colours: nine steps forward, then the turn on the tenth.
        QTest::newRow("No Loop starts forward and turns")
            << 246 << true << true << false << 10 << qint64(8) << QList<bool>{false, true};
        // Back down nine steps to the stored colours, the turn, one step forward.
        QTest::newRow("No Loop turns again")
            << 246 << false << true << false << 19 << qint64(1) << QList<bool>{false, true, false};
        QTest::newRow("nothing to animate")
            << 0 << false << false << false << 3 << qint64(0) << QList<bool>{false};
        // With the info page on show, the ticks leave the frame as it was.
        QTest::newRow("logo not on show")
            << 246 << false << false << true << 3 << qint64(0) << QList<bool>{false};
    }

    void testAnimationFrames()
    {
        QFETCH(int, animStart);
        QFETCH(bool, reverse);
        QFETCH(bool, noLoop);
        QFETCH(bool, held);
        QFETCH(int, ticks);
        QFETCH(qint64, shift);
        QFETCH(QList<bool>, turns);
        start();
        main->loadLogo(writeLogo("logo.sys", std::uint8_t(animStart), noLoop));
        // Set before the undo count is taken, so this step is not mistaken for one the animation
        // made.
        main->document().setReverse(reverse);
        const Bytes logo = main->document().stream();
        // The steps recorded so far; the animation must add none.
        const int steps = main->document().undoStack().count();
        QSignalSpy directions(animation, &TestAnimation::directionChanged);
        QSignalSpy running(animation, &TestAnimation::runningChanged);
        // The direction is announced once at start, which is why every turns list begins with a
        // value.
        animation->start();
        if (held)
            pages()->setCurrentWidget(infoPage());
        for (int tick = 0; tick < ticks; ++tick)
            animation->step();
        QCOMPARE(animation->shift(), shift);
        QList<bool> shown;
        for (const QList<QVariant>& turn : directions)
            shown << turn.first().toBool();
        QCOMPARE(shown, turns);
        // While the test runs, only its start has been announced.
        QCOMPARE(running.size(), 1);
        QVERIFY(animation->isRunning());
        // The frame is the window's own: the logo and its settings stay.
        QCOMPARE(main->document().stream(), logo);
        QCOMPARE(main->document().undoStack().count(), steps);
        QCOMPARE(animation->reverse(), turns.last());
        // Stopping puts the shift, the direction and the colours back to the document's.
        animation->stop();
        QCOMPARE(animation->shift(), qint64(0));
        QCOMPARE(animation->reverse(), reverse);
        QCOMPARE(animation->colorTable(), main->document().colorTable());
    }

    void typedCountReachesTheDocumentAtOnce()
    {
        start();
        main->loadLogo(writeLogo("logo.sys", 236));
        // End, Backspace and 5 turn "20" into "2" and then into "25".
        QTest::keyClick(countEdit(), Qt::Key_End);
        QTest::keyClick(countEdit(), Qt::Key_Backspace);
        QTest::keyClick(countEdit(), Qt::Key_5);
        // No tick, no leaving the field: the document has it, one undoable step.
        QCOMPARE(main->document().animStart(), 256 - 25);
        QVERIFY(main->isWindowModified());
        // One undo returns to 20, so the passing "2" made no step of its own.
        action("undoAction")->trigger();
        QCOMPARE(main->document().animStart(), 236);
        QCOMPARE(countEdit()->text(), QStringLiteral("20"));
    }

    void logoMenuMirrorsTheToolsButtons_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        // Each menu item shares its tools button's enabled state and effect.
        QTest::newRow("Test Animation") << "testAnimationAction"
                                        << "animateButton";
        QTest::newRow("Adjust Palette") << "adjustPaletteAction"
                                        << "paletteButton";
        QTest::newRow("Apply Logo Mask") << "applyMaskAction"
                                         << "maskButton";
        QTest::newRow("Band") << "bandAction"
                              << "bandButton";
    }

    void logoMenuMirrorsTheToolsButtons()
    {
        QFETCH(QString, item);
        QFETCH(QString, button);
        start();
        QAction* command = action(qPrintable(item));
        QPushButton* mirrored = child<QPushButton>(tools, qPrintable(button));
        // With no logo, the item and the full-screen item are both off.
        QVERIFY(!command->isEnabled());
        QVERIFY(!action("fullScreenAction")->isEnabled());
        main->loadLogo(writeLogo("logo.sys", 236));
        QVERIFY(command->isEnabled());
        QVERIFY(mirrored->isEnabled());
        QVERIFY(action("fullScreenAction")->isEnabled());
        // Nothing to animate, then a running test: the item follows its button.
        countEdit()->setText(QStringLiteral("0"));
        QCOMPARE(command->isEnabled(), mirrored->isEnabled());
        countEdit()->setText(QStringLiteral("20"));
        animateButton()->click();
        QCOMPARE(command->isEnabled(), mirrored->isEnabled());
        // The second click stops the test with the frame left on show; animation->stop then puts
        // back the stored colours.
        animateButton()->click();
        animation->stop();
        QCOMPARE(command->isEnabled(), mirrored->isEnabled());

        // The item does what the button does.
        if (item == "testAnimationAction") {
            command->trigger();
            QVERIFY(animation->isRunning());
            QCOMPARE(animateButton()->text(), QStringLiteral("Stop Animation"));
            // The menu item's text switches along with the button's, with its own mnemonic.
            QCOMPARE(command->text(), QStringLiteral("S&top Animation"));
            command->trigger();
            QVERIFY(!animation->isRunning());
        } else if (item == "adjustPaletteAction") {
            command->trigger();
            auto* editor = main->findChild<PaletteEditor*>();
            QVERIFY(editor && editor->isVisible());
            editor->reject();
        } else if (item == "applyMaskAction") {
            command->trigger();
            // The item opens the mask's file dialog once, and the button opens it a second time.
            QCOMPARE(dialogs->callsOf("open").size(), 1);
            maskButton()->click();
            QCOMPARE(dialogs->callsOf("open").size(), 2);
        } else {
            for (QObject* source :
                 {static_cast<QObject*>(command), static_cast<QObject*>(bandButton())}) {
                bool seen = false;
                // Runs inside the modal dialog's own event loop, once the dialog is shown, so it
                // can see which widget is modal and close it. The trigger and the click return
                // only after that.
                QTimer::singleShot(0, this, [&seen] {
                    auto* band = qobject_cast<BandDialog*>(QApplication::activeModalWidget());
                    seen = band != nullptr;
                    if (QWidget* modal = QApplication::activeModalWidget())
                        modal->close();
                });
                if (source == command)
                    command->trigger();
                else
                    bandButton()->click();
                QVERIFY(seen);
            }
        }
    }

    void noLoopTestSwingsWithoutChangingTheLogo()
    {
        start();
        // AnimStart 246 gives 10 colours, and No Loop is on.
        main->loadLogo(writeLogo("logo.sys", 246, true));
        // Reverse is set as a document setting before the test, so it makes one undo step.
        reverseBox()->setChecked(true);
        const Bytes stored = main->document().colorTable();
        const Bytes logo = main->document().stream();
        animateButton()->click();
        QVERIFY(!reverseBox()->isChecked()); // a No Loop test starts forward
        QCOMPARE(animateButton()->text(), QStringLiteral("Stop Animation"));
        QVERIFY(!countEdit()->isEnabled());
        QVERIFY(!paletteButton()->isEnabled());
        // Cleared by hand, so any change marked during the test would show.
        saveButton()->setEnabled(false);
        for (int tick = 1; tick <= 9; ++tick)
            animation->step();
        QVERIFY(!reverseBox()->isChecked());
        animation->step(); // tick 10 turns
        QVERIFY(reverseBox()->isChecked());
        // The turn is the test's own: the logo and its settings stay.
        QVERIFY(!saveButton()->isEnabled());
        QCOMPARE(main->document().stream(), logo);
        QVERIFY(main->document().reverse());
        // The one undo step is the Reverse setting made before the test.
        QCOMPARE(main->document().undoStack().count(), 1);
        // Shift 8: entry 246 shows stored entry 254.
        QCOMPARE(quv::readU32(animation->colorTable(), 4 * 246), quv::readU32(stored, 4 * 254));
        // The picture's palette is built from the frame, and the stored bytes at 4k, 4k+1 and 4k+2
        // are blue, green and red.
        QCOMPARE(logoImage()->Picture().color(246),
                 QColor(stored[4 * 254 + 2], stored[4 * 254 + 1], stored[4 * 254]).rgb());

        animateButton()->click(); // stop: the frame stays, the box shows the setting again
        QCOMPARE(animateButton()->text(), QStringLiteral("Test Animation"));
        QVERIFY(countEdit()->isEnabled());
        QVERIFY(reverseBox()->isChecked());
        // Stopping with the button leaves entry 246 on show different from the stored one.
        QVERIFY(quv::readU32(animation->colorTable(), 4 * 246) != quv::readU32(stored, 4 * 246));
        QCOMPARE(logoImage()->Picture().color(246),
                 QColor(stored[4 * 254 + 2], stored[4 * 254 + 1], stored[4 * 254]).rgb());
        // Only stop puts the stored colours back, in the table and in the picture.
        animation->stop();
        QCOMPARE(animation->colorTable(), stored);
        QCOMPARE(logoImage()->Picture().color(246),
                 QColor(stored[4 * 246 + 2], stored[4 * 246 + 1], stored[4 * 246]).rgb());
    }

    void ticksOnOtherPagesChangeNothing()
    {
        start();
        main->loadLogo(writeLogo("logo.sys", 246));
        animateButton()->click();
        // Leaving the logo page hides the tools window, while the timer keeps running.
        pages()->setCurrentWidget(infoPage());
        QVERIFY(!tools->isVisible());
        const Bytes before = main->document().stream();
        animation->step();
        // A tick off the logo page changes nothing in the document.
        QCOMPARE(main->document().stream(), before);
        QVERIFY(animationTimer()->isActive());
        pages()->setCurrentWidget(aboutPage());
        QVERIFY(!tools->isVisible());
        pages()->setCurrentWidget(logoPage());
        QVERIFY(tools->isVisible());
    }

    void fullScreenTakesTheAnimation()
    {
        start();
        // The preview opens even with no logo, and a right click closes it.
        main->showFullScreenPreview();
        QVERIFY(windows.fullScreen->isVisible());
        QTest::mouseClick(windows.fullScreen, Qt::RightButton);
        QVERIFY(!windows.fullScreen->isVisible());

        main->loadLogo(writeLogo("logo.sys", 246));
        animateButton()->click();
        main->showFullScreenPreview();
        // A copy, so the later comparison is with the colours from before the tick.
        const QImage shadowBefore = logoView()->Picture().copy();
        animation->step();
        // While the full-screen view is on show, the main view keeps its colours and only
        // logoImage follows the tick.
        QCOMPARE(logoView()->Picture().colorTable(), shadowBefore.colorTable());
        QVERIFY(logoImage()->Picture().colorTable() != shadowBefore.colorTable());
        QTest::keyClick(windows.fullScreen, Qt::Key_Escape);
        QVERIFY(!windows.fullScreen->isVisible());
        animation->step();
        // Once the full-screen view is closed, the next tick brings the main view up to date.
        QCOMPARE(logoView()->Picture().colorTable(), logoImage()->Picture().colorTable());
    }

    void fullScreenKeepsFourToThree_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("logo");
        // On 1600 by 900 the 4:3 area is 1200 by 900, centred with 200 black pixels on each side.
        // On 1280 by 1024 it is 1280 by 960, with 32 black rows above and below.
        QTest::newRow("16:9, bars left and right") << QSize(1600, 900) << QRect(200, 0, 1200, 900);
        QTest::newRow("5:4, bars above and below") << QSize(1280, 1024) << QRect(0, 32, 1280, 960);
        QTest::newRow("4:3, no bars") << QSize(1024, 768) << QRect(0, 0, 1024, 768);
    }

    void fullScreenKeepsFourToThree()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, logo);
        start();
        main->loadLogo(writeLogo("logo.sys", 246));
        main->showFullScreenPreview();
        FullScreenView* full = windows.fullScreen;
        // Hidden and taken out of the full-screen state, so the resize takes effect and grab
        // renders exactly the screen size under test.
        full->hide();
        full->setWindowState(Qt::WindowNoState);
        full->resize(screen);
        const QImage shown = full->grab().toImage();
        QCOMPARE(shown.size(), screen);
        // Compared as RGB32, so pixel returns colours rather than palette indices.
        const QImage picture = logoView()->Picture().convertToFormat(QImage::Format_RGB32);
        // Every pixel outside the logo's 4:3 area is black; inside, the logo's pixel at that
        // place (or a neighbour of it, as scaling rounds).
        const auto sameColour = [](QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); };
        // Every seventh row and column is sampled.
        for (int y = 0; y < screen.height(); y += 7) {
            for (int x = 0; x < screen.width(); x += 7) {
                const QPoint at(x, y);
                const QRgb got = shown.pixel(at);
                bool ok = false;
                if (!logo.contains(at)) {
                    ok = sameColour(got, qRgb(0, 0, 0));
                } else {
                    // Maps the screen point back into the 320 by 400 picture; on 1600 by 900, x
                    // 800 gives (800 - 200) * 320 / 1200 = 160.
                    const int px = (x - logo.x()) * picture.width() / logo.width();
                    const int py = (y - logo.y()) * picture.height() / logo.height();
                    for (int dy = -1; dy <= 1 && !ok; ++dy) {
                        for (int dx = -1; dx <= 1 && !ok; ++dx) {
                            const QPoint source(px + dx, py + dy);
                            ok = picture.rect().contains(source) &&
                                 sameColour(got, picture.pixel(source));
                        }
                    }
                }
                QVERIFY2(ok, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    void urlLabelOpensItsUrlOrItsCaption_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("opened");
        // A non-blank URL is opened as it is, and a blank one falls back to the caption. With both
        // blank nothing opens, though the click is still reported.
        QTest::newRow("url") << "mailto:help@example.org"
                             << "Mail us"
                             << "mailto:help@example.org";
        QTest::newRow("blank url") << "  "
                                   << "https://example.org/"
                                   << "https://example.org/";
        QTest::newRow("both blank") << ""
                                    << " "
                                    << "";
    }

    void urlLabelOpensItsUrlOrItsCaption()
    {
        QFETCH(QString, url);
        QFETCH(QString, caption);
        QFETCH(QString, opened);
        // Links are caught here instead of reaching the desktop.
        for (const char* scheme : {"mailto", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "catchUrl");
        // A bare label, without the windows.
        UrlLabel label;
        label.setURL(url);
        label.setText(caption);
        label.resize(100, 20);
        QSignalSpy clicked(&label, &UrlLabel::clicked);
        QSignalSpy linkOpened(&label, &UrlLabel::linkOpened);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        // linkOpened fires only when something is opened, and it carries the URL.
        QCOMPARE(linkOpened.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(linkOpened[0][0].toString(), opened);
        // The handlers are removed, so later tests reach the real desktop services again.
        for (const char* scheme : {"mailto", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // The URL handlers call this slot by name. QtTest runs only slots without parameters as tests,
    // so it never runs as one.
    void catchUrl(const QUrl&) {}

    void aboutLinksOpenTheManual()
    {
        start();
        QVERIFY(supportLink()->text() != webLink()->text());
        QTest::mouseClick(supportLink(), Qt::LeftButton);
        // The support link opens the help book at its contents page, not an outside program.
        QWidget* help = main->helpBook().window();
        QVERIFY(help && help->isVisible());
        QCOMPARE(main->helpBook().currentSource(), QUrl(main->helpBook().contentsSource()));
        // The web link points at the installed README and shows its absolute path.
        QVERIFY(webLink()->url().endsWith("/share/doc/quvlogo/README.md"));
        QVERIFY(webLink()->text().startsWith("README: /"));
        QVERIFY(dialogs->calls.isEmpty());
    }

    void linkThatCannotBeOpenedIsReported_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "file:///nowhere/README.md"
                                      << "The file is not there";
        // The offscreen platform has no program to open anything with.
        QTest::newRow("no program") << "https://example.org/"
                                    << "No program to open it";
        // A mailto link is caught by the handler set below, so it opens and no message is shown.
        QTest::newRow("opened") << "mailto:help@example.org" << QString();
    }

    void linkThatCannotBeOpenedIsReported()
    {
        QFETCH(QString, url);
        QFETCH(QString, reason);
        start();
        QDesktopServices::setUrlHandler("mailto", this, "catchUrl");
        webLink()->setURL(url);
        QTest::mouseClick(webLink(), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler("mailto");
        QCOMPARE(messages().size(), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty()) {
            QCOMPARE(messages()[0].icon, QMessageBox::Warning);
            // The message starts with the URL, then gives the reason on a line of its own.
            QVERIFY(messages()[0].text.startsWith("Could not open " + url + "\n" + reason));
        }
    }

    void messageBoxesLeaveRoomForTheirCaption()
    {
        // The real dialogs, not the scripted ones, so a box really shows.
        quv::QtDialogs dialogs;
        QWidget owner;
        int width = 0;
        // Runs inside the box's modal loop, reads the box's width and closes it, so message
        // returns.
        QTimer::singleShot(0, [&width] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            width = box->width();
            box->close();
        });
        dialogs.message(&owner, QMessageBox::Warning, kCaption, "Invalid File Format",
                        QMessageBox::Ok);
        // The caption in bold, with room for a window manager's icon and three buttons.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // Room for the caption in bold plus 4 * 24 = 96 pixels for an icon and three buttons.
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(kCaption) + 4 * 24,
                 qPrintable(QString::number(width)));
    }

    void progressWindowSteps()
    {
        ProgressDialog dialog;
        dialog.start("Resizing Bitmap");
        const auto* bar = dialog.findChild<QProgressBar*>("progressBar");
        QCOMPARE(dialog.findChild<QLabel*>("textLabel")->text(), QStringLiteral("Resizing Bitmap"));
        QCOMPARE(bar->value(), 0);
        dialog.setPercent(37.9);
        // 37.9 is cut to 37, not rounded.
        QCOMPARE(bar->value(), 37);
        dialog.step();
        // A step adds 10 percent.
        QCOMPARE(bar->value(), 47);
        QCOMPARE(dialog.size(), QSize(168, 46));
    }

    void toolsWindowStaysWhenTheUserClosesIt()
    {
        start();
        main->loadLogo(writeLogo("logo.sys"));
        QVERIFY(tools->isVisible());
        // As the window manager's close button or Alt+F4 asks.
        tools->windowHandle()->close();
        // The request is refused while the logo page is on show.
        QVERIFY(tools->isVisible());
        pages()->setCurrentWidget(infoPage());
        // Leaving the logo page hides the window.
        QVERIFY(!tools->isVisible());
    }

    void enterPressesTestAnimation_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("starts");
        QTest::newRow("spin edit, Return") << "countEdit" << int(Qt::Key_Return) << 20 << true;
        QTest::newRow("spin edit, keypad Enter") << "countEdit" << int(Qt::Key_Enter) << 20 << true;
        QTest::newRow("Reverse") << "reverseBox" << int(Qt::Key_Return) << 20 << true;
        QTest::newRow("No Loop") << "noLoopBox" << int(Qt::Key_Enter) << 20 << true;
        QTest::newRow("the button") << "animateButton" << int(Qt::Key_Return) << 20 << true;
        // A count of 0 leaves nothing to animate, so Enter starts nothing.
        QTest::newRow("nothing to animate") << "countEdit" << int(Qt::Key_Return) << 0 << false;
    }

    void enterPressesTestAnimation()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(bool, starts);
        start();
        // A value of 20 loads AnimStart 236, and a value of 0 loads AnimStart 0.
        main->loadLogo(writeLogo("logo.sys", value == 0 ? 0 : 256 - value));
        auto* control = tools->findChild<QWidget*>(focus);
        QVERIFY(control);
        // Keypad Enter arrives as Key_Enter with the keypad modifier, while Return needs no
        // modifier.
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(control, Qt::Key(key), modifiers);
        QCOMPARE(animationTimer()->isActive(), starts);
        QCOMPARE(animateButton()->text(), starts ? "Stop Animation" : "Test Animation");
    }

    void unsavedChangesAskBeforeClosingOrLoading_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("proceeds");
        QTest::addColumn<bool>("saved");
        // Four ways to leave the logo, each with three answers: 12 rows.
        for (const char* action : {"close", "load", "drop", "recent"}) {
            const QByteArray name(action);
            QTest::newRow(name + ", save") << action << int(QMessageBox::Save) << true << true;
            QTest::newRow(name + ", discard")
                << action << int(QMessageBox::Discard) << true << false;
            QTest::newRow(name + ", cancel")
                << action << int(QMessageBox::Cancel) << false << false;
        }
    }

    void unsavedChangesAskBeforeClosingOrLoading()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(bool, proceeds);
        QFETCH(bool, saved);
        start();
        const QString other = writeLogo("other.sys", 200);
        main->loadLogo(writeLogo("unsaved.sys"));
        const Bytes before = read("unsaved.sys");
        authorEdit()->setText("Bob");
        // The author change makes the logo unsaved, so each action asks first.
        QVERIFY(main->isWindowModified());
        dialogs->saveChangesAnswers.enqueue(QMessageBox::StandardButton(answer));
        bool closed = false;
        if (action == "close") {
            // close returns whether the window accepted closing.
            closed = main->close();
        } else if (action == "load") {
            dialogs->fileAnswers.enqueue(other);
            loadButton()->click();
        } else if (action == "drop") {
            emit logoPanel()->filesDropped({other});
        } else {
            main->openRecent(other);
        }
        const auto asked = dialogs->callsOf("saveChanges");
        QCOMPARE(asked.size(), 1);
        // The question names the file by its name alone.
        QCOMPARE(asked[0].text, QStringLiteral("unsaved.sys"));
        QCOMPARE(asked[0].caption, kCaption);
        // Only Save writes the change to disk.
        QCOMPARE(quv::ReadLogoInfo(read("unsaved.sys"))->author == "Bob", saved);
        if (!saved)
            QCOMPARE(read("unsaved.sys"), before);
        if (action == "close")
            QCOMPARE(closed, proceeds);
        else
            QCOMPARE(main->document().fileName(), proceeds ? other : path("unsaved.sys"));
        // Cancel keeps the changes and their mark.
        QCOMPARE(main->isWindowModified(), !proceeds || (action == "close" && !saved));
        QVERIFY(dialogs->unanswered.isEmpty());
    }

    void aSaveThatFailsKeepsTheWindowOpen()
    {
        start();
        main->loadLogo(writeLogo("failing.sys"));
        authorEdit()->setText("Bob");
        QFile::setPermissions(path("failing.sys"), QFile::ReadOwner);
        dialogs->saveChangesAnswers.enqueue(QMessageBox::Save);
        // Save was chosen but the write fails, so the window stays open.
        QVERIFY(!main->close());
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].icon, QMessageBox::Critical);
        QVERIFY(main->isWindowModified());
        // Nothing unsaved: no question.
        main->document().undoStack().undo();
        QVERIFY(main->close());
        // The second close asked nothing, so there is still one question in all.
        QCOMPARE(dialogs->callsOf("saveChanges").size(), 1);
    }

    void undoAndRedoNameTheStepAndRestoreTheControls()
    {
        start();
        main->loadLogo(writeLogo("undo.sys", 236, false));
        const Bytes loaded = main->document().stream();
        // Nothing can be undone right after loading.
        QVERIFY(!action("undoAction")->isEnabled());
        noLoopBox()->setChecked(true);
        countEdit()->setValue(30);
        pages()->setCurrentWidget(infoPage());
        // Two keystrokes into the author field make one Edit Author step.
        QTest::keyClicks(authorEdit(), "xy");
        QCOMPARE(action("undoAction")->text(), QStringLiteral("&Undo Edit Author"));
        action("undoAction")->trigger();
        QCOMPARE(authorEdit()->text(), QStringLiteral("Ann"));
        QCOMPARE(action("undoAction")->text(), QStringLiteral("&Undo Change Colors to Animate"));
        QCOMPARE(action("redoAction")->text(), QStringLiteral("&Redo Edit Author"));
        action("undoAction")->trigger();
        QCOMPARE(countEdit()->value(), 20);
        action("undoAction")->trigger();
        QVERIFY(!noLoopBox()->isChecked());
        // After all three steps are undone, the document equals the loaded bytes and is no longer
        // marked.
        QVERIFY(!main->isWindowModified());
        QCOMPARE(main->document().stream(), loaded);
        action("redoAction")->trigger();
        QVERIFY(noLoopBox()->isChecked());
        QVERIFY(main->isWindowModified());
        // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y both redo.
        QCOMPARE(action("undoAction")->shortcuts(), QList{QKeySequence(Qt::CTRL | Qt::Key_Z)});
        QCOMPARE(action("redoAction")->shortcuts(),
                 (QList{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                        QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    }

    void undoKeysWorkInBothWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main") << "main";
        QTest::newRow("tools") << "tools";
    }

    void undoKeysWorkInBothWindows()
    {
        QFETCH(QString, window);
        start();
        main->loadLogo(writeLogo("keys.sys", 236, false));
        // One undoable step to work with.
        noLoopBox()->setChecked(true);
        QWidget* target = window == "tools" ? static_cast<QWidget*>(tools) : main;
        target->activateWindow();
        // Keys reach only the active window, so each window must carry the shortcuts itself.
        QVERIFY(QTest::qWaitForWindowActive(target));
        QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(!main->document().noLoop());
        QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QVERIFY(main->document().noLoop());
        QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Z));
        // Ctrl+Shift+Z redoes just as Ctrl+Y does.
        QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QVERIFY(main->document().noLoop());
    }

    void loadWhileTheTestRunsKeepsTheFilesColours()
    {
        start();
        main->loadLogo(writeLogo("a.sys", 236));
        // Every pending event runs a tick, also those the conversion's progress window lets run.
        animationTimer()->setInterval(0);
        animateButton()->click();
        QCoreApplication::processEvents();
        // A picture that needs converting: the progress window shows while the test runs.
        Bytes picture = quv::test::makeBitmap(
            {.width = 64, .height = 48}, [](int x, int) { return std::uint8_t(200 + x % 56); });
        quv::writeU8(picture, quv::kAnimStartOffset, 200);
        const QString file = write("picture.bmp", picture);
        // The expected logo is what the conversion gives on its own.
        const quv::NormalisedLogo normalised = quv::NormaliseBitmap(picture);
        QVERIFY(normalised.check.ok());
        const Bytes& expected = normalised.logo;
        main->loadLogo(file);
        QVERIFY(animationTimer()->isActive());
        // A few rounds of events let the load and the ticks run.
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        QCOMPARE(main->document().stream(), expected);
        // A load, however it was converted, is no unsaved change.
        QVERIFY(!main->document().isModified());
        // The frame on show moves; the stored colours do not.
        QVERIFY(animation->colorTable() != main->document().colorTable());
        // Save is disabled for an unmodified logo, so it is enabled by hand to force a save while
        // the test runs.
        saveButton()->setEnabled(true);
        saveButton()->click();
        const Bytes saved = read("picture.bmp");
        // The saved table holds the stored colours, not the rotated frame.
        for (int k = 0; k < 256; ++k)
            QCOMPARE(quv::readU32(saved, 54 + 4 * k), quv::readU32(expected, 54 + 4 * k));
    }

    void paletteAndMaskWithoutALogoDoNothing()
    {
        start();
        // Without a logo both buttons do nothing: no dialog opens and no undo step is added.
        paletteButton()->click();
        maskButton()->click();
        QVERIFY(dialogs->calls.isEmpty());
        QVERIFY(!main->hasLogo());
        QCOMPARE(main->document().undoStack().count(), 0);
    }

    void openRecentListsTheRecentFiles()
    {
        start();
        main->loadLogo(writeLogo("a&b.sys"));
        main->loadLogo(writeLogo("c.sys"));
        // The menu is filled when it is about to show, newest first.
        emit recentMenu()->aboutToShow();
        const QList<QAction*> items = recentMenu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("&1 c.sys"));
        // Each item carries a numbered mnemonic, and the '&' in the name is doubled so it shows as
        // a character.
        QCOMPARE(items[1]->text(), QStringLiteral("&2 a&&b.sys"));
        items[1]->trigger();
        QCOMPARE(main->document().fileName(), path("a&b.sys"));
        // The file is removed, so opening it fails with a message naming it, and the document
        // stays on a&b.sys.
        QFile::remove(path("c.sys"));
        emit recentMenu()->aboutToShow();
        // Loading a&b.sys made it the newest, so c.sys is now the second item.
        recentMenu()->actions()[1]->trigger();
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages()[0].text.contains(path("c.sys")));
        QCOMPARE(main->document().fileName(), path("a&b.sys"));
    }

    void windowsStartHiddenButTheMainOne()
    {
        start();
        QVERIFY(main->isVisible());
        QVERIFY(!tools->isVisible());
        QVERIFY(!windows.fullScreen->isVisible());
        QCOMPARE(tools->windowTitle(), QStringLiteral("Startup Options"));
        // The tools window opens at its fixed size, with Test Animation as its default button.
        QCOMPARE(tools->size(), QSize(106, 197));
        QVERIFY(animateButton()->isDefault());
    }
};

// Creates the application and runs each test slot, with cleanup after each one.
QTEST_MAIN(QuvLogoTest)
#include "quvlogo_test.moc"
