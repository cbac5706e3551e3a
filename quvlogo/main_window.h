// The main window of QuvLogo: the menu bar, the Logo, Info and About pages, the four commands,
// the logo document it owns and shows, and the frame on show of the test animation.
#pragma once

#include "core/byte_io.h"
#include "document/logo_document.h"
#include "install/logo_install.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "quvlogo/context_help.h"
#include "quvlogo/window_services.h"
#include "quvlogo/user_return.h"
#include "widgets/dialogs.h"

#include <QHash>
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
class FullScreenView;
class ImageBox;
class PaletteEditor;
class DropPanel;
class SplashScreen;
class StartupOptions;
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

    // The other windows, created after this one.
    // The splash is the main window's until it frees it when its time is up.
    void setWindows(StartupOptions* tools, FullScreenView* fullScreen,
                    std::unique_ptr<SplashScreen> splash);
    StartupOptions* StartupTools() const { return m_tools; }
    FullScreenView* FullScreen() const { return m_fullScreen; }
    SplashScreen* Splash() const { return m_splash.get(); }
    quv::Dialogs& dialogs() const { return m_services.dialogs; }
    quv::SettingsStore& settings() { return m_services.settings; }
    // Writes a string under Software\Quv\Logo_Utility; a failure is reported as other failed
    // writes are.
    void WriteUtilitySetting(const QString& name, const QString& value);

    // The logo being edited; the windows show it and edit it through its operations.
    quv::LogoDocument& document() { return *m_document; }
    const quv::LogoDocument& document() const { return *m_document; }
    bool LogoLoaded() const { return m_document->isLoaded(); }

    enum class ReadResult
    {
        Ok,
        Unreadable, // the reason in the error text
        Invalid,    // no bitmap it can convert; the reason in the error text
    };
    // Reads a bitmap file and converts it into a logo as a load does, with the progress window;
    // the document stays.
    ReadResult ReadBitmapFile(const QString& path, quv::Bytes& bitmap, QString& error);

    void LoadLogo(const QString& path);
    // Makes `logo` the current one, one undoable step: from a picture named `pictureName`, a
    // new logo with no file yet; with no name, the current logo with a band laid in.
    void ApplyImportedLogo(quv::Bytes logo, const QString& pictureName);
    void SaveLogo(const QString& path,
                  quv::LogoDocument::SaveKind kind = quv::LogoDocument::SaveKind::Save);
    // Fills the Info page from the document.
    void GetInfo();
    void StopAnimation();
    // Decodes the document's logo with the frame on show into StartupImage and draws it on
    // StartupShadow.
    void ShowLogo();
    // The colour table on show: the stored one turned to the test animation's shift.
    quv::Bytes ShownColorTable() const;
    // Asks whether to save unsaved changes; false when the user cancels or the save fails.
    bool MaybeSave();

    // Controls.
    QTabWidget* Page;
    QWidget* LogoPage;
    DropPanel* Border;
    ImageBox* StartupImage;
    ImageBox* StartupShadow;
    QWidget* InfoPage;
    QLabel* AuthorLabel;
    QLineEdit* Author;
    QLabel* DescriptionLabel;
    QPlainTextEdit* Description;
    QLabel* DateSaved;
    QLabel* InfoNote;
    QWidget* About;
    QLabel* AboutPicture;
    QLabel* AboutTitle;
    QLabel* VerLabel;
    QLabel* AboutNotice;
    UrlLabel* URLSupport;
    UrlLabel* URLWeb;
    QPushButton* btnLoad;
    QPushButton* btnSave;
    QPushButton* btnSaveAs;
    QPushButton* btnInstall;
    QLabel* Saving;
    QTimer* DoAnimation;
    QTimer* SaveTimer;
    QTimer* KillSplash;
    // The menu bar and its commands; the buttons call the same handlers.
    QMenuBar* MainMenu;
    QAction* mLoad;
    QMenu* mOpenRecent;
    QAction* mSave;
    QAction* mSaveAs;
    QAction* mInstall;
    QAction* mQuit;
    QAction* mUndo;
    QAction* mRedo;
    QAction* mHelpContents;
    QAction* mAbout;
    quv::FileDialogRequest OpenDialog;
    quv::FileDialogRequest SaveDialog;

    // Handlers.
    void FormShow();
    void PageChange();
    void LogoPageEnter();
    void InfoPageEnter();
    void StartupShadowDblClick();
    void KillSplashTimer();
    void BorderFilesDropped(const QStringList& paths);
    // Asks whether to reload a file changed on disk: once per change, again after the user
    // declined only when the user comes back from another program, and never again for a
    // content that proved invalid.
    void AppOnActivate();
    quv::UserReturnWatch& userReturn() { return *m_userReturn; }
    void btnLoadClick();
    void OpenRecentPopup();
    void OpenRecentClick(const QString& path);
    void btnSaveClick();
    void btnSaveAsClick();
    void SaveTimerTimer();
    void AuthorChange();
    void DescriptionChange();
    void DateSavedMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers);
    void DoAnimationTimer();

    // A page of the help book, as a link names it ("qrc:/help/contents.html").
    Q_INVOKABLE void openHelpPage(const QUrl& url);
    // Says which link could not be opened and what to do.
    void reportUnopenedLink(const QString& target);

    // The files loaded last, the latest first, as the settings keep them.
    QStringList RecentFiles();
    // Runs OpenDialog in the folder of the file chosen last, beside the folders of the recent
    // files; empty when the user cancels.
    QString ChooseFileToOpen();
    // Keeps the folder of a chosen file for the next ChooseFileToOpen.
    void RememberLoadFolder(const QString& path);

    // Whether the last SaveLogo wrote its file.
    bool LastSaveSucceeded() const { return m_lastSaveOk; }

    // Installation, in main_window_install.cpp.
    void setPaletteForm(PaletteEditor* palette) { m_palette = palette; }
    PaletteEditor* PaletteForm() const { return m_palette; }
    void btnInstallClick();
    bool InstallLogo(quv::InstallKind kind, const QString& path);
    // Sets up a rotation of `files` (an empty name: the logo saved at `temporary`).
    void InstallRotation(quv::InstallKind kind, const QString& temporary, const QStringList& files);
    // File > Open Installed Logo...: the logo installed on a drive, as a logo without a file.
    QAction* mOpenInstalled;
    void OpenInstalledClick();

    // Export Animation... (Ctrl+E), in main_window_export.cpp.
    QAction* mExportAnimation;
    void ExportAnimationClick();

    // Context help: the help contexts, menus and F1 of every window, and the help book.
    quv::ContextHelp& contextHelp() { return *m_contextHelp; }
    // What the other windows take from outside, shared with this one.
    quv::WindowServices windowServices()
    {
        return {m_services.dialogs, m_services.settings, *m_contextHelp};
    }
    quv::HelpBook& helpBook() { return m_contextHelp->book(); }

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
    // Shows the document: the Info page, the tools window's settings, the logo and the title.
    void DocumentChanged();
    // No logo, as at start or after the first import is undone: nothing to show, save or install.
    void ShowNoLogo();
    void FileChanged();
    // The name the title and the save question give the logo: its file's, or its picture's.
    QString DocumentName() const;
    void updateTitle();
    // The colours of the frame on show, for the picture.
    QList<QRgb> frameColors() const;
    void createExportAction();
    void createInstallActions();
    void showWarning(const QString& text);
    void closeSplash();
    void endSave();
    bool overwriteAllowed(const QString& path);
    void rememberRecentFile(const QString& path);

    Services m_services;
    std::unique_ptr<quv::LogoDocument> m_document;
    // The test animation's frame: the shift of the stored colours on show.
    std::int64_t m_shift = 0;
    // The Info page is being filled from the document, not edited.
    bool m_showingDocument = false;
    // Whether the window shows a logo, to notice the document gaining or losing its logo.
    bool m_showsLogo = false;
    StartupOptions* m_tools = nullptr;
    FullScreenView* m_fullScreen = nullptr;
    std::unique_ptr<SplashScreen> m_splash;
    // Closes the splash when a dialog shows, while there is a splash.
    std::unique_ptr<QObject> m_dialogWatch;
    PaletteEditor* m_palette = nullptr;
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
    // The splash's phase: 0 until the first tick of KillSplash, then 1.
    int m_splashPhase = 0;
    bool m_saveFinished = true;
    bool m_lastSaveOk = false;
    bool m_shown = false;
};
