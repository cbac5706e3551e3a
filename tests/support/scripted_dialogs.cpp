/*
 * Each dialog records a Call in `calls` first, then takes the next answer from its own queue. With
 * that queue empty, it adds a note to `unanswered` and returns a refusal: Cancel, No, nullopt or
 * an empty string. The open, openFiles, save and folder dialogs all go through takeFile, so they
 * share fileAnswers and take from it in call order. A filter answer is used only together with a
 * non-empty file answer.
 */
#include "tests/support/scripted_dialogs.h"

namespace quv {

// Copies the calls whose kind matches exactly, in the order they were made; an unknown kind gives
// an empty list.
QList<ScriptedDialogs::Call> ScriptedDialogs::callsOf(const QString& kind) const
{
    QList<Call> result;
    for (const Call& call : calls) {
        if (call.kind == kind)
            result << call;
    }
    return result;
}

QMessageBox::StandardButton ScriptedDialogs::message(QWidget*, QMessageBox::Icon icon,
                                                     const QString& caption, const QString& text,
                                                     QMessageBox::StandardButtons buttons)
{
    calls << Call{QStringLiteral("message"), icon, caption, text, buttons, {}};
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    // Only a box whose buttons are exactly OK is settled without a script. Ok | Cancel falls
    // through and counts as unanswered.
    if (buttons == QMessageBox::Ok)
        return QMessageBox::Ok;
    unanswered << QStringLiteral("message: ") + text;
    // A box that offers No gets No as its refusal; any other box gets Cancel.
    return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel;
}

QMessageBox::StandardButton ScriptedDialogs::askToSaveChanges(QWidget*, const QString& caption,
                                                              const QString& documentName)
{
    const QMessageBox::StandardButtons buttons =
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    // Recorded as a Warning box with Save, Discard and Cancel, with the document name in the
    // call's text, so tests can use callsOf("saveChanges") like any message.
    calls << Call{
        QStringLiteral("saveChanges"), QMessageBox::Warning, caption, documentName, buttons, {}};
    if (!saveChangesAnswers.isEmpty())
        return saveChangesAnswers.dequeue();
    unanswered << QStringLiteral("saveChanges: ") + documentName;
    return QMessageBox::Cancel;
}

std::optional<QString> ScriptedDialogs::inputText(QWidget*, const QString& caption,
                                                  const QString& prompt, const QString& text)
{
    calls << Call{QStringLiteral("input"), QMessageBox::NoIcon, caption, prompt, {}, {}};
    // Call has no field of its own for the initial text, so it goes into the file request's
    // fileName, where tests read it back.
    calls.last().file.fileName = text;
    if (!inputAnswers.isEmpty())
        return inputAnswers.dequeue();
    unanswered << QStringLiteral("input: ") + prompt;
    return std::nullopt;
}

QString ScriptedDialogs::takeFile(const QString& kind, const FileDialogRequest& request)
{
    // The text stays empty; the whole request is kept so tests can check its caption, folder and
    // filters.
    calls << Call{kind, QMessageBox::NoIcon, request.caption, {}, {}, request};
    if (!fileAnswers.isEmpty()) {
        const QString answer = fileAnswers.dequeue();
        // An empty answer is a cancelled dialog, so it leaves the filter queue for the next chosen
        // file.
        if (!answer.isEmpty() && !filterAnswers.isEmpty())
            request.chosenFilterIndex = filterAnswers.dequeue();
        return answer;
    }
    unanswered << kind;
    return {};
}

QString ScriptedDialogs::openFile(QWidget*, const FileDialogRequest& request)
{
    return takeFile(QStringLiteral("open"), request);
}

QStringList ScriptedDialogs::openFiles(QWidget*, const FileDialogRequest& request)
{
    const QString answer = takeFile(QStringLiteral("openFiles"), request);
    // One answer holds several files as lines. The empty check matters because splitting an empty
    // string would give a list with one empty name rather than no files.
    return answer.isEmpty() ? QStringList() : answer.split(u'\n');
}

QString ScriptedDialogs::saveFile(QWidget*, const FileDialogRequest& request)
{
    return takeFile(QStringLiteral("save"), request);
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& caption, const QString& folder)
{
    // A folder dialog has no request of its own; the caption and folder are packed into one so its
    // Call looks like the other file dialogs'.
    FileDialogRequest request;
    request.caption = caption;
    request.folder = folder;
    return takeFile(QStringLiteral("folder"), request);
}

std::optional<QColor> ScriptedDialogs::chooseColor(QWidget*, const QColor& initial)
{
    // The initial colour is recorded as its name string in the call's text.
    calls << Call{QStringLiteral("color"), QMessageBox::NoIcon, {}, initial.name(), {}, {}};
    if (!colorAnswers.isEmpty())
        return colorAnswers.dequeue();
    unanswered << QStringLiteral("color");
    return std::nullopt;
}

} // namespace quv
