// QuvLogo's import of pictures (offered by Load and by a drop) and the tools window's band.
#include "core/logo_band.h"
#include "core/logo_format.h"
#include "quvlogo/band_dialog.h"
#include "quvlogo/band_editor.h"
#include "quvlogo/image_box.h"
#include "quvlogo/import_dialog.h"
#include "quvlogo/logo_preview.h"
#include "quvlogo/startup_options.h"
#include "tests/quvlogo/quvlogo_fixture.h"
#include "tests/support/picture_fixture.h"
#include "widgets/quv_spin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using quv::Bytes;

namespace {

// Drives QuvLogo's main window through the fixture to check that loading or dropping a picture
// opens ImportDialog, and that the Band button lays a band through BandDialog. Each test starts
// from a logo written to old.sys and loaded in init, so expectOldLogo can show that a cancel or a
// refusal left the document untouched. Modal dialogs are answered by whenOpen, which queues a
// zero-delay timer before the call that opens the dialog, so the timer fires inside the dialog's
// own event loop. Results are read back from the document's byte stream with pixelAt and
// highestIndex and compared with what ImportPicture and BandGradient give.
Bytes asBytes(const QByteArray& data)
{
    return Bytes(data.begin(), data.end());
}

// Reads the palette index of pixel (x, y) with y counted from the top. Rows are stored last row
// first, so y = 0 maps to stored row kLogoHeight - 1 and y = kLogoHeight - 1 maps to stored row 0.
int pixelAt(const Bytes& logo, int x, int y)
{
    return logo[quv::kPixelOffset + std::size_t(quv::kLogoHeight - 1 - y) * quv::kLogoWidth +
                std::size_t(x)];
}

// The highest index of the pixels in rows [from, to).
int highestIndex(const Bytes& logo, int from, int to)
{
    // Starting at 0 means an empty range, where from >= to, gives 0.
    int highest = 0;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < quv::kLogoWidth; ++x)
            highest = std::max(highest, pixelAt(logo, x, y));
    }
    return highest;
}

// The child control `name` of a window; a missing one fails the test where it is used.
template <typename T> T* child(QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// Runs `act` on the modal dialog of type T once it is open.
template <typename T> void whenOpen(QObject* context, std::function<void(T*)> act, bool* seen)
{
    // The zero-delay timer is set before the call that opens the dialog and fires once an event
    // loop runs, normally the dialog's exec loop, so by then activeModalWidget is the dialog. If
    // it fires with no modal widget, seen becomes false and nothing else happens. A modal widget
    // of another type is closed so the test does not hang on it.
    QTimer::singleShot(0, context, [act, seen] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog)
            act(dialog);
        else if (QWidget* other = QApplication::activeModalWidget())
            other->close();
    });
}

} // namespace

class ImportTest : public QObject, public quv::test::QuvLogoFixture
{
    Q_OBJECT

    QString m_old;

    // Writes a 480 x 360 photo-like picture encoded in `format` under `name` and returns the path
    // that write gives back.
    QString picture(const QString& name, const char* format = "png")
    {
        return write(
            name, asBytes(quv::test::encodePicture(quv::test::photoLikePicture(480, 360), format)));
    }

    // Checks that the document still names old.sys and that its bytes equal that file, as they did
    // after init.
    void expectOldLogo()
    {
        QCOMPARE(main->document().fileName(), m_old);
        QCOMPARE(main->document().stream(), read("old.sys"));
    }

private slots:
    void init()
    {
        // Every test begins with old.sys loaded, so a cancelled import or band has a logo to fall
        // back to.
        start();
        m_old = writeLogo("old.sys", 200);
        main->loadLogo(m_old);
        QVERIFY(main->hasLogo());
    }
    void cleanup() { stop(); }

    void loadOffersTheImport_data()
    {
        // Each row gives the file's bytes, whether the import dialog should open, and the start of
        // the warning expected instead.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("message"); // what the warning says, if one is shown
        const QImage photo = quv::test::photoLikePicture(480, 360);
        QTest::newRow("bmp24") << quv::test::encodePicture(
                                      photo.convertToFormat(QImage::Format_RGB888), "bmp")
                               << true << QString();
        QTest::newRow("jpeg") << quv::test::encodePicture(photo, "jpeg") << true << QString();
        QTest::newRow("huge") << quv::test::pngDeclaring(40000, 40000) << false
                              << "Invalid File Format\nfile: the picture declares 40000 x 40000";
        QTest::newRow("words") << QByteArray("neither bitmap nor picture, but long enough to "
                                             "pass the hundred bytes that a bitmap check reads "
                                             "before it decides anything")
                               << false << "Invalid File Format\nNot a Bitmap";
        quv::Bytes planes = quv::test::makeBitmap({}, [](int, int) { return 1; });
        // Byte 26 of a bitmap is the planes field of its info header. A value of 2 there makes the
        // check reject the file, as the expected message states.
        planes[26] = 2;
        QTest::newRow("8bitTwoPlanes")
            << QByteArray(reinterpret_cast<const char*>(planes.data()), qsizetype(planes.size()))
            << false << "Invalid File Format\nImage planes 2, should be 1";
    }
    // Open Recent offers the pictures imported and the files saved, not only those loaded; a
    // cancelled import is not offered.
    void recentFilesIncludeImportedAndSavedFiles()
    {
        const QString photo = picture("photo.png");
        // Rejecting comes first, so the photo can only be missing from the recent list because of
        // the cancel, and the accept then adds it.
        for (const bool accept : {false, true}) {
            bool seen = false;
            whenOpen<ImportDialog>(
                this, [accept](ImportDialog* d) { accept ? d->accept() : d->reject(); }, &seen);
            main->loadLogo(photo);
            QVERIFY(seen);
            QCOMPARE(main->recentFiles().contains(photo), accept);
        }
        // The accepted import is the latest entry.
        QCOMPARE(main->recentFiles().first(), photo);
        // The queued answer serves the save dialog that Save As opens.
        dialogs->fileAnswers.enqueue(path("saved.sys"));
        saveAsButton()->click();
        QCOMPARE(main->document().fileName(), path("saved.sys"));
        // Saving puts saved.sys first, with the imported picture right after it.
        QCOMPARE(main->recentFiles().mid(0, 2), (QStringList{path("saved.sys"), photo}));
    }

    void loadOffersTheImport()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, offered);
        QFETCH(QString, message);
        // Both passes load the same file: first the dialog is rejected, then it is accepted.
        const QString file = write("file", asBytes(bytes));
        for (const bool accept : {false, true}) {
            bool seen = false;
            whenOpen<ImportDialog>(
                this, [accept](ImportDialog* d) { accept ? d->accept() : d->reject(); }, &seen);
            main->loadLogo(file);
            // When no dialog opened, the timer is still pending. Running it here spends it now, so
            // it cannot fire inside a dialog of the next pass or the next test.
            QCoreApplication::processEvents(); // a timer not taken by a dialog
            QCOMPARE(seen, offered);
            // Warnings pile up over both passes. A refused file adds one each pass, so the count
            // is 1 after the rejecting pass and 2 after the accepting one. Files offered for
            // import add none.
            QCOMPARE(messages().size(), message.isEmpty() ? 0 : accept ? 2 : 1);
            if (!message.isEmpty())
                QVERIFY2(messages().last().text.startsWith(message),
                         qPrintable(messages().last().text));
            if (!offered || !accept) {
                expectOldLogo();
                continue;
            }
            // An accepted import leaves the document with no file name, titled after the picture
            // and marked modified.
            QVERIFY(main->document().fileName().isEmpty());
            QVERIFY(main->windowTitle().endsWith(QLatin1String("file (imported)[*]")));
            QVERIFY(main->isWindowModified());
            // The default import animates from index 236 with 20 colours. Rows 0 to 379 use only
            // indices below 236, and the bottom rows 380 to 399 reach into the animated ones,
            // which is the band.
            QCOMPARE(main->document().stream()[quv::kAnimStartOffset], 236);
            QCOMPARE(main->document().animStart(), 236);
            QCOMPARE(countEdit()->value(), 20);
            QVERIFY(saveButton()->isEnabled());
            QVERIFY(highestIndex(main->document().stream(), 0, 380) < 236);
            QVERIFY(highestIndex(main->document().stream(), 380, 400) >= 236);
            // The import is one step: undo brings back the logo and the file before it.
            QCOMPARE(main->document().undoStack().undoText(), QStringLiteral("Import Picture"));
            main->document().undoStack().undo();
            expectOldLogo();
            QVERIFY(main->windowTitle().startsWith(QLatin1String("Quv Logo Utility - old.sys")));
            // Redo returns to the unnamed import with its animation start.
            main->document().undoStack().redo();
            QVERIFY(main->document().fileName().isEmpty());
            QCOMPARE(main->document().animStart(), 236);
        }
    }

    void dialogSettingsMakeTheLogo()
    {
        bool seen = false;
        bool animates = false;
        whenOpen<ImportDialog>(
            this,
            [&animates](ImportDialog* d) {
                // The preview animates the band as the logo will.
                const QList<QRgb> first = child<LogoPreview>(d, "preview")->frame().colorTable();
                // qWaitFor spins the event loop for up to 5000 ms while the dialog is open. It
                // succeeds once a frame's colour table differs from the first one.
                animates = QTest::qWaitFor(
                    [&] { return child<LogoPreview>(d, "preview")->frame().colorTable() != first; },
                    5000);
                // Sets Stretch placement, 50 colours to animate, no looping, and kind index 0,
                // which the code marks as no band.
                auto* placement = child<QComboBox>(d, "placementBox");
                placement->setCurrentIndex(placement->findData(int(quv::Placement::Stretch)));
                child<QSpinBox>(d, "colorsToAnimateSpin")->setValue(50);
                child<QCheckBox>(d, "noLoopCheck")->setChecked(true);
                child<QComboBox>(d, "kindBox")->setCurrentIndex(0); // no band
                d->accept();
            },
            &seen);
        main->loadLogo(picture("photo.png"));
        QVERIFY(seen);
        QVERIFY(animates);
        // With 50 colours the animation starts at 206 rather than 236, the no-loop byte is 1, and
        // the main window's check box follows it. Without a band every row stays below 206.
        QCOMPARE(main->document().stream()[quv::kAnimStartOffset], 206);
        QCOMPARE(main->document().stream()[quv::kNoLoopOffset], 1);
        QVERIFY(noLoopBox()->isChecked());
        QVERIFY(highestIndex(main->document().stream(), 0, 400) < 206);
        // Stretched: no margin rows of the background.
        QVERIFY(pixelAt(main->document().stream(), 160, 0) != 0 ||
                pixelAt(main->document().stream(), 100, 0) != 0);
    }

    // The dialog keeps only the parts of the picture that the placements show, and imports what
    // reading the file for the chosen placement alone gives.
    void dialogImportsWhatReadingForThePlacementGives_data()
    {
        QTest::addColumn<int>("placement");
        QTest::newRow("fit") << int(quv::Placement::Fit);
        QTest::newRow("fill") << int(quv::Placement::Fill);
        QTest::newRow("stretch") << int(quv::Placement::Stretch);
    }
    void dialogImportsWhatReadingForThePlacementGives()
    {
        QFETCH(int, placement);
        // Large enough to be read at half its size.
        const QString jpeg = write(
            "wide.jpg",
            asBytes(quv::test::encodePicture(quv::test::photoLikePicture(2600, 1200), "jpeg")));
        bool seen = false;
        whenOpen<ImportDialog>(
            this,
            [placement](ImportDialog* d) {
                auto* box = child<QComboBox>(d, "placementBox");
                box->setCurrentIndex(box->findData(placement));
                d->accept();
            },
            &seen);
        main->loadLogo(jpeg);
        QVERIFY(seen);
        // Builds the expected logo outside the dialog, with default settings except the placement,
        // from the picture read for that placement alone.
        quv::ImportSettings settings;
        settings.placement = quv::Placement(placement);
        const Bytes expected =
            quv::ImportPicture(quv::ReadPicture(jpeg, quv::Placement(placement)).picture, settings);
        QVERIFY(!expected.empty());
        const Bytes& logo = main->document().stream();
        // Bytes before the palette offset are left out of the comparison, and so is anything past
        // the bitmap part.
        QVERIFY(std::equal(expected.begin() + quv::kPaletteOffset,
                           expected.begin() + quv::kBitmapPartSize,
                           logo.begin() + quv::kPaletteOffset));
    }

    void impossibleBandDisablesImport()
    {
        bool seen = false;
        QString problem;
        bool importEnabled = true;
        whenOpen<ImportDialog>(
            this,
            [&](ImportDialog* d) {
                // Zero colours to animate is a setting the dialog refuses. updatePreview is called
                // directly so the label and the OK button reflect it before they are read.
                child<QSpinBox>(d, "colorsToAnimateSpin")->setValue(0);
                d->updatePreview();
                problem = child<QLabel>(d, "problemLabel")->text();
                importEnabled = child<QDialogButtonBox>(d, "buttons")
                                    ->button(QDialogButtonBox::Ok)
                                    ->isEnabled();
                // Rejecting, since OK is disabled, must leave the old logo in place.
                d->reject();
            },
            &seen);
        main->loadLogo(picture("photo.png"));
        QVERIFY(seen);
        QVERIFY(problem.contains(QLatin1String("colours to animate")));
        QVERIFY(!importEnabled);
        expectOldLogo();
    }

    void droppedPictureIsImportedAndSaveAsksForAName()
    {
        bool seen = false;
        whenOpen<ImportDialog>(
            this, [](ImportDialog* d) { d->accept(); }, &seen);
        // A drop goes through the same import dialog as Load.
        emit logoPanel()->filesDropped({picture("holiday.jpg", "jpeg")});
        QVERIFY(seen);
        QVERIFY(main->document().fileName().isEmpty());
        const Bytes imported = main->document().stream();

        // Before its first save, the question names the picture.
        dialogs->saveChangesAnswers.enqueue(QMessageBox::Cancel);
        QVERIFY(!main->close());
        QCOMPARE(dialogs->callsOf("saveChanges").last().text,
                 QStringLiteral("holiday.jpg (imported)"));

        dialogs->fileAnswers.enqueue(path("holiday-logo.sys"));
        // The save dialog proposes the picture's base name with a .sys suffix, while the queued
        // answer saves under another name.
        saveButton()->click();
        QCOMPARE(dialogs->callsOf("save").size(), 1);
        QCOMPARE(dialogs->callsOf("save").first().file.fileName, QStringLiteral("holiday.sys"));
        QCOMPARE(main->document().fileName(), path("holiday-logo.sys"));
        const Bytes saved = read("holiday-logo.sys");
        // The saved file begins with the bitmap part of the imported logo.
        QVERIFY(
            std::equal(imported.begin(), imported.begin() + quv::kBitmapPartSize, saved.begin()));
        // From now on the logo has its file.
        saveButton()->click();
        // A second Save writes straight to holiday-logo.sys without asking.
        QCOMPARE(dialogs->callsOf("save").size(), 1);
    }

    void theSplashGoesBeforeTheImportDialogShows()
    {
        // The fixture's window is stopped so start can be called again with the picture in its
        // argument list.
        stop();
        const QString jpeg = picture("photo.jpg", "jpeg");
        bool seen = false;
        bool splashGone = false;
        // The timer is queued before start because the dialog opens while the window starts.
        whenOpen<ImportDialog>(
            this,
            [&](ImportDialog* d) {
                // splash() returns null once the splash screen is gone.
                splashGone = main->splash() == nullptr;
                d->reject();
            },
            &seen);
        start({jpeg});
        QVERIFY(seen);
        QVERIFY(splashGone);
    }

    void undoingTheFirstImportLeavesTheEmptyWindow()
    {
        // A fresh start with no logo, unlike the state init leaves.
        stop();
        start();
        const QString jpeg = picture("photo.jpg", "jpeg");
        bool seen = false;
        whenOpen<ImportDialog>(
            this, [](ImportDialog* d) { d->accept(); }, &seen);
        // The queued answer is taken by the file dialog that Load opens.
        dialogs->fileAnswers.enqueue(jpeg);
        loadButton()->click();
        QVERIFY(seen);
        QVERIFY(main->hasLogo());
        QVERIFY(action("saveAction")->isEnabled() && action("installAction")->isEnabled());

        // Shortcuts reach the window only while it is active, so the test waits for activation
        // before sending key sequences.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QTest::keySequence(main, QKeySequence::Undo);
        // Undoing the only import returns to the state before any logo: a bare title, save and
        // install commands disabled, and the tools window hidden.
        QVERIFY(!main->hasLogo());
        QCOMPARE(main->windowTitle(), QStringLiteral("Quv Logo Utility"));
        for (QPushButton* button : {saveButton(), saveAsButton(), installButton()})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        for (QAction* action :
             {action("saveAction"), action("saveAsAction"), action("installAction")})
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        QVERIFY(loadButton()->isEnabled());
        QVERIFY(!tools->isVisible());
        // No picture: the panel shows the window's own colour.
        const QColor empty = main->palette().color(QPalette::Window);
        QCOMPARE(logoPanel()->grab().toImage().pixelColor(20, 20), empty);
        QVERIFY(authorEdit()->text().isEmpty());

        // Ctrl+S and Ctrl+Shift+S do nothing without a logo; a save by hand writes nothing.
        QTest::keySequence(main, QKeySequence(Qt::CTRL | Qt::Key_S));
        QTest::keySequence(main, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QVERIFY(dialogs->callsOf("save").isEmpty());
        // A direct saveLogo call with no logo creates no file and shows a warning.
        main->saveLogo(path("zeroes.sys"), quv::LogoDocument::SaveKind::SaveAs);
        QVERIFY(!QFile::exists(path("zeroes.sys")));
        QVERIFY(messages().last().text.contains("no valid logo to save"));

        // Redo brings the logo and its commands back.
        QTest::keySequence(main, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QVERIFY(main->hasLogo());
        QVERIFY(saveButton()->isEnabled() && saveAsButton()->isEnabled() &&
                installButton()->isEnabled());
        QVERIFY(tools->isVisible());
        QVERIFY(logoPanel()->grab().toImage().pixelColor(20, 20) != empty);
    }

    void bandButtonLaysABand_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void bandButtonLaysABand()
    {
        QFETCH(bool, accept);
        // 20 colours set the band's length in colours; the gradient checked below is built for the
        // same count.
        countEdit()->setValue(20);
        bool seen = false;
        whenOpen<BandDialog>(
            this,
            [accept](BandDialog* d) {
                child<QSpinBox>(d, "sizeSpin")->setValue(10);
                accept ? d->accept() : d->reject();
            },
            &seen);
        // Save is disabled first so that its state afterwards shows whether the band changed the
        // document.
        saveButton()->setEnabled(false);
        bandButton()->click();
        QVERIFY(seen);
        if (!accept) {
            expectOldLogo();
            QVERIFY(!saveButton()->isEnabled());
            return;
        }
        QCOMPARE(main->document().fileName(), m_old);
        QVERIFY(saveButton()->isEnabled());
        // A 10-row band fills rows 390 to 399 with indices from 236 upward, reaching 255.
        QCOMPARE(highestIndex(main->document().stream(), 390, 400), 255);
        for (int y = 390; y < 400; ++y) {
            for (int x = 0; x < quv::kLogoWidth; ++x)
                QVERIFY(pixelAt(main->document().stream(), x, y) >= 236);
        }
        // Above the band the picture is as it was.
        const Bytes old = read("old.sys");
        // Rows are stored bottom first, so the band's ten rows are the first ten stored, and the
        // comparison starts past them.
        QVERIFY(std::equal(old.begin() + quv::kPixelOffset + 10 * quv::kLogoWidth,
                           old.begin() + quv::kBitmapPartSize,
                           main->document().stream().begin() + quv::kPixelOffset +
                               10 * quv::kLogoWidth));
        // Each colour table entry is four bytes. Its first three are read back to front to build
        // the quv::Rgb that is compared with step k of the default 20-colour gradient, for entry
        // 236 + k.
        const std::vector<quv::Rgb> gradient = quv::BandGradient(quv::DefaultBandStops(), 20, 1);
        const Bytes table = main->document().colorTable();
        for (int k = 0; k < 20; ++k) {
            const int at = 4 * (236 + k);
            QCOMPARE((quv::Rgb{table[at + 2], table[at + 1], table[at]}), gradient[std::size_t(k)]);
        }
        // The band is one undo step, and undo brings back old.sys exactly.
        QCOMPARE(main->document().undoStack().undoText(), QStringLiteral("Lay Band"));
        main->document().undoStack().undo();
        expectOldLogo();
    }
};

QTEST_MAIN(ImportTest)
#include "import_test.moc"
