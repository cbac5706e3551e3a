// InstallDialog: the modal dialog in which the user picks which boot logo Install replaces and the
// drive it goes to, beside the new logo and the one installed there now.
#include "quvlogo/install_dialog.h"

#include "core/normalise.h"
#include "install/installed_logo.h"
#include "install/logo_rotation.h"
#include "platform/drive_map.h"
#include "quvlogo/app_style.h"
#include "quvlogo/logo_image.h"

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

// Builds the dialog's widgets in code and keeps them in step with what the drive field names.
// Before each showing, prepareInstall or prepareOpen selects Startup and calls loadDrives.
// loadDrives empties the caches and fills the field from the settings' drive C: and the recent
// drives. inspectDrive then classifies the field, lists a disk image's partitions and calls
// showInstalledLogo and updateRotationControls. The installed logo's thumbnail, or the text saying
// why there is none, and whether a rotation is set up are read once per drive setting and kind,
// cached under cacheKey. accept checks the drive and the rotation list, and applyDriveChoice saves
// the drive as C: and as the latest recent drive.
const QString kUtilityKey = QStringLiteral("Software\\Quv\\Logo_Utility");
// Values "Recent_Drive1" (the latest) to "Recent_Drive6" of that key.
const QString kRecentDrive = QStringLiteral("Recent_Drive%1");
// Also caps how many entries applyDriveChoice writes back, so a seventh drive in the list is not
// written.
constexpr int kRecentDrives = 6;
// A logo as a 4:3 screen shows it.
const QSize kThumbnail(160, 120);
// Pairs of a name and its semicolon-separated patterns, split by bars, handed to the services'
// file dialogs.
const QString kLogoFilter = QStringLiteral("Logo Files|*.SYS;*.BMP|All Files|*.*");
const QString kImageFilter = QStringLiteral(
    "Disk Images|*.IMG;*.IMA;*.HDD;*.VDI;*.VMDK;*.VHD;*.QCOW2;*.QCOW;*.HDI;*.HDX|All Files|*.*");

// A sunken panel 4 pixels larger than a thumbnail so the frame does not cover the picture. Word
// wrap lets a reason shown instead of a picture, such as "Cannot be read", break over lines.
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

// Only builds, connects and lays out the widgets. No drive is read here; that waits for
// prepareInstall or prepareOpen.
InstallDialog::InstallDialog(quv::WindowServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_services(services)
{
    setObjectName(QStringLiteral("installDialog"));
    setWindowTitle(tr("Logo Install Options"));
    quv::setOwnerModal(*this, parent);
    setFont(quv::ApplicationFont());

    createKindControls();
    createDriveControls();
    createLogoViews();
    createRotationControls();

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    // Esc rejects a QDialog already, as a cancel button would.
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Not auto-default, so Enter keeps going to OK, the default button, rather than to a focused
    // Cancel.
    m_cancelButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Once every control is there: a kind chosen looks at the drive.
    connectKindControls();

    layOut();
}

void InstallDialog::showEvent(QShowEvent* event)
{
    // Centred on the screen at the size its contents give it now.
    adjustSize();
    // primaryScreen() can be null when there is no screen; the window system then places the
    // dialog.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void InstallDialog::createKindControls()
{
    m_kindFrame = new QFrame(this);
    m_kindFrame->setObjectName(QStringLiteral("kindFrame"));
    m_kindFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_installAsLabel = new QLabel(tr("Install As:"), m_kindFrame);
    m_installAsLabel->setObjectName(QStringLiteral("installAsLabel"));
    // Children of one parent, so the three exclude each other.
    const auto kind = [this](const QString& text, const char* name) {
        auto* button = new QRadioButton(text, m_kindFrame);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    m_startupButton = kind(tr("Startup Logo"), "startupButton");
    m_startupButton->setChecked(true);
    m_waitButton = kind(tr("Please Wait Logo"), "waitButton");
    m_shutdownButton = kind(tr("OK to Shutdown Logo"), "shutdownButton");
}

void InstallDialog::connectKindControls()
{
    for (QRadioButton* kind : {m_startupButton, m_waitButton, m_shutdownButton}) {
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            // m_preparing is true while selectStartup checks Startup before the drive is loaded;
            // loadDrives reads the logo itself afterwards. Only the button turned on acts, so one
            // change of kind reads once, not twice.
            if (on && !m_preparing) {
                showInstalledLogo();
                updateRotationControls();
            }
        });
    }
}

void InstallDialog::createDriveControls()
{
    m_driveLabel = new QLabel(tr("Drive &C:"), this);
    m_driveLabel->setObjectName(QStringLiteral("driveLabel"));
    m_driveBox = new QComboBox(this);
    m_driveBox->setObjectName(QStringLiteral("driveBox"));
    m_driveBox->setEditable(true);
    // Typed text is not added to the list, which holds only the setting of C: and the recent
    // drives.
    m_driveBox->setInsertPolicy(QComboBox::NoInsert);
    // Sized for 36 characters whatever the items' lengths, since the dialog's size is fixed by its
    // layout.
    m_driveBox->setMinimumContentsLength(36);
    m_driveBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_driveBox->setToolTip(tr("The folder, Wine prefix or virtual machine disk image that is "
                              "drive C: of Windows 9x"));
    m_driveLabel->setBuddy(m_driveBox);

    m_browseButton = new QPushButton(tr("&Browse..."), this);
    m_browseButton->setObjectName(QStringLiteral("browseButton"));
    m_browseButton->setAutoDefault(false);
    auto* browse = new QMenu(m_browseButton);
    m_browseImageAction = browse->addAction(tr("&Disk Image..."));
    m_browseImageAction->setObjectName(QStringLiteral("browseImageAction"));
    m_browseFolderAction = browse->addAction(tr("&Folder..."));
    m_browseFolderAction->setObjectName(QStringLiteral("browseFolderAction"));
    m_browseButton->setMenu(browse);

    m_partitionLabel = new QLabel(tr("&Partition:"), this);
    m_partitionLabel->setObjectName(QStringLiteral("partitionLabel"));
    m_partitionBox = new QComboBox(this);
    m_partitionBox->setObjectName(QStringLiteral("partitionBox"));
    m_partitionLabel->setBuddy(m_partitionBox);

    m_driveNote = new QLabel(this);
    m_driveNote->setObjectName(QStringLiteral("driveNote"));
    m_driveNote->setWordWrap(true);
    m_driveNote->setTextFormat(Qt::PlainText);

    connect(m_browseImageAction, &QAction::triggered, this, &InstallDialog::browseImage);
    connect(m_browseFolderAction, &QAction::triggered, this, &InstallDialog::browseFolder);
    // activated comes only from picking an item in the list; typed text reaches inspectDrive
    // through the handler below.
    connect(m_driveBox, &QComboBox::activated, this, &InstallDialog::inspectDrive);
    connect(m_driveBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // m_choiceText is the raw text inspectDrive saw last. The comparison stops a field left
        // unchanged, for example after a pick or Browse, from being inspected and read again.
        if (m_driveBox->currentText() != m_choiceText)
            inspectDrive();
    });
    // inspectDrive blocks these signals while it refills the box, so only a partition picked by
    // the user arrives here. The cache key then holds the new partition number.
    connect(m_partitionBox, &QComboBox::currentIndexChanged, this, [this] {
        showInstalledLogo();
        updateRotationControls();
    });
}

void InstallDialog::createLogoViews()
{
    m_newLogoLabel = new QLabel(tr("New logo:"), this);
    m_newLogoLabel->setObjectName(QStringLiteral("newLogoLabel"));
    m_newLogo = makeThumbnail(this, QStringLiteral("newLogo"));
    m_installedLabel = new QLabel(tr("Installed now:"), this);
    m_installedLabel->setObjectName(QStringLiteral("installedLabel"));
    m_installedLogo = makeThumbnail(this, QStringLiteral("installedLogo"));
}

void InstallDialog::createRotationControls()
{
    m_rotateBox = new QGroupBox(tr("&Rotate at each boot"), this);
    m_rotateBox->setObjectName(QStringLiteral("rotateBox"));
    m_rotateBox->setCheckable(true);
    // Unticked, its list and buttons are disabled.
    m_rotateBox->setChecked(false);
    m_rotateBox->setToolTip(tr("Installs the first logo now; at each start of Windows, "
                               "AUTOEXEC.BAT puts the next one in place for the start after."));
    m_rotationList = new QListWidget(m_rotateBox);
    m_rotationList->setObjectName(QStringLiteral("rotationList"));
    // Five rows and a name of a good length without scrolling.
    m_rotationList->setMinimumHeight(m_rotationList->fontMetrics().height() * 6);
    m_rotationList->setMaximumHeight(m_rotationList->fontMetrics().height() * 9);
    const auto button = [this](const QString& text, const char* name) {
        auto* pushButton = new QPushButton(text, m_rotateBox);
        pushButton->setObjectName(QLatin1String(name));
        pushButton->setAutoDefault(false);
        return pushButton;
    };
    m_addLogosButton = button(tr("&Add..."), "addLogosButton");
    m_removeLogoButton = button(tr("Re&move"), "removeLogoButton");
    m_moveUpButton = button(tr("Move &Up"), "moveUpButton");
    m_moveDownButton = button(tr("Move Do&wn"), "moveDownButton");
    // Parented to the dialog rather than the group box, so unticking the box does not disable it,
    // and it can sit beside OK and Cancel.
    m_endRotationButton = new QPushButton(tr("&End rotation"), this);
    m_endRotationButton->setObjectName(QStringLiteral("endRotationButton"));
    m_endRotationButton->setAutoDefault(false);
    m_endRotationButton->setToolTip(tr("Takes the rotation of this kind of logo out of drive C:; "
                                       "the logo installed last stays."));

    connect(m_addLogosButton, &QPushButton::clicked, this, &InstallDialog::addLogos);
    connect(m_removeLogoButton, &QPushButton::clicked, this, &InstallDialog::removeLogo);
    connect(m_moveUpButton, &QPushButton::clicked, this, [this] { moveLogo(-1); });
    connect(m_moveDownButton, &QPushButton::clicked, this, [this] { moveLogo(1); });
    connect(m_rotationList, &QListWidget::currentRowChanged, this,
            &InstallDialog::updateRotationControls);
    connect(m_rotateBox, &QGroupBox::toggled, this, &InstallDialog::updateRotationControls);
    connect(m_endRotationButton, &QPushButton::clicked, this, [this] {
        // done() goes round accept(), so ending a rotation needs only a usable drive, not two
        // logos in the list.
        if (isDriveUsable())
            done(EndRotationResult);
    });
}

void InstallDialog::layOut()
{
    // The label above the kinds, so that a long translation widens the box instead of
    // pushing the buttons aside.
    auto* kinds = new QVBoxLayout(m_kindFrame);
    kinds->addWidget(m_installAsLabel);
    for (QRadioButton* kind : {m_startupButton, m_waitButton, m_shutdownButton})
        kinds->addWidget(kind);
    kinds->addStretch();

    auto* logos = new QGridLayout;
    logos->addWidget(m_newLogoLabel, 0, 0);
    logos->addWidget(m_newLogo, 1, 0);
    logos->addWidget(m_installedLabel, 0, 1);
    logos->addWidget(m_installedLogo, 1, 1);
    // Row 2 takes any spare height, so the labels and thumbnails stay at the top when the kind
    // frame is taller.
    logos->setRowStretch(2, 1);

    auto* top = new QHBoxLayout;
    // Stretch 1 gives the kind frame all the width the two thumbnails leave.
    top->addWidget(m_kindFrame, 1);
    top->addLayout(logos);

    auto* drive = new QGridLayout;
    drive->addWidget(m_driveLabel, 0, 0);
    drive->addWidget(m_driveBox, 0, 1);
    drive->addWidget(m_browseButton, 0, 2);
    drive->addWidget(m_partitionLabel, 1, 0);
    // The partition box spans the field's column and Browse's column.
    drive->addWidget(m_partitionBox, 1, 1, 1, 2);
    drive->addWidget(m_driveNote, 2, 0, 1, 3);
    drive->setColumnStretch(1, 1);

    auto* listButtons = new QVBoxLayout;
    for (QPushButton* button :
         {m_addLogosButton, m_removeLogoButton, m_moveUpButton, m_moveDownButton})
        listButtons->addWidget(button);
    listButtons->addStretch();
    auto* rotation = new QHBoxLayout(m_rotateBox);
    rotation->addWidget(m_rotationList, 1);
    rotation->addLayout(listButtons);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_endRotationButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(drive);
    all->addWidget(m_rotateBox);
    all->addStretch();
    all->addLayout(buttons);
    // The dialog always takes its size hint and cannot be resized by the user, so hiding the new
    // logo and the rotation for Open shrinks it.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

quv::InstallKind InstallDialog::kind() const
{
    // The three buttons exclude each other and Startup starts checked, so when neither Startup nor
    // Wait is checked, Shutdown is.
    return m_startupButton->isChecked() ? quv::InstallKind::Startup
           : m_waitButton->isChecked()  ? quv::InstallKind::Wait
                                        : quv::InstallKind::Shutdown;
}

void InstallDialog::prepareInstall(const QImage& newLogo, const QString& logoName)
{
    selectStartup();
    setWindowTitle(tr("Logo Install Options"));
    m_okButton->setText(tr("OK"));
    m_newLogoLabel->show();
    m_newLogo->show();
    m_newLogo->setPixmap(QPixmap::fromImage(
        newLogo.scaled(kThumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_rotateBox->show();
    // Unticked each time, so a rotation is set up only if the user ticks it again for this
    // install.
    m_rotateBox->setChecked(false);
    m_rotationList->clear();
    auto* thisLogo = new QListWidgetItem(
        logoName.isEmpty() ? tr("This logo") : tr("This logo: %1").arg(logoName), m_rotationList);
    thisLogo->setData(Qt::UserRole, QString());
    // Row 0 is current, so Remove is usable as soon as the box is ticked.
    m_rotationList->setCurrentRow(0);
    m_endRotationButton->show();
    // Last, so that the updateRotationControls call in inspectDrive sees the list and box just
    // reset.
    loadDrives();
}

void InstallDialog::prepareOpen()
{
    selectStartup();
    setWindowTitle(tr("Open Installed Logo"));
    m_okButton->setText(tr("&Open"));
    m_newLogoLabel->hide();
    m_newLogo->hide();
    // Hidden, so isRotationChosen gives false for Open even if the box was ticked for an earlier
    // Install.
    m_rotateBox->hide();
    m_endRotationButton->hide();
    loadDrives();
}

void InstallDialog::selectStartup()
{
    // The logo installed is shown once the drive is known.
    m_preparing = true;
    // If Startup is already checked, no toggled signal comes at all.
    m_startupButton->setChecked(true);
    m_preparing = false;
}

QStringList InstallDialog::recentDrives() const
{
    QStringList drives;
    // A key that cannot be opened gives an empty list. Missing values are skipped, so gaps close
    // up and the list may hold fewer than six drives.
    if (const std::optional<quv::SettingsKey> key =
            m_services.settings.openKey(kUtilityKey, false)) {
        for (int k = 1; k <= kRecentDrives; ++k) {
            if (const std::optional<QString> drive = key->readString(kRecentDrive.arg(k)))
                drives << *drive;
        }
    }
    return drives;
}

void InstallDialog::loadDrives()
{
    // Emptied, so a logo installed or a rotation changed since the last showing is read afresh.
    m_installedPictures.clear();
    m_installedTexts.clear();
    m_rotations.clear();
    const std::optional<quv::SettingsKey> key =
        m_services.settings.openKey(quv::DriveMap::drivesKey(), false);
    // A missing key or value gives an empty setting. It is skipped as an item below but still put
    // in the field, which leaves C: as the settings have it.
    const QString current =
        key ? key->readString(QStringLiteral("C")).value_or(QString()) : QString();
    // Blocked while the list is rebuilt; inspectDrive is called once at the end instead.
    const QSignalBlocker block(m_driveBox);
    m_driveBox->clear();
    // The current setting comes first, then the recent drives, with empties and repeats dropped.
    // Example: current "/w98" and recent ["/w98", "/vm/a.img:2"] give the items "/w98" and
    // "/vm/a.img:2".
    for (const QString& drive : QStringList{current} + recentDrives()) {
        if (!drive.isEmpty() && m_driveBox->findText(drive) < 0)
            m_driveBox->addItem(drive);
    }
    setDriveText(current);
    inspectDrive();
}

void InstallDialog::setDriveText(const QString& text)
{
    // "IMAGE:N" shows as the image, with partition N chosen below it.
    static const QRegularExpression numbered(QStringLiteral("^(.+):([1-4])$"));
    const QRegularExpressionMatch match = numbered.match(text);
    m_wantedPartition = -1;
    // Split only when the whole text names nothing on disk and the part before the last colon (.+
    // is greedy) is a file. Example: "/vm/a.img:2", where /vm/a.img is a file, puts "/vm/a.img" in
    // the field and wants partition 2. A path that really exists and ends in ":2" stays as typed.
    if (match.hasMatch() && !QFileInfo::exists(text) && QFileInfo(match.captured(1)).isFile()) {
        m_driveBox->setEditText(match.captured(1));
        m_wantedPartition = match.captured(2).toInt();
        return;
    }
    m_driveBox->setEditText(text);
}

void InstallDialog::inspectDrive()
{
    // Trimmed for inspection; the untrimmed text is kept for the comparison in the editingFinished
    // handler.
    const QString text = m_driveBox->currentText().trimmed();
    m_choiceText = m_driveBox->currentText();
    const QSignalBlocker block(m_partitionBox);
    m_partitionBox->clear();
    // Text naming nothing on disk gets a default DriveChoice without being inspected. An empty
    // field is still inspected.
    m_choice =
        text.isEmpty() || QFileInfo::exists(text) ? quv::InspectDrive(text) : quv::DriveChoice{};
    // A partition named by the setting wins over the image's default.
    const int wanted = m_wantedPartition >= 0 ? m_wantedPartition : m_choice.defaultPartition;
    for (const quv::FatPartition& partition : m_choice.partitions) {
        m_partitionBox->addItem(quv::DescribePartition(partition), partition.number);
        if (partition.number == wanted)
            m_partitionBox->setCurrentIndex(m_partitionBox->count() - 1);
    }
    // Cleared, so a later inspection of the same image falls back to its default partition.
    m_wantedPartition = -1;
    // A choice only where there is one to make.
    const bool several = m_choice.partitions.size() > 1;
    m_partitionLabel->setVisible(several);
    m_partitionBox->setVisible(several);
    switch (m_choice.kind) {
    case quv::DriveChoice::Kind::DiskImage:
        m_driveNote->setText(tr("A %1. Shut Windows down and power the virtual machine off "
                                "before you install into its disk.")
                                 .arg(m_choice.description));
        break;
    case quv::DriveChoice::Kind::WinePrefix:
        m_driveNote->setText(tr("A Wine prefix: its drive C:."));
        break;
    case quv::DriveChoice::Kind::Folder:
        m_driveNote->setText(tr("A folder that is drive C:."));
        break;
    case quv::DriveChoice::Kind::Unusable:
        // An empty field leaves drive C: as the settings and Wine have it; other forms, such as
        // "IMAGE@@OFFSET", are checked on OK.
        m_driveNote->setText(text.isEmpty() || !QFileInfo::exists(text) ? QString()
                                                                        : m_choice.error);
        break;
    }
    // Called directly, since the partition box's signals were blocked while it was filled.
    showInstalledLogo();
    updateRotationControls();
}

QString InstallDialog::driveSetting() const
{
    const QString text = m_driveBox->currentText().trimmed();
    // The partition is added only for a disk image listing more than one partition. An image with
    // a single partition, a folder or a Wine prefix is the trimmed text as it stands.
    if (m_choice.kind == quv::DriveChoice::Kind::DiskImage && m_partitionBox->count() > 1)
        return quv::DiskVolumeSetting(text, m_partitionBox->currentData().toInt());
    return text;
}

QString InstallDialog::cacheKey() const
{
    // The kind's enum value follows a bar, so the Startup and Wait logos of one drive are cached
    // apart.
    return driveSetting() + u'|' + QString::number(int(kind()));
}

void InstallDialog::showInstalledLogo()
{
    const QString setting = driveSetting();
    const QString key = cacheKey();
    // A key goes into at most one of the two caches, so finding it in either skips the read.
    if (!m_installedPictures.contains(key) && !m_installedTexts.contains(key)) {
        // Built from the settings for this read, with C: set to the field's setting. An empty
        // field reads C: as the settings have it.
        quv::DriveMap drives(m_services.settings);
        if (!setting.isEmpty())
            drives.setDrive(u'C', setting);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const quv::InstalledLogo installed = quv::ReadInstalledLogo(drives, kind());
        // A failed read counts as no rotation, which keeps End rotation disabled.
        m_rotations.insert(key, installed.state != quv::InstalledLogo::State::Failed &&
                                    quv::HasRotation(drives, kind()));
        QApplication::restoreOverrideCursor();
        const quv::NormalisedLogo logo = installed.state == quv::InstalledLogo::State::Found
                                             ? quv::NormaliseBitmap(installed.data)
                                             : quv::NormalisedLogo{};
        // A failure with an empty field and no C: mapped in the settings means there was nothing
        // to read, so no read error is shown.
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
        m_installedLogo->setPixmap(m_installedPictures.value(key));
        m_installedLogo->setToolTip(QString());
    } else {
        m_installedLogo->setPixmap(QPixmap());
        m_installedLogo->setText(m_installedTexts.value(key));
    }
}

void InstallDialog::browseImage()
{
    quv::FileDialogRequest request;
    request.caption = tr("Choose the Disk Image of the Virtual Machine");
    request.filter = kImageFilter;
    const QString current = m_driveBox->currentText().trimmed();
    // Starts in the folder the field names, or in the folder holding the file it names.
    request.folder = QFileInfo(current).isDir() ? current : QFileInfo(current).absolutePath();
    const QString path = m_services.dialogs.openFile(this, request);
    // An empty path leaves the field and the current choice as they were.
    if (path.isEmpty())
        return;
    // setDriveText handles a chosen file whose path fits the IMAGE:N form. inspectDrive is called
    // directly, because setting the edit text emits neither activated nor editingFinished.
    setDriveText(path);
    inspectDrive();
}

void InstallDialog::browseFolder()
{
    const QString current = m_driveBox->currentText().trimmed();
    const QString folder = m_services.dialogs.chooseFolder(
        this, tr("Choose the folder that is drive C: of your Windows 9x installation"),
        QFileInfo(current).isDir() ? current : QFileInfo(current).absolutePath());
    if (folder.isEmpty())
        return;
    setDriveText(folder);
    inspectDrive();
}

void InstallDialog::addLogos()
{
    quv::FileDialogRequest request;
    request.caption = tr("Add Logos to the Rotation");
    request.filter = kLogoFilter;
    const QStringList files = m_services.dialogs.openFiles(this, request);
    for (const QString& file : files) {
        // The list shows only the file name; the full path goes into UserRole for rotationFiles
        // and into the tooltip.
        auto* item = new QListWidgetItem(QFileInfo(file).fileName(), m_rotationList);
        item->setData(Qt::UserRole, file);
        item->setToolTip(file);
    }
    // The last file added becomes current, which also updates the buttons through
    // currentRowChanged.
    if (!files.isEmpty())
        m_rotationList->setCurrentRow(m_rotationList->count() - 1);
}

void InstallDialog::removeLogo()
{
    // For row -1, takeItem gives null and deleting null does nothing. Remove is disabled then
    // anyway.
    delete m_rotationList->takeItem(m_rotationList->currentRow());
    // Called here as well, since the count has changed: Move Down depends on the count even when
    // the current row keeps its number.
    updateRotationControls();
}

void InstallDialog::moveLogo(int step)
{
    const int row = m_rotationList->currentRow();
    const int to = row + step;
    // Example: row 0 with step -1 gives to = -1, and the move is ignored.
    if (row < 0 || to < 0 || to >= m_rotationList->count())
        return;
    // Taking the item first shrinks the list by one, but `to` stays a valid place. Example: row 1
    // of 3 with step 1 goes back in at 2, the last row.
    m_rotationList->insertItem(to, m_rotationList->takeItem(row));
    m_rotationList->setCurrentRow(to);
}

void InstallDialog::updateRotationControls()
{
    // Enabling a child would undo the disabling of an unticked box; so the box decides first.
    const int row = m_rotateBox->isChecked() ? m_rotationList->currentRow() : -1;
    m_removeLogoButton->setEnabled(row >= 0);
    m_moveUpButton->setEnabled(row > 0);
    // Example: with three logos and row 2 current, Remove and Move Up are enabled and Move Down is
    // not.
    m_moveDownButton->setEnabled(row >= 0 && row < m_rotationList->count() - 1);
    // value() gives false for a key not read yet, so End rotation stays disabled until the drive's
    // state is known.
    m_endRotationButton->setEnabled(m_rotations.value(cacheKey()));
}

bool InstallDialog::isRotationChosen() const
{
    return !m_rotateBox->isHidden() && m_rotateBox->isChecked();
}

QStringList InstallDialog::rotationFiles() const
{
    QStringList files;
    for (int row = 0; row < m_rotationList->count(); ++row)
        files << m_rotationList->item(row)->data(Qt::UserRole).toString();
    return files;
}

bool InstallDialog::isDriveUsable()
{
    const QString setting = driveSetting();
    // An empty field keeps C: as it is, so there is nothing to check.
    if (setting.isEmpty())
        return true;
    quv::DriveMap drives(m_services.settings);
    drives.setDrive(u'C', setting);
    const quv::DriveLocation driveC = drives.location(u'C');
    // The location's own error text is shown, and the caller keeps the dialog open.
    if (!driveC.ok())
        m_services.dialogs.message(this, QMessageBox::Warning, windowTitle(), driveC.error,
                                   QMessageBox::Ok);
    return driveC.ok();
}

void InstallDialog::accept()
{
    if (!isDriveUsable())
        return;
    // Checked after the drive, so a bad drive is reported first. Example: ticked with only "This
    // logo" in the list gives the warning.
    if (isRotationChosen() && m_rotationList->count() < 2) {
        m_services.dialogs.message(this, QMessageBox::Warning, windowTitle(),
                                   tr("A rotation takes two or more logos: add them with Add..., "
                                      "or untick \"Rotate at each boot\"."),
                                   QMessageBox::Ok);
        return;
    }
    QDialog::accept();
}

bool InstallDialog::applyDriveChoice(QString& error)
{
    const QString setting = driveSetting();
    // An empty field writes nothing, neither C: nor the recent drives.
    if (setting.isEmpty())
        return true;
    quv::DriveMap drives(m_services.settings);
    // On failure, setDriveFolder fills error and the recent drives are left as they were.
    if (!drives.setDriveFolder(u'C', setting, error))
        return false;
    QStringList recent = recentDrives();
    recent.removeAll(setting);
    // Moved to the front without repeats. Example: [A, B, C] with setting B gives [B, A, C]; a new
    // setting G before six drives A to F gives seven, of which A to E follow G.
    recent.prepend(setting);
    std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, true, &error);
    if (!key)
        return false;
    // Only the first six are written, so in that example F is no longer written.
    for (int k = 1; k <= std::min<int>(kRecentDrives, int(recent.size())); ++k) {
        if (!key->writeString(kRecentDrive.arg(k), recent[k - 1])) {
            error = key->errorString();
            return false;
        }
    }
    return true;
}
