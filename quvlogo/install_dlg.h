// TInstallDlg: the small modal dialog in which the user picks which boot logo Install replaces.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class TInstallDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TInstallDlg(QWidget* parent = nullptr);

    // Shows the dialog modally and gives QDialog::Accepted for OK. Tests answer it by
    // overriding this, so that no modal loop waits for a click.
    virtual int Execute();

    QFrame* KindFrame;
    QLabel* InstallAsLabel;
    QRadioButton* rStartup;
    QRadioButton* rWait;
    QRadioButton* rShutdown;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
