// Install of the main window: the options dialog with the drive, the save to the reused
// temporary file and the installation itself, whose steps live in logo_install so that
// quvlogo-tool shares them; and Open Installed Logo, which reads the logo installed there.
#include "core/normalise.h"
#include "install/installed_logo.h"
#include "install/logo_install.h"
#include "install/logo_rotation.h"
#include "platform/file_io.h"
#include "quvlogo/image_box.h"
#include "quvlogo/install_dialog.h"
#include "quvlogo/main_window.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace {

// The installation's messages as message boxes owned by the main window.
class DialogReport : public quv::InstallReport
{
public:
    explicit DialogReport(MainWindow* owner) : m_owner(owner) {}

    void message(const QString& caption, const QString& text) override
    {
        m_owner->dialogs().message(m_owner, QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    }
    void error(const QString& text) override { m_owner->dialogs().reportError(m_owner, text); }

private:
    MainWindow* m_owner;
};

// Asks for the folder of drive C: when nothing maps it and keeps it in the drive map; false
// when the user cancels or the drive cannot be used.
bool driveCReady(MainWindow* main, quv::DriveMap& drives)
{
    const quv::DriveLocation driveC = drives.location(u'C');
    if (driveC.ok())
        return true;
    // A mapping that names something unusable is the user's to mend; the message says how.
    if (driveC.mapped) {
        main->dialogs().reportError(main, driveC.error);
        return false;
    }
    const QString folder = main->dialogs().chooseFolder(
        main, MainWindow::tr("Choose the folder that is drive C: of your Windows 9x installation"),
        QDir::homePath());
    if (folder.isEmpty())
        return false;
    QString error;
    if (!drives.setDriveFolder(u'C', folder, error)) {
        main->dialogs().reportError(main, error);
        return false;
    }
    return true;
}

} // namespace

void MainWindow::createInstallActions()
{
    m_openInstalledAction = new QAction(tr("Open Installe&d Logo..."), this);
    connect(m_openInstalledAction, &QAction::triggered, this, &MainWindow::openInstalledLogo);
}

void MainWindow::openInstallDialog()
{
    quv::WindowServices services = windowServices();
    InstallDialog dialog(services, this);
    dialog.prepareInstall(m_logoImage->Picture(), documentName());
    const int result = dialog.exec();
    if (result != QDialog::Accepted && result != InstallDialog::EndRotationResult)
        return;
    QString error;
    if (!dialog.applyDriveChoice(error)) {
        dialogs().reportError(this, error);
        return;
    }
    quv::DriveMap drives(m_services.settings);
    if (!driveCReady(this, drives))
        return;
    if (result == InstallDialog::EndRotationResult) {
        DialogReport report(this);
        quv::EndRotation(drives, dialog.kind(), report);
        return;
    }
    const quv::HostPath folder = quv::DriveMap::tempDirectory();
    if (!folder.ok()) {
        dialogs().reportError(this, folder.error);
        return;
    }
    const QString temporary = quv::InstallTempFileName(folder.path, winId());
    m_savingLabel->setText(tr("Installing..."));
    saveLogo(temporary, quv::LogoDocument::SaveKind::Copy);
    // Whatever stands under the name after a refused or failed save is not this logo.
    if (!lastSaveSucceeded())
        return;
    if (dialog.isRotationChosen())
        installRotation(dialog.kind(), temporary, dialog.rotationFiles());
    else
        installLogo(dialog.kind(), temporary);
}

void MainWindow::installRotation(quv::InstallKind kind, const QString& temporary,
                                 const QStringList& files)
{
    // Each file as Install would make it; the empty name stands for the logo just saved.
    QList<quv::Bytes> logos;
    for (const QString& file : files) {
        quv::Bytes logo;
        QString error;
        if (file.isEmpty()) {
            if (!quv::readWholeFile(temporary, logo, error)) {
                dialogs().reportError(this, error);
                return;
            }
        } else if (quv::LogoDocument::readInstallForm(file, m_services.clock, logo, error) !=
                   quv::LogoDocument::ReadResult::Ok) {
            dialogs().message(
                this, QMessageBox::Warning, tr("Quv Animated Logo Utility"),
                tr("%1 cannot go into the rotation: %2\nNothing was installed.").arg(file, error),
                QMessageBox::Ok);
            return;
        }
        logos << std::move(logo);
    }
    DialogReport report(this);
    quv::InstallRotation(quv::DriveMap(m_services.settings), kind, logos, report);
}

bool MainWindow::installLogo(quv::InstallKind kind, const QString& path)
{
    const quv::DriveMap drives(m_services.settings);
    DialogReport report(this);
    return quv::InstallLogoFile(drives, kind, path, report) != quv::InstallResult::NoSuchFile;
}

void MainWindow::openInstalledLogo()
{
    quv::WindowServices services = windowServices();
    InstallDialog dialog(services, this);
    dialog.prepareOpen();
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!dialog.applyDriveChoice(error)) {
        dialogs().reportError(this, error);
        return;
    }
    const quv::InstalledLogo installed =
        quv::ReadInstalledLogo(quv::DriveMap(m_services.settings), dialog.kind());
    switch (installed.state) {
    case quv::InstalledLogo::State::None:
        dialogs().message(this, QMessageBox::Information, tr("Open Installed Logo"),
                          installed.error, QMessageBox::Ok);
        return;
    case quv::InstalledLogo::State::Failed:
        dialogs().reportError(this, installed.error);
        return;
    case quv::InstalledLogo::State::Found:
        break;
    }
    quv::NormalisedLogo logo = quv::NormaliseBitmap(installed.data);
    if (!logo.check.ok()) {
        dialogs().message(this, QMessageBox::Warning, tr("Quv Animated Logo Utility"),
                          tr("Invalid File Format") + u'\n' +
                              QString::fromStdString(logo.check.reason) + u'\n' +
                              installed.location,
                          QMessageBox::Ok);
        return;
    }
    // Like an imported picture, the logo has no file of its own until it is saved.
    applyImportedLogo(std::move(logo.logo), installed.location);
}
