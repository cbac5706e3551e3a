// InstallDialog: the modal dialog in which the user picks which boot logo Install replaces and the
// drive C: it goes to (a folder, a Wine prefix or a virtual machine's disk image, and its
// partition), beside the new logo and the one installed there now. Open Installed Logo uses it
// too, without the new logo. For a logo per boot it takes the list of logos to rotate, and
// ends a rotation set up before.
#pragma once

#include "install/drive_choice.h"
#include "install/logo_install.h"
#include "platform/settings_store.h"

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

namespace quv {
class Dialogs;
}

class InstallDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InstallDialog(QWidget* parent = nullptr);

    // What Execute gives when "End rotation" is clicked.
    static constexpr int EndRotationResult = 2;

    // Browse's dialogs and the messages go through `dialogs`; `settings` keeps drive C: and the
    // drives chosen last.
    void setServices(quv::Dialogs* dialogs, quv::SettingsStore settings);
    // Before Execute: for Install, with the picture of the logo to install and its name in the
    // rotation's list; or for Open Installed Logo. Either selects "Startup Logo" and fills the
    // drive from the settings.
    void PrepareInstall(const QImage& newLogo, const QString& logoName = QString());
    void PrepareOpen();

    // Shows the dialog modally and gives QDialog::Accepted for OK. Tests answer it by
    // overriding this, so that no modal loop waits for a click.
    virtual int Execute();

    quv::InstallKind Kind() const;
    // The drive as a setting takes it ("FOLDER", "IMAGE", "IMAGE:N", "IMAGE@@OFFSET"); empty
    // when the field is empty, which leaves drive C: as it is.
    QString DriveSetting() const;
    // Makes the drive chosen drive C: in the settings and the first of the recent drives.
    bool ApplyDriveChoice(QString& error);
    // The drives chosen last, the latest first, as the settings keep them.
    QStringList RecentDrives() const;
    // Whether OK sets up a rotation, and its logos in order: file paths, with an empty string
    // for the logo being installed.
    bool RotationChosen() const;
    QStringList RotationFiles() const;

    QFrame* KindFrame;
    QLabel* InstallAsLabel;
    QRadioButton* rStartup;
    QRadioButton* rWait;
    QRadioButton* rShutdown;
    QLabel* DriveLabel;
    QComboBox* DriveBox;
    QPushButton* BrowseBtn;
    QAction* mBrowseImage;
    QAction* mBrowseFolder;
    QLabel* PartitionLabel;
    QComboBox* PartitionBox;
    QLabel* DriveNote;
    QLabel* NewLogoLabel;
    QLabel* NewLogo;
    QLabel* InstalledLabel;
    QLabel* InstalledLogo;
    QGroupBox* RotateBox;
    QListWidget* RotationList;
    QPushButton* AddLogosBtn;
    QPushButton* RemoveLogoBtn;
    QPushButton* MoveUpBtn;
    QPushButton* MoveDownBtn;
    QPushButton* EndRotationBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The drive field changed: what it names, its partitions and the logo installed there.
    void DriveChanged();
    void ShowInstalledLogo();
    void BrowseImageClick();
    void BrowseFolderClick();
    void AddLogosClick();
    void RemoveLogoClick();
    // Moves the selected logo by `step` places.
    void MoveLogo(int step);
    // Enables the list's buttons and "End rotation" for what is selected and installed.
    void UpdateRotationControls();

protected:
    // A drive that cannot be used is reported and the dialog stays open.
    void accept() override;
    void showEvent(QShowEvent* event) override;

private:
    void createDriveControls();
    void createLogoViews();
    void createRotationControls();
    void layOut();
    // Puts the setting of drive C: and the recent drives into the field.
    void LoadDrives();
    void setDriveText(const QString& text);
    void SelectStartup();
    // Whether the drive field names a usable drive C: (or nothing); a message says why not.
    bool driveUsable();

    quv::Dialogs* m_dialogs = nullptr;
    quv::SettingsStore m_settings;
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
