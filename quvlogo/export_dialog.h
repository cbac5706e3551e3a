// ExportDialog: the choices of an animation export (file, size, how the colours run, delay,
// frames) and the export itself, in a worker thread behind a progress window.
#pragma once

#include "core/byte_io.h"
#include "logo_export/logo_export.h"
#include "widgets/dialogs.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class MainWindow;

class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    // `logo`: the bytes to export; `suggestedPath`: the file offered at first.
    ExportDialog(quv::Dialogs& dialogs, quv::Bytes logo, const QString& suggestedPath,
                 QWidget* parent = nullptr);

    // The logo as the main window holds it, with its cycling settings as Save would write them.
    static quv::Bytes LogoOf(const MainWindow& form);

    // The settings the controls show, for the file named in fileEdit.
    quv::ExportSettings Settings() const;
    // The file named, with ".gif" added to a name without a suffix.
    QString ChosenPath() const;
    // Exports to the chosen file behind a progress window; says what went wrong in a message
    // box. True when the file was written.
    bool ExportNow();
    const quv::ExportResult& LastResult() const { return m_result; }

    QLineEdit* fileEdit;
    QPushButton* btnBrowse;
    QComboBox* sizeBox;
    QSpinBox* widthSpin;
    QSpinBox* heightSpin;
    QComboBox* modeBox;
    QSpinBox* delaySpin;
    QSpinBox* framesSpin;
    QSpinBox* tickSpin;
    QLabel* framesNote;
    QDialogButtonBox* buttons;
    QPushButton* btnExport;

    void btnBrowseClick();
    void btnExportClick();

private:
    void updateControls();

    quv::Dialogs& m_dialogs;
    quv::Bytes m_logo;
    quv::ExportResult m_result;
    // The file the save dialog already asked to replace.
    QString m_confirmedPath;
};
