/*
 * Builds and runs the main window: Logo, Info and About tabs above Load, Save, Save As and Install
 * buttons, with File, Edit, Logo and Help menus whose commands mirror those buttons. A
 * LogoDocument holds the logo bytes and the undo stack. Its changed, fileChanged and
 * modifiedChanged signals drive the picture, the Info fields, the title and the button states, and
 * edits and menu commands write back through its setters. A TestAnimation recolours the frame on
 * show through its colour table without writing the document. One settings key keeps the last load
 * folder and filter, the date of the last run and up to eight recent files. After the first show,
 * a lone command-line argument is loaded, dropped files are accepted, and the open file's stamp is
 * checked whenever the program becomes active again.
 */
#include "quvlogo/main_window.h"

#include "core/logo_format.h"
#include "core/palette_cycling.h"
#include "platform/file_name.h"
#include "platform/file_stamp.h"
#include "quvlogo/app_style.h"
#include "quvlogo/help_context.h"
#include "quvlogo/image_box.h"
#include "quvlogo/import_dialog.h"
#include "quvlogo/logo_image.h"
#include "quvlogo/progress_dialog.h"
#include "quvlogo/test_animation.h"
#include "widgets/url_label.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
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
    // Installed on the whole application, so it sees the Show event of every object; returning
    // false lets each event reach its target unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // qobject_cast also matches subclasses, so a QMessageBox or any other QDialog that shows
        // calls the callback.
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};

// Every value this window stores lives under this one key of m_services.settings.
const QString kUtilityKey = QStringLiteral("Software\\Quv\\Logo_Utility");
// The folder of the last file chosen in the open dialog, with a trailing '/'.
const QString kLoadDirectory = QStringLiteral("Load_Directory");
// The filter of the Load dialog chosen last, counted from 1.
const QString kLoadFilterIndex = QStringLiteral("Load_Filter");
// Values "Recent_File1" (the latest) to "Recent_File8" of that key.
const QString kRecentFile = QStringLiteral("Recent_File%1");
// recentFiles reads at most this many entries and rememberRecentFile writes at most this many, so
// the stored list never grows past it.
constexpr int kRecentFiles = 8;
const QString kCaption = QStringLiteral("Quv Animated Logo Utility");
// Descriptions and patterns alternate, split by '|', with ';' between the patterns of one entry.
const QString kFilter = QStringLiteral(
    "Logo & Bitmap Files|*.SYS;*.BMP|Bitmap Files|*.BMP|Logo Files|*.SYS|All Files|*.*");
// Load also lists the pictures it imports.
const QString kLoadFilter = QStringLiteral(
    "Logo & Bitmap Files|*.SYS;*.BMP|Bitmap Files|*.BMP|Logo Files|*.SYS|"
    "Pictures|*.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.WEBP;*.TIF;*.TIFF;*.SVG|All Files|*.*");

// The object name given here is the one createMenus turns into the name of the button's menu
// action.
QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_services(std::move(services)),
      m_document(std::make_unique<quv::LogoDocument>(m_services.clock)),
      m_animation(new TestAnimation(*m_document, this)),
      m_userReturn(new quv::UserReturnWatch(this)),
      m_progress(std::make_unique<quv::DialogProgress>())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(tr("Quv Logo Utility"));
    dialogs().setErrorCaption(tr("Quv Logo Utility"));
    setFont(quv::ApplicationFont());
    setToolTipDuration(-1);

    // The order counts: attachHelp needs the pages' controls and the buttons, and createMenus
    // needs the export and install actions as well as everything layOut places.
    createPages();
    createButtons();
    m_contextHelp = new quv::ContextHelp(this);
    attachHelp();
    createExportAction();
    createInstallActions();
    createMenus();

    m_saveTimer = new QTimer(this);
    m_saveTimer->setObjectName(QStringLiteral("saveTimer"));
    // The Saving notice stays up at least this long; endSave and onSaveTimer share the hiding.
    m_saveTimer->setInterval(1000);
    m_splashTimer = new QTimer(this);
    m_splashTimer->setObjectName(QStringLiteral("splashTimer"));
    // The first splash phase: onSplashTimer runs 250 ms after the first show and then sets the
    // real duration.
    m_splashTimer->setInterval(250);
    connect(m_animation, &TestAnimation::frameChanged, this, &MainWindow::showFrame);
    connect(m_animation, &TestAnimation::runningChanged, this, &MainWindow::showRunning);
    connect(m_saveTimer, &QTimer::timeout, this, &MainWindow::onSaveTimer);
    connect(m_splashTimer, &QTimer::timeout, this, &MainWindow::onSplashTimer);

    m_openRequest.filter = kLoadFilter;

    // Centres the window on the primary screen at the size createMenus set with minimumSizeHint;
    // without a screen, the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(m_document.get(), &quv::LogoDocument::changed, this, &MainWindow::onDocumentChanged);
    connect(m_document.get(), &quv::LogoDocument::fileChanged, this, &MainWindow::onFileChanged);
    // updateTitle turns the modified flag into the '*' of the title's [*] placeholder.
    connect(m_document.get(), &quv::LogoDocument::modifiedChanged, this, &MainWindow::updateTitle);
    // Every edit, undo and redo can be saved; only a load disables Save again.
    connect(&m_document->undoStack(), &QUndoStack::indexChanged, this, [this] {
        if (hasLogo())
            m_saveButton->setEnabled(true);
    });
}

MainWindow::~MainWindow()
{
    // The document goes before the controls that its signals update, here and in the windows
    // that this one owns.
    m_animation->stop();
    // disconnect() with no arguments drops every connection of these objects' signals, so none of
    // them can call a slot of this window while its members are torn down.
    m_animation->disconnect();
    m_document->disconnect();
    m_document->undoStack().disconnect();
    // createAboutPage registered this window for qrc links; removing the handler leaves
    // QDesktopServices pointing at no destroyed window.
    QDesktopServices::unsetUrlHandler(QStringLiteral("qrc"));
    // The help window goes with the program.
    m_contextHelp->show(quv::HELP_QUIT, 0);
}

void MainWindow::setSplash(std::unique_ptr<QWidget> splash)
{
    m_splash = std::move(splash);
    // The splash stays on top: it goes as soon as a dialog or message box shows.
    if (m_splash) {
        m_dialogWatch = std::make_unique<DialogWatch>([this] { closeSplash(); });
        // Filtering the application, not one widget, is what lets it see dialogs of any owner; the
        // lambda ends the splash at the first one.
        qApp->installEventFilter(m_dialogWatch.get());
    }
}

void MainWindow::createPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    createLogoPage();
    createInfoPage();
    createAboutPage();
    m_pages->setCurrentWidget(m_logoPage);
    // Connected only after the tabs exist and the Logo page is chosen, so building the pages runs
    // no onPageChanged before the window is ready.
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
}

void MainWindow::createLogoPage()
{
    m_logoPage = new QWidget;
    m_logoPage->setObjectName(QStringLiteral("logoPage"));
    m_pages->addTab(m_logoPage, tr("Logo"));

    m_logoPanel = new DropPanel(tr("Startup Logo, 'Load' to Select Image"), m_logoPage);
    m_logoPanel->setObjectName(QStringLiteral("logoPanel"));
    auto* fill = new QVBoxLayout(m_logoPage);
    fill->setContentsMargins(10, 10, 11, 11);
    fill->addWidget(m_logoPanel);

    // The decoded logo at the frame on show, which the full-screen view draws too.
    m_logoImage = new ImageBox(m_logoPanel);
    m_logoImage->setObjectName(QStringLiteral("logoImage"));
    m_logoImage->hide();

    // The logo as a screen shows it, 4:3 however large the window grows.
    m_logoView = new ImageBox(m_logoPanel);
    m_logoView->setObjectName(QStringLiteral("logoView"));
    m_logoView->setAspect(QSize(4, 3));
    m_logoView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* view = new QVBoxLayout(m_logoPanel);
    view->setContentsMargins(5, 5, 5, 5);
    view->addWidget(m_logoView);
    connect(m_logoView, &ImageBox::doubleClicked, this, &MainWindow::showFullScreenPreview);
    // The panel takes drops only once onFirstShow calls setAcceptFiles(true).
    connect(m_logoPanel, &DropPanel::filesDropped, this, &MainWindow::onFilesDropped);
}

void MainWindow::createInfoPage()
{
    m_infoPage = new QWidget;
    m_infoPage->setObjectName(QStringLiteral("infoPage"));
    m_pages->addTab(m_infoPage, tr("Info"));

    // The panel fills the page and carries its controls.
    auto* panel = new QFrame(m_infoPage);
    panel->setObjectName(QStringLiteral("infoPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    auto* fill = new QVBoxLayout(m_infoPage);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(panel);

    auto* authorLabel = new QLabel(tr("Author:"), panel);
    m_authorEdit = new QLineEdit(panel);
    m_authorEdit->setObjectName(QStringLiteral("authorEdit"));
    authorLabel->setBuddy(m_authorEdit);

    auto* descriptionLabel = new QLabel(tr("Description:"), panel);
    m_descriptionEdit = new QPlainTextEdit(panel);
    m_descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    // Tab moves to the next control instead of typing a tab into the description.
    m_descriptionEdit->setTabChangesFocus(true);
    descriptionLabel->setBuddy(m_descriptionEdit);

    m_dateLabel = new QLabel(QStringLiteral("01/01/96"), panel);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_dateLabel->setAlignment(Qt::AlignCenter);
    // eventFilter sees this label's mouse presses and hands them to onDateClicked.
    m_dateLabel->installEventFilter(this);

    auto* infoNote =
        new QLabel(tr("Information on this page is saved with the logo, however if the logo "
                      "is edited with a graphics editor, the information may be lost."),
                   panel);
    infoNote->setObjectName(QStringLiteral("infoNote"));
    infoNote->setAlignment(Qt::AlignCenter);
    infoNote->setWordWrap(true);

    // The fields in a centred column, the note across the page below.
    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(40, 0, 40, 0);
    fields->setSpacing(2);
    fields->addWidget(authorLabel);
    fields->addWidget(m_authorEdit);
    fields->addSpacing(14);
    fields->addWidget(descriptionLabel);
    // Stretch 1 gives the description all the height the column gains.
    fields->addWidget(m_descriptionEdit, 1);
    fields->addSpacing(6);
    fields->addWidget(m_dateLabel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 6);
    column->addLayout(fields, 1);
    column->addWidget(infoNote);

    // textChanged also fires when showInfo fills the fields; the handlers use m_showingDocument to
    // tell those from the user's typing.
    connect(m_authorEdit, &QLineEdit::textChanged, this, &MainWindow::onAuthorEdited);
    connect(m_descriptionEdit, &QPlainTextEdit::textChanged, this,
            &MainWindow::onDescriptionEdited);
}

void MainWindow::createAboutPage()
{
    m_aboutPage = new QWidget;
    m_aboutPage->setObjectName(QStringLiteral("aboutPage"));
    m_pages->addTab(m_aboutPage, tr("About"));

    auto* frame = new QFrame(m_aboutPage);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* fill = new QVBoxLayout(m_aboutPage);
    fill->setContentsMargins(6, 6, 6, 6);
    fill->addWidget(frame);

    // The program's name, version and notice in a raised box.
    auto* box = new QFrame(frame);
    box->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* aboutPicture = new QLabel(box);
    aboutPicture->setPixmap(quv::ProgramPixmap(QSize(35, 36)));
    auto* aboutTitle = new QLabel(tr("Animated Logo Utility"), box);
    aboutTitle->setFont(quv::TitleFont());
    auto* versionLabel = new QLabel(quv::FileVersionText(), box);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setAlignment(Qt::AlignCenter);
    auto* noticeLabel = new QLabel(quv::NoticeText(), box);
    noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    noticeLabel->setAlignment(Qt::AlignCenter);
    noticeLabel->setWordWrap(true);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(aboutPicture);
    titleRow->addWidget(aboutTitle, 1);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 6, 12, 6);
    boxColumn->setSpacing(2);
    boxColumn->addLayout(titleRow);
    boxColumn->addWidget(versionLabel);
    boxColumn->addWidget(noticeLabel);

    // Each link is an underlined, wrapped, centred UrlLabel in dark blue, showing LinkCaption of
    // its address, with the full address as its tooltip.
    const auto makeLink = [frame](const QString& name, const QString& url) {
        auto* link = new UrlLabel(frame);
        link->setObjectName(name);
        link->setURL(url);
        link->setText(quv::LinkCaption(url));
        link->setToolTip(url);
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
    m_supportLink = makeLink(QStringLiteral("supportLink"), quv::SupportUrl());
    m_webLink = makeLink(QStringLiteral("webLink"), quv::WebUrl());
    // The help book's pages open in its own window.
    QDesktopServices::setUrlHandler(QStringLiteral("qrc"), this, "openHelpPage");
    // A link that fails to open is reported through reportUnopenedLink.
    for (UrlLabel* link : {m_supportLink, m_webLink})
        connect(link, &UrlLabel::openFailed, this, &MainWindow::reportUnopenedLink);

    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(30, 15, 30, 15);
    column->addWidget(box);
    column->addStretch(1);
    column->addWidget(m_supportLink);
    column->addStretch(1);
    column->addWidget(m_webLink);
    column->addStretch(1);
}

void MainWindow::createButtons()
{
    m_loadButton = makeButton(tr("&Load"), QStringLiteral("loadButton"), this);
    m_saveButton = makeButton(tr("&Save"), QStringLiteral("saveButton"), this);
    m_saveAsButton = makeButton(tr("Save &As"), QStringLiteral("saveAsButton"), this);
    m_installButton = makeButton(tr("Install"), QStringLiteral("installButton"), this);
    // These stay off until there is a logo: onDocumentChanged enables Save As and Install, and the
    // undo stack's index change enables Save.
    m_saveButton->setEnabled(false);
    m_saveAsButton->setEnabled(false);
    m_installButton->setEnabled(false);

    // Shown over the pages while a save runs.
    m_savingLabel = new QLabel(tr("Saving..."), this);
    m_savingLabel->setObjectName(QStringLiteral("savingLabel"));
    m_savingLabel->setAlignment(Qt::AlignCenter);
    m_savingLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_savingLabel->setLineWidth(2);
    m_savingLabel->setAutoFillBackground(true);
    QFont bold = font();
    bold.setPixelSize(16);
    bold.setBold(true);
    m_savingLabel->setFont(bold);
    m_savingLabel->setMargin(12);
    QPalette highlight = m_savingLabel->palette();
    // Takes the style's selection colours, so the notice stands out from the pages under it.
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::HighlightedText));
    m_savingLabel->setPalette(highlight);
    m_savingLabel->hide();

    connect(m_loadButton, &QPushButton::clicked, this, &MainWindow::load);
    connect(m_saveButton, &QPushButton::clicked, this, &MainWindow::save);
    connect(m_saveAsButton, &QPushButton::clicked, this, &MainWindow::saveAs);
    connect(m_installButton, &QPushButton::clicked, this, &MainWindow::openInstallDialog);
}

void MainWindow::createMenus()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    // A command of the menu presses its button, so it is off while the button is.
    const auto buttonAction = [this](QMenu* menu, const QString& text, QPushButton* button,
                                     const QList<QKeySequence>& keys) {
        QAction* action = menu->addAction(text);
        // "loadButton" has "loadAction".
        action->setObjectName(
            button->objectName().replace(QStringLiteral("Button"), QStringLiteral("Action")));
        action->setShortcuts(keys);
        // Only the starting state is copied here; later changes reach the action through
        // eventFilter's EnabledChange, which is why the filter goes on the button.
        action->setEnabled(button->isEnabled());
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
        button->installEventFilter(this);
        // eventFilter looks up a button's action in this map.
        m_buttonActions.insert(button, action);
        return action;
    };
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    buttonAction(file, tr("&Load..."), m_loadButton, {QKeySequence::Open});
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("recentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::onRecentMenuShown);
    // createInstallActions makes this action, and the constructor runs it before this method.
    m_openInstalledAction->setObjectName(QStringLiteral("openInstalledAction"));
    file->addAction(m_openInstalledAction);
    buttonAction(file, tr("&Save"), m_saveButton, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    buttonAction(file, tr("Save &As..."), m_saveAsButton,
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    file->addSeparator();
    file->addAction(m_exportAnimationAction);
    file->addSeparator();
    buttonAction(file, tr("&Install..."), m_installButton, {});
    file->addSeparator();
    // close() goes through closeEvent, so Quit asks about unsaved changes just as the window's
    // close button does.
    file->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close)
        ->setObjectName(QStringLiteral("quitAction"));

    QMenu* edit = m_menuBar->addMenu(tr("&Edit"));
    // The stack's own undo and redo actions enable themselves and name the step as the stack
    // changes.
    QAction* undo = document().undoStack().createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = document().undoStack().createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);

    QMenu* logo = createLogoMenu();

    QMenu* help = m_menuBar->addMenu(tr("&Help"));
    help->addAction(tr("&Contents"), this,
                    [this] { openHelpPage(QUrl(QStringLiteral("qrc:/help/contents.html"))); });
    help->addAction(tr("&About"), this, [this] { m_pages->setCurrentWidget(m_aboutPage); });
    for (QMenu* menu : {file, edit, logo, help})
        menu->setFont(font());

    // Called only now because layOut puts the menu bar into the window's layout.
    layOut();
    // As small as the logo at 320 by 240 allows; the text fields would ask for more.
    resize(minimumSizeHint());
}

void MainWindow::layOut()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_loadButton, m_saveButton, m_saveAsButton, m_installButton})
        buttons->addWidget(button, 3);
    buttons->addStretch(1);
    buttons->setSpacing(7);

    // The "Saving..." notice sits over the lower middle of the pages.
    auto* pages = new QGridLayout;
    // The pages cover all nine cells and the label takes only the middle one; row stretches of 5
    // above and 1 below put it low, and the equal outer column stretches centre it at its own
    // width.
    pages->addWidget(m_pages, 0, 0, 3, 3);
    pages->addWidget(m_savingLabel, 1, 1);
    pages->setRowStretch(0, 5);
    pages->setRowStretch(2, 1);
    pages->setColumnStretch(0, 1);
    pages->setColumnStretch(2, 1);

    auto* column = new QVBoxLayout(this);
    // setMenuBar places the menu bar above the layout's margins and contents.
    column->setMenuBar(m_menuBar);
    column->setContentsMargins(5, 7, 4, 7);
    column->setSpacing(6);
    column->addLayout(pages, 1);
    column->addLayout(buttons);
}

QMenu* MainWindow::createLogoMenu()
{
    QMenu* logo = m_menuBar->addMenu(tr("L&ogo"));
    logo->setObjectName(QStringLiteral("logoMenu"));
    const auto add = [this, logo](const QString& text, const QString& name, QKeySequence key) {
        QAction* action = logo->addAction(text);
        action->setObjectName(name);
        action->setShortcut(key);
        // Off with no logo, until the tools window says what it allows.
        action->setEnabled(false);
        return action;
    };
    m_testAnimationAction = add(tr("&Test Animation"), QStringLiteral("testAnimationAction"),
                                QKeySequence(Qt::CTRL | Qt::Key_T));
    m_adjustPaletteAction = add(tr("Adjust &Palette"), QStringLiteral("adjustPaletteAction"),
                                QKeySequence(Qt::CTRL | Qt::Key_P));
    m_applyMaskAction = add(tr("Apply Logo &Mask"), QStringLiteral("applyMaskAction"),
                            QKeySequence(Qt::CTRL | Qt::Key_M));
    m_bandAction =
        add(tr("&Band..."), QStringLiteral("bandAction"), QKeySequence(Qt::CTRL | Qt::Key_B));
    logo->addSeparator();
    m_fullScreenAction = add(tr("&Full Screen"), QStringLiteral("fullScreenAction"),
                             QKeySequence(QKeySequence::FullScreen));
    // One command both starts and stops the test; showRunning relabels it.
    connect(m_testAnimationAction, &QAction::triggered, m_animation, &TestAnimation::toggle);
    connect(m_adjustPaletteAction, &QAction::triggered, this, &MainWindow::paletteRequested);
    connect(m_applyMaskAction, &QAction::triggered, this, &MainWindow::applyMask);
    connect(m_bandAction, &QAction::triggered, this, &MainWindow::bandRequested);
    connect(m_fullScreenAction, &QAction::triggered, this, &MainWindow::showFullScreenPreview);
    return logo;
}

void MainWindow::applyMask()
{
    if (!hasLogo())
        return;
    // The mask is chosen with the same dialog, folders and filters as Load.
    const QString path = chooseFileToOpen();
    if (path.isEmpty())
        return;
    rememberLoadFolder(path);
    // The mask meets the stored colours, not a frame of a running test.
    m_animation->stop();
    loadMask(path);
}

void MainWindow::loadMask(const QString& path)
{
    quv::Bytes mask;
    QString error;
    // An unreadable file reports the system error; a readable file of the wrong kind gets a
    // warning with the reader's detail.
    switch (readBitmapFile(path, mask, error)) {
    case ReadResult::Unreadable:
        dialogs().reportError(this, error);
        return;
    case ReadResult::Invalid:
        showWarning(tr("Invalid File Format") + u'\n' + error);
        return;
    case ReadResult::Ok:
        break;
    }
    // A readable bitmap can still be refused by the document as a mask.
    if (document().applyMask(mask) == quv::LogoDocument::MaskResult::Invalid)
        showWarning(tr("Invalid Mask File Format"));
}

// Sets the first four Logo commands together; Full Screen is left to onDocumentChanged, which
// follows whether there is a logo.
void MainWindow::setLogoCommandsEnabled(bool testAnimation, bool adjustPalette, bool applyMask,
                                        bool band)
{
    m_testAnimationAction->setEnabled(testAnimation);
    m_adjustPaletteAction->setEnabled(adjustPalette);
    m_applyMaskAction->setEnabled(applyMask);
    m_bandAction->setEnabled(band);
}

QStringList MainWindow::recentFiles()
{
    QStringList files;
    // The key is opened with false here and with true where values are written; with no key, the
    // list is empty.
    if (std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, false)) {
        for (int k = 1; k <= kRecentFiles; ++k) {
            // An absent value is skipped, not kept as a gap: with Recent_File2 missing,
            // Recent_File3 becomes the second entry.
            if (std::optional<QString> file = key->readString(kRecentFile.arg(k)))
                files << *file;
        }
    }
    return files;
}

void MainWindow::rememberRecentFile(const QString& path)
{
    QStringList files = recentFiles();
    // Moves the path to the front: with [a, b, c] and b reopened, removeAll gives [a, c] and
    // prepend gives [b, a, c], written as Recent_File1 to Recent_File3. With eight stored and a
    // new path, nine remain and the last one is not written back.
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
    // showEvent runs on every show; the flag limits onFirstShow to the first.
    if (!m_shown) {
        m_shown = true;
        onFirstShow();
    }
}

void MainWindow::onFirstShow()
{
    const QStringList& args = m_services.arguments;
    // A name that opens nothing is reported, as Load reports it.
    if (args.size() == 1) {
        // With exactly one argument, that file is loaded; only a successful load also preselects
        // its name in the next open dialog.
        loadLogo(args.first());
        if (hasLogo())
            m_openRequest.fileName = args.first();
    }
    // Drops are taken only from here on, after any command-line load.
    m_logoPanel->setAcceptFiles(true);
    // Coming back to the program from another one rechecks the open file's stamp.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    checkFileChanged();
            });
    // m_userReturned lets checkFileChanged ask again about a stamp the user declined before.
    connect(m_userReturn, &quv::UserReturnWatch::userReturned, this, [this] {
        m_userReturned = true;
        checkFileChanged();
    });
    m_splashTimer->start();
}

void MainWindow::onSplashTimer()
{
    m_splashTimer->stop();
    // Phase 0 runs 250 ms after the first show. The splash then stays 5000 ms, or 350 ms if
    // LastRun already holds today's date, and phase 1 closes it. Today's date is written either
    // way, so only the first run of a day gets the long splash.
    if (m_splashPhase == 0) {
        const QString today = quv::ShortDateText(m_services.clock.today());
        int duration = 5000;
        if (std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, false)) {
            if (key->readString(QStringLiteral("LastRun")) == today)
                duration = 350;
        }
        writeUtilitySetting(QStringLiteral("LastRun"), today);
        m_splashTimer->setInterval(duration);
        m_splashPhase = 1;
        m_splashTimer->start();
        return;
    }
    closeSplash();
}

void MainWindow::closeSplash()
{
    // Destroying the splash widget takes it off the screen; a second call finds both pointers
    // empty and does nothing.
    m_splash.reset();
    // Not deleted here: this may run inside its own filter.
    if (m_dialogWatch)
        m_dialogWatch.release()->deleteLater();
}

void MainWindow::onPageChanged()
{
    // Keyboard focus follows the page just chosen.
    m_pages->currentWidget()->setFocus();
    const bool logoShown = m_pages->currentWidget() == m_logoPage;
    // The test keeps its frame while the logo is not on show.
    m_animation->setHeld(!logoShown);
    // The tools window is wanted only on the Logo page with a logo loaded.
    setToolsShown(logoShown && hasLogo());
}

void MainWindow::setToolsShown(bool shown)
{
    // The window only asks; whatever is connected to toolsWanted shows or hides the tools window.
    emit toolsWanted(shown);
}

void MainWindow::openHelpPage(const QUrl& url)
{
    // qrc links from the About page and Help Contents both open in the help book's window.
    m_contextHelp->book().showPage(url);
}

void MainWindow::reportUnopenedLink(const QString& target)
{
    // fromUserInput turns a plain path into a file URL, which selects the missing-file reason; web
    // and mail addresses get the missing-program reason.
    const QUrl url = QUrl::fromUserInput(target);
    const QString reason =
        url.isLocalFile()
            ? tr("The file is not there; it is installed with the program (make install).")
            : tr("No program to open it was found; install xdg-utils, or copy the address into "
                 "your browser or mail program.");
    dialogs().message(this, QMessageBox::Warning, tr("Quv Logo Utility"),
                      tr("Could not open %1\n%2").arg(target, reason), QMessageBox::Ok);
}

void MainWindow::showFullScreenPreview()
{
    // Nothing happens until a full-screen window has been set; otherwise it gets the current
    // picture, test colours included, before it shows.
    if (!m_fullScreen)
        return;
    emit fullScreenPictureChanged(m_logoImage->Picture());
    m_fullScreen->showFullScreen();
}

void MainWindow::onFilesDropped(const QStringList& paths)
{
    // Only the first name of a drop counts; a folder or a vanished file is ignored.
    if (paths.isEmpty() || !quv::isRegularFile(paths.first()) || !maybeSave())
        return;
    loadLogo(paths.first());
    // As with the command line, only a successful load preselects the name in the open dialog.
    if (hasLogo())
        m_openRequest.fileName = paths.first();
}

void MainWindow::checkFileChanged()
{
    // Our own question passes the focus back and forth while it is open.
    const QString file = document().fileName();
    // With no file there is nothing to watch, and m_askingReload stops a second question while the
    // first is open.
    if (file.isEmpty() || m_askingReload)
        return;
    // Reads and clears the return flag, so one return allows one repeat of a declined question.
    const bool returned = std::exchange(m_userReturned, false);
    const std::optional<quint32> stamp = quv::FileStamp(file);
    // No stamp, the stamp already loaded, or a stamp whose file failed to read asks nothing.
    if (!stamp || *stamp == document().fileDate() || stamp == m_invalidStamp)
        return;
    // A declined stamp is asked about again only after the user returns: declining at stamp S
    // keeps later activations quiet until userReturned, while any newer stamp asks at once.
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
        // Remembered, so the same change is not asked about on every activation.
        m_declinedStamp = stamp;
        return;
    }
    quv::Bytes logo;
    QString error;
    switch (readBitmapFile(file, logo, error)) {
    case ReadResult::Unreadable:
        // The bad stamp is kept, so the same broken file does not prompt again; a newer stamp is
        // tried afresh.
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
    // The reload replaces the stored colours, so a running test is stopped first.
    m_animation->stop();
    // An undoable step: the edits made before the reload are one Undo away.
    document().reload(std::move(logo), *stamp);
}

// The document.

MainWindow::ReadResult MainWindow::readBitmapFile(const QString& path, quv::Bytes& bitmap,
                                                  QString& error)
{
    // The value is cast across, so MainWindow::ReadResult's enumerators must keep the same values
    // as LogoDocument::ReadResult's.
    return static_cast<ReadResult>(
        quv::LogoDocument::readBitmapFile(path, bitmap, error, m_progress.get()));
}

void MainWindow::showWarning(const QString& text)
{
    dialogs().message(this, QMessageBox::Warning, kCaption, text, QMessageBox::Ok);
}

void MainWindow::loadLogo(const QString& path)
{
    QString error;
    switch (document().load(path, error, m_progress.get())) {
    case quv::LogoDocument::ReadResult::Unreadable:
        dialogs().reportError(this, error);
        return;
    case quv::LogoDocument::ReadResult::Invalid:
        // A file the logo reader rejects is offered for import as a picture; the plain warning
        // shows only when no import was offered.
        if (quv::ImportOffer offer = OfferPictureImport(windowServices(), this, path);
            offer.offered) {
            // An offer left without an imported logo changes nothing in the document.
            if (offer.imported)
                applyImportedLogo(std::move(offer.imported->logo), offer.imported->pictureName);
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
    // Only a successful load reaches here: its absolute path goes to the front of the recent
    // files, and the tools window is asked for.
    rememberRecentFile(QFileInfo(path).absoluteFilePath());
    setToolsShown(true);
    // Set after the document's signals have run, so a file just loaded starts with nothing to
    // save.
    m_saveButton->setEnabled(false);
}

void MainWindow::onFileChanged()
{
    // A new file: its stamp is the one to watch, and its colours start unturned.
    m_declinedStamp.reset();
    m_invalidStamp.reset();
    m_animation->rewind();
    updateTitle();
    onDocumentChanged();
}

void MainWindow::onDocumentChanged()
{
    // m_showsLogo keeps the previous answer, so the step from no logo to a logo can be told apart.
    const bool hadLogo = std::exchange(m_showsLogo, hasLogo());
    m_saveAsButton->setEnabled(hasLogo());
    m_installButton->setEnabled(hasLogo());
    m_fullScreenAction->setEnabled(hasLogo());
    if (!hasLogo()) {
        showNoLogo();
        return;
    }
    // Only that step asks for the tools window, and only on the Logo page; later changes do not
    // ask again.
    if (!hadLogo && m_pages->currentWidget() == m_logoPage)
        setToolsShown(true);
    showInfo();
    showLogo();
    // The panel around the view takes the logo's colour 0, as LogoColor reads it from the stream.
    m_logoPanel->setColor(quv::LogoColor(document().stream(), 0));
}

void MainWindow::showNoLogo()
{
    // Clears what a logo put on show (the test, Save, the tools, the full-screen view, both
    // pictures and the panel colour), then refreshes the Info fields from the document.
    m_animation->stop();
    m_saveButton->setEnabled(false);
    setToolsShown(false);
    if (m_fullScreen)
        m_fullScreen->hide();
    m_logoImage->setPicture(QImage());
    m_logoView->setPicture(QImage());
    m_logoPanel->setColor(palette().color(QPalette::Window));
    showInfo();
}

QString MainWindow::documentName() const
{
    // An imported logo has no file yet: its picture names it.
    if (const QString& file = document().fileName(); !file.isEmpty())
        return QFileInfo(file).fileName();
    // The name goes into the title and into the save question: a logo imported from "cat.png"
    // reads "cat.png (imported)", and an empty name leaves the title plain.
    if (const QString& picture = document().importedFrom(); !picture.isEmpty())
        return tr("%1 (imported)").arg(picture);
    return QString();
}

void MainWindow::updateTitle()
{
    const QString name = documentName();
    // Qt shows the '[*]' placeholder as '*' only while windowModified is true, so "... - boot.sys"
    // becomes "... - boot.sys*".
    setWindowTitle(name.isEmpty() ? tr("Quv Logo Utility")
                                  : tr("Quv Logo Utility - %1[*]").arg(name));
    setWindowModified(document().isModified());
}

void MainWindow::applyImportedLogo(quv::Bytes logo, const QString& pictureName)
{
    m_animation->stop();
    // Without a picture name, the bytes go to applyBand on the current logo; with one, they
    // replace it as a picture import and the tools window is asked for.
    if (pictureName.isEmpty()) {
        document().applyBand(std::move(logo));
        return;
    }
    document().importPicture(std::move(logo), pictureName);
    setToolsShown(true);
}

void MainWindow::showInfo()
{
    // Setting the fields is no edit of the document.
    const QScopedValueRollback<bool> showing(m_showingDocument, true);
    // Only differing text is set, so when the user's own edit comes back through the document, the
    // field keeps its cursor and undo history, which setText and setPlainText would clear.
    if (m_authorEdit->text() != document().author())
        m_authorEdit->setText(document().author());
    if (m_descriptionEdit->toPlainText() != document().description())
        m_descriptionEdit->setPlainText(document().description());
    m_dateLabel->setText(document().date());
}

QList<QRgb> MainWindow::frameColors() const
{
    const quv::Bytes& logo = document().stream();
    // A copy of the header up to the pixels, with its palette replaced by the test's colour table,
    // gives the colours of the frame on show; the stream must hold at least kPixelOffset bytes,
    // and the table must end before that.
    quv::Bytes header(logo.begin(), logo.begin() + quv::kPixelOffset);
    const quv::Bytes table = m_animation->colorTable();
    std::copy(table.begin(), table.end(), header.begin() + quv::kPaletteOffset);
    return quv::LogoColorTable(header);
}

void MainWindow::showLogo()
{
    m_logoImage->setPicture(quv::DecodeLogoImage(document().stream()));
    // A non-zero shift means the test has turned the colours, so a document change during the test
    // keeps showing the turned frame.
    if (m_animation->shift() != 0)
        m_logoImage->setColorTable(frameColors());
    m_logoView->setPicture(m_logoImage->Picture());
    // The full-screen view is updated only while it is visible.
    if (m_fullScreen && m_fullScreen->isVisible())
        emit fullScreenPictureChanged(m_logoImage->Picture());
}

void MainWindow::endSave()
{
    // The notice hides at whichever comes later, this call or the timer. A 200 ms save leaves it
    // to the timer at 1000 ms; if the timer fired first, with m_saveFinished still false, this
    // call hides it.
    m_saveFinished = true;
    if (!m_saveTimer->isActive())
        m_savingLabel->hide();
}

void MainWindow::saveLogo(const QString& path, quv::LogoDocument::SaveKind kind)
{
    m_savingLabel->show();
    // Painted at once, because document().save below blocks until it returns a result.
    m_savingLabel->repaint();
    m_saveFinished = false;
    // Read back through lastSaveSucceeded, which maybeSave uses to decide whether to go on.
    m_lastSaveOk = false;
    m_saveTimer->start();

    m_animation->stop();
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

void MainWindow::onSaveTimer()
{
    m_saveTimer->stop();
    // The timer only stops here; a save still running leaves the hiding to endSave.
    if (m_saveFinished)
        m_savingLabel->hide();
}

QString MainWindow::chooseFileToOpen()
{
    // The saved folder and filter start the dialog; a stored filter that is not a number, or is
    // below 1, becomes 1.
    if (std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, false)) {
        if (std::optional<QString> folder = key->readString(kLoadDirectory))
            m_openRequest.folder = *folder;
        if (std::optional<QString> filter = key->readString(kLoadFilterIndex))
            m_openRequest.filterIndex = std::max(1, filter->toInt());
    }
    // The folders of the recent files, each once and only while it still exists, are passed to the
    // dialog as recentFolders.
    m_openRequest.recentFolders.clear();
    for (const QString& file : recentFiles()) {
        const QString folder = QFileInfo(file).absolutePath();
        if (quv::isFolder(folder) && !m_openRequest.recentFolders.contains(folder))
            m_openRequest.recentFolders << folder;
    }
    const QString path = dialogs().openFile(this, m_openRequest);
    // The filter left chosen is the one the next Load starts with.
    if (!path.isEmpty() && m_openRequest.chosenFilterIndex > 0)
        writeUtilitySetting(kLoadFilterIndex, QString::number(m_openRequest.chosenFilterIndex));
    return path;
}

void MainWindow::rememberLoadFolder(const QString& path)
{
    // Stored with a trailing '/', as kLoadDirectory holds it: "/logos/boot.sys" gives "/logos/".
    writeUtilitySetting(kLoadDirectory, QFileInfo(path).absolutePath() + u'/');
}

void MainWindow::load()
{
    if (!maybeSave())
        return;
    const QString path = chooseFileToOpen();
    if (path.isEmpty())
        return;
    loadLogo(path);
    // The folder is remembered whatever the outcome of the load.
    rememberLoadFolder(path);
}

void MainWindow::onRecentMenuShown()
{
    // Rebuilt each time the menu opens, so it shows the list as the settings hold it now.
    m_recentMenu->clear();
    const QStringList files = recentFiles();
    for (int k = 0; k < files.size(); ++k) {
        const QString& file = files[k];
        // "&1 name" as file menus number their recent files; a '&' in the name stays one.
        QString name = QFileInfo(file).fileName();
        name.replace(u'&', QStringLiteral("&&"));
        // "R&D.sys" as the first entry becomes "&1 R&&D.sys", shown as "1 R&D.sys" with 1 as its
        // mnemonic.
        QAction* action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(name));
        action->setToolTip(file);
        action->setStatusTip(file);
        connect(action, &QAction::triggered, this, [this, file] { openRecent(file); });
    }
    if (files.isEmpty())
        m_recentMenu->addAction(tr("No Recent Files"))->setEnabled(false);
}

void MainWindow::openRecent(const QString& path)
{
    if (!maybeSave())
        return;
    // A file that is gone says so through the load's error.
    loadLogo(path);
    // A load that failed or was taken as an import leaves a different file name, and the dialog's
    // preselection stays as it was.
    if (hasLogo() && document().fileName() == path)
        m_openRequest.fileName = path;
}

bool MainWindow::maybeSave()
{
    // True means the caller may go on: there is nothing to lose, the changes were saved, or the
    // user chose Discard. Any other answer gives false.
    if (!hasLogo() || !document().isModified())
        return true;
    switch (dialogs().askToSaveChanges(this, kCaption, documentName())) {
    case QMessageBox::Save:
        save();
        return lastSaveSucceeded();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // The windows that belong to this one go with it, so that the program ends.
    setToolsShown(false);
    if (m_fullScreen)
        m_fullScreen->hide();
    event->accept();
}

void MainWindow::writeUtilitySetting(const QString& name, const QString& value)
{
    QString error;
    // Opened with true for writing; a failure to open the key or to write the value is reported.
    std::optional<quv::SettingsKey> key = m_services.settings.openKey(kUtilityKey, true, &error);
    if (key && !key->writeString(name, value))
        error = key->errorString();
    if (!error.isEmpty())
        dialogs().reportError(this, error);
}

void MainWindow::save()
{
    // An imported logo has no file yet.
    if (document().fileName().isEmpty())
        return saveAs();
    // The notice text is set for each command, since Save As changes it.
    m_savingLabel->setText(tr("Saving..."));
    saveLogo(document().fileName(), quv::LogoDocument::SaveKind::Save);
}

void MainWindow::saveAs()
{
    m_saveRequest.filter = kFilter;
    // 3 picks "Logo Files" in kFilter, counting description and pattern pairs from 1.
    m_saveRequest.filterIndex = 3;
    const QString& picture = document().importedFrom();
    // An imported picture suggests its base name with .sys, so "cat.png" offers "cat.sys";
    // otherwise the current file is offered.
    m_saveRequest.fileName = !picture.isEmpty()
                                 ? QFileInfo(picture).completeBaseName() + QStringLiteral(".sys")
                                 : document().fileName();
    m_saveRequest.defaultSuffix = QStringLiteral("sys");
    m_saveRequest.confirmOverwrite = true;
    const QString path = dialogs().saveFile(this, m_saveRequest);
    if (path.isEmpty())
        return;
    m_savingLabel->setText(tr("Saving As..."));
    // The title follows the document's file, which a successful Save As moves.
    saveLogo(path, quv::LogoDocument::SaveKind::SaveAs);
}

void MainWindow::onAuthorEdited()
{
    // Only the user's typing reaches the document; showInfo sets m_showingDocument while it fills
    // the field.
    if (!m_showingDocument)
        document().setAuthor(m_authorEdit->text());
}

void MainWindow::onDescriptionEdited()
{
    if (!m_showingDocument)
        document().setDescription(m_descriptionEdit->toPlainText());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the four buttons and the date label; value() gives null for a
    // widget with no action, such as the label.
    if (auto* button = qobject_cast<QWidget*>(watched);
        button && event->type() == QEvent::EnabledChange) {
        if (QAction* action = m_buttonActions.value(button))
            action->setEnabled(button->isEnabled());
    }

    if (watched == m_dateLabel && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        onDateClicked(mouse->buttons(), mouse->modifiers());
    }
    // Nothing is consumed: every event still reaches its widget.
    return QWidget::eventFilter(watched, event);
}

void MainWindow::onDateClicked(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Exactly the right button with Shift, Ctrl and Alt, nothing else held.
    if (buttons != Qt::RightButton ||
        modifiers != (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    const QString current = m_dateLabel->text();
    // Cancelling the input keeps the current text, which is then stored again.
    const QString date =
        dialogs().inputText(this, kCaption, tr("Enter Date to Store"), current).value_or(current);
    // Without a logo the label keeps the answer until a load fills it.
    m_dateLabel->setText(date);
    document().setDate(date);
}

// The test animation: the frame on show is the stored colours turned to its shift; a frame
// never writes the document.

void MainWindow::showFrame()
{
    if (!hasLogo())
        return;
    if (!m_animation->isRunning()) {
        // Back at the stored colours. The full-screen view keeps its frame until shown again.
        m_logoImage->setPicture(quv::DecodeLogoImage(document().stream()));
        m_logoView->setPicture(m_logoImage->Picture());
        return;
    }
    // During the test, only the colour table of the decoded picture changes.
    m_logoImage->setColorTable(frameColors());
    // While the full-screen view is up, only it gets the frame; the small view catches up when the
    // test stops or the document changes.
    if (m_fullScreen && m_fullScreen->isVisible())
        emit fullScreenPictureChanged(m_logoImage->Picture());
    else
        m_logoView->setPicture(m_logoImage->Picture());
}

void MainWindow::showRunning(bool running)
{
    // The same action starts and stops the test, so its text follows runningChanged.
    m_testAnimationAction->setText(running ? tr("S&top Animation") : tr("&Test Animation"));
}

void MainWindow::attachHelp()
{
    // Runs after the pages and buttons exist, since it attaches help to their controls.
    quv::ContextHelp& help = *m_contextHelp;
    help.attachWhatsThis(m_loadButton, quv::kHelpLoad);
    help.attachWhatsThis(m_saveButton, quv::kHelpSave);
    help.attachWhatsThis(m_saveAsButton, quv::kHelpSaveAs);
    help.attachWhatsThis(m_installButton, quv::kHelpInstall);
    help.attachWhatsThis(m_logoView, quv::kHelpLogoPicture);
    help.attachEditMenu(m_authorEdit, quv::kHelpAuthor);
    help.attachEditMenu(m_descriptionEdit, quv::kHelpDescription);
    help.attachWhatsThis(m_supportLink, quv::kHelpSupportLink);
    help.attachWhatsThis(m_webLink, quv::kHelpWebLink);
    help.addWindow(this, true);
}
