// ExportDialog: the choices of an animation export (file, size, how the colours run, delay,
// frames) and the export itself, in a worker thread behind a progress window.
#pragma once

#include "core/byte_io.h"
#include "logo_export/logo_export.h"
#include "quvlogo/window_services.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    // `logoFile`: the logo's file as a save would write it; `suggestedPath`: the file offered
    // at first.
    ExportDialog(quv::WindowServices& services, const quv::Bytes& logoFile,
                 const QString& suggestedPath, QWidget* parent = nullptr);

    // The settings the controls show, for the file named in the file field.
    quv::ExportSettings settings() const;
    // The file named, with ".gif" added to a name without a suffix.
    QString chosenPath() const;

private:
    void attachHelp(quv::ContextHelp& help);
    void updateControls();
    void browse();
    // Exports and closes the dialog when the file was written.
    void exportAndClose();
    // Exports to the chosen file behind a progress window; says what went wrong in a message
    // box. True when the file was written.
    bool exportNow();

    quv::Dialogs& m_dialogs;
    quv::Bytes m_logo;
    quv::ExportResult m_result;
    // The file the save dialog already asked to replace.
    QString m_confirmedPath;

    QLineEdit* m_fileEdit;
    QPushButton* m_browseButton;
    QComboBox* m_sizeBox;
    QSpinBox* m_widthSpin;
    QSpinBox* m_heightSpin;
    QComboBox* m_modeBox;
    QSpinBox* m_delaySpin;
    QSpinBox* m_framesSpin;
    QSpinBox* m_tickSpin;
    QLabel* m_framesNote;
    QDialogButtonBox* m_buttons;
    QPushButton* m_exportButton;
};
