// Every message box, input box, file, folder and colour dialog of the programs goes through this
// interface: QtDialogs shows the real ones, ScriptedDialogs answers them in tests.
#pragma once

#include <QColor>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

namespace quv {

struct FileDialogRequest
{
    QString caption;
    // In the form "Logo Files|*.SYS|All Files|*.*": names and patterns, separated by '|'.
    QString filter;
    // Counted from 1.
    int filterIndex = 1;
    // Set when a file is chosen: the filter chosen then, counted from 1 (0 when unknown).
    mutable int chosenFilterIndex = 0;
    QString folder;
    QString fileName;
    // Added to a name typed without one, without the dot: "sys".
    QString defaultSuffix;
    bool confirmOverwrite = false;
    // Offered beside the standard places, most recent first: the folders of recent files.
    QStringList recentFolders;
};

// Qt's name filters for a filter of the '|' form; patterns match either case.
QStringList nameFilters(const QString& filter);

// Makes a dialog modal to its parent's windows (to all windows without a parent): a window of
// the program that has no owner, such as its help, stays usable beside it.
void setOwnerModal(QDialog& dialog, QWidget* parent);

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon,
                                                const QString& caption, const QString& text,
                                                QMessageBox::StandardButtons buttons) = 0;
    // The text entered, or nothing on Cancel.
    virtual std::optional<QString> inputText(QWidget* parent, const QString& caption,
                                             const QString& prompt, const QString& text) = 0;
    // The chosen path, or an empty string on Cancel.
    virtual QString openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // The files chosen, in the order chosen, or none on Cancel.
    virtual QStringList openFiles(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& caption,
                                 const QString& folder) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
    // Whether to save the unsaved changes of `documentName` first: Save, Discard or Cancel.
    virtual QMessageBox::StandardButton askToSaveChanges(QWidget* parent, const QString& caption,
                                                         const QString& documentName) = 0;

    // The report of a failed platform operation, such as a file that cannot be read or written,
    // in a box with the program's title.
    void reportError(QWidget* parent, const QString& text);
    void setErrorCaption(const QString& caption) { m_errorCaption = caption; }
    QString errorCaption() const;

private:
    QString m_errorCaption;
};

class QtDialogs : public Dialogs
{
public:
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons buttons) override;
    std::optional<QString> inputText(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& text) override;
    QString openFile(QWidget* parent, const FileDialogRequest& request) override;
    QStringList openFiles(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFile(QWidget* parent, const FileDialogRequest& request) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& folder) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    QMessageBox::StandardButton askToSaveChanges(QWidget* parent, const QString& caption,
                                                 const QString& documentName) override;
};

} // namespace quv
