// Export Animation in QuvLogo on the offscreen platform: the command opens the dialog, which
// exports the logo as the window holds it; files are read back with Qt's GIF and PNG readers.
#include "core/logo_format.h"
#include "core/palette_cycling.h"
#include "quvlogo/export_dialog.h"
#include "quvlogo/help_context.h"
#include "quvlogo/main_window.h"
#include "quvlogo/startup_options.h"
#include "tests/quvlogo/quvlogo_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using quv::Bytes;

namespace {

// The control of `dialog` named `name`.
template <typename T> T* control(const QObject& dialog, const char* name)
{
    // findChild searches all descendants and returns null when no child of that type has the name.
    return dialog.findChild<T*>(QLatin1String(name));
}

} // namespace

// m_logo keeps the bytes of the logo loaded in init(), adjusted by a test where the window's
// settings differ, so colorAt can predict exported pixels.
class ExportDialogTest : public QObject, public quv::test::QuvLogoFixture
{
    Q_OBJECT

    // Runs the command and, once its dialog is open, `act` on it; closes it if still open.
    bool runExport(const std::function<void(ExportDialog&)>& act)
    {
        bool opened = false;
        // The timer is queued before the command is triggered, so it fires inside the dialog's own
        // event loop; opened is true at return only if the lambda ran while trigger() was still
        // running. When no visible dialog is found, as with no logo loaded, nothing is done and
        // false is returned.
        QTimer::singleShot(0, main, [&] {
            auto* dialog = main->findChild<ExportDialog*>();
            if (!dialog || !dialog->isVisible())
                return;
            opened = true;
            act(*dialog);
            // Rejecting a dialog the action left open ends its loop, so trigger() returns.
            if (dialog->isVisible())
                dialog->reject();
        });
        action("exportAnimationAction")->trigger();
        return opened;
    }

    // The colour that logo pixel (x, top-down y) shows in the frame with `shift`.
    QRgb colorAt(int x, int y, int shift) const
    {
        // The palette is copied out of the logo and rotated from the animation start stored in the
        // logo by the given shift, which gives the colours of that frame.
        Bytes table(m_logo.begin() + quv::kPaletteOffset,
                    m_logo.begin() + quv::kPaletteOffset + quv::kPaletteSize);
        quv::RotateToShift(table, m_logo[quv::kAnimStartOffset], shift);
        // Pixel rows are stored bottom-up, so top-down row y is row kLogoHeight - 1 - y; each
        // palette entry has four bytes with blue first, hence the reversed order in qRgb.
        const int k = m_logo[quv::kPixelOffset + quv::kLogoWidth * (quv::kLogoHeight - 1 - y) + x];
        return qRgb(table[4 * k + 2], table[4 * k + 1], table[4 * k]);
    }

    Bytes m_logo;

private slots:
    void init()
    {
        start();
        // Both calls get the same argument, so m_logo matches the file the window loads.
        m_logo = quv::test::makeLogo(236);
        main->loadLogo(writeLogo("logo.sys", 236));
    }
    void cleanup() { stop(); }

    void exportsTheLogoWithTheWindowsSettings()
    {
        // Unsaved settings of the tools window count: 10 colours, No Loop; a test animation's
        // frame on show does not.
        main->document().setColorsToAnimate(10);
        // Animating 10 colours of 256 starts at entry 256 - 10 = 246; m_logo is changed to match,
        // so colorAt rotates 246 to 255 as the export should.
        m_logo[quv::kAnimStartOffset] = 246;
        pages()->setCurrentWidget(logoPage());
        // Two steps leave the test animation's palette different from the document's, so a match
        // below shows the export ignored it.
        animation->start();
        animation->step();
        animation->step();
        QVERIFY(animation->colorTable() != main->document().colorTable());
        noLoopBox()->setChecked(true);
        QVERIFY(!reverseBox()->isChecked());

        QString suggested;
        QVERIFY(runExport([&](ExportDialog& dialog) {
            suggested = control<QLineEdit>(dialog, "fileEdit")->text();
            QCOMPARE(control<QComboBox>(dialog, "modeBox")->currentIndex(),
                     int(quv::AnimationMode::NoLoop));
            // Index 1 selects the 320 by 400 frame size checked below.
            control<QComboBox>(dialog, "sizeBox")->setCurrentIndex(1);
            // The name is given without a suffix; the message below shows ".gif" was added.
            control<QLineEdit>(dialog, "fileEdit")->setText(path("out"));
            control<QPushButton>(dialog, "exportButton")->click();
        }));
        QCOMPARE(suggested, QDir::toNativeSeparators(path("logo.gif")));
        // It says where it wrote.
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].icon, QMessageBox::Information);
        QCOMPARE(messages()[0].text,
                 "The animation was written to " + QDir::toNativeSeparators(path("out.gif")) + ".");
        QImageReader reader(path("out.gif"), "gif");
        // No Loop over 10 colours runs shifts 0 to 9 and back 8 to 1, so 10 + 8 = 18 frames.
        QCOMPARE(reader.imageCount(), 18);
        const int shifts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        // In the top row, logo pixel x holds index x + 399 (mod 256): 246 to 255 from x = 103.
        for (const int shift : shifts) {
            const QImage frame = reader.read();
            QCOMPARE(frame.size(), QSize(320, 400));
            // Columns 100 to 114 straddle x = 103, where entries enter the animated range, so both
            // rotated and fixed colours are checked.
            for (int x = 100; x < 115; ++x)
                QVERIFY2(frame.pixel(x, 0) == colorAt(x, 0, shift),
                         qPrintable(QStringLiteral("shift %1 x %2").arg(shift).arg(x)));
        }
    }

    // "Reverse" ticked: the export runs the other way, as the logo saved with it would.
    void reverseTickedRunsBackward()
    {
        reverseBox()->setChecked(true);
        QVERIFY(runExport([&](ExportDialog& dialog) {
            control<QComboBox>(dialog, "sizeBox")->setCurrentIndex(1);
            control<QLineEdit>(dialog, "fileEdit")->setText(path("reverse.gif"));
            control<QPushButton>(dialog, "exportButton")->click();
        }));
        QImageReader reader(path("reverse.gif"), "gif");
        // Twenty colours, 236 to 255, give one cycle of 20 frames.
        QCOMPARE(reader.imageCount(), 20);
        reader.read();
        const QImage second = reader.read();
        // Entry 236 shows the colour of entry 255 (shift 19) one step backward.
        for (int x = 93; x < 103; ++x)
            QCOMPARE(second.pixel(x, 0), colorAt(x, 0, 19));
    }

    void pngIsOneFrame()
    {
        QVERIFY(runExport([&](ExportDialog& dialog) {
            control<QLineEdit>(dialog, "fileEdit")->setText(path("frame.png"));
            // A PNG holds one frame, so the delay has no use and the tick count picks which frame
            // is written.
            QVERIFY(!control<QSpinBox>(dialog, "delaySpin")->isEnabled());
            QVERIFY(control<QSpinBox>(dialog, "tickSpin")->isEnabled());
            control<QSpinBox>(dialog, "tickSpin")->setValue(21);
            control<QPushButton>(dialog, "exportButton")->click();
        }));
        const QImage image(path("frame.png"), "png");
        // With no size chosen the picture is 640 by 480, each logo pixel two columns wide.
        QCOMPARE(image.size(), QSize(640, 480));
        // Logo pixel (100, 0) shows at columns 200 and 201 of the top row; 21 ticks of 20.
        QCOMPARE(image.pixel(200, 0), colorAt(100, 0, 1));
        QCOMPARE(image.pixel(201, 0), colorAt(100, 0, 1));
    }

    void browseNamesTheFile()
    {
        // The queued answer is what the save dialog returns when Browse asks for a file.
        dialogs->fileAnswers.enqueue(path("chosen.png"));
        QVERIFY(runExport([&](ExportDialog& dialog) {
            control<QPushButton>(dialog, "browseButton")->click();
            QCOMPARE(control<QLineEdit>(dialog, "fileEdit")->text(),
                     QDir::toNativeSeparators(path("chosen.png")));
        }));
        // Browse asks once, with overwrite confirmation and the logo's name as a GIF, and only
        // fills in the name: nothing is written.
        const auto calls = dialogs->callsOf("save");
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls[0].file.confirmOverwrite);
        QCOMPARE(calls[0].file.fileName, QStringLiteral("logo.gif"));
        QVERIFY(!QFile::exists(path("chosen.png")));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("suffix") << "out.bmp"
                                << "ending in .gif";
        QTest::newRow("no folder") << "none/out.gif"
                                   << "No such file or directory";
        QTest::newRow("existing file") << "notes.gif"
                                       << "is not a GIF picture";
    }

    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        // A four-byte file that is not a picture, so the "existing file" row has something to
        // refuse.
        write("notes.gif", Bytes{'k', 'e', 'e', 'p'});
        const QString target = path(file);
        // An empty optional means no file existed at the target.
        const std::optional<Bytes> before = quv::test::readBytes(target);
        // An existing file is asked about first; Yes lets the export try.
        if (before)
            dialogs->messageAnswers.enqueue(QMessageBox::Yes);
        // The folder's files are listed before the export to show afterwards that a refusal leaves
        // no new or temporary file.
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
        bool stayedOpen = false;
        QVERIFY(runExport([&](ExportDialog& dialog) {
            control<QLineEdit>(dialog, "fileEdit")->setText(target);
            control<QPushButton>(dialog, "exportButton")->click();
            stayedOpen = dialog.isVisible();
        }));
        QVERIFY(stayedOpen);
        const auto boxes = messages();
        // An existing file adds the replace question before the warning, giving two boxes instead
        // of one.
        QCOMPARE(boxes.size(), before ? 2 : 1);
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QVERIFY2(boxes.last().text.contains(text), qPrintable(boxes.last().text));
        // Comparing the optionals covers both cases: a missing file stays missing and notes.gif
        // keeps its bytes.
        QCOMPARE(quv::test::readBytes(target), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), files);
    }

    // A name typed over an existing file is asked about: No keeps the file and the dialog open,
    // Yes replaces it; a file chosen through Browse was asked about there.
    void existingFileIsAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("browse");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("No keeps it") << int(QMessageBox::No) << false << false;
        QTest::newRow("Yes replaces it") << int(QMessageBox::Yes) << false << true;
        QTest::newRow("chosen with Browse") << -1 << true << true;
    }

    void existingFileIsAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(bool, browse);
        QFETCH(bool, replaced);
        // A picture an earlier export wrote: export replaces only pictures of its kind.
        QImage earlier(2, 2, QImage::Format_RGB32);
        earlier.fill(Qt::red);
        QVERIFY(earlier.save(path("frame.png"), "png"));
        const std::optional<Bytes> old = quv::test::readBytes(path("frame.png"));
        // The Browse row passes -1 and queues no answer, because the question was asked in the
        // save dialog.
        if (answer >= 0)
            dialogs->messageAnswers.enqueue(QMessageBox::StandardButton(answer));
        if (browse)
            dialogs->fileAnswers.enqueue(path("frame.png"));
        bool stayedOpen = false;
        QVERIFY(runExport([&](ExportDialog& dialog) {
            if (browse)
                control<QPushButton>(dialog, "browseButton")->click();
            else
                control<QLineEdit>(dialog, "fileEdit")->setText(path("frame.png"));
            control<QPushButton>(dialog, "exportButton")->click();
            stayedOpen = dialog.isVisible();
        }));
        QCOMPARE(stayedOpen, !replaced);
        const auto boxes = messages();
        if (!browse) {
            QVERIFY(!boxes.isEmpty());
            QCOMPARE(boxes[0].text, QDir::toNativeSeparators(path("frame.png")) +
                                        " already exists.\nDo you want to replace it?");
            QCOMPARE(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        }
        // A typed name answered Yes shows the question and the result, two boxes; No shows only
        // the question; Browse shows only the result.
        QCOMPARE(boxes.size(), replaced && !browse ? 2 : 1);
        if (replaced)
            QCOMPARE(boxes.last().text, "One frame of the animation was written to " +
                                            QDir::toNativeSeparators(path("frame.png")) + ".");
        QCOMPARE(quv::test::readBytes(path("frame.png")) == old, !replaced);
    }

    // An unsaved import is proposed under its picture's name.
    void unsavedImportProposesThePicturesName()
    {
        // The import is unsaved, so the suggestion is the picture's base name in the home folder:
        // holiday.jpeg gives holiday.gif.
        main->document().importPicture(m_logo, QStringLiteral("holiday.jpeg"));
        QString suggested;
        QVERIFY(runExport([&](ExportDialog& dialog) {
            suggested = control<QLineEdit>(dialog, "fileEdit")->text();
        }));
        QCOMPARE(suggested, QDir::toNativeSeparators(QDir::home().filePath("holiday.gif")));
    }

    // A long export shows its progress; Cancel stops it and leaves no file.
    void cancelledExportLeavesNoFile()
    {
        QProgressDialog* shown = nullptr;
        // Polling every 20 ms finds the progress dialog while the export runs; its only push
        // button is clicked once, and shown stops a second click.
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, main, [&] {
            for (auto* progress : main->findChildren<QProgressDialog*>()) {
                if (progress->isVisible() && !shown) {
                    shown = progress;
                    progress->findChild<QPushButton*>()->click();
                }
            }
        });
        bool stayedOpen = false;
        QVERIFY(runExport([&](ExportDialog& dialog) {
            control<QLineEdit>(dialog, "fileEdit")->setText(path("long.gif"));
            control<QComboBox>(dialog, "sizeBox")->setCurrentIndex(2);
            // The largest sizes and frame count make the export long enough for its progress
            // dialog to appear.
            control<QSpinBox>(dialog, "widthSpin")->setValue(quv::kMaxExportSide);
            control<QSpinBox>(dialog, "heightSpin")->setValue(quv::kMaxExportSide);
            control<QSpinBox>(dialog, "framesSpin")->setValue(quv::kMaxExportFrames);
            watch.start();
            control<QPushButton>(dialog, "exportButton")->click();
            stayedOpen = dialog.isVisible();
        }));
        QVERIFY(shown);
        QVERIFY(stayedOpen);
        QVERIFY(messages().isEmpty());
        // Hidden files are listed too, so a hidden partial file named after the export would also
        // be caught.
        QCOMPARE(QDir(m_dir.path()).entryList({"*long*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void f1OpensTheExportTopic()
    {
        QVERIFY(runExport([&](ExportDialog& dialog) {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // Focus is put on the mode box and checked, so F1 goes to a control inside the dialog.
            control<QComboBox>(dialog, "modeBox")->setFocus();
            QCOMPARE(QApplication::focusWidget(), control<QComboBox>(dialog, "modeBox"));
            QTest::keyClick(control<QComboBox>(dialog, "modeBox"), Qt::Key_F1);
        }));
        quv::HelpBook& help = main->helpBook();
        QVERIFY(help.window() && help.window()->isVisible());
        QCOMPARE(help.currentSource().toString(), help.topicSource(quv::kHelpExportAnimation));
    }

    void noLogoLoaded()
    {
        // Restarting without loading a logo leaves the command nothing to export: no dialog opens
        // and one message explains why.
        stop();
        start();
        QVERIFY(!runExport([](ExportDialog&) {}));
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages()[0].text.contains("Load a logo first"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot between init() and
// cleanup().
QTEST_MAIN(ExportDialogTest)
#include "export_dialog_test.moc"
