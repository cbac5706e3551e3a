// TInstallDlg: the small modal dialog in which the user picks which boot logo Install replaces.
#include "quvlogo/install_dlg.h"

#include "quvlogo/app_style.h"
#include "widgets/dialogs.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

// Builds a fixed-size modal dialog whose widgets are placed at set pixel positions: a sunken frame
// with an "Install As:" label and three radio buttons for the startup, please-wait and shutdown
// logos, with Startup checked, and OK and Cancel below. OK accepts and Cancel rejects. The widgets
// are public members, so which button is checked can be read after Execute returns.
TInstallDlg::TInstallDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InstallDlg"));
    setWindowTitle(tr("Logo Install Options"));
    quv::setOwnerModal(*this, parent);
    setFont(quv::ApplicationFont());
    // Fixed at 216 by 135 pixels, to fit the set positions given to each child below.
    setFixedSize(216, 135);

    KindFrame = new QFrame(this);
    KindFrame->setObjectName(QStringLiteral("KindFrame"));
    KindFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The frame is only drawn around the label and buttons; they are children of the dialog, not
    // of the frame.
    KindFrame->setGeometry(8, 8, 201, 81);

    InstallAsLabel = new QLabel(tr("Install As:"), this);
    InstallAsLabel->setObjectName(QStringLiteral("InstallAsLabel"));
    InstallAsLabel->move(16, 16);
    InstallAsLabel->adjustSize();

    // Children of one parent, so the three exclude each other.
    rStartup = new QRadioButton(tr("Startup Logo"), this);
    rStartup->setObjectName(QStringLiteral("rStartup"));
    rStartup->setGeometry(72, 16, 113, 17);
    rStartup->setChecked(true);

    rWait = new QRadioButton(tr("Please Wait Logo"), this);
    rWait->setObjectName(QStringLiteral("rWait"));
    rWait->setGeometry(72, 40, 113, 17);

    rShutdown = new QRadioButton(tr("OK to Shutdown Logo"), this);
    rShutdown->setObjectName(QStringLiteral("rShutdown"));
    rShutdown->setGeometry(72, 64, 129, 17);

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(31, 100, 75, 25);
    OKBtn->setDefault(true);

    // Esc rejects a QDialog already, as a cancel button would.
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(111, 100, 75, 25);
    CancelBtn->setAutoDefault(false);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Centred here, once, since the size never changes after this.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int TInstallDlg::Execute()
{
    // Blocks until OK, Cancel, Esc or closing ends the dialog, and gives exec()'s result.
    return exec();
}
