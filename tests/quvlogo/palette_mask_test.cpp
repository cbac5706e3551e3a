// The palette editor driven by mouse and keys, and masks laid over a logo.
#include "core/logo_format.h"
#include "quvlogo/image_box.h"
#include "quvlogo/palette_editor.h"
#include "quvlogo/startup_options.h"
#include "tests/quvlogo/quvlogo_fixture.h"
#include "widgets/quv_spin.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using quv::Bytes;

// Each test slot runs on fresh windows: init starts them and loads a logo whose cycling begins at
// entry 236, and cleanup tears them down. The palette pointer is set by openPalette and points at
// a live editor only until that editor closes or the windows are stopped.
class PaletteMaskTest : public QObject, public quv::test::QuvLogoFixture
{
    Q_OBJECT

    PaletteEditor* palette = nullptr;

    // The grid is 16 cells wide, so entry 37 is column 5, row 2. Aiming at the cell's centre keeps
    // the mouse event inside that cell whatever the cell size.
    QPoint cell(int entry) const { return grid()->cellRect(entry % 16, entry / 16).center(); }
    // Looked up by name on every call, so it always reaches the grid of the editor that palette
    // currently points to.
    PaletteGrid* grid() const { return child<PaletteGrid>(palette, "grid"); }
    // Panels 0 to 2 show the red, green and blue values of the current entry, and panel 3 shows
    // the entry number and where it came from. The index must stay within 0 to 3.
    QLabel* statusPanel(int panel) const
    {
        static const char* const names[] = {"redPanel", "greenPanel", "bluePanel", "entryPanel"};
        return child<QLabel>(palette, names[panel]);
    }
    // The inverse of cell's mapping: row 2, column 5 gives entry 37.
    int current() const { return grid()->row() * 16 + grid()->column(); }
    QString stat(int panel) const { return statusPanel(panel)->text(); }

    void openPalette()
    {
        // Reuses a visible editor or opens one with the tools window's button, then waits until it
        // is exposed so that mouse events meet real geometry.
        palette = openedPaletteEditor();
        QVERIFY(QTest::qWaitForWindowExposed(palette));
    }

    void click(int entry, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid(), button, {}, cell(entry));
        // A right click pops up the colour menu, as rightClickPicksAPair checks. Closing it after
        // every click leaves no popup open for the next step, and closing a menu that is not shown
        // changes nothing.
        child<QMenu>(palette, "colorMenu")->close();
    }

    // Presses on the start cell, moves over each cell in via and then over the target, and
    // releases there. The editor thus sees the same event order as a real drag and can update its
    // status on each cell it passes.
    void drag(int from, int to, const QList<int>& via = {})
    {
        QTest::mousePress(grid(), Qt::LeftButton, {}, cell(from));
        for (int entry : via)
            QTest::mouseMove(grid(), cell(entry));
        QTest::mouseMove(grid(), cell(to));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(to));
    }

    // Reads palette entry k at base + 4k and drops the top byte, so only the 24 colour bits are
    // compared. Base 54 addresses a whole bitmap file and base 0 a bare colour table as colorTable
    // returns it; for k 7 and base 54 the entry starts at byte 82.
    static quint32 tableEntry(const Bytes& table, int k, int base = 54)
    {
        return quv::readU32(table, base + 4 * k) & 0xFFFFFF;
    }

private slots:
    void init()
    {
        // The windows are rebuilt for every slot, so no editor, selection or undo step survives
        // from the previous test.
        start();
        // AnimStart 236 leaves 20 cycling entries, 236 to 255.
        main->loadLogo(writeLogo("logo.sys", 236));
    }
    void cleanup() { stop(); }

    // Before any cell is picked the status panels show only their column titles, and the current
    // cell is entry 0.
    void firstOpeningShowsTheColumnTitles()
    {
        openPalette();
        QCOMPARE(stat(0), QStringLiteral("R"));
        QCOMPARE(stat(3), QStringLiteral("Entry"));
        QCOMPARE(current(), 0);
        QCOMPARE(palette->size(), QSize(272, 320));
        QVERIFY(child<QPushButton>(palette, "applyButton")->isDefault());
        QVERIFY(!child<QProgressBar>(palette, "progressBar")->isVisible());
    }

    void dragMovesAnEntryAndApplyRenumbersThePixels()
    {
        openPalette();
        // Moving 3 to 7 through 4 and 5 must end on 7. The status names the slot and, in brackets,
        // the entry it came from.
        drag(3, 7, {4, 5});
        QCOMPARE(current(), 7);
        QCOMPARE(stat(3), QStringLiteral("Entry:7 (3)"));
        // A drag leaves no anchor, so no pair is pending for swap, fade or copy.
        QVERIFY(!palette->hasAnchor());
        click(3);
        // Entries 4 to 7 each slid down one place to close the gap, so slot 3 now holds what was
        // entry 4.
        QCOMPARE(stat(3), QStringLiteral("Entry:3 (4)"));

        // While a drag passes a cell, the status shows the dragged entry's origin.
        QTest::mousePress(grid(), Qt::LeftButton, {}, cell(20));
        QTest::mouseMove(grid(), cell(21));
        QCOMPARE(stat(3), QStringLiteral("Entry:21    >20<"));
        // Releasing back on 20 drops the entry where it started, so the renumbering checked below
        // comes from the 3-to-7 move alone.
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(20));

        const Bytes before = main->document().stream();
        // Disabled by hand, so the check after Apply shows that Apply itself marked the document
        // as changed.
        saveButton()->setEnabled(false);
        child<QPushButton>(palette, "applyButton")->click();
        // Apply closes the editor; the bar is read afterwards and has reached 100.
        QVERIFY(!palette->isVisible());
        QCOMPARE(child<QProgressBar>(palette, "progressBar")->value(), 100);
        // An applied palette can be saved, as every other change.
        QVERIFY(saveButton()->isEnabled());
        const Bytes& after = main->document().stream();
        for (std::size_t p = quv::kPixelOffset; p < quv::kBitmapPartSize; ++p) {
            const int v = before[p];
            // Pixels of entry 3 now use index 7, and those of entries 4 to 7 move down one, so 5
            // becomes 4. Every other index is kept.
            const int expected = v == 3 ? 7 : (v >= 4 && v <= 7) ? v - 1 : v;
            if (after[p] != expected)
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1: %2 became %3").arg(p).arg(v).arg(after[p])));
        }
        // The colour follows its pixels: the old entry 3 is now entry 7 of the table.
        QCOMPARE(tableEntry(after, 7), tableEntry(before, 3));
    }

    // Right-clicking the current cell forms no pair. Another cell forms one, which allows swap in
    // both rows but allows fade only when the two ends' colours differ.
    void rightClickPicksAPair_data()
    {
        QTest::addColumn<int>("other");
        QTest::addColumn<bool>("sameColor");
        QTest::addColumn<bool>("swap");
        QTest::addColumn<bool>("fade");
        QTest::newRow("the current cell") << 10 << false << false << false;
        QTest::newRow("another colour") << 12 << false << true << true;
        QTest::newRow("the same colour") << 12 << true << true << false;
    }

    void rightClickPicksAPair()
    {
        QFETCH(int, other);
        QFETCH(bool, sameColor);
        QFETCH(bool, swap);
        QFETCH(bool, fade);
        openPalette();
        // Makes the other cell's colour equal to entry 10 in the editor's working copy, without
        // going through the colour dialog.
        if (sameColor)
            palette->workingColors().colors[other] = palette->workingColors().colors[10];
        click(10);
        // The left click on 10 set the anchor; the right click moves the current cell to the other
        // entry.
        QTest::mouseClick(grid(), Qt::RightButton, {}, cell(other));
        QVERIFY(child<QMenu>(palette, "colorMenu")->isVisible());
        child<QMenu>(palette, "colorMenu")->close();
        QCOMPARE(current(), other);
        QCOMPARE(palette->anchorEntry(), 10);
        // A pair exists only when the right-clicked cell is not the anchor itself.
        QCOMPARE(palette->hasAnchor(), other != 10);
        QCOMPARE(child<QAction>(palette, "swapAction")->isEnabled(), swap);
        QCOMPARE(child<QAction>(palette, "fadeAction")->isEnabled(), fade);
        QVERIFY(child<QAction>(palette, "editAction")->isEnabled());
        QVERIFY(child<QAction>(palette, "copyAction")->isEnabled());
    }

    void fadeCopyAndSwapWorkOnThePair()
    {
        openPalette();
        // The two ends differ only in the first argument, 0 and 2, so the three entries between
        // them can be checked one by one in the low byte.
        palette->workingColors().colors[10] = quv::MakeColorValue(0, 50, 50);
        palette->workingColors().colors[14] = quv::MakeColorValue(2, 50, 50);
        click(14);
        click(10, Qt::RightButton); // anchor 14, current 10
        // After fading from 10 to 14, the test expects the low bytes of entries 11, 12 and 13 to
        // be 0, 1 and 2.
        child<QAction>(palette, "fadeAction")->trigger();
        QCOMPARE(palette->workingColors().colors[11] & 0xFF, 0u);
        QCOMPARE(palette->workingColors().colors[12] & 0xFF, 1u);
        QCOMPARE(palette->workingColors().colors[13] & 0xFF, 2u);
        QVERIFY(!palette->hasAnchor());

        // Cells 5 and 6 are neighbours. With no entry between them the fade has nothing to fill,
        // so the colours must not change.
        const auto neighbours = palette->workingColors().colors;
        click(5);
        click(6, Qt::RightButton);
        child<QAction>(palette, "fadeAction")->trigger();
        QCOMPARE(palette->workingColors().colors, neighbours);
        QVERIFY(palette->hasAnchor()); // a fade that did not run leaves the pair

        // The colour of the right-clicked cell 6, which Copy places onto cell 5, the cell selected
        // before.
        const quv::ColorValue six = palette->workingColors().colors[6];
        child<QAction>(palette, "copyAction")
            ->trigger(); // the right-clicked colour onto the cell selected before
        QCOMPARE(palette->workingColors().colors[5], six);
        // After the copy the current cell goes back to 5, and its origin stays 5.
        QCOMPARE(current(), 5);
        QCOMPARE(palette->workingColors().origin[5], 5);

        click(30);
        click(40, Qt::RightButton);
        // Swap exchanges the two entries' origins, so each slot records the other as its source.
        // The current cell stays on the right-clicked 40.
        child<QAction>(palette, "swapAction")->trigger();
        QCOMPARE(palette->workingColors().origin[30], 40);
        QCOMPARE(palette->workingColors().origin[40], 30);
        QCOMPARE(current(), 40);
        QCOMPARE(stat(3), QStringLiteral("Entry:40 (30)"));
    }

    void editTakesTheChosenColour()
    {
        openPalette();
        click(9);
        // The scripted colour dialog answers with this colour when the double click on the current
        // cell opens it.
        dialogs->colorAnswers.enqueue(QColor(1, 2, 3));
        QTest::mouseDClick(grid(), Qt::LeftButton, {}, cell(9));
        QCOMPARE(palette->workingColors().colors[9], quv::MakeColorValue(1, 2, 3));
        // The red panel updates at once with the new value.
        QCOMPARE(stat(0), QStringLiteral("R:1"));
        // nullopt stands for a cancelled dialog, after which the colour stays as it was.
        dialogs->colorAnswers.enqueue(std::nullopt);
        child<QAction>(palette, "editAction")->trigger();
        QCOMPARE(palette->workingColors().colors[9], quv::MakeColorValue(1, 2, 3));
        // One dialog came from the double click and one from the Edit action.
        QCOMPARE(dialogs->callsOf("color").size(), 2);
    }

    void keysMoveTheCurrentCellAndOpenTheMenu()
    {
        openPalette();
        grid()->setFocus();
        // Entry 17 is row 1, column 1. Right moves to 18, and Down adds a row of 16, giving 34.
        click(17);
        QTest::keyClick(grid(), Qt::Key_Right);
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(current(), 34);
        // The left press on 17 left an anchor pending.
        QCOMPARE(stat(3), QStringLiteral("Entry:34    >17<"));
        // Shift+F10 opens the context menu from the keyboard.
        QTest::keyClick(grid(), Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(child<QMenu>(palette, "colorMenu")->isVisible());
        child<QMenu>(palette, "colorMenu")->close();
    }

    void applyWithoutChangeAndCancelKeepTheLogo()
    {
        openPalette();
        // Apply with nothing changed must leave the document byte for byte as it was.
        const Bytes before = main->document().stream();
        child<QPushButton>(palette, "applyButton")->click();
        QCOMPARE(main->document().stream(), before);

        openPalette();
        drag(1, 9);
        // A change made straight in the working copy, which Cancel must discard together with the
        // drag.
        palette->workingColors().colors[100] = 0;
        child<QPushButton>(palette, "cancelButton")->click();
        QVERIFY(!palette->isVisible());
        QCOMPARE(main->document().stream(), before);
        // Reopening starts from the document again, not from the cancelled working copy: entry 9
        // is its own origin and colour 100 is the loaded one.
        openPalette();
        QCOMPARE(palette->workingColors().origin[9], 9);
        QCOMPARE(palette->workingColors().colors[100], quv::LoadPaletteGrid(before).colors[100]);
        click(9);
        // An entry in its own place shows no bracketed origin.
        QCOMPARE(stat(3), QStringLiteral("Entry:9"));
    }

    void adjustPaletteStopsTheAnimationFirst()
    {
        animateButton()->click();
        // The palette cannot be adjusted while the test runs.
        QVERIFY(!paletteButton()->isEnabled());
        animation->step();
        animateButton()->click(); // stopped on a rotated frame
        // The button is enabled again after the stop, so this opens the editor. The test expects
        // opening it to put the stored colours back on show and leave the timer off.
        palette = openedPaletteEditor();
        QVERIFY(!animationTimer()->isActive());
        QCOMPARE(animation->colorTable(), main->document().colorTable());
        child<QPushButton>(palette, "cancelButton")->click();
        QVERIFY(!palette->isVisible());
    }

    // A mask: entries 1 up to `first` - 1 black, its own colours above, and three marked pixels
    // with indices `first` - 1, `first` and 255.
    QString writeMask(int first, std::uint8_t animStart, std::uint8_t noLoop)
    {
        // The mask carries its own cycling settings, which the test expects the tools window to
        // take over when the mask is applied.
        Bytes mask = quv::test::makeLogo(animStart, noLoop);
        // Entry 0 is left as makeLogo wrote it. Entries below first are black and the rest get a
        // recognisable colour; for example, first 20 and k 25 give 0x00102049.
        for (int k = 1; k < 256; ++k)
            quv::writeU32(mask, 54 + 4 * k, k < first ? 0 : 0x00102030 + k);
        // Byte 1078 is the first pixel, after 54 bytes of headers and 256 four-byte entries. All
        // pixels are cleared to index 0 before the three marked ones are set.
        std::fill(mask.begin() + 1078, mask.begin() + quv::kBitmapPartSize, 0);
        // For first 3 this pixel is 2. With first 256 the next line stores 0, as uint8_t keeps
        // only the low eight bits.
        mask[1078] = std::uint8_t(std::max(first - 1, 0));
        mask[1079] = std::uint8_t(first);
        mask[1080] = 255;
        return write("mask.bmp", mask);
    }

    // Each row gives the mask's first coloured entry and its cycling settings. It also gives the
    // entry from which the test expects the mask to be laid over the logo (0 when the mask is
    // refused), the colour count shown afterwards, and the states of Test Animation and No Loop.
    void maskLaysItsColoursOver_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("animStart");
        QTest::addColumn<int>("noLoop");
        QTest::addColumn<int>("threshold"); // 0: refused
        QTest::addColumn<int>("colors");
        QTest::addColumn<bool>("testable");
        QTest::addColumn<bool>("noLoopTicked");
        // With AnimStart 0 the mask has no cycling colours, so the count shows 0 and No Loop stays
        // unticked although the mask's own flag is 1.
        QTest::newRow("no cycling") << 20 << 0 << 1 << 20 << 0 << false << false;
        QTest::newRow("cycling") << 20 << 200 << 1 << 20 << 56 << true << true;
        // In this row and the next the threshold is the mask's AnimStart, 200, not first, both
        // when first is small and when it lies above AnimStart.
        QTest::newRow("first below five") << 3 << 200 << 0 << 200 << 56 << true << false;
        QTest::newRow("first above AnimStart") << 230 << 200 << 0 << 200 << 56 << true << false;
        // A refused mask changes no setting: the logo's 20 colours, looping, stay.
        QTest::newRow("from nine") << 9 << 0 << 1 << 0 << 20 << true << false;
        // A first of 9 is refused while 10 is applied from entry 10; neither mask has cycling.
        QTest::newRow("from ten") << 10 << 0 << 0 << 10 << 0 << false << false;
        QTest::newRow("only 255") << 255 << 0 << 0 << 0 << 20 << true << false;
        QTest::newRow("all black") << 256 << 0 << 0 << 0 << 20 << true << false;
    }

    void maskLaysItsColoursOver()
    {
        QFETCH(int, first);
        QFETCH(int, animStart);
        QFETCH(int, noLoop);
        QFETCH(int, threshold);
        QFETCH(int, colors);
        QFETCH(bool, testable);
        QFETCH(bool, noLoopTicked);
        const Bytes before = main->document().stream();
        // Cleared by hand, so the checks below show whether the mask counted as a change.
        saveButton()->setEnabled(false);
        dialogs->fileAnswers.enqueue(
            writeMask(first, std::uint8_t(animStart), std::uint8_t(noLoop)));
        maskButton()->click();
        QCOMPARE(countEdit()->value(), colors);
        QCOMPARE(animateButton()->isEnabled(), testable);
        QCOMPARE(noLoopBox()->isChecked(), noLoopTicked);
        QVERIFY(!reverseBox()->isChecked());
        // A refused mask must leave the logo, the Save button and the undo stack untouched.
        if (threshold == 0) {
            QCOMPARE(messages().size(), 1);
            QCOMPARE(messages()[0].text, QStringLiteral("Invalid Mask File Format"));
            QCOMPARE(messages()[0].caption, QStringLiteral("Quv Animated Logo Utility"));
            QCOMPARE(messages()[0].icon, QMessageBox::Warning);
            QCOMPARE(main->document().stream(), before);
            QVERIFY(!saveButton()->isEnabled());
            QCOMPARE(main->document().undoStack().count(), 0);
            return;
        }
        QVERIFY(messages().isEmpty());
        const Bytes& after = main->document().stream();
        // The entry just below the threshold keeps the logo's colour.
        QCOMPARE(tableEntry(after, threshold - 1), tableEntry(before, threshold - 1));
        // The entry at the threshold takes the mask's colour, which is black when the threshold
        // lies below first: with first 230 and threshold 200 it is 0.
        QCOMPARE(tableEntry(after, threshold),
                 threshold >= first ? quint32(0x00102030 + threshold) : 0u);
        QCOMPARE(tableEntry(after, 255), quint32(0x00102030 + 255));
        // A mask pixel replaces the logo's only when its index reaches the threshold. With first
        // 20 and threshold 20, the pixel of index 19 keeps the logo's value while the one of index
        // 20 takes the mask's.
        QCOMPARE(int(after[1078]), std::max(first - 1, 0) >= threshold ? first - 1 : before[1078]);
        QCOMPARE(int(after[1079]), first >= threshold ? first : before[1079]);
        QCOMPARE(int(after[1080]), 255);
        // This pixel is 0 in the mask, below every threshold, so the logo's pixel stays.
        QCOMPARE(after[1081], before[1081]);
        QVERIFY(saveButton()->isEnabled());
        // An applied mask is one undoable step with this name.
        QCOMPARE(main->document().undoStack().undoText(), QStringLiteral("Apply Mask"));
    }

    void maskThatIsNoBitmapLeavesTheLogo()
    {
        const Bytes before = main->document().stream();
        // 500 bytes of text are no bitmap at all, so the mask is refused before its colours are
        // looked at.
        dialogs->fileAnswers.enqueue(write("notes.txt", Bytes(500, 'x')));
        maskButton()->click();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].text, QStringLiteral("Invalid File Format\nNot a Bitmap"));
        QCOMPARE(main->document().stream(), before);
    }

    void maskSharesTheLoadFolder()
    {
        // An applied mask counts as a change. The later Load therefore meets the unsaved-changes
        // question, which is why a Discard answer is queued below.
        dialogs->fileAnswers.enqueue(writeMask(20, 0, 0));
        maskButton()->click();
        // Its dialog offers the folders of the recent files, as Load's does.
        QCOMPARE(dialogs->callsOf("open").last().file.recentFolders, QStringList{m_dir.path()});
        const auto key =
            quv::SettingsStore(registry()).openKey("Software\\Quv\\Logo_Utility", false);
        // Opening the mask stored its folder, with a trailing slash, under the same key Load uses.
        QCOMPARE(key->readString("Load_Directory"), std::optional<QString>(m_dir.path() + '/'));
        // An empty name stands for a cancelled dialog; only the folder the dialog started in
        // matters.
        dialogs->fileAnswers.enqueue(QString());
        dialogs->saveChangesAnswers.enqueue(QMessageBox::Discard);
        loadButton()->click();
        QCOMPARE(dialogs->callsOf("open").last().file.folder, m_dir.path() + '/');
    }

    void maskDuringATestMeetsTheStoredColours()
    {
        // The stored colours, taken before the test rotates the frame on show.
        const Bytes stored = main->document().colorTable();
        animateButton()->click();
        for (int k = 0; k < 3; ++k)
            animation->step();
        // A first of 250 lays the mask only over entries 250 and up, which leaves entry 240 to
        // compare with the stored table.
        dialogs->fileAnswers.enqueue(writeMask(250, 0, 0));
        maskButton()->click();
        QVERIFY(!animationTimer()->isActive());
        // Below the mask's colours the table is the stored one, not a rotated frame.
        QCOMPARE(tableEntry(main->document().colorTable(), 240, 0), tableEntry(stored, 240, 0));
        // After the mask, the frame on show is the document's table again, not a rotated one.
        QCOMPARE(animation->colorTable(), main->document().colorTable());
    }
};

// Creates the application and runs every test slot, with init before and cleanup after each one.
QTEST_MAIN(PaletteMaskTest)
#include "palette_mask_test.moc"
