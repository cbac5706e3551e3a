// The windows of QuvLogo built over a temporary folder, a settings file of their own, a fixed
// clock and scripted dialogs, for the tests.
#pragma once

#include "core/logo_save.h"
#include "quvlogo/image_box.h"
#include "quvlogo/palette_editor.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/startup_options.h"
#include "quvlogo/test_animation.h"
#include "quvlogo/utility_windows.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scripted_dialogs.h"
#include "widgets/quv_spin.h"
#include "widgets/url_label.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace quv::test {

// Gives every run the same moment, so text built from today's date, such as a plain bitmap's date
// or the splash's LastRun, is the same each time.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); }
};

// Mixed into a QObject test class. start builds the windows and stop destroys them, once per test,
// while the temporary folder lives as long as the test object and so keeps files between slots.
class QuvLogoFixture
{
public:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The settings file lives in the temporary folder, so runs never share settings with each
    // other or with the user; stop deletes it.
    QString registry() const { return path("user.reg"); }

    QString write(const QString& name, const Bytes& data) const
    {
        // A failed write only warns and the path is still returned, so the test goes on and meets
        // the problem when it opens the file.
        if (!writeBytes(path(name), data))
            qWarning("cannot write %s", qPrintable(path(name)));
        return path(name);
    }

    // A missing or unreadable file reads as empty bytes instead of failing.
    Bytes read(const QString& name) const { return readBytes(path(name)).value_or(Bytes{}); }

    // A logo with its own cycling settings and texts.
    QString writeLogo(const QString& name, std::uint8_t animStart = 236, bool noLoop = false,
                      LogoInfo info = {"Ann", "line 1\r\nline 2", "1/2/1999"}) const
    {
        // The logo's own AnimStart and No Loop are written into the file, so the tools window
        // shows them after loading. The description's CRLF is what loadsALogo sees as a single
        // newline.
        return write(name, ComposeLogoFile(makeLogo(animStart), animStart, noLoop, info));
    }

    void start(const QStringList& arguments = {})
    {
        // The dialogs come first because the windows are given a reference to them. Each start
        // replaces them, which clears the recorded calls and the queued answers.
        dialogs = std::make_unique<ScriptedDialogs>();
        windows = CreateUtilityWindows({*dialogs, SettingsStore(registry()), clock, arguments},
                                       std::make_unique<SplashScreen>());
        // Plain pointers into windows for the tests' convenience. They stay valid until stop, or
        // until windows is replaced.
        main = windows.mainWindow.get();
        tools = windows.tools;
        animation = windows.animation;
        main->show();
    }

    void stop()
    {
        // The windows go before the dialogs they refer to. The settings file is removed last, so
        // the next start finds no stored settings.
        windows = {};
        main = nullptr;
        tools = nullptr;
        animation = nullptr;
        dialogs.reset();
        QFile::remove(registry());
    }

    // A control of a window by its object name; a missing one ends the test run, naming it.
    template <class T = QWidget> static T* child(const QObject* window, const char* name)
    {
        // Searches the whole tree of children, so controls inside pages and layouts are found by
        // name alone.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("%s has no %s named %s", qPrintable(window->objectName()),
                   T::staticMetaObject.className(), name);
        // Never null, so callers chain calls on the result without a check.
        return found;
    }

    // Runs a timer's tick now, as its timeout would.
    static void fire(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout"); }

    // The main window's controls.
    QPushButton* loadButton() const { return child<QPushButton>(main, "loadButton"); }
    QPushButton* saveButton() const { return child<QPushButton>(main, "saveButton"); }
    QPushButton* saveAsButton() const { return child<QPushButton>(main, "saveAsButton"); }
    QPushButton* installButton() const { return child<QPushButton>(main, "installButton"); }
    QTabWidget* pages() const { return child<QTabWidget>(main, "pages"); }
    // With no type given, plain QWidget is enough for a page.
    QWidget* logoPage() const { return child(main, "logoPage"); }
    QWidget* infoPage() const { return child(main, "infoPage"); }
    QWidget* aboutPage() const { return child(main, "aboutPage"); }
    DropPanel* logoPanel() const { return child<DropPanel>(main, "logoPanel"); }
    ImageBox* logoImage() const { return child<ImageBox>(main, "logoImage"); }
    ImageBox* logoView() const { return child<ImageBox>(main, "logoView"); }
    QLineEdit* authorEdit() const { return child<QLineEdit>(main, "authorEdit"); }
    QPlainTextEdit* descriptionEdit() const
    {
        return child<QPlainTextEdit>(main, "descriptionEdit");
    }
    QLabel* dateLabel() const { return child<QLabel>(main, "dateLabel"); }
    QLabel* savingLabel() const { return child<QLabel>(main, "savingLabel"); }
    QLabel* versionLabel() const { return child<QLabel>(main, "versionLabel"); }
    UrlLabel* webLink() const { return child<UrlLabel>(main, "webLink"); }
    UrlLabel* supportLink() const { return child<UrlLabel>(main, "supportLink"); }
    QMenuBar* menuBar() const { return child<QMenuBar>(main, "menuBar"); }
    QMenu* recentMenu() const { return child<QMenu>(main, "recentMenu"); }
    QAction* action(const char* name) const { return child<QAction>(main, name); }
    QTimer* saveTimer() const { return child<QTimer>(main, "saveTimer"); }
    QTimer* splashTimer() const { return child<QTimer>(main, "splashTimer"); }
    // The timers belong to the main window, including the one that drives the test animation.
    QTimer* animationTimer() const { return child<QTimer>(main, "animationTimer"); }

    // The tools window's controls.
    SpinEdit* countEdit() const { return child<SpinEdit>(tools, "countEdit"); }
    QCheckBox* reverseBox() const { return child<QCheckBox>(tools, "reverseBox"); }
    QCheckBox* noLoopBox() const { return child<QCheckBox>(tools, "noLoopBox"); }
    QPushButton* animateButton() const { return child<QPushButton>(tools, "animateButton"); }
    QPushButton* paletteButton() const { return child<QPushButton>(tools, "paletteButton"); }
    QPushButton* maskButton() const { return child<QPushButton>(tools, "maskButton"); }
    QPushButton* bandButton() const { return child<QPushButton>(tools, "bandButton"); }

    // The palette editor, opened by its button of the tools window if it is not open yet.
    PaletteEditor* openedPaletteEditor() const
    {
        // Editors are children of the main window, so closed ones not yet deleted are still found
        // and must be skipped by their visibility.
        const auto shown = [this]() -> PaletteEditor* {
            // A closed one may wait for its deletion.
            for (PaletteEditor* editor : main->findChildren<PaletteEditor*>()) {
                if (editor->isVisible())
                    return editor;
            }
            return nullptr;
        };
        // An editor already on show is returned as it is, without another click.
        if (PaletteEditor* editor = shown())
            return editor;
        // Clicking a disabled button does nothing, so while the animation runs no editor appears
        // and the run ends below.
        child<QPushButton>(tools, "paletteButton")->click();
        PaletteEditor* editor = shown();
        if (!editor)
            qFatal("the Adjust Palette button opened no palette editor");
        return editor;
    }

    // Every message box since the last start, in order, including those of earlier steps in the
    // same test.
    QList<ScriptedDialogs::Call> messages() const { return dialogs->callsOf("message"); }

    // Created with the fixture and removed with it, not once per slot.
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    FixedClock clock;
    UtilityWindows windows;
    MainWindow* main = nullptr;
    // Null between stop and the next start.
    StartupOptions* tools = nullptr;
    ::TestAnimation* animation = nullptr;
};

} // namespace quv::test
