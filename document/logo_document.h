// The logo being edited: its stream, the file it came from, its cycling settings and its texts,
// the load and save rules, and every edit as an undoable step on its own undo stack.
#pragma once

#include "core/byte_io.h"
#include "core/palette_edit.h"
#include "core/progress.h"
#include "platform/clock.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>

namespace quv {

// What an undo step restores. The stream is shared between the states that hold the same
// bytes, so a step that changes only a setting or a text costs no copy of the logo.
struct DocumentState
{
    std::shared_ptr<const Bytes> stream = std::make_shared<const Bytes>();
    // The logo's AnimStart, -1 until the first load.
    int animStart = -1;
    bool reverse = false;
    bool noLoop = false;
    QString author;
    QString description;
    QString date;
    // Equal streams are the same shared bytes.
    bool operator==(const DocumentState&) const = default;
};

class LogoDocument : public QObject
{
    Q_OBJECT

public:
    explicit LogoDocument(const Clock& clock, QObject* parent = nullptr);
    ~LogoDocument() override;

    enum class ReadResult
    {
        Ok,
        Unreadable, // the reason in the error text
        Invalid,    // no bitmap that converts; the reason in the error text
    };
    // Reads a bitmap file and converts it into a logo as a load does; the document stays.
    static ReadResult readBitmapFile(const QString& path, Bytes& logo, QString& error,
                                     Progress* progress = nullptr);

    // The file that loading `path` and saving it at once writes: what Install makes of a file.
    static ReadResult readInstallForm(const QString& path, const Clock& clock, Bytes& file,
                                      QString& error);

    // Makes the file the document: its logo, settings and texts (an empty date becomes today's);
    // clears the undo stack. On failure nothing changes.
    ReadResult load(const QString& path, QString& error, Progress* progress = nullptr);

    enum class SaveKind
    {
        Save,   // to the document's own file
        SaveAs, // the document follows the written file
        Copy,   // a copy elsewhere (an installation's temporary file): the file stays
    };
    enum class SaveResult
    {
        Saved,
        Refused, // an existing file that is not a logo
        Failed,  // the reason in the error text
    };
    // Writes the bitmap part with the cycling bytes and a fresh trailer; "Reverse" is folded into
    // the stream first (the range mirrored, the flag cleared). Nothing changes unless it is saved;
    // nothing is written unless the file passes CheckLogo (it fails without a logo).
    SaveResult save(const QString& path, SaveKind kind, QString& error);
    // The file a save writes for the current state.
    Bytes fileBytes() const;

    // A file changed on disk read anew: an undoable step that replaces the stream and the stamp.
    void reload(Bytes logo, quint32 stamp);

    // A logo made from a picture named `source`: one undoable step that makes it the document,
    // with its own cycling settings, empty texts and no file until it is saved; undo brings back
    // the logo and the file before it.
    void importPicture(Bytes logo, const QString& source);
    // The logo with a band laid into its cycling entries: one undoable step.
    void applyBand(Bytes logo);
    // The picture an imported logo came from, while it has no file of its own.
    const QString& importedFrom() const { return m_importedFrom; }

    // The edits, each one undoable step; a value equal to the current one pushes nothing.
    void applyPalette(const PaletteGrid& grid, Progress* progress = nullptr);
    enum class MaskResult
    {
        Applied,
        Invalid, // a mask without AnimStart whose colours start outside 10 to 254
    };
    // `mask` is a normalised logo; it may bring AnimStart and No Loop along.
    MaskResult applyMask(const Bytes& mask);
    // 0 to 256 colours (other counts are clamped); 0 and 256 both mean none.
    void setColorsToAnimate(int count);
    void setReverse(bool reverse);
    void setNoLoop(bool noLoop);
    void setAuthor(const QString& text);
    void setDescription(const QString& text);
    void setDate(const QString& text);

    const Bytes& stream() const { return *m_state.stream; }
    // The stored colour table (the 1,024 bytes at offset 54), turned to a shift of the cycling
    // range as a frame of the animation shows it; empty without a logo.
    Bytes colorTable(std::int64_t shift = 0) const;
    bool isLoaded() const { return m_state.animStart != -1; }
    int animStart() const { return m_state.animStart; }
    bool reverse() const { return m_state.reverse; }
    bool noLoop() const { return m_state.noLoop; }
    const QString& author() const { return m_state.author; }
    const QString& description() const { return m_state.description; }
    const QString& date() const { return m_state.date; }
    const QString& fileName() const { return m_fileName; }
    quint32 fileDate() const { return m_fileDate; }
    const DocumentState& state() const { return m_state; }

    QUndoStack& undoStack() { return m_undo; }
    bool isModified() const { return !m_undo.isClean(); }

    // Sets the state an undo step records; for the steps only.
    void restore(const DocumentState& state);
    // The file a document has, as an import step records it; for the steps only.
    struct FileRef
    {
        QString fileName;
        quint32 fileDate = 0;
        QString importedFrom;
    };
    FileRef file() const { return {m_fileName, m_fileDate, m_importedFrom}; }
    void restoreFile(const FileRef& file);

signals:
    // The logo, a setting or a text changed.
    void changed();
    void modifiedChanged(bool modified);
    // Another file: a load, or a Save As.
    void fileChanged();

private:
    // A logo's state as a load finds it: its cycling settings and texts (an empty date is today's).
    DocumentState stateOf(Bytes logo) const;
    void push(const QString& text, DocumentState after, int mergeId = -1);

    const Clock& m_clock;
    DocumentState m_state;
    QString m_fileName;
    quint32 m_fileDate = 0;
    QString m_importedFrom;
    QUndoStack m_undo;
};

} // namespace quv
