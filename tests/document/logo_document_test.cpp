// LogoDocument: load, save and Save As, and every edit undone and redone to the exact bytes.
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "document/logo_document.h"
#include "platform/file_stamp.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/file_bytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace quv {
namespace {

using test::makeLogo;
using test::readBytes;
using test::writeBytes;

class FixedClock : public Clock
{
public:
    // A fixed "now" makes the default date of a text-less bitmap predictable.
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); }
};

// Everything a step may change, compared at once.
struct Snapshot
{
    Bytes stream;
    int animStart;
    bool reverse;
    bool noLoop;
    QString author;
    QString description;
    QString date;
    Bytes file;
    // The defaulted equality compares every field, so one changed byte or setting fails the check.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const LogoDocument& document)
{
    return {document.stream(), document.animStart(),   document.reverse(), document.noLoop(),
            document.author(), document.description(), document.date(),    document.fileBytes()};
}

// A mask whose colours from entry 240 on are its own and whose lower half uses them.
Bytes makeMask(std::uint8_t animStart, std::uint8_t noLoop)
{
    // Entries below 240 are cleared, so the mask's first colour is 240. The first half of the
    // pixel bytes use 250 and show the mask; the rest use 3 and keep the logo.
    Bytes mask = makeLogo(animStart, noLoop);
    std::fill(mask.begin() + kPaletteOffset, mask.begin() + kPaletteOffset + 4 * 240, 0);
    for (std::uint32_t p = kPixelOffset; p < kBitmapPartSize; ++p)
        mask[p] = p < kPixelOffset + kPixelCount / 2 ? 250 : 3;
    return mask;
}

// Each test gets a fresh temporary folder, the fixed clock and a new document built on that clock.
class LogoDocumentTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString writeLogo(const QString& name, std::uint8_t animStart = 236, bool noLoop = false)
    {
        // The description is stored with CR LF, so the load test can check that it is read back
        // with LF.
        const LogoInfo info{"Ann", "line 1\r\nline 2", "1/2/1999"};
        writeBytes(path(name), ComposeLogoFile(makeLogo(animStart), animStart, noLoop, info));
        return path(name);
    }

    void load(const QString& file)
    {
        QString error;
        // On failure the error text is added to the failure message.
        ASSERT_EQ(document.load(file, error), LogoDocument::ReadResult::Ok) << error.toStdString();
    }

    QTemporaryDir m_dir;
    FixedClock clock;
    LogoDocument document{clock};
};

TEST_F(LogoDocumentTest, LoadTakesTheFileSettingsAndTexts)
{
    const QString file = writeLogo("a.sys", 236, true);
    load(file);
    // The document's stream holds the whole file, texts included, byte for byte.
    EXPECT_EQ(document.stream(), readBytes(file).value());
    EXPECT_EQ(document.animStart(), 236);
    EXPECT_TRUE(document.noLoop());
    EXPECT_FALSE(document.reverse());
    EXPECT_EQ(document.author(), "Ann");
    EXPECT_EQ(document.description(), "line 1\nline 2");
    EXPECT_EQ(document.date(), "1/2/1999");
    EXPECT_EQ(document.fileName(), file);
    EXPECT_EQ(document.fileDate(), FileStamp(file).value());
    EXPECT_FALSE(document.isModified());
    // A plain bitmap has no texts: today's date.
    writeBytes(path("plain.bmp"), makeLogo());
    load(path("plain.bmp"));
    EXPECT_EQ(document.author(), "");
    // With no texts in the file, the date comes from the fixed clock.
    EXPECT_EQ(document.date(), ShortDateText(QDate(2026, 12, 16)));
}

TEST_F(LogoDocumentTest, AFailedLoadChangesNothing)
{
    load(writeLogo("a.sys"));
    document.setAuthor("Bob");
    // Two hundred bytes of text stand in for a file that cannot be read as a logo.
    writeBytes(path("text.bmp"), Bytes(200, 'x'));
    const struct
    {
        QString file;
        LogoDocument::ReadResult result;
    } cases[] = {{path("missing.bmp"), LogoDocument::ReadResult::Unreadable},
                 {path("text.bmp"), LogoDocument::ReadResult::Invalid}};
    for (const auto& c : cases) {
        const Snapshot before = snapshot(document);
        QString error;
        EXPECT_EQ(document.load(c.file, error), c.result);
        EXPECT_FALSE(error.isEmpty());
        // Neither failure replaces the loaded document or drops its pending edit.
        EXPECT_EQ(snapshot(document), before);
        EXPECT_EQ(document.fileName(), path("a.sys"));
        // The single step here is the earlier author change.
        EXPECT_EQ(document.undoStack().count(), 1);
    }
}

struct EditCase
{
    const char* name;
    const char* text;
    // The name feeds the trace, text is the expected undo label, and edit is the step under test.
    std::function<void(LogoDocument&)> edit;
};

TEST_F(LogoDocumentTest, UndoAndRedoRestoreTheExactBytes)
{
    PaletteGrid swapped;
    const Bytes mask = makeMask(246, 1);
    const EditCase cases[] = {
        {"palette", "Apply Palette",
         [&](LogoDocument& d) {
             // swapped is captured by reference, so the grid stays alive after the lambda returns.
             swapped = LoadPaletteGrid(d.stream());
             SwapEntries(swapped, 3, 250);
             d.applyPalette(swapped);
         }},
        {"mask", "Apply Mask",
         [&](LogoDocument& d) { EXPECT_EQ(d.applyMask(mask), LogoDocument::MaskResult::Applied); }},
        {"count", "Change Colors to Animate", [](LogoDocument& d) { d.setColorsToAnimate(30); }},
        {"reverse", "Change Reverse", [](LogoDocument& d) { d.setReverse(true); }},
        {"no loop", "Change No Loop", [](LogoDocument& d) { d.setNoLoop(true); }},
        {"author", "Edit Author", [](LogoDocument& d) { d.setAuthor("Zoë"); }},
        {"description", "Edit Description", [](LogoDocument& d) { d.setDescription("a\nb"); }},
        {"date", "Change Date", [](LogoDocument& d) { d.setDate("31/12/1999"); }},
        {"reload", "Reload", [](LogoDocument& d) { d.reload(makeLogo(200), 42); }},
        {"band", "Lay Band",
         [](LogoDocument& d) {
             // The last kLogoWidth bytes of the stream are set to entry 250.
             Bytes banded = d.stream();
             std::fill(banded.end() - kLogoWidth, banded.end(), 250);
             d.applyBand(std::move(banded));
         }},
        {"import", "Import Picture",
         [](LogoDocument& d) { d.importPicture(makeLogo(206, 1), "holiday.png"); }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading for each case resets the file, settings and undo stack, so cases do not affect
        // each other.
        load(writeLogo("a.sys"));
        // A step before, so that undo stops at a state that is not the loaded one.
        document.setDate("2/2/2002");
        const Snapshot before = snapshot(document);
        QSignalSpy changed(&document, &LogoDocument::changed);
        c.edit(document);
        const Snapshot after = snapshot(document);
        EXPECT_NE(after, before);
        // Each edit emits changed exactly once and pushes one labelled step.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(document.undoStack().undoText(), c.text);

        document.undoStack().undo();
        EXPECT_EQ(snapshot(document), before);
        document.undoStack().redo();
        EXPECT_EQ(snapshot(document), after);
        document.undoStack().undo();
        document.undoStack().undo();
        // Two undos step back past the earlier date change to the loaded file. That must match the
        // file on disk and clear the modified mark.
        EXPECT_EQ(snapshot(document).stream, readBytes(path("a.sys")).value());
        EXPECT_FALSE(document.isModified());
    }
}

TEST_F(LogoDocumentTest, AnEditThatChangesNothingIsNoStep)
{
    load(writeLogo("a.sys", 236, true));
    // Each call sets a value the loaded file already has (20 = 256 - 236 colours, No Loop, no
    // Reverse, author Ann), so none of them adds a step.
    document.setColorsToAnimate(20);
    document.setNoLoop(true);
    document.setReverse(false);
    document.setAuthor("Ann");
    // 256 colours and 0 are the same AnimStart.
    document.setColorsToAnimate(256);
    document.setColorsToAnimate(0);
    // The only step is 256 colours, which moves AnimStart from 236 to 0. The 0 that follows is the
    // same AnimStart, so it adds nothing.
    EXPECT_EQ(document.undoStack().count(), 1);
    EXPECT_EQ(document.animStart(), 0);
}

TEST_F(LogoDocumentTest, TypingInOneFieldIsOneStepUntilASave)
{
    load(writeLogo("a.sys"));
    for (const char* text : {"A", "Al", "Ali"})
        document.setAuthor(text);
    document.setDescription("x");
    document.setDescription("xy");
    // Successive edits to one field merge into one step: three author edits and two description
    // edits make two steps.
    EXPECT_EQ(document.undoStack().count(), 2);
    QString error;
    ASSERT_EQ(document.save(path("a.sys"), LogoDocument::SaveKind::Save, error),
              LogoDocument::SaveResult::Saved);
    document.setDescription("xyz");
    // A save ends the merge, so the next edit opens a new step.
    EXPECT_EQ(document.undoStack().count(), 3);
    document.undoStack().undo();
    EXPECT_EQ(document.description(), "xy");
    // "xy" is the saved state, so undoing back to it clears the modified mark.
    EXPECT_FALSE(document.isModified());
    document.undoStack().undo();
    document.undoStack().undo();
    EXPECT_EQ(document.author(), "Ann");
    EXPECT_EQ(document.description(), "line 1\nline 2");
}

TEST_F(LogoDocumentTest, TypingBackToTheStartLeavesNoStep)
{
    load(writeLogo("a.sys"));
    document.setAuthor("Annie");
    EXPECT_TRUE(document.isModified());
    document.setAuthor("Ann");
    EXPECT_FALSE(document.isModified());
    // The merged step is dropped once the field returns to its loaded value.
    EXPECT_EQ(document.undoStack().count(), 0);
}

TEST_F(LogoDocumentTest, EditsWithoutALogoDoNothing)
{
    const Bytes mask = makeMask(246, 0);
    // No logo is loaded, so every edit below is ignored and the mask reports Invalid.
    document.applyPalette(LoadPaletteGrid(makeLogo()));
    EXPECT_EQ(document.applyMask(mask), LogoDocument::MaskResult::Invalid);
    document.setColorsToAnimate(10);
    document.setReverse(true);
    document.setNoLoop(true);
    document.setAuthor("x");
    document.setDate("x");
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_TRUE(document.stream().empty());
    EXPECT_FALSE(document.isLoaded());
}

TEST_F(LogoDocumentTest, AnInvalidMaskChangesNothing)
{
    load(writeLogo("a.sys", 236, true));
    // No AnimStart and no colour from entry 10 on: nothing to lay over the logo.
    Bytes mask = makeLogo(0, 1);
    // Clearing every palette entry leaves no first colour and no AnimStart, so there is no
    // threshold.
    std::fill(mask.begin() + kPaletteOffset, mask.begin() + kPixelOffset, 0);
    const Snapshot before = snapshot(document);
    EXPECT_EQ(document.applyMask(mask), LogoDocument::MaskResult::Invalid);
    EXPECT_EQ(snapshot(document), before);
    EXPECT_EQ(document.undoStack().count(), 0);
}

TEST_F(LogoDocumentTest, SaveAsMovesTheDocumentToTheWrittenFile)
{
    const QString first = writeLogo("first.sys");
    const Bytes firstBytes = readBytes(first).value();
    load(first);
    document.setAuthor("Bob");
    QSignalSpy fileChanged(&document, &LogoDocument::fileChanged);
    QString error;
    ASSERT_EQ(document.save(path("second.sys"), LogoDocument::SaveKind::SaveAs, error),
              LogoDocument::SaveResult::Saved);
    EXPECT_EQ(document.fileName(), path("second.sys"));
    EXPECT_EQ(document.fileDate(), FileStamp(path("second.sys")).value());
    EXPECT_EQ(fileChanged.count(), 1);
    EXPECT_FALSE(document.isModified());

    document.setAuthor("Cy");
    ASSERT_EQ(document.save(document.fileName(), LogoDocument::SaveKind::Save, error),
              LogoDocument::SaveResult::Saved);
    // The later Save goes to the second file, so the first file keeps its original bytes.
    EXPECT_EQ(readBytes(first).value(), firstBytes);
    EXPECT_EQ(readBytes(path("second.sys")).value(), document.stream());
    EXPECT_EQ(ReadLogoInfo(document.stream())->author, "Cy");
}

TEST_F(LogoDocumentTest, ACopyLeavesTheFileAndTheModifiedMark)
{
    const QString file = writeLogo("a.sys");
    load(file);
    document.setReverse(true);
    const quint32 stamp = document.fileDate();
    QString error;
    ASSERT_EQ(document.save(path("copy.sys"), LogoDocument::SaveKind::Copy, error),
              LogoDocument::SaveResult::Saved);
    EXPECT_EQ(document.fileName(), file);
    EXPECT_EQ(document.fileDate(), stamp);
    EXPECT_TRUE(document.isModified());
    // The direction went into the file's mirrored range.
    EXPECT_FALSE(document.reverse());
    EXPECT_EQ(readBytes(path("copy.sys")).value(), document.stream());
}

TEST_F(LogoDocumentTest, UndoAfterASaveWithReverseRestoresTheUnmirroredLogo)
{
    load(writeLogo("a.sys", 200));
    const Bytes loaded = document.stream();
    document.setReverse(true);
    QString error;
    ASSERT_EQ(document.save(path("a.sys"), LogoDocument::SaveKind::Save, error),
              LogoDocument::SaveResult::Saved);
    EXPECT_NE(Bytes(document.stream().begin(), document.stream().begin() + kBitmapPartSize),
              Bytes(loaded.begin(), loaded.begin() + kBitmapPartSize));
    document.undoStack().undo();
    // Undoing the reverse step restores the exact loaded stream, even after a save.
    EXPECT_EQ(document.stream(), loaded);
    EXPECT_FALSE(document.reverse());
}

TEST_F(LogoDocumentTest, ARefusedOrFailedSaveChangesNothing)
{
    load(writeLogo("a.sys"));
    document.setReverse(true);
    writeBytes(path("notes.sys"), Bytes(5000, 'n'));
    const struct
    {
        QString target;
        LogoDocument::SaveResult result;
    } cases[] = {{path("notes.sys"), LogoDocument::SaveResult::Refused},
                 {path("no/such/folder/x.sys"), LogoDocument::SaveResult::Failed}};
    for (const auto& c : cases) {
        const Snapshot before = snapshot(document);
        QString error;
        EXPECT_EQ(document.save(c.target, LogoDocument::SaveKind::SaveAs, error), c.result);
        EXPECT_EQ(snapshot(document), before);
        EXPECT_EQ(document.fileName(), path("a.sys"));
        EXPECT_TRUE(document.isModified());
    }
    EXPECT_EQ(readBytes(path("notes.sys")).value(), Bytes(5000, 'n'));
}

TEST_F(LogoDocumentTest, AnImportHasNoFileUntilSavedAndItsUndoBringsTheFileBack)
{
    const QString first = writeLogo("first.sys");
    load(first);
    const quint32 stamp = document.fileDate();
    QSignalSpy fileChanged(&document, &LogoDocument::fileChanged);
    document.importPicture(makeLogo(206, 1), "holiday.png");
    // An import has no file name until it is saved. It records the picture's name and takes its
    // AnimStart, No Loop and empty texts.
    EXPECT_TRUE(document.fileName().isEmpty());
    EXPECT_EQ(document.importedFrom(), "holiday.png");
    EXPECT_EQ(document.animStart(), 206);
    EXPECT_TRUE(document.noLoop());
    EXPECT_EQ(document.author(), "");
    EXPECT_EQ(fileChanged.count(), 1);

    document.undoStack().undo();
    // Undo restores the previous file name, stamp and texts together.
    EXPECT_EQ(document.fileName(), first);
    EXPECT_EQ(document.fileDate(), stamp);
    EXPECT_TRUE(document.importedFrom().isEmpty());
    EXPECT_EQ(document.author(), "Ann");
    document.undoStack().redo();

    QString error;
    ASSERT_EQ(document.save(path("holiday.sys"), LogoDocument::SaveKind::SaveAs, error),
              LogoDocument::SaveResult::Saved);
    EXPECT_EQ(document.fileName(), path("holiday.sys"));
    // Saving the import gives it the new name and clears the imported-from name.
    EXPECT_TRUE(document.importedFrom().isEmpty());
    EXPECT_FALSE(document.isModified());
}

TEST_F(LogoDocumentTest, AnImportUndoneToNoLogoLeavesNothingToSave)
{
    writeBytes(path("kept.sys"), Bytes(129078, 'k'));
    document.importPicture(makeLogo(236), "photo.jpg");
    ASSERT_TRUE(document.isLoaded());
    // Undoing an import made into an empty document leaves no logo at all.
    document.undoStack().undo();
    EXPECT_FALSE(document.isLoaded());
    EXPECT_TRUE(document.stream().empty());

    for (const auto kind : {LogoDocument::SaveKind::Save, LogoDocument::SaveKind::SaveAs,
                            LogoDocument::SaveKind::Copy}) {
        for (const QString& name : {QStringLiteral("new.sys"), QStringLiteral("kept.sys")}) {
            QString error;
            // Every save kind fails for both a new name and an existing one, with the target path
            // at the start of the error.
            EXPECT_EQ(document.save(path(name), kind, error), LogoDocument::SaveResult::Failed);
            EXPECT_TRUE(error.startsWith(path(name))) << error.toStdString();
            EXPECT_TRUE(error.contains("no valid logo to save (Not a Bitmap)"))
                << error.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(path("new.sys")));
    EXPECT_EQ(readBytes(path("kept.sys")).value(), Bytes(129078, 'k'));
    // Nothing was written: the folder still holds only the untouched kept.sys.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace quv
