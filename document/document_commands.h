// The undoable steps of a logo document: each holds the state before and after it.
#pragma once

#include "document/logo_document.h"

#include <QUndoCommand>

namespace quv {

// Steps with an id merge with the step before them of the same id: consecutive typing in one
// field is one step.
enum DocumentMergeId : int
{
    kMergeNone = -1,
    kMergeAuthor = 1,
    kMergeDescription = 2,
    kMergeColorsToAnimate = 3,
};

class DocumentCommand : public QUndoCommand
{
public:
    DocumentCommand(LogoDocument& document, const QString& text, DocumentState before,
                    DocumentState after, int mergeId);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    LogoDocument& m_document;

private:
    DocumentState m_before;
    DocumentState m_after;
    int m_mergeId;
};

// A step that also gives the document another file: the import of a picture.
class ImportCommand : public DocumentCommand
{
public:
    ImportCommand(LogoDocument& document, const QString& text, DocumentState before,
                  DocumentState after, LogoDocument::FileRef fileBefore,
                  LogoDocument::FileRef fileAfter);

    void undo() override;
    void redo() override;

private:
    LogoDocument::FileRef m_fileBefore;
    LogoDocument::FileRef m_fileAfter;
};

} // namespace quv
