/*
 * Holds the current DocumentState and the file identity (name, stamp, the picture it was imported
 * from), and routes every edit through its own QUndoStack. Each edit copies m_state, changes one
 * part and pushes a DocumentCommand holding the state before and after. QUndoStack::push calls
 * redo at once, which calls restore, so m_state changes only through restore and each change emits
 * changed(). Load and import turn bytes into a state with stateOf. Save composes the file by the
 * logo_rules functions, writes it, folds Reverse into the stream and marks the stack clean.
 */
#include "document/logo_document.h"

#include "core/logo_check.h"
#include "core/logo_format.h"
#include "core/logo_mask.h"
#include "core/logo_save.h"
#include "core/normalise.h"
#include "core/palette_cycling.h"
#include "document/document_commands.h"
#include "document/logo_rules.h"
#include "platform/file_io.h"
#include "platform/file_stamp.h"

#include <algorithm>

namespace quv {

LogoDocument::LogoDocument(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock)
{
    // The stack's clean flag is the only source of modifiedChanged: a setClean after a save, or
    // undoing back to the saved index, reports the document unmodified.
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

LogoDocument::~LogoDocument()
{
    // The steps refer to the document; they go before it.
    disconnect(&m_undo, nullptr, this, nullptr);
    // clear deletes the steps; with the connection already cut, no cleanChanged from it reaches
    // this object while it is destroyed.
    m_undo.clear();
}

LogoDocument::ReadResult LogoDocument::readBitmapFile(const QString& path, Bytes& logo,
                                                      QString& error, Progress* progress)
{
    NormalisedLogo result;
    // The logo buffer is assigned only on Ok, so after a failure the caller's bytes are untouched.
    if (!NormaliseFile(path, result, error, progress))
        return ReadResult::Unreadable;
    // A file that reads but fails the check is Invalid, and the error text is the check's reason.
    if (!result.check.ok()) {
        error = QString::fromStdString(result.check.reason);
        return ReadResult::Invalid;
    }
    logo = std::move(result.logo);
    return ReadResult::Ok;
}

// The logo is taken by value so its bytes move into the shared stream without a copy; reverse
// stays false because LogoFields from a read never sets it.
DocumentState LogoDocument::stateOf(Bytes logo) const
{
    const LogoFields fields = ReadLogoFields(logo);
    DocumentState state;
    state.animStart = fields.animStart;
    state.noLoop = fields.noLoop;
    state.author = QString::fromStdString(fields.author);
    state.description = QString::fromStdString(fields.description);
    // A stored date wins; only an empty one becomes today's date from the injected clock.
    state.date =
        fields.date.empty() ? ShortDateText(m_clock.today()) : QString::fromStdString(fields.date);
    state.stream = std::make_shared<const Bytes>(std::move(logo));
    return state;
}

LogoDocument::ReadResult LogoDocument::load(const QString& path, QString& error, Progress* progress)
{
    Bytes logo;
    // Returning here, before any member is assigned, keeps the document's logo, file and undo
    // steps on failure.
    if (const ReadResult result = readBitmapFile(path, logo, error, progress);
        result != ReadResult::Ok)
        return result;

    const DocumentState state = stateOf(std::move(logo));
    m_fileName = path;
    // A file whose stamp cannot be read records 0.
    m_fileDate = FileStamp(path).value_or(0);
    m_importedFrom.clear();
    // Clearing before restore makes the loaded state the base with no step; a cleared stack is
    // clean, so the loaded file reads as unmodified.
    m_undo.clear();
    restore(state);
    emit fileChanged();
    return ReadResult::Ok;
}

LogoDocument::ReadResult LogoDocument::readInstallForm(const QString& path, const Clock& clock,
                                                       Bytes& file, QString& error)
{
    // A throwaway document gives the bytes a save right after a load would write, including
    // today's date for an empty one, without touching any open document.
    LogoDocument document(clock);
    const ReadResult result = document.load(path, error);
    if (result == ReadResult::Ok)
        file = document.fileBytes();
    return result;
}

Bytes LogoDocument::fileBytes() const
{
    LogoFields fields;
    fields.animStart = m_state.animStart;
    fields.reverse = m_state.reverse;
    fields.noLoop = m_state.noLoop;
    fields.author = m_state.author.toStdString();
    fields.description = m_state.description.toStdString();
    fields.date = m_state.date.toStdString();
    return ComposeDocumentFile(stream(), fields);
}

LogoDocument::SaveResult LogoDocument::save(const QString& path, SaveKind kind, QString& error)
{
    // The file is composed and checked before anything on disk is touched, and the overwrite check
    // comes next, so a refused or failed save writes nothing and keeps the state.
    Bytes file = fileBytes();
    if (const CheckResult check = CheckLogo(file); !check.ok()) {
        error = tr("%1 was not written: there is no valid logo to save (%2).")
                    .arg(path, QString::fromStdString(check.reason));
        return SaveResult::Failed;
    }
    switch (CheckLogoOverwrite(path, error)) {
    case OverwriteCheck::Allowed:
        break;
    case OverwriteCheck::Refused:
        return SaveResult::Refused;
    case OverwriteCheck::Failed:
        return SaveResult::Failed;
    }
    if (!writeWholeFile(path, file, error))
        return SaveResult::Failed;

    // The stream holds what was written; the direction now lives in the mirrored range.
    DocumentState saved = m_state;
    // The stream becomes the whole written file, trailer included; restore is called directly, so
    // no undo step is added and the stack index stays.
    saved.stream = std::make_shared<const Bytes>(std::move(file));
    saved.reverse = false;
    restore(saved);
    // A copy still folds Reverse into the stream, but keeps the file name, stamp and clean mark.
    if (kind == SaveKind::Copy)
        return SaveResult::Saved;
    m_fileDate = FileStamp(path).value_or(0);
    m_undo.setClean();
    // Saving to the current name emits no fileChanged; only a new path replaces the name and drops
    // the import source.
    if (kind == SaveKind::SaveAs && path != m_fileName) {
        m_fileName = path;
        m_importedFrom.clear();
        emit fileChanged();
    }
    return SaveResult::Saved;
}

void LogoDocument::reload(Bytes logo, quint32 stamp)
{
    // Only the stream is replaced, settings and texts stay; the stamp is set outside the step, so
    // undo brings back the old bytes but not the old stamp.
    DocumentState after = m_state;
    after.stream = std::make_shared<const Bytes>(std::move(logo));
    m_fileDate = stamp;
    push(tr("Reload"), std::move(after));
}

void LogoDocument::importPicture(Bytes logo, const QString& source)
{
    // m_state and file() are read before the push, so the step records the document as it was; the
    // new file reference has no name, stamp 0 and the picture as its source.
    m_undo.push(new ImportCommand(*this, tr("Import Picture"), m_state, stateOf(std::move(logo)),
                                  file(), FileRef{QString(), 0, source}));
}

void LogoDocument::applyBand(Bytes logo)
{
    // Bytes compare by content, so a band that changes nothing pushes no step.
    if (!isLoaded() || logo == stream())
        return;
    DocumentState after = m_state;
    after.stream = std::make_shared<const Bytes>(std::move(logo));
    push(tr("Lay Band"), std::move(after));
}

void LogoDocument::restoreFile(const FileRef& file)
{
    // A stamp change alone emits nothing; only a new name or source counts as another file.
    const bool other = file.fileName != m_fileName || file.importedFrom != m_importedFrom;
    m_fileName = file.fileName;
    m_fileDate = file.fileDate;
    m_importedFrom = file.importedFrom;
    if (other)
        emit fileChanged();
}

Bytes LogoDocument::colorTable(std::int64_t shift) const
{
    // A stream too short to hold the whole colour table, such as the empty one before a load,
    // gives an empty table; the rotation uses the low byte of animStart.
    if (stream().size() < kPixelOffset)
        return {};
    Bytes table(stream().begin() + kPaletteOffset, stream().begin() + kPixelOffset);
    RotateToShift(table, static_cast<std::uint8_t>(m_state.animStart & 0xFF), shift);
    return table;
}

void LogoDocument::applyPalette(const PaletteGrid& grid, Progress* progress)
{
    // Needs the whole bitmap part; a shorter stream leaves the document as it is.
    if (!isLoaded() || stream().size() < kBitmapPartSize)
        return;
    Bytes logo = stream();
    StoreGridColors(grid, std::span(logo).subspan(kPaletteOffset, kPaletteSize));
    // Colours and pixels change in the same copy, so the step undoes both together.
    RemapPixels(logo, InverseOrigin(grid), progress);
    DocumentState after = m_state;
    after.stream = std::make_shared<const Bytes>(std::move(logo));
    push(tr("Apply Palette"), std::move(after));
}

LogoDocument::MaskResult LogoDocument::applyMask(const Bytes& mask)
{
    // Invalid covers no logo, a short stream, a short mask, and a mask with no threshold.
    if (!isLoaded() || stream().size() < kBitmapPartSize || mask.size() < kBitmapPartSize)
        return MaskResult::Invalid;
    const CyclingSettings cycling = ReadCyclingSettings(mask);
    const std::optional<int> threshold = MaskThreshold(MaskFirstColor(mask), cycling.animStart);
    if (!threshold)
        return MaskResult::Invalid;
    Bytes logo = stream();
    ApplyMask(logo, mask, *threshold);
    DocumentState after = m_state;
    after.stream = std::make_shared<const Bytes>(std::move(logo));
    // The mask's cycling settings replace the document's, and Reverse is cleared with them.
    after.animStart = cycling.animStart;
    after.noLoop = cycling.noLoop;
    after.reverse = false;
    push(tr("Apply Mask"), std::move(after));
    return MaskResult::Applied;
}

void LogoDocument::setColorsToAnimate(int count)
{
    // The clamp runs before the loaded check: 300 becomes 256 and -5 becomes 0.
    const int animStart = AnimStartForCount(std::clamp(count, 0, 256));
    if (!isLoaded() || animStart == m_state.animStart)
        return;
    DocumentState after = m_state;
    after.animStart = animStart;
    // With a merge id, consecutive changes, such as those from a spin box, fold into one step.
    push(tr("Change Colors to Animate"), std::move(after), kMergeColorsToAnimate);
}

void LogoDocument::setReverse(bool reverse)
{
    if (!isLoaded() || reverse == m_state.reverse)
        return;
    DocumentState after = m_state;
    after.reverse = reverse;
    push(tr("Change Reverse"), std::move(after));
}

void LogoDocument::setNoLoop(bool noLoop)
{
    if (!isLoaded() || noLoop == m_state.noLoop)
        return;
    DocumentState after = m_state;
    after.noLoop = noLoop;
    push(tr("Change No Loop"), std::move(after));
}

void LogoDocument::setAuthor(const QString& text)
{
    if (!isLoaded() || text == m_state.author)
        return;
    DocumentState after = m_state;
    after.author = text;
    // Typing merges into one step; mergeWith marks it obsolete if the text returns to where it
    // started.
    push(tr("Edit Author"), std::move(after), kMergeAuthor);
}

void LogoDocument::setDescription(const QString& text)
{
    if (!isLoaded() || text == m_state.description)
        return;
    DocumentState after = m_state;
    after.description = text;
    push(tr("Edit Description"), std::move(after), kMergeDescription);
}

// No merge id here, so each date change is its own step.
void LogoDocument::setDate(const QString& text)
{
    if (!isLoaded() || text == m_state.date)
        return;
    DocumentState after = m_state;
    after.date = text;
    push(tr("Change Date"), std::move(after));
}

void LogoDocument::push(const QString& text, DocumentState after, int mergeId)
{
    // With the default id -1 the stack never merges the step.
    m_undo.push(new DocumentCommand(*this, text, m_state, std::move(after), mergeId));
}

void LogoDocument::restore(const DocumentState& state)
{
    // Every state change, from a step, a load or a save, passes here, so changed() fires once per
    // change.
    m_state = state;
    emit changed();
}

} // namespace quv
