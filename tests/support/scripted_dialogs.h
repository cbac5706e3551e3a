// Dialogs answered from a script, for tests: each kind of dialog takes the next queued answer
// of its kind and every call is recorded. A call with no answer waiting never blocks: it is
// recorded as unanswered and gets Cancel (or OK when that is the box's only button).
#pragma once

#include "widgets/dialogs.h"

#include <QList>
#include <QQueue>

namespace quv {

class ScriptedDialogs : public Dialogs
{
public:
    struct Call
    {
        // "message", "input", "open", "openFiles", "save", "folder", "color", "saveChanges"
        QString kind;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
        FileDialogRequest file;
    };

    QQueue<QMessageBox::StandardButton> messageAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<QString> fileAnswers; // open, save and folder dialogs
    // The filter an open or save dialog is left at with its file, counted from 1; none: unknown.
    QQueue<int> filterAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    QQueue<QMessageBox::StandardButton> saveChangesAnswers;

    QList<Call> calls;
    QStringList unanswered;

    // The calls of one kind, in order.
    QList<Call> callsOf(const QString& kind) const;

    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons buttons) override;
    std::optional<QString> inputText(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& text) override;
    QString openFile(QWidget* parent, const FileDialogRequest& request) override;
    // The next file answer, its lines the files chosen.
    QStringList openFiles(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFile(QWidget* parent, const FileDialogRequest& request) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& folder) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    // The document's name in the call's text.
    QMessageBox::StandardButton askToSaveChanges(QWidget* parent, const QString& caption,
                                                 const QString& documentName) override;

private:
    QString takeFile(const QString& kind, const FileDialogRequest& request);
};

} // namespace quv
