#include "quvlogo/main_window.h"

#include "core/logo_format.h"
#include "core/palette_cycling.h"
#include "platform/file_name.h"
#include "platform/file_stamp.h"
#include "quvlogo/app_style.h"
#include "quvlogo/full_screen.h"
#include "quvlogo/help_context.h"
#include "quvlogo/image_box.h"
#include "quvlogo/import_dialog.h"
#include "quvlogo/logo_image.h"
#include "quvlogo/progress_dialog.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/startup_options.h"
#include "widgets/quv_spin.h"
#include "widgets/url_label.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

// Tells when a dialog or message box of the program is shown.
class DialogWatch : public QObject
{
public:
    explicit DialogWatch(std::function<void()> shown) : m_shown(std::move(shown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};

const QString kUtilityKey = QStringLiteral("Software\\Quv\\Logo_Utility");
// The folder of the last file chosen in the open dialog, with a trailing '/'.
const QString kLoadDirectory = QStringLiteral("Load_Directory");
// The filter of the Load dialog chosen last, counted from 1.
const QString kLoadFilterIndex = QStringLiteral("Load_Filter");
// Values "Recent_File1" (the latest) to "Recent_File8" of that key.
const QString kRecentFile = QStringLiteral("Recent_File%1");
constexpr int kRecentFiles = 8;
const QString kCaption = QStringLiteral("Quv Animated Logo Utility");
const QString kFilter = QStringLiteral(
    "Logo & Bitmap Files|*.SYS;*.BMP|Bitmap Files|*.BMP|Logo Files|*.SYS|All Files|*.*");
// Load also lists the pictures it imports.
const QString kLoadFilter = QStringLiteral(
    "Logo & Bitmap Files|*.SYS;*.BMP|Bitmap Files|*.BMP|Logo Files|*.SYS|"
    "Pictures|*.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.WEBP;*.TIF;*.TIFF;*.SVG|All Files|*.*");

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent, int left)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, 312, 73, 25);
    button->setAutoDefault(false);
    return button;
}

} // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_services(std::move(services)),
      m_document(std::make_unique<quv::LogoDocument>(m_services.clock)),
      m_userReturn(new quv::UserReturnWatch(this)),
      m_progress(std::make_unique<quv::DialogProgress>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr("Quv Logo Utility"));
    dialogs().setErrorCaption(tr("Quv Logo Utility"));
    setFont(quv::ApplicationFont());
    setFixedSize(368, 344);
    setToolTipDuration(-1);

    createPages();
    createButtons();
    m_contextHelp = new quv::ContextHelp(this);
    attachHelp();
    createExportAction();
    createInstallActions();
    createMenus();

    DoAnimation = new QTimer(this);
    DoAnimation->setObjectName(QStringLiteral("DoAnimation"));
    DoAnimation->setInterval(50);
    SaveTimer = new QTimer(this);
    SaveTimer->setObjectName(QStringLiteral("SaveTimer"));
    SaveTimer->setInterval(1000);
    KillSplash = new QTimer(this);
    KillSplash->setObjectName(QStringLiteral("KillSplash"));
    KillSplash->setInterval(250);
    connect(DoAnimation, &QTimer::timeout, this, &MainWindow::DoAnimationTimer);
    connect(SaveTimer, &QTimer::timeout, this, &MainWindow::SaveTimerTimer);
    connect(KillSplash, &QTimer::timeout, this, &MainWindow::KillSplashTimer);

    OpenDialog.filter = kLoadFilter;

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(m_document.get(), &quv::LogoDocument::changed, this, &MainWindow::DocumentChanged);
    connect(m_document.get(), &quv::LogoDocument::fileChanged, this, &MainWindow::FileChanged);
    connect(m_document.get(), &quv::LogoDocument::modifiedChanged, this, &MainWindow::updateTitle);
    // Every edit, undo and redo can be saved; only a load disables Save again.
    connect(&m_document->undoStack(), &QUndoStack::indexChanged, this, [this] {
        if (LogoLoaded())
            btnSave->setEnabled(true);
    });
}

MainWindow::~MainWindow()
{
    // The document goes before the controls that its signals update.
    m_document->disconnect(this);
    m_document->undoStack().disconnect(this);
    QDesktopServices::unsetUrlHandler(QStringLiteral("qrc"));
    // The help window goes with the program.
    m_contextHelp->show(quv::HELP_QUIT, 0);
}

void MainWindow::setWindows(StartupOptions* tools, FullScreenView* fullScreen,
                            std::unique_ptr<SplashScreen> splash)
{
    m_tools = tools;
    m_fullScreen = fullScreen;
    m_splash = std::move(splash);
    // The splash stays on top: it goes as soon as a dialog or message box shows.
    if (m_splash) {
        m_dialogWatch = std::make_unique<DialogWatch>([this] { closeSplash(); });
        qApp->installEventFilter(m_dialogWatch.get());
    }
}

void MainWindow::createPages()
{
    Page = new QTabWidget(this);
    Page->setObjectName(QStringLiteral("Page"));
    Page->setGeometry(5, 7, 359, 299);
    createLogoPage();
    createInfoPage();
    createAboutPage();
    Page->setCurrentWidget(LogoPage);
    connect(Page, &QTabWidget::currentChanged, this, &MainWindow::PageChange);
}

void MainWindow::createLogoPage()
{
    LogoPage = new QWidget;
    LogoPage->setObjectName(QStringLiteral("LogoPage"));
    Page->addTab(LogoPage, tr("Logo"));

    Border = new DropPanel(tr("Startup Logo, 'Load' to Select Image"), LogoPage);
    Border->setObjectName(QStringLiteral("Border"));
    Border->setGeometry(10, 10, 331, 251);

    StartupImage = new ImageBox(Border);
    StartupImage->setObjectName(QStringLiteral("StartupImage"));
    StartupImage->setGeometry(5, 5, 320, 240);
    StartupImage->hide();

    StartupShadow = new ImageBox(Border);
    StartupShadow->setObjectName(QStringLiteral("StartupShadow"));
    StartupShadow->setGeometry(5, 5, 320, 240);
    connect(StartupShadow, &ImageBox::DblClick, this, &MainWindow::StartupShadowDblClick);
    connect(Border, &DropPanel::FilesDropped, this, &MainWindow::BorderFilesDropped);
}

void MainWindow::createInfoPage()
{
    InfoPage = new QWidget;
    InfoPage->setObjectName(QStringLiteral("InfoPage"));
    Page->addTab(InfoPage, tr("Info"));

    // InfoPanel fills the page and carries its controls.
    auto* panel = new QFrame(InfoPage);
    panel->setObjectName(QStringLiteral("InfoPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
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
    Description->setTabChangesFocus(true);
    DescriptionLabel->setBuddy(Description);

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

    connect(Author, &QLineEdit::textChanged, this, &MainWindow::AuthorChange);
    connect(Description, &QPlainTextEdit::textChanged, this, &MainWindow::DescriptionChange);
}

void MainWindow::createAboutPage()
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

    const auto makeLink = [this](const QString& name, const QString& url, const QRect& geometry) {
        auto* link = new UrlLabel(About);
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
    for (UrlLabel* link : {URLSupport, URLWeb})
        connect(link, &UrlLabel::openFailed, this, &MainWindow::reportUnopenedLink);
}

void MainWindow::createButtons()
{
    btnLoad = makeButton(tr("&Load"), QStringLiteral("btnLoad"), this, 28);
    btnSave = makeButton(tr("&Save"), QStringLiteral("btnSave"), this, 108);
    btnSaveAs = makeButton(tr("Save &As"), QStringLiteral("btnSaveAs"), this, 188);
    btnInstall = makeButton(tr("Install"), QStringLiteral("btnInstall"), this, 268);
    btnSave->setEnabled(false);
    btnSaveAs->setEnabled(false);
    btnInstall->setEnabled(false);

    Saving = new QLabel(tr("Saving..."), this);
    Saving->setObjectName(QStringLiteral("Saving"));
    Saving->setGeometry(126, 208, 116, 49);
    Saving->setAlignment(Qt::AlignCenter);
    Saving->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Saving->setLineWidth(2);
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

    connect(btnLoad, &QPushButton::clicked, this, &MainWindow::btnLoadClick);
    connect(btnSave, &QPushButton::clicked, this, &MainWindow::btnSaveClick);
    connect(btnSaveAs, &QPushButton::clicked, this, &MainWindow::btnSaveAsClick);
    connect(btnInstall, &QPushButton::clicked, this, &MainWindow::btnInstallClick);
}

void MainWindow::createMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // A command of the menu presses its button, so it is off while the button is.
    const auto buttonAction = [this](QMenu* menu, const QString& text, QPushButton* button,
                                     const QList<QKeySequence>& keys) {
        QAction* action = menu->addAction(text);
        action->setShortcuts(keys);
        action->setEnabled(button->isEnabled());
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
        button->installEventFilter(this);
        m_buttonActions.insert(button, action);
        return action;
    };
    QMenu* file = MainMenu->addMenu(tr("&File"));
    mLoad = buttonAction(file, tr("&Load..."), btnLoad, {QKeySequence::Open});
    mOpenRecent = file->addMenu(tr("Open &Recent"));
    connect(mOpenRecent, &QMenu::aboutToShow, this, &MainWindow::OpenRecentPopup);
    file->addAction(mOpenInstalled);
    mSave = buttonAction(file, tr("&Save"), btnSave, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    mSaveAs = buttonAction(file, tr("Save &As..."), btnSaveAs,
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    file->addSeparator();
    file->addAction(mExportAnimation);
    file->addSeparator();
    mInstall = buttonAction(file, tr("&Install..."), btnInstall, {});
    file->addSeparator();
    mQuit = file->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);

    QMenu* edit = MainMenu->addMenu(tr("&Edit"));
    mUndo = document().undoStack().createUndoAction(this, tr("&Undo"));
    mUndo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    mRedo = document().undoStack().createRedoAction(this, tr("&Redo"));
    mRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(mUndo);
    edit->addAction(mRedo);

    QMenu* help = MainMenu->addMenu(tr("&Help"));
    mHelpContents = help->addAction(tr("&Contents"), this, [this] {
        openHelpPage(QUrl(QStringLiteral("qrc:/help/contents.html")));
    });
    mAbout = help->addAction(tr("&About"), this, [this] { Page->setCurrentWidget(About); });
    for (QMenu* menu : {file, edit, help})
        menu->setFont(font());

    // The bar sits above the client area, which keeps its layout one bar lower.
    const int barHeight = MainMenu->sizeHint().height();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != MainMenu && !child->isWindow())
            child->move(child->pos() + QPoint(0, barHeight));
    }
    MainMenu->setGeometry(0, 0, width(), barHeight);
    setFixedSize(width(), height() + barHeight);
}

QStringList MainWindow::RecentFiles()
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

void MainWindow::rememberRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, true);
    if (!key)
        return;
    for (int k = 1; k <= std::min<int>(kRecentFiles, int(files.size())); ++k)
        key->writeString(kRecentFile.arg(k), files[k - 1]);
}

// Start-up and the application's hooks.

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void MainWindow::FormShow()
{
    const QStringList& args = m_services.arguments;
    // A name that opens nothing is reported, as Load reports it.
    if (args.size() == 1) {
        LoadLogo(args.first());
        if (LogoLoaded())
            OpenDialog.fileName = args.first();
    }
    Border->setAcceptFiles(true);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    AppOnActivate();
            });
    connect(m_userReturn, &quv::UserReturnWatch::userReturned, this, [this] {
        m_userReturned = true;
        AppOnActivate();
    });
    KillSplash->start();
}

void MainWindow::KillSplashTimer()
{
    KillSplash->stop();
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
    closeSplash();
}

void MainWindow::closeSplash()
{
    m_splash.reset();
    // Not deleted here: this may run inside its own filter.
    if (m_dialogWatch)
        m_dialogWatch.release()->deleteLater();
}

void MainWindow::PageChange()
{
    Page->currentWidget()->setFocus();
    if (Page->currentWidget() == LogoPage)
        LogoPageEnter();
    else if (Page->currentWidget() == InfoPage)
        InfoPageEnter();
}

void MainWindow::LogoPageEnter()
{
    if (LogoLoaded() && m_tools)
        m_tools->show();
}

void MainWindow::InfoPageEnter()
{
    if (m_tools)
        m_tools->hide();
}

void MainWindow::openHelpPage(const QUrl& url)
{
    m_contextHelp->book().showPage(url);
}

void MainWindow::reportUnopenedLink(const QString& target)
{
    const QUrl url = QUrl::fromUserInput(target);
    const QString reason =
        url.isLocalFile()
            ? tr("The file is not there; it is installed with the program (make install).")
            : tr("No program to open it was found; install xdg-utils, or copy the address into "
                 "your browser or mail program.");
    dialogs().message(this, QMessageBox::Warning, tr("Quv Logo Utility"),
                      tr("Could not open %1\n%2").arg(target, reason), QMessageBox::Ok);
}

void MainWindow::StartupShadowDblClick()
{
    m_fullScreen->setPicture(StartupImage->Picture());
    m_fullScreen->showFullScreen();
}

void MainWindow::BorderFilesDropped(const QStringList& paths)
{
    // Only the first name of a drop counts; a folder or a vanished file is ignored.
    if (paths.isEmpty() || !quv::isRegularFile(paths.first()) || !MaybeSave())
        return;
    LoadLogo(paths.first());
    if (LogoLoaded())
        OpenDialog.fileName = paths.first();
}

void MainWindow::AppOnActivate()
{
    // Our own question passes the focus back and forth while it is open.
    const QString file = document().fileName();
    if (file.isEmpty() || m_askingReload)
        return;
    const bool returned = std::exchange(m_userReturned, false);
    const std::optional<quint32> stamp = quv::FileStamp(file);
    if (!stamp || *stamp == document().fileDate() || stamp == m_invalidStamp)
        return;
    if (stamp == m_declinedStamp && !returned)
        return;
    m_askingReload = true;
    const QMessageBox::StandardButton answer = dialogs().message(
        this, QMessageBox::Information, tr("Information"),
        tr("Source file has been modified, reload ?"), QMessageBox::Yes | QMessageBox::No);
    m_askingReload = false;
    // A visit elsewhere while the question was open has had its answer.
    m_userReturned = false;
    if (answer != QMessageBox::Yes) {
        m_declinedStamp = stamp;
        return;
    }
    quv::Bytes logo;
    QString error;
    switch (ReadBitmapFile(file, logo, error)) {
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
    StopAnimation();
    // An undoable step: the edits made before the reload are one Undo away.
    document().reload(std::move(logo), *stamp);
}

// The document.

MainWindow::ReadResult MainWindow::ReadBitmapFile(const QString& path, quv::Bytes& bitmap,
                                                  QString& error)
{
    return static_cast<ReadResult>(
        quv::LogoDocument::readBitmapFile(path, bitmap, error, m_progress.get()));
}

void MainWindow::showWarning(const QString& text)
{
    dialogs().message(this, QMessageBox::Warning, kCaption, text, QMessageBox::Ok);
}

void MainWindow::LoadLogo(const QString& path)
{
    QString error;
    switch (document().load(path, error, m_progress.get())) {
    case quv::LogoDocument::ReadResult::Unreadable:
        dialogs().reportError(this, error);
        return;
    case quv::LogoDocument::ReadResult::Invalid:
        if (quv::ImportOffer offer = OfferPictureImport(windowServices(), this, path);
            offer.offered) {
            if (offer.imported)
                ApplyImportedLogo(std::move(offer.imported->logo), offer.imported->pictureName);
            // An imported picture is offered again, to import it once more.
            if (document().fileName().isEmpty() &&
                document().importedFrom() == QFileInfo(path).fileName())
                rememberRecentFile(QFileInfo(path).absoluteFilePath());
            return;
        }
        showWarning(tr("Invalid File Format") + u'\n' + error);
        return;
    case quv::LogoDocument::ReadResult::Ok:
        break;
    }
    rememberRecentFile(QFileInfo(path).absoluteFilePath());
    m_tools->show();
    btnSave->setEnabled(false);
}

void MainWindow::FileChanged()
{
    // A new file: its stamp is the one to watch, and its colours start unturned.
    m_declinedStamp.reset();
    m_invalidStamp.reset();
    m_shift = 0;
    updateTitle();
    DocumentChanged();
}

void MainWindow::DocumentChanged()
{
    const bool hadLogo = std::exchange(m_showsLogo, LogoLoaded());
    btnSaveAs->setEnabled(LogoLoaded());
    btnInstall->setEnabled(LogoLoaded());
    if (!LogoLoaded()) {
        ShowNoLogo();
        return;
    }
    if (!hadLogo && Page->currentWidget() == LogoPage)
        m_tools->show();
    GetInfo();
    m_tools->ShowSettings();
    ShowLogo();
    Border->setColor(quv::LogoColor(document().stream(), 0));
}

void MainWindow::ShowNoLogo()
{
    StopAnimation();
    btnSave->setEnabled(false);
    m_tools->hide();
    m_fullScreen->hide();
    StartupImage->setPicture(QImage());
    StartupShadow->setPicture(QImage());
    Border->setColor(palette().color(QPalette::Window));
    GetInfo();
}

QString MainWindow::DocumentName() const
{
    // An imported logo has no file yet: its picture names it.
    if (const QString& file = document().fileName(); !file.isEmpty())
        return QFileInfo(file).fileName();
    if (const QString& picture = document().importedFrom(); !picture.isEmpty())
        return tr("%1 (imported)").arg(picture);
    return QString();
}

void MainWindow::updateTitle()
{
    const QString name = DocumentName();
    setWindowTitle(name.isEmpty() ? tr("Quv Logo Utility")
                                  : tr("Quv Logo Utility - %1[*]").arg(name));
    setWindowModified(document().isModified());
}

void MainWindow::ApplyImportedLogo(quv::Bytes logo, const QString& pictureName)
{
    StopAnimation();
    if (pictureName.isEmpty()) {
        document().applyBand(std::move(logo));
        return;
    }
    document().importPicture(std::move(logo), pictureName);
    m_tools->show();
}

void MainWindow::GetInfo()
{
    // Setting the fields is no edit of the document.
    const QScopedValueRollback<bool> showing(m_showingDocument, true);
    if (Author->text() != document().author())
        Author->setText(document().author());
    if (Description->toPlainText() != document().description())
        Description->setPlainText(document().description());
    DateSaved->setText(document().date());
}

quv::Bytes MainWindow::ShownColorTable() const
{
    return document().colorTable(m_shift);
}

QList<QRgb> MainWindow::frameColors() const
{
    const quv::Bytes& logo = document().stream();
    quv::Bytes header(logo.begin(), logo.begin() + quv::kPixelOffset);
    const quv::Bytes table = ShownColorTable();
    std::copy(table.begin(), table.end(), header.begin() + quv::kPaletteOffset);
    return quv::LogoColorTable(header);
}

void MainWindow::ShowLogo()
{
    StartupImage->setPicture(quv::DecodeLogoImage(document().stream()));
    if (m_shift != 0)
        StartupImage->setColorTable(frameColors());
    StartupShadow->setPicture(StartupImage->Picture());
    if (m_fullScreen->isVisible())
        m_fullScreen->setPicture(StartupImage->Picture());
}

void MainWindow::endSave()
{
    m_saveFinished = true;
    if (!SaveTimer->isActive())
        Saving->hide();
}

void MainWindow::SaveLogo(const QString& path, quv::LogoDocument::SaveKind kind)
{
    Saving->show();
    Saving->repaint();
    m_saveFinished = false;
    m_lastSaveOk = false;
    SaveTimer->start();

    StopAnimation();
    QString error;
    const quv::LogoDocument::SaveResult result = document().save(path, kind, error);
    endSave();
    switch (result) {
    case quv::LogoDocument::SaveResult::Saved:
        m_lastSaveOk = true;
        // A file of the user's, offered again; an installation's temporary copy is not.
        if (kind != quv::LogoDocument::SaveKind::Copy)
            rememberRecentFile(QFileInfo(path).absoluteFilePath());
        break;
    case quv::LogoDocument::SaveResult::Refused:
        showWarning(tr(quv::kNonLogoOverwriteText));
        break;
    case quv::LogoDocument::SaveResult::Failed:
        dialogs().reportError(this, error);
        break;
    }
}

void MainWindow::SaveTimerTimer()
{
    SaveTimer->stop();
    if (m_saveFinished)
        Saving->hide();
}

QString MainWindow::ChooseFileToOpen()
{
    if (std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, false)) {
        if (std::optional<QString> folder = key->readString(kLoadDirectory))
            OpenDialog.folder = *folder;
        if (std::optional<QString> filter = key->readString(kLoadFilterIndex))
            OpenDialog.filterIndex = std::max(1, filter->toInt());
    }
    OpenDialog.recentFolders.clear();
    for (const QString& file : RecentFiles()) {
        const QString folder = QFileInfo(file).absolutePath();
        if (quv::isFolder(folder) && !OpenDialog.recentFolders.contains(folder))
            OpenDialog.recentFolders << folder;
    }
    const QString path = dialogs().openFile(this, OpenDialog);
    // The filter left chosen is the one the next Load starts with.
    if (!path.isEmpty() && OpenDialog.chosenFilterIndex > 0)
        WriteUtilitySetting(kLoadFilterIndex, QString::number(OpenDialog.chosenFilterIndex));
    return path;
}

void MainWindow::RememberLoadFolder(const QString& path)
{
    WriteUtilitySetting(kLoadDirectory, QFileInfo(path).absolutePath() + u'/');
}

void MainWindow::btnLoadClick()
{
    if (!MaybeSave())
        return;
    const QString path = ChooseFileToOpen();
    if (path.isEmpty())
        return;
    LoadLogo(path);
    RememberLoadFolder(path);
}

void MainWindow::OpenRecentPopup()
{
    mOpenRecent->clear();
    const QStringList files = RecentFiles();
    for (int k = 0; k < files.size(); ++k) {
        const QString& file = files[k];
        // "&1 name" as file menus number their recent files; a '&' in the name stays one.
        QString name = QFileInfo(file).fileName();
        name.replace(u'&', QStringLiteral("&&"));
        QAction* action = mOpenRecent->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(name));
        action->setToolTip(file);
        action->setStatusTip(file);
        connect(action, &QAction::triggered, this, [this, file] { OpenRecentClick(file); });
    }
    if (files.isEmpty())
        mOpenRecent->addAction(tr("No Recent Files"))->setEnabled(false);
}

void MainWindow::OpenRecentClick(const QString& path)
{
    if (!MaybeSave())
        return;
    // A file that is gone says so through the load's error.
    LoadLogo(path);
    if (LogoLoaded() && document().fileName() == path)
        OpenDialog.fileName = path;
}

bool MainWindow::MaybeSave()
{
    if (!LogoLoaded() || !document().isModified())
        return true;
    switch (dialogs().askToSaveChanges(this, kCaption, DocumentName())) {
    case QMessageBox::Save:
        btnSaveClick();
        return LastSaveSucceeded();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    // The windows that belong to this one go with it, so that the program ends.
    m_tools->hide();
    m_fullScreen->hide();
    event->accept();
}

void MainWindow::WriteUtilitySetting(const QString& name, const QString& value)
{
    QString error;
    std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, true, &error);
    if (key && !key->writeString(name, value))
        error = key->errorString();
    if (!error.isEmpty())
        dialogs().reportError(this, error);
}

void MainWindow::btnSaveClick()
{
    // An imported logo has no file yet.
    if (document().fileName().isEmpty())
        return btnSaveAsClick();
    Saving->setText(tr("Saving..."));
    SaveLogo(document().fileName(), quv::LogoDocument::SaveKind::Save);
}

void MainWindow::btnSaveAsClick()
{
    SaveDialog.filter = kFilter;
    SaveDialog.filterIndex = 3;
    const QString& picture = document().importedFrom();
    SaveDialog.fileName = !picture.isEmpty()
                              ? QFileInfo(picture).completeBaseName() + QStringLiteral(".sys")
                              : document().fileName();
    SaveDialog.defaultSuffix = QStringLiteral("sys");
    SaveDialog.confirmOverwrite = true;
    const QString path = dialogs().saveFile(this, SaveDialog);
    if (path.isEmpty())
        return;
    Saving->setText(tr("Saving As..."));
    // The title follows the document's file, which a successful Save As moves.
    SaveLogo(path, quv::LogoDocument::SaveKind::SaveAs);
}

void MainWindow::AuthorChange()
{
    if (!m_showingDocument)
        document().setAuthor(Author->text());
}

void MainWindow::DescriptionChange()
{
    if (!m_showingDocument)
        document().setDescription(Description->toPlainText());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{

    if (auto* button = qobject_cast<QWidget*>(watched);
        button && event->type() == QEvent::EnabledChange) {
        if (QAction* action = m_buttonActions.value(button))
            action->setEnabled(button->isEnabled());
    }

    if (watched == DateSaved && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        DateSavedMouseDown(mouse->button(), mouse->buttons(), mouse->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::DateSavedMouseDown(Qt::MouseButton, Qt::MouseButtons buttons,
                                    Qt::KeyboardModifiers modifiers)
{
    // Exactly the right button with Shift, Ctrl and Alt, nothing else held.
    if (buttons != Qt::RightButton ||
        modifiers != (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    const QString current = DateSaved->text();
    const QString date =
        dialogs().inputText(this, kCaption, tr("Enter Date to Store"), current).value_or(current);
    // Without a logo the label keeps the answer until a load fills it.
    DateSaved->setText(date);
    document().setDate(date);
}

// The test animation: view state only, the frame on show is the stored colours turned to the
// shift; a tick never writes the document.

void MainWindow::DoAnimationTimer()
{
    DoAnimation->stop();
    const auto animStart = static_cast<std::uint8_t>(document().animStart() & 0xFF);
    if (Page->currentWidget() == LogoPage && LogoLoaded() && animStart != 0) {
        quv::TestAnimation state{m_tools->Reverse->isChecked(), document().noLoop(),
                                 m_tools->NoLoopCountdown};
        m_shift += quv::TestAnimationStep(animStart, m_tools->NumToAnimate->Value(), state);
        m_tools->NoLoopCountdown = state.countdown;
        // The No Loop swing turns the direction the box shows, not the document's setting.
        m_tools->ShowDirection(state.reverse);
        StartupImage->setColorTable(frameColors());
        if (m_fullScreen->isVisible())
            m_fullScreen->setPicture(StartupImage->Picture());
        else
            StartupShadow->setPicture(StartupImage->Picture());
    }
    DoAnimation->start();
}

void MainWindow::StopAnimation()
{
    DoAnimation->stop();
    m_tools->NumToAnimate->setEnabled(true);
    m_tools->btnPal->setEnabled(true);
    m_tools->btnAnimate->setText(tr("Test Animation"));
    m_tools->ShowDirection(document().reverse());
    m_shift = 0;
    if (LogoLoaded()) {
        // The full-screen preview keeps its frame until it is shown again.
        StartupImage->setPicture(quv::DecodeLogoImage(document().stream()));
        StartupShadow->setPicture(StartupImage->Picture());
    }
}

void MainWindow::attachHelp()
{
    quv::ContextHelp& help = *m_contextHelp;
    help.attachWhatsThis(btnLoad, quv::kHelpLoad);
    help.attachWhatsThis(btnSave, quv::kHelpSave);
    help.attachWhatsThis(btnSaveAs, quv::kHelpSaveAs);
    help.attachWhatsThis(btnInstall, quv::kHelpInstall);
    help.attachWhatsThis(StartupShadow, quv::kHelpLogoPicture);
    help.attachEditMenu(Author, quv::kHelpAuthor);
    help.attachEditMenu(Description, quv::kHelpDescription);
    help.attachWhatsThis(URLSupport, quv::kHelpSupportLink);
    help.attachWhatsThis(URLWeb, quv::kHelpWebLink);
    help.addWindow(this, true);
}
