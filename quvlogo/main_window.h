// The main window of QuvLogo: the menu bar, the Logo, Info and About pages, the four commands,
// and the logo document it owns and shows at the test animation's frame.
#pragma once

#include "core/byte_io.h"
#include "document/logo_document.h"
#include "install/logo_install.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "quvlogo/context_help.h"
#include "quvlogo/user_return.h"
#include "quvlogo/window_services.h"
#include "widgets/dialogs.h"

#include <QHash>
#include <QPointer>
#include <QRgb>
#include <QStringList>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class DropPanel;
class ImageBox;
class TestAnimation;
class UrlLabel;

namespace quv {
class DialogProgress;
}

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // What the window needs from outside: dialogs, the settings store, the clock, and the
    // program's arguments (without the program name).
    struct Services
    {
        quv::Dialogs& dialogs;
        quv::SettingsStore settings;
        const quv::Clock& clock;
        QStringList arguments;
    };

    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The test animation of the logo on show, the view state the tools window shares.
    TestAnimation& animation() { return *m_animation; }
    // The splash is the main window's until it frees it when its time is up.
    void setSplash(std::unique_ptr<QWidget> splash);
    QWidget* splash() const { return m_splash.get(); }
    // The window that shows the logo over the whole screen, with the frames it is sent by
    // fullScreenPictureChanged.
    void setFullScreenView(QWidget* view) { m_fullScreen = view; }

    quv::Dialogs& dialogs() const { return m_services.dialogs; }
    quv::SettingsStore& settings() { return m_services.settings; }
    // Writes a string under Software\Quv\Logo_Utility; a failure is reported as other failed
    // writes are.
    void writeUtilitySetting(const QString& name, const QString& value);

    // The logo being edited; the windows show it and edit it through its operations.
    quv::LogoDocument& document() { return *m_document; }
    const quv::LogoDocument& document() const { return *m_document; }
    bool hasLogo() const { return m_document->isLoaded(); }

    enum class ReadResult
    {
        Ok,
        Unreadable, // the reason in the error text
        Invalid,    // no bitmap it can convert; the reason in the error text
    };
    // Reads a bitmap file and converts it into a logo as a load does, with the progress window;
    // the document stays.
    ReadResult readBitmapFile(const QString& path, quv::Bytes& bitmap, QString& error);

    void loadLogo(const QString& path);
    // Makes `logo` the current one, one undoable step: from a picture named `pictureName`, a
    // new logo with no file yet; with no name, the current logo with a band laid in.
    void applyImportedLogo(quv::Bytes logo, const QString& pictureName);
    void saveLogo(const QString& path,
                  quv::LogoDocument::SaveKind kind = quv::LogoDocument::SaveKind::Save);
    // Asks whether to save unsaved changes; false when the user cancels or the save fails.
    bool maybeSave();
    // Whether the last saveLogo wrote its file.
    bool lastSaveSucceeded() const { return m_lastSaveOk; }

    // The files loaded last, the latest first, as the settings keep them.
    QStringList recentFiles();
    // Runs the open dialog in the folder of the file chosen last, beside the folders of the
    // recent files; empty when the user cancels.
    QString chooseFileToOpen();
    // Keeps the folder of a chosen file for the next chooseFileToOpen.
    void rememberLoadFolder(const QString& path);
    // What the next open dialog starts with.
    const quv::FileDialogRequest& openRequest() const { return m_openRequest; }

    // Asks whether to reload a file changed on disk: once per change, again after the user
    // declined only when the user comes back from another program, and never again for a
    // content that proved invalid.
    void checkFileChanged();
    quv::UserReturnWatch& userReturn() { return *m_userReturn; }

    // A page of the help book, as a link names it ("qrc:/help/contents.html").
    Q_INVOKABLE void openHelpPage(const QUrl& url);
    // Says which link could not be opened and what to do.
    void reportUnopenedLink(const QString& target);

    // Installation, in main_window_install.cpp.
    void openInstallDialog();
    bool installLogo(quv::InstallKind kind, const QString& path);
    // Sets up a rotation of `files` (an empty name: the logo saved at `temporary`).
    void installRotation(quv::InstallKind kind, const QString& temporary, const QStringList& files);
    // File > Open Installed Logo...: the logo installed on a drive, as a logo without a file.
    void openInstalledLogo();

    // Export Animation... (Ctrl+E), in main_window_export.cpp.
    void exportAnimation();

    // Context help: the help contexts, menus and F1 of every window, and the help book.
    quv::ContextHelp& contextHelp() { return *m_contextHelp; }
    // What the other windows take from outside, shared with this one.
    quv::WindowServices windowServices()
    {
        return {m_services.dialogs, m_services.settings, *m_contextHelp};
    }
    quv::HelpBook& helpBook() { return m_contextHelp->book(); }

public slots:
    void load();
    // Loads a file of the Open Recent menu.
    void openRecent(const QString& path);
    void save();
    void saveAs();
    // Lays a mask picture chosen by the user over the logo.
    void applyMask();
    // The logo over the whole screen.
    void showFullScreenPreview();
    // Follows the tools window's commands, which the Logo menu mirrors.
    void setLogoCommandsEnabled(bool testAnimation, bool adjustPalette, bool applyMask, bool band);

signals:
    // The tools window is wanted on show, or hidden.
    void toolsWanted(bool shown);
    void paletteRequested();
    void bandRequested();
    // The full-screen view is to show this frame of the logo.
    void fullScreenPictureChanged(const QImage& picture);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createPages();
    void createLogoPage();
    void createInfoPage();
    void createAboutPage();
    void createButtons();
    void attachHelp();
    void createMenus();
    QMenu* createLogoMenu();
    void layOut();
    void createExportAction();
    void createInstallActions();

    void onFirstShow();
    void onPageChanged();
    void onSplashTimer();
    void onSaveTimer();
    void onFilesDropped(const QStringList& paths);
    void onRecentMenuShown();
    void onAuthorEdited();
    void onDescriptionEdited();
    void onDateClicked(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

    // Shows the document: the Info page, the logo and the title.
    void onDocumentChanged();
    // No logo, as at start or after the first import is undone: nothing to show, save or install.
    void showNoLogo();
    void onFileChanged();
    // Fills the Info page from the document.
    void showInfo();
    // Decodes the document's logo into the picture at the frame on show.
    void showLogo();
    // Shows the test animation's frame.
    void showFrame();
    void showRunning(bool running);
    void setToolsShown(bool shown);
    void loadMask(const QString& path);
    // The name the title and the save question give the logo: its file's, or its picture's.
    QString documentName() const;
    void updateTitle();
    // The colours of the frame on show, for the picture.
    QList<QRgb> frameColors() const;
    void showWarning(const QString& text);
    void closeSplash();
    void endSave();
    void rememberRecentFile(const QString& path);

    Services m_services;
    std::unique_ptr<quv::LogoDocument> m_document;
    TestAnimation* m_animation;
    // The Info page is being filled from the document, not edited.
    bool m_showingDocument = false;
    // Whether the window shows a logo, to notice the document gaining or losing its logo.
    bool m_showsLogo = false;
    QPointer<QWidget> m_fullScreen;
    std::unique_ptr<QWidget> m_splash;
    // Closes the splash when a dialog shows, while there is a splash.
    std::unique_ptr<QObject> m_dialogWatch;
    quv::ContextHelp* m_contextHelp = nullptr;
    quv::UserReturnWatch* m_userReturn;
    // The stamps of the file that the user declined to reload, and whose reload was invalid.
    std::optional<quint32> m_declinedStamp;
    std::optional<quint32> m_invalidStamp;
    bool m_askingReload = false;
    // The user came back from another program since the last question.
    bool m_userReturned = false;
    QHash<QWidget*, QAction*> m_buttonActions;
    std::unique_ptr<quv::DialogProgress> m_progress;
    // The splash's phase: 0 until the first tick of the splash timer, then 1.
    int m_splashPhase = 0;
    bool m_saveFinished = true;
    bool m_lastSaveOk = false;
    bool m_shown = false;
    quv::FileDialogRequest m_openRequest;
    quv::FileDialogRequest m_saveRequest;

    QTabWidget* m_pages;
    QWidget* m_logoPage;
    DropPanel* m_logoPanel;
    // The decoded logo at the frame on show, and the view of it on the page.
    ImageBox* m_logoImage;
    ImageBox* m_logoView;
    QWidget* m_infoPage;
    QLineEdit* m_authorEdit;
    QPlainTextEdit* m_descriptionEdit;
    QLabel* m_dateLabel;
    QWidget* m_aboutPage;
    UrlLabel* m_supportLink;
    UrlLabel* m_webLink;
    QPushButton* m_loadButton;
    QPushButton* m_saveButton;
    QPushButton* m_saveAsButton;
    QPushButton* m_installButton;
    QLabel* m_savingLabel;
    QTimer* m_saveTimer;
    QTimer* m_splashTimer;
    QMenuBar* m_menuBar;
    QMenu* m_recentMenu;
    QAction* m_openInstalledAction;
    QAction* m_exportAnimationAction;
    QAction* m_testAnimationAction;
    QAction* m_adjustPaletteAction;
    QAction* m_applyMaskAction;
    QAction* m_bandAction;
    QAction* m_fullScreenAction;
};
