/*
 * The main window of the logo utility: a tab widget with Logo, Info and About pages, four buttons,
 * and timers for the test animation, the saving notice and the splash. LogoStream holds the
 * current logo. ReadBitmapFile normalises a file outside it, so a rejected file leaves the logo
 * untouched. PaletteCopy keeps the stored colour table, so StopAnimation can undo the cycling that
 * DoAnimationTimer writes into LogoStream. setWindows must run before the first show, because
 * FormShow, LoadLogo and StopAnimation use m_tools and m_fullScreen without checking them. Recent
 * files, the load folder and LastRun are kept under one settings key.
 */
#include "quvlogo/main_form.h"

#include "core/logo_format.h"
#include "core/logo_save.h"
#include "core/normalise.h"
#include "core/palette_cycling.h"
#include "platform/file_io.h"
#include "platform/file_stamp.h"
#include "platform/logo_text.h"
#include "quvlogo/app_style.h"
#include "quvlogo/full_screen.h"
#include "quvlogo/image_box.h"
#include "quvlogo/import_dlg.h"
#include "quvlogo/logo_image.h"
#include "quvlogo/progress_dlg.h"
#include "quvlogo/splash_form.h"
#include "quvlogo/startup_tools.h"
#include "widgets/quv_spin.h"
#include "widgets/url_label.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

// Every setting of the utility lives under this key: the load folder, the recent files and
// LastRun.
const QString kUtilityKey = QStringLiteral("Software\\Quv\\Logo_Utility");
// The folder of the last file chosen in the open dialog, with a trailing '/'.
const QString kLoadDirectory = QStringLiteral("Load_Directory");
// Values "Recent_File1" (the latest) to "Recent_File8" of that key.
const QString kRecentFile = QStringLiteral("Recent_File%1");
// RecentFiles reads at most this many entries and rememberRecentFile writes at most this many, so
// the oldest name drops off.
constexpr int kRecentFiles = 8;
const QString kCaption = QStringLiteral("Quv Animated Logo Utility");
// Filters are pairs of a caption and semicolon-separated patterns, all joined by '|'.
const QString kFilter = QStringLiteral(
    "Logo & Bitmap Files|*.SYS;*.BMP|Bitmap Files|*.BMP|Logo Files|*.SYS|All Files|*.*");
// Load also lists the pictures it imports.
const QString kLoadFilter = QStringLiteral(
    "Logo & Bitmap Files|*.SYS;*.BMP|Bitmap Files|*.BMP|Logo Files|*.SYS|"
    "Pictures|*.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.WEBP;*.TIF;*.TIFF;*.SVG|All Files|*.*");

// Places a 73x25 button on the shared row at y 312; only the left edge varies. Auto-default is
// off, so focus never turns it into the default button.
QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent, int left)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, 312, 73, 25);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TMainForm::TMainForm(Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_services(std::move(services)), m_userReturn(new quv::UserReturnWatch(this)),
      m_progress(std::make_unique<quv::DialogProgress>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr("Quv Logo Utility"));
    dialogs().setErrorCaption(tr("Quv Logo Utility"));
    setFont(quv::ApplicationFont());
    setFixedSize(368, 344);
    // A duration of -1 lets Qt decide how long a tooltip stays from the length of its text.
    setToolTipDuration(-1);

    createPages();
    createButtons();
    createHelpMenus();
    addShortcuts();

    // DoAnimation ticks every 50 ms while it runs; each tick stops and restarts it.
    DoAnimation = new QTimer(this);
    DoAnimation->setObjectName(QStringLiteral("DoAnimation"));
    DoAnimation->setInterval(50);
    // SaveTimer keeps the Saving notice up for at least one second, working with endSave and
    // SaveTimerTimer.
    SaveTimer = new QTimer(this);
    SaveTimer->setObjectName(QStringLiteral("SaveTimer"));
    SaveTimer->setInterval(1000);
    // The first KillSplash tick, after 250 ms, decides how long the splash stays; the second tick
    // removes it.
    KillSplash = new QTimer(this);
    KillSplash->setObjectName(QStringLiteral("KillSplash"));
    KillSplash->setInterval(250);
    connect(DoAnimation, &QTimer::timeout, this, &TMainForm::DoAnimationTimer);
    connect(SaveTimer, &QTimer::timeout, this, &TMainForm::SaveTimerTimer);
    connect(KillSplash, &QTimer::timeout, this, &TMainForm::KillSplashTimer);

    // Load also lists picture types it can import. SaveDialog gets its own filter on each Save As.
    OpenDialog.filter = kLoadFilter;

    // Centres the window on the primary screen's free area. With no screen, the window stays where
    // the system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The document's streams start empty: no logo yet.
}

TMainForm::~TMainForm()
{
    // Removes the qrc handler set in createAboutPage, so desktop services never call into a
    // destroyed form.
    QDesktopServices::unsetUrlHandler(QStringLiteral("qrc"));
    // The help window goes with the program.
    m_help->help(quv::HELP_QUIT, 0);
}

void TMainForm::setWindows(TStartupTools* tools, TFullScreen* fullScreen,
                           std::unique_ptr<TSplashForm> splash)
{
    m_tools = tools;
    m_fullScreen = fullScreen;
    m_splash = std::move(splash);
    // The full-screen view is given StartupImage as its source.
    m_fullScreen->setSource(StartupImage);
}

// Builds the tabs in order. currentChanged is connected only after the Logo page is made current,
// so building the pages never calls PageChange.
void TMainForm::createPages()
{
    Page = new QTabWidget(this);
    Page->setObjectName(QStringLiteral("Page"));
    Page->setGeometry(5, 7, 359, 299);
    createLogoPage();
    createInfoPage();
    createAboutPage();
    Page->setCurrentWidget(LogoPage);
    connect(Page, &QTabWidget::currentChanged, this, &TMainForm::PageChange);
}

void TMainForm::createLogoPage()
{
    LogoPage = new QWidget;
    LogoPage->setObjectName(QStringLiteral("LogoPage"));
    Page->addTab(LogoPage, tr("Logo"));

    Border = new TPanel(tr("Startup Logo, 'Load' to Select Image"), LogoPage);
    Border->setObjectName(QStringLiteral("Border"));
    Border->setGeometry(10, 10, 331, 251);

    // StartupImage holds the decoded logo and takes colour-table changes but stays hidden.
    // StartupShadow lies over it, shows its picture and takes the double-click.
    StartupImage = new TImage(Border);
    StartupImage->setObjectName(QStringLiteral("StartupImage"));
    StartupImage->setGeometry(5, 5, 320, 240);
    StartupImage->hide();

    StartupShadow = new TImage(Border);
    StartupShadow->setObjectName(QStringLiteral("StartupShadow"));
    StartupShadow->setGeometry(5, 5, 320, 240);
    connect(StartupShadow, &TImage::DblClick, this, &TMainForm::StartupShadowDblClick);
    connect(Border, &TPanel::FilesDropped, this, &TMainForm::BorderFilesDropped);
}

void TMainForm::createInfoPage()
{
    InfoPage = new QWidget;
    InfoPage->setObjectName(QStringLiteral("InfoPage"));
    Page->addTab(InfoPage, tr("Info"));

    // InfoPanel fills the page and carries its controls.
    auto* panel = new QFrame(InfoPage);
    panel->setObjectName(QStringLiteral("InfoPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    // The layout keeps the panel filling the page; the controls inside it are placed by hand.
    auto* fill = new QVBoxLayout(InfoPage);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(panel);

    AuthorLabel = new QLabel(tr("Author:"), panel);
    AuthorLabel->move(55, 16);
    Author = new QLineEdit(panel);
    Author->setObjectName(QStringLiteral("Author"));
    Author->setGeometry(55, 32, 241, 21);
    AuthorLabel->setBuddy(Author);

    DescriptionLabel = new QLabel(tr("Description:"), panel);
    DescriptionLabel->move(55, 70);
    Description = new QPlainTextEdit(panel);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setGeometry(55, 86, 241, 89);
    // Tab moves focus to the next control instead of typing a tab into the description.
    Description->setTabChangesFocus(true);
    DescriptionLabel->setBuddy(Description);

    // GetInfo replaces this placeholder on every load. The event filter lets a modified
    // right-click on the label edit the date.
    DateSaved = new QLabel(QStringLiteral("01/01/96"), panel);
    DateSaved->setObjectName(QStringLiteral("DateSaved"));
    DateSaved->setGeometry(104, 184, 161, 17);
    DateSaved->setAlignment(Qt::AlignCenter);
    DateSaved->installEventFilter(this);

    InfoNote = new QLabel(tr("Information on this page is saved with the logo, however if the logo "
                             "is edited with a graphics editor, the information may be lost."),
                          panel);
    InfoNote->setGeometry(15, 207, 322, 50);
    InfoNote->setAlignment(Qt::AlignCenter);
    InfoNote->setWordWrap(true);
    for (QLabel* label : {AuthorLabel, DescriptionLabel})
        label->adjustSize();

    // Editing either field enables Save, but only once a logo is loaded.
    connect(Author, &QLineEdit::textChanged, this, &TMainForm::AuthorChange);
    connect(Description, &QPlainTextEdit::textChanged, this, &TMainForm::DescriptionChange);
}

void TMainForm::createAboutPage()
{
    About = new QWidget;
    About->setObjectName(QStringLiteral("About"));
    Page->addTab(About, tr("About"));

    auto* frame = new QFrame(About);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(6, 6, 339, 259);
    auto* box = new QFrame(About);
    box->setFrameStyle(QFrame::Panel | QFrame::Raised);
    box->setGeometry(42, 22, 267, 99);

    AboutPicture = new QLabel(About);
    AboutPicture->setGeometry(55, 29, 35, 36);
    AboutPicture->setPixmap(quv::ProgramPixmap(QSize(35, 36)));

    AboutTitle = new QLabel(tr("Animated Logo Utility"), About);
    AboutTitle->move(99, 33);
    AboutTitle->setFont(quv::TitleFont());
    AboutTitle->adjustSize();

    VerLabel = new QLabel(FileVersionText(), About);
    VerLabel->setObjectName(QStringLiteral("VerLabel"));
    VerLabel->setGeometry(65, 60, 222, 37);
    VerLabel->setAlignment(Qt::AlignCenter);

    AboutNotice = new QLabel(quv::NoticeText(), About);
    AboutNotice->setGeometry(33, 94, 285, 27);
    AboutNotice->setAlignment(Qt::AlignCenter);

    // Each link shows a caption made from its address, with the full address as its tooltip,
    // underlined in dark blue.
    const auto makeLink = [this](const QString& name, const QString& url, const QRect& geometry) {
        auto* link = new TUrlLabel(About);
        link->setObjectName(name);
        link->setURL(url);
        link->setText(quv::LinkCaption(url));
        link->setToolTip(url);
        link->setGeometry(geometry);
        link->setAlignment(Qt::AlignCenter);
        link->setWordWrap(true);
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
        link->setPalette(palette);
        return link;
    };
    URLSupport = makeLink(QStringLiteral("URLSupport"), quv::SupportUrl(), QRect(24, 152, 305, 41));
    URLWeb = makeLink(QStringLiteral("URLWeb"), quv::WebUrl(), QRect(15, 208, 321, 41));
    // The help book's pages open in its own window.
    QDesktopServices::setUrlHandler(QStringLiteral("qrc"), this, "openHelpPage");
    // reportUnopenedLink explains any link that cannot be opened.
    for (TUrlLabel* link : {URLSupport, URLWeb})
        connect(link, &TUrlLabel::openFailed, this, &TMainForm::reportUnopenedLink);
}

void TMainForm::createButtons()
{
    btnLoad = makeButton(tr("&Load"), QStringLiteral("btnLoad"), this, 28);
    btnSave = makeButton(tr("&Save"), QStringLiteral("btnSave"), this, 108);
    btnSaveAs = makeButton(tr("Save &As"), QStringLiteral("btnSaveAs"), this, 188);
    btnInstall = makeButton(tr("Install"), QStringLiteral("btnInstall"), this, 268);
    // Save stays disabled until a loaded logo is changed; Save As and Install stay disabled until
    // a logo is loaded.
    btnSave->setEnabled(false);
    btnSaveAs->setEnabled(false);
    btnInstall->setEnabled(false);

    // The Saving notice lies over the page in highlight colours. SaveLogo shows it, and endSave or
    // SaveTimerTimer hides it.
    Saving = new QLabel(tr("Saving..."), this);
    Saving->setObjectName(QStringLiteral("Saving"));
    Saving->setGeometry(126, 208, 116, 49);
    Saving->setAlignment(Qt::AlignCenter);
    Saving->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Saving->setLineWidth(2);
    // Auto-fill makes the label paint its Window colour, which is set to the highlight colour
    // below.
    Saving->setAutoFillBackground(true);
    QFont bold = font();
    bold.setPixelSize(16);
    bold.setBold(true);
    Saving->setFont(bold);
    QPalette highlight = Saving->palette();
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::HighlightedText));
    Saving->setPalette(highlight);
    Saving->hide();

    connect(btnLoad, &QPushButton::clicked, this, &TMainForm::btnLoadClick);
    connect(btnSave, &QPushButton::clicked, this, &TMainForm::btnSaveClick);
    connect(btnSaveAs, &QPushButton::clicked, this, &TMainForm::btnSaveAsClick);
    connect(btnInstall, &QPushButton::clicked, this, &TMainForm::btnInstallClick);
}

void TMainForm::addShortcuts()
{
    // Window shortcuts of the main window work in its tool window as well.
    const std::pair<QKeySequence, QPushButton*> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), btnLoad},
        {QKeySequence(Qt::CTRL | Qt::Key_S), btnSave},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), btnSaveAs}};
    for (const auto& [key, button] : keys) {
        auto* shortcut = new QShortcut(key, this);
        // As a click: nothing while the button is disabled.
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
}

// Reads Recent_File1 to Recent_File8 without creating the key. A missing value is skipped, so a
// gap does not end the list. With no key, the list is empty.
QStringList TMainForm::RecentFiles()
{
    QStringList files;
    if (std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, false)) {
        for (int k = 1; k <= kRecentFiles; ++k) {
            if (std::optional<QString> file = key->readString(kRecentFile.arg(k)))
                files << *file;
        }
    }
    return files;
}

// Moves `path` to the front. For example, with [a, b, c] stored, remembering b gives [b, a, c].
// Slots beyond the new list's length keep what they held.
void TMainForm::rememberRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    // The key is opened with creation allowed, so the first remembered file creates it. If the key
    // cannot be opened, nothing is saved.
    std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, true);
    if (!key)
        return;
    for (int k = 1; k <= std::min<int>(kRecentFiles, int(files.size())); ++k)
        key->writeString(kRecentFile.arg(k), files[k - 1]);
}

// Start-up and the application's hooks.

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // FormShow runs on the first show only; later shows, such as after minimising, do nothing
    // more.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    const QStringList& args = m_services.arguments;
    // Only a single argument naming an existing file is loaded. OpenDialog.fileName is set only if
    // a logo is loaded afterwards.
    if (args.size() == 1 && QFileInfo(args.first()).isFile()) {
        LoadLogo(args.first());
        if (LogoLoaded())
            OpenDialog.fileName = args.first();
    }
    // Drops are accepted, and activation checks begin, only from the first show on.
    Border->setAcceptFiles(true);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    AppOnActivate();
            });
    // A return reported by m_userReturn sets m_userReturned, which lets AppOnActivate ask again
    // about a change that was declined.
    connect(m_userReturn, &quv::UserReturnWatch::userReturned, this, [this] {
        m_userReturned = true;
        AppOnActivate();
    });
    KillSplash->start();
}

void TMainForm::KillSplashTimer()
{
    KillSplash->stop();
    // In the first phase the splash stays 5000 ms on the first run of a day and 350 ms on later
    // runs. Today's short date is then stored as LastRun.
    if (m_splashPhase == 0) {
        const QString today = quv::ShortDateText(m_services.clock.today());
        int duration = 5000;
        if (std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, false)) {
            if (key->readString(QStringLiteral("LastRun")) == today)
                duration = 350;
        }
        WriteUtilitySetting(QStringLiteral("LastRun"), today);
        KillSplash->setInterval(duration);
        m_splashPhase = 1;
        KillSplash->start();
        return;
    }
    // Resetting the pointer deletes the splash.
    m_splash.reset();
}

void TMainForm::PageChange()
{
    // Focus goes to the page first. The tool window then shows on the Logo page if a logo is
    // loaded and hides on the Info page. The About page leaves it as it is.
    Page->currentWidget()->setFocus();
    if (Page->currentWidget() == LogoPage)
        LogoPageEnter();
    else if (Page->currentWidget() == InfoPage)
        InfoPageEnter();
}

void TMainForm::LogoPageEnter()
{
    if (LogoLoaded() && m_tools)
        m_tools->show();
}

void TMainForm::InfoPageEnter()
{
    if (m_tools)
        m_tools->hide();
}

void TMainForm::openHelpPage(const QUrl& url)
{
    // QDesktopServices calls this by name for each qrc address, so its name and QUrl parameter
    // must match the string given in createAboutPage.
    m_help->showPage(url);
}

void TMainForm::reportUnopenedLink(const QString& target)
{
    // A target that reads as a local file is blamed on a missing installed file; anything else is
    // blamed on a missing program to open it.
    const QUrl url = QUrl::fromUserInput(target);
    const QString reason =
        url.isLocalFile()
            ? tr("The file is not there; it is installed with the program (make install).")
            : tr("No program to open it was found; install xdg-utils, or copy the address into "
                 "your browser or mail program.");
    dialogs().message(this, QMessageBox::Warning, tr("Quv Logo Utility"),
                      tr("Could not open %1\n%2").arg(target, reason), QMessageBox::Ok);
}

void TMainForm::StartupShadowDblClick()
{
    // The view is updated before it shows, so it draws the current colours.
    m_fullScreen->update();
    m_fullScreen->showFullScreen();
}

void TMainForm::BorderFilesDropped(const QStringList& paths)
{
    // Only the first name of a drop counts; a folder or a vanished file is ignored.
    if (paths.isEmpty() || !QFileInfo(paths.first()).isFile())
        return;
    LoadLogo(paths.first());
    if (LogoLoaded())
        OpenDialog.fileName = paths.first();
}

void TMainForm::AppOnActivate()
{
    // Our own question passes the focus back and forth while it is open.
    if (LogoFileName.isEmpty() || m_askingReload)
        return;
    // Reads and clears the return flag in one step, so one return allows one new question.
    const bool returned = std::exchange(m_userReturned, false);
    const std::optional<quint32> stamp = quv::FileStamp(LogoFileName);
    // No question is asked when the stamp cannot be read, matches the loaded file, or belongs to a
    // version already found invalid.
    if (!stamp || *stamp == LogoFileDate || stamp == m_invalidStamp)
        return;
    // A stamp that was declined is asked about again only after a reported return; plain
    // activation stays quiet.
    if (stamp == m_declinedStamp && !returned)
        return;
    m_askingReload = true;
    const QMessageBox::StandardButton answer = dialogs().message(
        this, QMessageBox::Information, tr("Information"),
        tr("Source file has been modified, reload ?"), QMessageBox::Yes | QMessageBox::No);
    m_askingReload = false;
    // A visit elsewhere while the question was open has had its answer.
    m_userReturned = false;
    // Declining remembers this stamp, so the same change is not raised again on every activation.
    if (answer != QMessageBox::Yes) {
        m_declinedStamp = stamp;
        return;
    }
    quv::Bytes logo;
    QString error;
    // Either failure marks this stamp invalid, so that version is not offered again. A later
    // change brings a new stamp.
    switch (ReadBitmapFile(LogoFileName, logo, error)) {
    case ReadResult::Unreadable:
        m_invalidStamp = stamp;
        dialogs().reportError(this, error);
        return;
    case ReadResult::Invalid:
        m_invalidStamp = stamp;
        showWarning(tr("Invalid File Format"));
        return;
    case ReadResult::Ok:
        break;
    }
    // A reload keeps the Info page's text and the tool settings. UpdatePaletteCopy must come
    // before StopAnimation, or the old palette would be copied over the new logo and redrawn.
    LogoStream = std::move(logo);
    UpdatePaletteCopy();
    StopAnimation();
    LogoFileDate = *stamp;
}

// The document.

bool TMainForm::CheckBitmap()
{
    // Normalises LogoStream in place, reporting progress through m_progress. On failure, the
    // reason stays in BitmapError for LoadLogo's warning.
    const quv::CheckResult result = quv::NormaliseBitmap(LogoStream, m_progress.get());
    if (!result.ok())
        BitmapError = QString::fromStdString(result.reason);
    return result.ok();
}

TMainForm::ReadResult TMainForm::ReadBitmapFile(const QString& path, quv::Bytes& bitmap,
                                                QString& error)
{
    quv::Bytes data;
    // A read failure leaves LogoStream untouched and fills `error`.
    if (!quv::readWholeFile(path, data, error))
        return ReadResult::Unreadable;
    // CheckBitmap converts LogoStream; the current logo waits in BackupStream meanwhile.
    BackupStream = std::move(LogoStream);
    LogoStream = std::move(data);
    const bool valid = CheckBitmap();
    // Whatever the result, the converted or rejected bytes go out in `bitmap` and the current logo
    // returns to LogoStream.
    bitmap = std::move(LogoStream);
    LogoStream = std::move(BackupStream);
    BackupStream.clear();
    return valid ? ReadResult::Ok : ReadResult::Invalid;
}

// Copies the bytes from kPaletteOffset up to kPixelOffset. LogoStream must be at least
// kPixelOffset bytes long.
void TMainForm::UpdatePaletteCopy()
{
    PaletteCopy.assign(LogoStream.begin() + quv::kPaletteOffset,
                       LogoStream.begin() + quv::kPixelOffset);
}

void TMainForm::showWarning(const QString& text)
{
    dialogs().message(this, QMessageBox::Warning, kCaption, text, QMessageBox::Ok);
}

void TMainForm::LoadLogo(const QString& path)
{
    quv::Bytes logo;
    QString error;
    switch (ReadBitmapFile(path, logo, error)) {
    case ReadResult::Unreadable:
        dialogs().reportError(this, error);
        return;
    case ReadResult::Invalid:
        // An invalid bitmap is first offered for import as a picture. Only when that is declined
        // is it rejected with BitmapError. Either way, the current logo stays.
        if (OfferPictureImport(*this, path))
            return;
        showWarning(tr("Invalid File Format") + u'\n' + BitmapError);
        return;
    case ReadResult::Ok:
        break;
    }
    LogoStream = std::move(logo);
    GetInfo();
    // A stamp that cannot be read is stored as 0.
    LogoFileDate = quv::FileStamp(path).value_or(0);
    setWindowTitle(tr("Quv Logo Utility - ") + QFileInfo(path).fileName());
    LogoFileName = path;
    rememberRecentFile(QFileInfo(path).absoluteFilePath());
    // A new file forgets both the declined stamp and the invalid stamp.
    m_declinedStamp.reset();
    m_invalidStamp.reset();
    UpdatePaletteCopy();

    const quv::CyclingSettings cycling = quv::ReadCyclingSettings(LogoStream);
    m_tools->Reverse->setChecked(false);
    // The NoLoop box follows the stored byte, but a logo with no cycling range clears it below.
    m_tools->NoLoop->setChecked(LogoStream[quv::kNoLoopOffset] != 0);
    CurrentAnimStart = cycling.animStart;
    // A zero animStart means no cycling: the count is 0 and Test Animation is off.
    if (cycling.animStart == 0) {
        m_tools->NoLoop->setChecked(false);
        m_tools->NumToAnimate->setValue(0);
        m_tools->btnAnimate->setEnabled(false);
    } else {
        m_tools->NumToAnimate->setValue(quv::AnimatedColorCount(cycling.animStart));
        m_tools->btnAnimate->setEnabled(true);
    }
    ShowLogo();
    // The tool window shows even if the Info page is current.
    m_tools->show();
    btnInstall->setEnabled(true);
    btnSaveAs->setEnabled(true);
    // An unchanged file keeps Save off; Save As and Install become available.
    btnSave->setEnabled(false);
    // The border takes the colour of table entry 0.
    Border->setColor(quv::LogoColor(LogoStream, 0));
}

void TMainForm::ApplyImportedLogo(quv::Bytes logo, const QString& pictureName)
{
    // With an empty pictureName, only the stream and palette change, keeping the file name, info
    // and tool settings.
    LogoStream = std::move(logo);
    UpdatePaletteCopy();
    if (!pictureName.isEmpty()) {
        // A new logo without a file: Save asks for a name, and nothing on disk is watched.
        GetInfo();
        LogoFileName.clear();
        LogoFileDate = 0;
        // For example, 'sunset.png' suggests 'sunset.sys' to Save As. completeBaseName drops only
        // the last suffix, so 'a.b.png' gives 'a.b.sys'.
        m_importedName = QFileInfo(pictureName).completeBaseName() + QStringLiteral(".sys");
        setWindowTitle(tr("Quv Logo Utility - ") + tr("%1 (imported)").arg(pictureName));
        const quv::CyclingSettings cycling = quv::ReadCyclingSettings(LogoStream);
        m_tools->Reverse->setChecked(false);
        m_tools->NoLoop->setChecked(cycling.noLoop);
        m_tools->NumToAnimate->setValue(quv::AnimatedColorCount(cycling.animStart));
        CurrentAnimStart = cycling.animStart;
        m_tools->btnAnimate->setEnabled(cycling.animStart != 0);
    }
    // Runs after UpdatePaletteCopy, so it restores and redraws from the new logo's colours.
    StopAnimation();
    m_tools->show();
    btnInstall->setEnabled(true);
    btnSaveAs->setEnabled(true);
    // Save is enabled at once, since the imported logo has not been written yet.
    btnSave->setEnabled(true);
    Border->setColor(quv::LogoColor(LogoStream, 0));
}

void TMainForm::GetInfo()
{
    // Clears the page and shows today's date, then fills in any info stored in the stream. A
    // stored but empty date keeps today's.
    Author->clear();
    Description->clear();
    DateSaved->setText(quv::ShortDateText(m_services.clock.today()));
    const std::optional<quv::LogoInfo> info = quv::ReadLogoInfo(LogoStream);
    if (!info)
        return;
    Author->setText(quv::fromFileText(info->author));
    Description->setPlainText(quv::fromFileDescription(info->description));
    if (!info->dateSaved.empty())
        DateSaved->setText(quv::fromFileText(info->dateSaved));
}

void TMainForm::ShowLogo()
{
    // Decodes the whole logo into the hidden StartupImage and copies that picture to the visible
    // StartupShadow.
    StartupImage->setPicture(quv::DecodeLogoImage(LogoStream));
    StartupShadow->setPicture(StartupImage->Picture());
}

bool TMainForm::overwriteAllowed(const QString& path)
{
    QString error;
    const quv::OverwriteCheck check = quv::CheckLogoOverwrite(path, error);
    if (check == quv::OverwriteCheck::Allowed)
        return true;
    // endSave runs first, so the notice can go while the message is shown. A failed check reports
    // its error; any other refusal shows kNonLogoOverwriteText.
    endSave();
    if (check == quv::OverwriteCheck::Failed)
        dialogs().reportError(this, error);
    else
        showWarning(tr(quv::kNonLogoOverwriteText));
    return false;
}

void TMainForm::endSave()
{
    // The notice hides now only if its one-second timer has already run out; otherwise
    // SaveTimerTimer hides it.
    m_saveFinished = true;
    if (!SaveTimer->isActive())
        Saving->hide();
}

void TMainForm::SaveLogo(const QString& path)
{
    Saving->show();
    // Repaints at once, because the save below runs without returning to the event loop.
    Saving->repaint();
    m_saveFinished = false;
    m_lastSaveOk = false;
    SaveTimer->start();

    // Puts the stored palette back, so the cycled colours of a running test are not saved.
    StopAnimation();
    // Takes the low byte of CurrentAnimStart; 0x1F0 would give 0xF0.
    const auto animStart = static_cast<std::uint8_t>(CurrentAnimStart & 0xFF);
    // Copies at most kBitmapPartSize leading bytes. On both paths below, LogoStream becomes this
    // copy, so any bytes past that size are dropped.
    BackupStream.assign(LogoStream.begin(),
                        LogoStream.begin() +
                            std::min<std::size_t>(LogoStream.size(), quv::kBitmapPartSize));
    if (!overwriteAllowed(path)) {
        LogoStream = std::move(BackupStream);
        BackupStream.clear();
        return;
    }
    LogoStream = std::move(BackupStream);
    BackupStream.clear();

    // Reverse is written into the saved colours. PaletteCopy follows them, and the box is cleared
    // so the stored order is what plays next. StopAnimation then redraws from the new copy.
    if (m_tools->Reverse->isChecked()) {
        quv::MirrorCyclingRange(LogoStream, animStart);
        UpdatePaletteCopy();
        m_tools->Reverse->setChecked(false);
        StopAnimation();
    }
    const quv::LogoInfo info{quv::toFileText(Author->text()),
                             quv::toFileDescription(Description->toPlainText()),
                             quv::toFileText(DateSaved->text())};
    LogoStream = quv::ComposeLogoFile(LogoStream, animStart, m_tools->NoLoop->isChecked(), info);

    QString error;
    if (!quv::writeWholeFile(path, LogoStream, error)) {
        endSave();
        dialogs().reportError(this, error);
        return;
    }
    // Only a plain Save records the new stamp here, so its own write is not taken for an outside
    // change. For an imported logo, btnSaveAsClick records it.
    if (Saving->text() == tr("Saving..."))
        LogoFileDate = quv::FileStamp(path).value_or(0);
    m_lastSaveOk = true;
    endSave();
}

void TMainForm::SaveTimerTimer()
{
    // Acts as a one-shot. If the save has finished, the notice goes now; otherwise endSave hides
    // it.
    SaveTimer->stop();
    if (m_saveFinished)
        Saving->hide();
}

QString TMainForm::ChooseFileToOpen()
{
    // Starts in the stored load folder if there is one. It also offers the existing folders of the
    // recent files, each once, newest first.
    if (std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, false)) {
        if (std::optional<QString> folder = key->readString(kLoadDirectory))
            OpenDialog.folder = *folder;
    }
    OpenDialog.recentFolders.clear();
    for (const QString& file : RecentFiles()) {
        const QString folder = QFileInfo(file).absolutePath();
        if (QFileInfo(folder).isDir() && !OpenDialog.recentFolders.contains(folder))
            OpenDialog.recentFolders << folder;
    }
    return dialogs().openFile(this, OpenDialog);
}

void TMainForm::RememberLoadFolder(const QString& path)
{
    // Stored with a trailing '/'; '/data/logos/a.sys' gives '/data/logos/'.
    WriteUtilitySetting(kLoadDirectory, QFileInfo(path).absolutePath() + u'/');
}

void TMainForm::btnLoadClick()
{
    const QString path = ChooseFileToOpen();
    if (path.isEmpty())
        return;
    LoadLogo(path);
    // The folder is remembered even when the load fails.
    RememberLoadFolder(path);
}

void TMainForm::WriteUtilitySetting(const QString& name, const QString& value)
{
    QString error;
    // Creates the key if needed. An open failure fills `error` through the pointer, a write
    // failure takes the key's errorString, and either is reported.
    std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, true, &error);
    if (key && !key->writeString(name, value))
        error = key->errorString();
    if (!error.isEmpty())
        dialogs().reportError(this, error);
}

void TMainForm::btnSaveClick()
{
    // A logo without a file, such as an import, goes to Save As. The Saving text set next tells
    // SaveLogo to record the stamp.
    if (LogoFileName.isEmpty())
        return btnSaveAsClick();
    Saving->setText(tr("Saving..."));
    SaveLogo(LogoFileName);
}

void TMainForm::btnSaveAsClick()
{
    SaveDialog.filter = kFilter;
    SaveDialog.filterIndex = 3;
    // Suggests the loaded file's name, or for an import the name built in ApplyImportedLogo.
    SaveDialog.fileName = LogoFileName.isEmpty() ? m_importedName : LogoFileName;
    SaveDialog.defaultSuffix = QStringLiteral("sys");
    SaveDialog.confirmOverwrite = true;
    const QString path = dialogs().saveFile(this, SaveDialog);
    if (path.isEmpty())
        return;
    // The title changes before saving, even if the save then fails.
    setWindowTitle(tr("Quv Logo Utility - ") + QFileInfo(path).fileName());
    Saving->setText(tr("Saving As..."));
    SaveLogo(path);
    // An imported logo takes the file it was first saved to.
    if (LogoFileName.isEmpty() && LastSaveSucceeded()) {
        LogoFileName = path;
        LogoFileDate = quv::FileStamp(path).value_or(0);
    }
}

void TMainForm::AuthorChange()
{
    if (LogoLoaded())
        btnSave->setEnabled(true);
}

void TMainForm::DescriptionChange()
{
    if (LogoLoaded())
        btnSave->setEnabled(true);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{

    // Watches only presses on DateSaved; the event still passes on to the label.
    if (watched == DateSaved && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        DateSavedMouseDown(mouse->button(), mouse->buttons(), mouse->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::DateSavedMouseDown(Qt::MouseButton, Qt::MouseButtons buttons,
                                   Qt::KeyboardModifiers modifiers)
{
    // Exactly the right button with Shift, Ctrl and Alt, nothing else held.
    if (buttons != Qt::RightButton ||
        modifiers != (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    const QString current = DateSaved->text();
    // A cancelled dialog keeps the current text. Otherwise whatever was typed is kept as it is,
    // and SaveLogo writes it as the date.
    DateSaved->setText(
        dialogs().inputText(this, kCaption, tr("Enter Date to Store"), current).value_or(current));
    if (LogoLoaded())
        btnSave->setEnabled(true);
}

// The test animation.

void TMainForm::DoAnimationTimer()
{
    // Stops while working and restarts at the end, so each 50 ms gap counts from the end of a
    // tick, and the timer keeps running through ticks that do nothing.
    DoAnimation->stop();
    const auto animStart = static_cast<std::uint8_t>(CurrentAnimStart & 0xFF);
    // A tick does nothing on other pages, with no cycling range, or with a stream too short to
    // hold the table.
    if (Page->currentWidget() == LogoPage && animStart != 0 &&
        LogoStream.size() >= quv::kPixelOffset) {
        // The state is rebuilt from the tool boxes and countdown on every tick, and its countdown
        // is written back afterwards.
        quv::TestAnimation state{m_tools->Reverse->isChecked(), m_tools->NoLoop->isChecked(),
                                 m_tools->NoLoopCountdown};
        // A view into LogoStream, so the colours cycle in place; PaletteCopy keeps the stored
        // ones.
        auto table = std::span(LogoStream).subspan(quv::kPaletteOffset, quv::kPaletteSize);
        quv::TestAnimationTick(table, animStart, m_tools->NumToAnimate->Value(), state);
        m_tools->NoLoopCountdown = state.countdown;
        // A flip of the direction shows in the box, which marks the logo as changed.
        m_tools->Reverse->setChecked(state.reverse);
        // Only the colour table is replaced; the pixels are not decoded again. When the
        // full-screen view is showing, it is repainted instead of the shadow.
        StartupImage->setColorTable(quv::LogoColorTable(LogoStream));
        if (m_fullScreen->isVisible())
            m_fullScreen->update();
        else
            StartupShadow->setPicture(StartupImage->Picture());
    }
    DoAnimation->start();
}

void TMainForm::StopAnimation()
{
    // Re-enables NumToAnimate and btnPal and restores the caption. It then writes PaletteCopy over
    // the cycled table, but only when the stream holds a whole table and the copy is exactly
    // kPaletteSize.
    DoAnimation->stop();
    m_tools->NumToAnimate->setEnabled(true);
    m_tools->btnPal->setEnabled(true);
    m_tools->btnAnimate->setText(tr("Test Animation"));
    if (LogoStream.size() >= quv::kPixelOffset && PaletteCopy.size() == quv::kPaletteSize)
        std::copy(PaletteCopy.begin(), PaletteCopy.end(), LogoStream.begin() + quv::kPaletteOffset);
    if (LogoLoaded())
        ShowLogo();
}
