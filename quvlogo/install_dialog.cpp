// InstallDialog: the modal dialog in which the user picks which boot logo Install replaces and the
// drive it goes to, beside the new logo and the one installed there now.
#include "quvlogo/install_dialog.h"

#include "core/normalise.h"
#include "install/installed_logo.h"
#include "install/logo_rotation.h"
#include "platform/drive_map.h"
#include "quvlogo/app_style.h"
#include "quvlogo/logo_image.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kUtilityKey = QStringLiteral("Software\\Quv\\Logo_Utility");
// Values "Recent_Drive1" (the latest) to "Recent_Drive6" of that key.
const QString kRecentDrive = QStringLiteral("Recent_Drive%1");
constexpr int kRecentDrives = 6;
// A logo as a 4:3 screen shows it.
const QSize kThumbnail(160, 120);
const QString kLogoFilter = QStringLiteral("Logo Files|*.SYS;*.BMP|All Files|*.*");
const QString kImageFilter = QStringLiteral(
    "Disk Images|*.IMG;*.IMA;*.HDD;*.VDI;*.VMDK;*.VHD;*.QCOW2;*.QCOW;*.HDI;*.HDX|All Files|*.*");

QLabel* makeThumbnail(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(kThumbnail + QSize(4, 4));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

InstallDialog::InstallDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InstallDlg"));
    setWindowTitle(tr("Logo Install Options"));
    quv::setOwnerModal(*this, parent);
    setFont(quv::ApplicationFont());

    KindFrame = new QFrame(this);
    KindFrame->setObjectName(QStringLiteral("KindFrame"));
    KindFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);

    InstallAsLabel = new QLabel(tr("Install As:"), KindFrame);
    InstallAsLabel->setObjectName(QStringLiteral("InstallAsLabel"));

    // Children of one parent, so the three exclude each other.
    rStartup = new QRadioButton(tr("Startup Logo"), KindFrame);
    rStartup->setObjectName(QStringLiteral("rStartup"));
    rStartup->setChecked(true);

    rWait = new QRadioButton(tr("Please Wait Logo"), KindFrame);
    rWait->setObjectName(QStringLiteral("rWait"));

    rShutdown = new QRadioButton(tr("OK to Shutdown Logo"), KindFrame);
    rShutdown->setObjectName(QStringLiteral("rShutdown"));

    createDriveControls();
    createLogoViews();
    createRotationControls();

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);

    // Esc rejects a QDialog already, as a cancel button would.
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton* kind : {rStartup, rWait, rShutdown}) {
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_preparing) {
                ShowInstalledLogo();
                UpdateRotationControls();
            }
        });
    }

    layOut();
}

void InstallDialog::showEvent(QShowEvent* event)
{
    // Centred on the screen at the size its contents give it now.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void InstallDialog::createDriveControls()
{
    DriveLabel = new QLabel(tr("Drive &C:"), this);
    DriveLabel->setObjectName(QStringLiteral("DriveLabel"));
    DriveBox = new QComboBox(this);
    DriveBox->setObjectName(QStringLiteral("DriveBox"));
    DriveBox->setEditable(true);
    DriveBox->setInsertPolicy(QComboBox::NoInsert);
    DriveBox->setMinimumContentsLength(36);
    DriveBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DriveBox->setToolTip(tr("The folder, Wine prefix or virtual machine disk image that is drive "
                            "C: of Windows 9x"));
    DriveLabel->setBuddy(DriveBox);

    BrowseBtn = new QPushButton(tr("&Browse..."), this);
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    BrowseBtn->setAutoDefault(false);
    auto* browse = new QMenu(BrowseBtn);
    mBrowseImage = browse->addAction(tr("&Disk Image..."));
    mBrowseFolder = browse->addAction(tr("&Folder..."));
    BrowseBtn->setMenu(browse);

    PartitionLabel = new QLabel(tr("&Partition:"), this);
    PartitionLabel->setObjectName(QStringLiteral("PartitionLabel"));
    PartitionBox = new QComboBox(this);
    PartitionBox->setObjectName(QStringLiteral("PartitionBox"));
    PartitionLabel->setBuddy(PartitionBox);

    DriveNote = new QLabel(this);
    DriveNote->setObjectName(QStringLiteral("DriveNote"));
    DriveNote->setWordWrap(true);
    DriveNote->setTextFormat(Qt::PlainText);

    connect(mBrowseImage, &QAction::triggered, this, &InstallDialog::BrowseImageClick);
    connect(mBrowseFolder, &QAction::triggered, this, &InstallDialog::BrowseFolderClick);
    connect(DriveBox, &QComboBox::activated, this, &InstallDialog::DriveChanged);
    connect(DriveBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (DriveBox->currentText() != m_choiceText)
            DriveChanged();
    });
    connect(PartitionBox, &QComboBox::currentIndexChanged, this, [this] {
        ShowInstalledLogo();
        UpdateRotationControls();
    });
}

void InstallDialog::createLogoViews()
{
    NewLogoLabel = new QLabel(tr("New logo:"), this);
    NewLogoLabel->setObjectName(QStringLiteral("NewLogoLabel"));
    NewLogo = makeThumbnail(this, QStringLiteral("NewLogo"));
    InstalledLabel = new QLabel(tr("Installed now:"), this);
    InstalledLabel->setObjectName(QStringLiteral("InstalledLabel"));
    InstalledLogo = makeThumbnail(this, QStringLiteral("InstalledLogo"));
}

void InstallDialog::createRotationControls()
{
    RotateBox = new QGroupBox(tr("&Rotate at each boot"), this);
    RotateBox->setObjectName(QStringLiteral("RotateBox"));
    RotateBox->setCheckable(true);
    // Unticked, its list and buttons are disabled.
    RotateBox->setChecked(false);
    RotateBox->setToolTip(tr("Installs the first logo now; at each start of Windows, "
                             "AUTOEXEC.BAT puts the next one in place for the start after."));
    RotationList = new QListWidget(RotateBox);
    RotationList->setObjectName(QStringLiteral("RotationList"));
    // Five rows and a name of a good length without scrolling.
    RotationList->setMinimumHeight(RotationList->fontMetrics().height() * 6);
    RotationList->setMaximumHeight(RotationList->fontMetrics().height() * 9);
    const auto button = [this](const QString& text, const char* name) {
        auto* pushButton = new QPushButton(text, RotateBox);
        pushButton->setObjectName(QLatin1String(name));
        pushButton->setAutoDefault(false);
        return pushButton;
    };
    AddLogosBtn = button(tr("&Add..."), "AddLogosBtn");
    RemoveLogoBtn = button(tr("Re&move"), "RemoveLogoBtn");
    MoveUpBtn = button(tr("Move &Up"), "MoveUpBtn");
    MoveDownBtn = button(tr("Move Do&wn"), "MoveDownBtn");
    EndRotationBtn = new QPushButton(tr("&End rotation"), this);
    EndRotationBtn->setObjectName(QStringLiteral("EndRotationBtn"));
    EndRotationBtn->setAutoDefault(false);
    EndRotationBtn->setToolTip(tr("Takes the rotation of this kind of logo out of drive C:; "
                                  "the logo installed last stays."));

    connect(AddLogosBtn, &QPushButton::clicked, this, &InstallDialog::AddLogosClick);
    connect(RemoveLogoBtn, &QPushButton::clicked, this, &InstallDialog::RemoveLogoClick);
    connect(MoveUpBtn, &QPushButton::clicked, this, [this] { MoveLogo(-1); });
    connect(MoveDownBtn, &QPushButton::clicked, this, [this] { MoveLogo(1); });
    connect(RotationList, &QListWidget::currentRowChanged, this,
            &InstallDialog::UpdateRotationControls);
    connect(EndRotationBtn, &QPushButton::clicked, this, [this] {
        if (driveUsable())
            done(EndRotationResult);
    });
}

void InstallDialog::layOut()
{
    auto* kinds = new QGridLayout(KindFrame);
    kinds->addWidget(InstallAsLabel, 0, 0, Qt::AlignTop);
    kinds->addWidget(rStartup, 0, 1);
    kinds->addWidget(rWait, 1, 1);
    kinds->addWidget(rShutdown, 2, 1);
    kinds->setRowStretch(3, 1);

    auto* logos = new QGridLayout;
    logos->addWidget(NewLogoLabel, 0, 0);
    logos->addWidget(NewLogo, 1, 0);
    logos->addWidget(InstalledLabel, 0, 1);
    logos->addWidget(InstalledLogo, 1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(KindFrame);
    top->addLayout(logos);

    auto* drive = new QGridLayout;
    drive->addWidget(DriveLabel, 0, 0);
    drive->addWidget(DriveBox, 0, 1);
    drive->addWidget(BrowseBtn, 0, 2);
    drive->addWidget(PartitionLabel, 1, 0);
    drive->addWidget(PartitionBox, 1, 1, 1, 2);
    drive->addWidget(DriveNote, 2, 0, 1, 3);
    drive->setColumnStretch(1, 1);

    auto* listButtons = new QVBoxLayout;
    for (QPushButton* button : {AddLogosBtn, RemoveLogoBtn, MoveUpBtn, MoveDownBtn})
        listButtons->addWidget(button);
    listButtons->addStretch();
    auto* rotation = new QHBoxLayout(RotateBox);
    rotation->addWidget(RotationList, 1);
    rotation->addLayout(listButtons);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EndRotationBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(drive);
    all->addWidget(RotateBox);
    all->addStretch();
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void InstallDialog::setServices(quv::Dialogs* dialogs, quv::SettingsStore settings)
{
    m_dialogs = dialogs;
    m_settings = std::move(settings);
}

int InstallDialog::Execute()
{
    return exec();
}

quv::InstallKind InstallDialog::Kind() const
{
    return rStartup->isChecked() ? quv::InstallKind::Startup
           : rWait->isChecked()  ? quv::InstallKind::Wait
                                 : quv::InstallKind::Shutdown;
}

void InstallDialog::PrepareInstall(const QImage& newLogo, const QString& logoName)
{
    SelectStartup();
    setWindowTitle(tr("Logo Install Options"));
    OKBtn->setText(tr("OK"));
    NewLogoLabel->show();
    NewLogo->show();
    NewLogo->setPixmap(QPixmap::fromImage(
        newLogo.scaled(kThumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    RotateBox->show();
    RotateBox->setChecked(false);
    RotationList->clear();
    auto* thisLogo = new QListWidgetItem(
        logoName.isEmpty() ? tr("This logo") : tr("This logo: %1").arg(logoName), RotationList);
    thisLogo->setData(Qt::UserRole, QString());
    RotationList->setCurrentRow(0);
    EndRotationBtn->show();
    LoadDrives();
}

void InstallDialog::PrepareOpen()
{
    SelectStartup();
    setWindowTitle(tr("Open Installed Logo"));
    OKBtn->setText(tr("&Open"));
    NewLogoLabel->hide();
    NewLogo->hide();
    RotateBox->hide();
    EndRotationBtn->hide();
    LoadDrives();
}

void InstallDialog::SelectStartup()
{
    // The logo installed is shown once the drive is known.
    m_preparing = true;
    rStartup->setChecked(true);
    m_preparing = false;
}

QStringList InstallDialog::RecentDrives() const
{
    QStringList drives;
    if (const std::optional<quv::SettingsKey> key = m_settings.openKey(kUtilityKey, false)) {
        for (int k = 1; k <= kRecentDrives; ++k) {
            if (const std::optional<QString> drive = key->readString(kRecentDrive.arg(k)))
                drives << *drive;
        }
    }
    return drives;
}

void InstallDialog::LoadDrives()
{
    m_installedPictures.clear();
    m_installedTexts.clear();
    m_rotations.clear();
    const std::optional<quv::SettingsKey> key =
        m_settings.openKey(quv::DriveMap::drivesKey(), false);
    const QString current =
        key ? key->readString(QStringLiteral("C")).value_or(QString()) : QString();
    const QSignalBlocker block(DriveBox);
    DriveBox->clear();
    for (const QString& drive : QStringList{current} + RecentDrives()) {
        if (!drive.isEmpty() && DriveBox->findText(drive) < 0)
            DriveBox->addItem(drive);
    }
    setDriveText(current);
    DriveChanged();
}

void InstallDialog::setDriveText(const QString& text)
{
    // "IMAGE:N" shows as the image, with partition N chosen below it.
    static const QRegularExpression numbered(QStringLiteral("^(.+):([1-4])$"));
    const QRegularExpressionMatch match = numbered.match(text);
    m_wantedPartition = -1;
    if (match.hasMatch() && !QFileInfo::exists(text) && QFileInfo(match.captured(1)).isFile()) {
        DriveBox->setEditText(match.captured(1));
        m_wantedPartition = match.captured(2).toInt();
        return;
    }
    DriveBox->setEditText(text);
}

void InstallDialog::DriveChanged()
{
    const QString text = DriveBox->currentText().trimmed();
    m_choiceText = DriveBox->currentText();
    const QSignalBlocker block(PartitionBox);
    PartitionBox->clear();
    m_choice =
        text.isEmpty() || QFileInfo::exists(text) ? quv::InspectDrive(text) : quv::DriveChoice{};
    const int wanted = m_wantedPartition >= 0 ? m_wantedPartition : m_choice.defaultPartition;
    for (const quv::FatPartition& partition : m_choice.partitions) {
        PartitionBox->addItem(quv::DescribePartition(partition), partition.number);
        if (partition.number == wanted)
            PartitionBox->setCurrentIndex(PartitionBox->count() - 1);
    }
    m_wantedPartition = -1;
    // A choice only where there is one to make.
    const bool several = m_choice.partitions.size() > 1;
    PartitionLabel->setVisible(several);
    PartitionBox->setVisible(several);
    switch (m_choice.kind) {
    case quv::DriveChoice::Kind::DiskImage:
        DriveNote->setText(tr("A %1. Shut Windows down and power the virtual machine off before "
                              "you install into its disk.")
                               .arg(m_choice.description));
        break;
    case quv::DriveChoice::Kind::WinePrefix:
        DriveNote->setText(tr("A Wine prefix: its drive C:."));
        break;
    case quv::DriveChoice::Kind::Folder:
        DriveNote->setText(tr("A folder that is drive C:."));
        break;
    case quv::DriveChoice::Kind::Unusable:
        // An empty field leaves drive C: as the settings and Wine have it; other forms, such as
        // "IMAGE@@OFFSET", are checked on OK.
        DriveNote->setText(text.isEmpty() || !QFileInfo::exists(text) ? QString() : m_choice.error);
        break;
    }
    ShowInstalledLogo();
    UpdateRotationControls();
}

QString InstallDialog::DriveSetting() const
{
    const QString text = DriveBox->currentText().trimmed();
    if (m_choice.kind == quv::DriveChoice::Kind::DiskImage && PartitionBox->count() > 1)
        return quv::DiskVolumeSetting(text, PartitionBox->currentData().toInt());
    return text;
}

void InstallDialog::ShowInstalledLogo()
{
    const QString setting = DriveSetting();
    const QString key = setting + u'|' + QString::number(int(Kind()));
    if (!m_installedPictures.contains(key) && !m_installedTexts.contains(key)) {
        quv::DriveMap drives(m_settings);
        if (!setting.isEmpty())
            drives.setDrive(u'C', setting);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const quv::InstalledLogo installed = quv::ReadInstalledLogo(drives, Kind());
        m_rotations.insert(key, installed.state != quv::InstalledLogo::State::Failed &&
                                    quv::HasRotation(drives, Kind()));
        QApplication::restoreOverrideCursor();
        const quv::NormalisedLogo logo = installed.state == quv::InstalledLogo::State::Found
                                             ? quv::NormaliseBitmap(installed.data)
                                             : quv::NormalisedLogo{};
        if (installed.state == quv::InstalledLogo::State::Failed && setting.isEmpty() &&
            !drives.location(u'C').mapped) {
            m_installedTexts.insert(key, tr("No drive chosen"));
        } else if (logo.check.ok() && !logo.logo.empty()) {
            m_installedPictures.insert(
                key, QPixmap::fromImage(quv::DecodeLogoImage(logo.logo).scaled(
                         kThumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        } else {
            m_installedTexts.insert(
                key, installed.state == quv::InstalledLogo::State::None    ? tr("None installed")
                     : installed.state == quv::InstalledLogo::State::Found ? tr("Not a logo")
                                                                           : tr("Cannot be read"));
        }
    }
    if (m_installedPictures.contains(key)) {
        InstalledLogo->setPixmap(m_installedPictures.value(key));
        InstalledLogo->setToolTip(QString());
    } else {
        InstalledLogo->setPixmap(QPixmap());
        InstalledLogo->setText(m_installedTexts.value(key));
    }
}

void InstallDialog::BrowseImageClick()
{
    if (!m_dialogs)
        return;
    quv::FileDialogRequest request;
    request.caption = tr("Choose the Disk Image of the Virtual Machine");
    request.filter = kImageFilter;
    const QString current = DriveBox->currentText().trimmed();
    request.folder = QFileInfo(current).isDir() ? current : QFileInfo(current).absolutePath();
    const QString path = m_dialogs->openFile(this, request);
    if (path.isEmpty())
        return;
    setDriveText(path);
    DriveChanged();
}

void InstallDialog::BrowseFolderClick()
{
    if (!m_dialogs)
        return;
    const QString current = DriveBox->currentText().trimmed();
    const QString folder = m_dialogs->chooseFolder(
        this, tr("Choose the folder that is drive C: of your Windows 9x installation"),
        QFileInfo(current).isDir() ? current : QFileInfo(current).absolutePath());
    if (folder.isEmpty())
        return;
    setDriveText(folder);
    DriveChanged();
}

void InstallDialog::AddLogosClick()
{
    if (!m_dialogs)
        return;
    quv::FileDialogRequest request;
    request.caption = tr("Add Logos to the Rotation");
    request.filter = kLogoFilter;
    const QStringList files = m_dialogs->openFiles(this, request);
    for (const QString& file : files) {
        auto* item = new QListWidgetItem(QFileInfo(file).fileName(), RotationList);
        item->setData(Qt::UserRole, file);
        item->setToolTip(file);
    }
    if (!files.isEmpty())
        RotationList->setCurrentRow(RotationList->count() - 1);
}

void InstallDialog::RemoveLogoClick()
{
    delete RotationList->takeItem(RotationList->currentRow());
    UpdateRotationControls();
}

void InstallDialog::MoveLogo(int step)
{
    const int row = RotationList->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= RotationList->count())
        return;
    RotationList->insertItem(to, RotationList->takeItem(row));
    RotationList->setCurrentRow(to);
}

void InstallDialog::UpdateRotationControls()
{
    const int row = RotationList->currentRow();
    RemoveLogoBtn->setEnabled(row >= 0);
    MoveUpBtn->setEnabled(row > 0);
    MoveDownBtn->setEnabled(row >= 0 && row < RotationList->count() - 1);
    EndRotationBtn->setEnabled(
        m_rotations.value(DriveSetting() + u'|' + QString::number(int(Kind()))));
}

bool InstallDialog::RotationChosen() const
{
    return !RotateBox->isHidden() && RotateBox->isChecked();
}

QStringList InstallDialog::RotationFiles() const
{
    QStringList files;
    for (int row = 0; row < RotationList->count(); ++row)
        files << RotationList->item(row)->data(Qt::UserRole).toString();
    return files;
}

bool InstallDialog::driveUsable()
{
    const QString setting = DriveSetting();
    if (setting.isEmpty())
        return true;
    quv::DriveMap drives(m_settings);
    drives.setDrive(u'C', setting);
    const quv::DriveLocation driveC = drives.location(u'C');
    if (!driveC.ok() && m_dialogs)
        m_dialogs->message(this, QMessageBox::Warning, windowTitle(), driveC.error,
                           QMessageBox::Ok);
    return driveC.ok();
}

void InstallDialog::accept()
{
    if (!driveUsable())
        return;
    if (RotationChosen() && RotationList->count() < 2) {
        if (m_dialogs)
            m_dialogs->message(this, QMessageBox::Warning, windowTitle(),
                               tr("A rotation takes two or more logos: add them with Add..., "
                                  "or untick \"Rotate at each boot\"."),
                               QMessageBox::Ok);
        return;
    }
    QDialog::accept();
}

bool InstallDialog::ApplyDriveChoice(QString& error)
{
    const QString setting = DriveSetting();
    if (setting.isEmpty())
        return true;
    quv::DriveMap drives(m_settings);
    if (!drives.setDriveFolder(u'C', setting, error))
        return false;
    QStringList recent = RecentDrives();
    recent.removeAll(setting);
    recent.prepend(setting);
    std::optional<quv::SettingsKey> key = m_settings.openKey(kUtilityKey, true, &error);
    if (!key)
        return false;
    for (int k = 1; k <= std::min<int>(kRecentDrives, int(recent.size())); ++k) {
        if (!key->writeString(kRecentDrive.arg(k), recent[k - 1])) {
            error = key->errorString();
            return false;
        }
    }
    return true;
}
