// InstallDialog: the modal dialog in which the user picks which boot logo Install replaces and the
// drive C: it goes to (a folder, a Wine prefix or a virtual machine's disk image, and its
// partition), beside the new logo and the one installed there now. Open Installed Logo uses it
// too, without the new logo. For a logo per boot it takes the list of logos to rotate, and
// ends a rotation set up before.
#pragma once

#include "install/drive_choice.h"
#include "install/logo_install.h"
#include "quvlogo/window_services.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class InstallDialog : public QDialog
{
    Q_OBJECT

public:
    // Browse's dialogs and the messages go through the services' dialogs; their settings keep
    // drive C: and the drives chosen last.
    explicit InstallDialog(quv::WindowServices& services, QWidget* parent = nullptr);

    // What exec() gives when "End rotation" is clicked.
    static constexpr int EndRotationResult = 2;

    // Before exec(): for Install, with the picture of the logo to install and its name in the
    // rotation's list; or for Open Installed Logo. Either selects "Startup Logo" and fills the
    // drive from the settings.
    void prepareInstall(const QImage& newLogo, const QString& logoName = QString());
    void prepareOpen();

    quv::InstallKind kind() const;
    // The drive as a setting takes it ("FOLDER", "IMAGE", "IMAGE:N", "IMAGE@@OFFSET"); empty
    // when the field is empty, which leaves drive C: as it is.
    QString driveSetting() const;
    // Makes the drive chosen drive C: in the settings and the first of the recent drives.
    bool applyDriveChoice(QString& error);
    // The drives chosen last, the latest first, as the settings keep them.
    QStringList recentDrives() const;
    // Whether OK sets up a rotation, and its logos in order: file paths, with an empty string
    // for the logo being installed.
    bool isRotationChosen() const;
    QStringList rotationFiles() const;

protected:
    // A drive that cannot be used is reported and the dialog stays open.
    void accept() override;
    void showEvent(QShowEvent* event) override;

private:
    void createKindControls();
    void connectKindControls();
    void createDriveControls();
    void createLogoViews();
    void createRotationControls();
    void layOut();
    // Puts the setting of drive C: and the recent drives into the field.
    void loadDrives();
    void setDriveText(const QString& text);
    void selectStartup();
    // The drive field changed: what it names, its partitions and the logo installed there.
    void inspectDrive();
    void showInstalledLogo();
    void browseImage();
    void browseFolder();
    void addLogos();
    void removeLogo();
    // Moves the selected logo by `step` places.
    void moveLogo(int step);
    // Enables the list's buttons and "End rotation" for what is selected and installed.
    void updateRotationControls();
    // Whether the drive field names a usable drive C: (or nothing); a message says why not.
    bool isDriveUsable();
    // The key of the caches below: the drive setting and the kind.
    QString cacheKey() const;

    quv::WindowServices m_services;

    QFrame* m_kindFrame;
    QLabel* m_installAsLabel;
    QRadioButton* m_startupButton;
    QRadioButton* m_waitButton;
    QRadioButton* m_shutdownButton;
    QLabel* m_driveLabel;
    QComboBox* m_driveBox;
    QPushButton* m_browseButton;
    QAction* m_browseImageAction;
    QAction* m_browseFolderAction;
    QLabel* m_partitionLabel;
    QComboBox* m_partitionBox;
    QLabel* m_driveNote;
    QLabel* m_newLogoLabel;
    QLabel* m_newLogo;
    QLabel* m_installedLabel;
    QLabel* m_installedLogo;
    QGroupBox* m_rotateBox;
    QListWidget* m_rotationList;
    QPushButton* m_addLogosButton;
    QPushButton* m_removeLogoButton;
    QPushButton* m_moveUpButton;
    QPushButton* m_moveDownButton;
    QPushButton* m_endRotationButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;

    // The partition the setting names, to select once the image is looked at.
    int m_wantedPartition = -1;
    bool m_preparing = false;
    // What the drive field names, as last looked at, and its text then.
    quv::DriveChoice m_choice;
    QString m_choiceText;
    // Thumbnails, or why there is none, by drive setting and kind.
    QHash<QString, QPixmap> m_installedPictures;
    QHash<QString, QString> m_installedTexts;
    // Whether a rotation is set up, by drive setting and kind.
    QHash<QString, bool> m_rotations;
};
