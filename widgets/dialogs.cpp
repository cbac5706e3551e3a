/*
 * Implements the dialog interface with real Qt dialogs and the helpers they share. Each dialog is
 * made owner-modal, run with exec, and its result is turned into the interface's return value: a
 * button, an optional value, or an empty string or list on Cancel. nameFilters converts the '|'
 * filter for runFileDialog, which sets up the file dialogs from a FileDialogRequest and writes the
 * chosen filter back into it.
 */
#include "widgets/dialogs.h"

#include "platform/file_name.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>

namespace quv {

// Modal to its owner's windows only, so that a help viewer of the program stays usable beside it.
void setOwnerModal(QDialog& dialog, QWidget* parent)
{
    // Qt::WindowModal blocks only the parent's window chain; without a parent there is no chain,
    // so the whole application is blocked.
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // The parts alternate name and patterns, so i steps by two and a trailing name without
    // patterns is dropped. Example: "Logo Files|*.SYS|All Files|*.*" gives "Logo Files (*.SYS
    // *.sys)" and "All Files (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            if (pattern == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            // Linux names are case-sensitive; Windows 9x names come in either case.
            patterns << pattern.toUpper();
            // The lower-case form is added only when it differs, so a pattern without letters is
            // not listed twice.
            if (pattern.toLower() != pattern.toUpper())
                patterns << pattern.toLower();
        }
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' '));
    }
    return result;
}

void Dialogs::reportError(QWidget* parent, const QString& text)
{
    message(parent, QMessageBox::Critical, errorCaption(), text, QMessageBox::Ok);
}

QString Dialogs::errorCaption() const
{
    return m_errorCaption.isEmpty() ? QApplication::applicationDisplayName() : m_errorCaption;
}

QMessageBox::StandardButton QtDialogs::message(QWidget* parent, QMessageBox::Icon icon,
                                               const QString& caption, const QString& text,
                                               QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    setOwnerModal(box, parent);
    // Wide enough for the caption in a window manager's bold title font, beside its buttons.
    QFont bold = box.font();
    bold.setBold(true);
    // Example: a caption 200 pixels wide in bold gives 200 * 5 / 4 + 120 = 370 pixels; the spacer
    // fills a new bottom row across all columns, so the box is never narrower than that.
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(caption) * 5 / 4 + 120;
    // When the box's layout is not a grid, the cast gives null and the width is left as Qt
    // chooses.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton QtDialogs::askToSaveChanges(QWidget* parent, const QString& caption,
                                                        const QString& documentName)
{
    QMessageBox box(QMessageBox::Warning, caption,
                    QMessageBox::tr("%1 has unsaved changes.").arg(documentName),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(QMessageBox::tr("Do you want to save your changes?"));
    box.setDefaultButton(QMessageBox::Save);
    // The desktop's text for Discard may come without a shortcut letter: its first letter, then.
    if (QAbstractButton* discard = box.button(QMessageBox::Discard);
        discard && !discard->text().contains(u'&'))
        discard->setText(u'&' + discard->text());
    setOwnerModal(box, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> QtDialogs::inputText(QWidget* parent, const QString& caption,
                                            const QString& prompt, const QString& text)
{
    QInputDialog dialog(parent);
    setOwnerModal(dialog, parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    // Anything but Accepted, including closing the window, counts as Cancel; accepted empty text
    // still comes back as a value.
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.textValue()) : std::nullopt;
}

namespace {

QStringList runFileDialog(QWidget* parent, const FileDialogRequest& request,
                          QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(parent, request.caption);
    setOwnerModal(dialog, parent);
    dialog.setAcceptMode(fileMode == QFileDialog::AnyFile ? QFileDialog::AcceptSave
                                                          : QFileDialog::AcceptOpen);
    dialog.setFileMode(fileMode);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; a value outside 1 to filters.size() leaves the selected filter as
    // the dialog sets it.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Recent folders that are not already among the sidebar's places are appended after them and
    // also become the dialog's history.
    if (!request.recentFolders.isEmpty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        for (const QString& folder : request.recentFolders) {
            if (!places.contains(QUrl::fromLocalFile(folder)))
                places << QUrl::fromLocalFile(folder);
        }
        dialog.setSidebarUrls(places);
        dialog.setHistory(request.recentFolders);
    }
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // indexOf gives -1 for a filter that is not in the list, so the result becomes 0, the
    // request's value for unknown; a match at position 0 gives 1.
    request.chosenFilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    // The desktop's own dialog gives URLs that keep the bytes of names that are not UTF-8.
    const QList<QUrl> urls = dialog.selectedUrls();
    const QStringList files = dialog.selectedFiles();
    QStringList chosen;
    // URLs and files are matched by position: a local URL goes through localFileOf, and any other
    // URL takes the path at the same index, or is skipped when there is none.
    for (qsizetype k = 0; k < urls.size(); ++k) {
        if (urls[k].isLocalFile())
            chosen << localFileOf(urls[k]);
        else if (k < files.size())
            chosen << files[k];
    }
    return chosen;
}

} // namespace

QString QtDialogs::openFile(QWidget* parent, const FileDialogRequest& request)
{
    // value(0) gives an empty string for an empty list, which is how Cancel reaches the caller.
    return runFileDialog(parent, request, QFileDialog::ExistingFile).value(0);
}

QStringList QtDialogs::openFiles(QWidget* parent, const FileDialogRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::ExistingFiles);
}

QString QtDialogs::saveFile(QWidget* parent, const FileDialogRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AnyFile).value(0);
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    QFileDialog dialog(parent, caption, folder);
    setOwnerModal(dialog, parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> QtDialogs::chooseColor(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    setOwnerModal(dialog, parent);
    // An invalid colour is treated like Cancel, so any colour returned is valid.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace quv
