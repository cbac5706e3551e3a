#include "document/document_commands.h"

namespace quv {

DocumentCommand::DocumentCommand(LogoDocument& document, const QString& text, DocumentState before,
                                 DocumentState after, int mergeId)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)),
      m_after(std::move(after)), m_mergeId(mergeId)
{}

void DocumentCommand::undo()
{
    m_document.restore(m_before);
}

void DocumentCommand::redo()
{
    m_document.restore(m_after);
}

bool DocumentCommand::mergeWith(const QUndoCommand* other)
{
    // Only steps of this class carry an id, and ids match here.
    m_after = static_cast<const DocumentCommand*>(other)->m_after;
    // Typing back to where it started leaves no step, and no unsaved change.
    setObsolete(m_after == m_before);
    return true;
}

ImportCommand::ImportCommand(LogoDocument& document, const QString& text, DocumentState before,
                             DocumentState after, LogoDocument::FileRef fileBefore,
                             LogoDocument::FileRef fileAfter)
    : DocumentCommand(document, text, std::move(before), std::move(after), kMergeNone),
      m_fileBefore(std::move(fileBefore)), m_fileAfter(std::move(fileAfter))
{}

void ImportCommand::undo()
{
    m_document.restoreFile(m_fileBefore);
    DocumentCommand::undo();
}

void ImportCommand::redo()
{
    m_document.restoreFile(m_fileAfter);
    DocumentCommand::redo();
}

} // namespace quv
