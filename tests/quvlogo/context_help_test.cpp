// Context help: every numbered control reaches its topic by its menu and by F1, and the edit
// menu of the Info fields works on the clipboard.
#include "quvlogo/palette_editor.h"
#include "quvlogo/startup_options.h"
#include "tests/quvlogo/quvlogo_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Each test runs against a freshly started program with a logo loaded by init() and stopped by
// cleanup(), so the menus, actions and help state looked up under main belong to that run only.
class ContextHelpTest : public QObject, public quv::test::QuvLogoFixture
{
    Q_OBJECT

    QWidget* window(const QString& name) const
    {
        // Only "tools" and "palette" are special; any other name, "main" included, falls through
        // to the main window, so a misspelt window name searches main.
        if (name == "tools")
            return tools;
        if (name == "palette")
            return openedPaletteEditor();
        return main;
    }

    QWidget* control(const QString& windowName, const QString& name) const
    {
        // findChild searches all descendants by object name and returns null when none matches,
        // which is why callers check the result before use.
        return window(windowName)->findChild<QWidget*>(name);
    }

    // The context help's menus and their commands, by object name.
    QMenu* menu(const char* name) const { return main->findChild<QMenu*>(QLatin1String(name)); }
    QAction* action(const char* name) const
    {
        // Looked up afresh on every call, so a test sees whatever action carries the name when it
        // asks.
        return main->findChild<QAction*>(QLatin1String(name));
    }

    // A click as the window system delivers it, which a modal window may block.
    static void clickThroughItsWindow(QWidget* control)
    {
        // Qt puts modal blocking on the window system's path; the click is therefore sent to the
        // top-level window's QWindow at the control's centre mapped into that window, so a control
        // of 80 by 24 at (10, 20) is clicked at (49, 31).
        QWidget* top = control->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(top, control->rect().center()));
    }

private slots:
    void init()
    {
        // The main window only exists once start() has run, so the logo is loaded afterwards;
        // every test begins with a logo in place.
        start();
        main->loadLogo(writeLogo("logo.sys"));
    }
    void cleanup() { stop(); }

    // Each row gives the key that window() resolves, the control's object name and the help topic
    // number expected from it: 101 to 109 on the main window, 121 on the palette editor, 201 to
    // 207 on the tools window.
    void menuShowsTheTopicAsAPopup_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("context");
        QTest::newRow("Load") << "main"
                              << "loadButton" << 101;
        QTest::newRow("Save") << "main"
                              << "saveButton" << 102;
        QTest::newRow("Save As") << "main"
                                 << "saveAsButton" << 103;
        QTest::newRow("Install") << "main"
                                 << "installButton" << 104;
        QTest::newRow("logo") << "main"
                              << "logoView" << 105;
        QTest::newRow("authorEdit") << "main"
                                    << "authorEdit" << 106;
        QTest::newRow("descriptionEdit") << "main"
                                         << "descriptionEdit" << 107;
        QTest::newRow("support link") << "main"
                                      << "supportLink" << 108;
        QTest::newRow("web link") << "main"
                                  << "webLink" << 109;
        QTest::newRow("status bar") << "palette"
                                    << "statusBar" << 121;
        QTest::newRow("colours to animate") << "tools"
                                            << "countEdit" << 201;
        QTest::newRow("reverseBox") << "tools"
                                    << "reverseBox" << 202;
        QTest::newRow("No Loop") << "tools"
                                 << "noLoopBox" << 203;
        QTest::newRow("Test Animation") << "tools"
                                        << "animateButton" << 204;
        QTest::newRow("Adjust Palette") << "tools"
                                        << "paletteButton" << 205;
        QTest::newRow("Apply Logo Mask") << "tools"
                                         << "maskButton" << 206;
        QTest::newRow("Band") << "tools"
                              << "bandButton" << 207;
    }

    void menuShowsTheTopicAsAPopup()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(int, context);
        QWidget* target = control(window, name);
        QVERIFY2(target, qPrintable(name));
        // Emitting the signal directly opens the menu without a real right click or a shown
        // window; (2, 2) is in the control's own coordinates.
        emit target->customContextMenuRequested(QPoint(2, 2));
        // The context help remembers the control that asked for the menu, and the What's This
        // command takes its topic from that control.
        QCOMPARE(main->contextHelp().menuControl(), target);
        // The two Info fields get the edit menu, which carries its own What's This item; every
        // other control gets the plain What's This menu.
        const bool edit = name == "authorEdit" || name == "descriptionEdit";
        QMenu* shown = edit ? menu("editMenu") : menu("whatsThisMenu");
        QVERIFY(shown->isVisible());
        QAction* item = edit ? action("editWhatsThisAction") : action("whatsThisAction");
        QVERIFY(item->isEnabled());
        // The menu is closed by hand, as choosing an item would close it, before the item is
        // triggered.
        shown->close();
        item->trigger();
        QVERIFY(main->helpBook().popupShown());
        QCOMPARE(main->helpBook().lastPopupText(), main->helpBook().topicBody(context));
        // Checked as well as the equality above, so a missing topic whose body and popup text are
        // both empty cannot pass.
        QVERIFY(!main->helpBook().lastPopupText().isEmpty());
    }

    // The popup column says which form the window uses: main and tools controls show a popup,
    // palette editor controls open the full help window; context 0 means the control has no topic.
    void f1ShowsTheTopicInTheWindowsForm_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("popup");
        QTest::newRow("Load") << "main"
                              << "loadButton" << 101 << true;
        QTest::newRow("authorEdit") << "main"
                                    << "authorEdit" << 106 << true;
        QTest::newRow("colours to animate") << "tools"
                                            << "countEdit" << 201 << true;
        QTest::newRow("Adjust Palette") << "tools"
                                        << "paletteButton" << 205 << true;
        QTest::newRow("Apply Logo Mask") << "tools"
                                         << "maskButton" << 206 << true;
        QTest::newRow("grid") << "palette"
                              << "grid" << 120 << false;
        QTest::newRow("Apply") << "palette"
                               << "applyButton" << 122 << false;
        QTest::newRow("Cancel") << "palette"
                                << "cancelButton" << 123 << false;
        QTest::newRow("page control") << "main"
                                      << "pages" << 0 << true;
    }

    void f1ShowsTheTopicInTheWindowsForm()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(int, context);
        QFETCH(bool, popup);
        QWidget* top = this->window(window);
        // The author field sits on the Info page, which must be the current tab before the field
        // can take focus.
        if (name == "authorEdit")
            pages()->setCurrentWidget(infoPage());
        top->show();
        top->activateWindow();
        // F1 reaches only the focus widget of the active window, so the test waits for activation
        // before pressing it.
        QVERIFY(QTest::qWaitForWindowActive(top));
        QWidget* target = control(window, name);
        target->setFocus();
        QWidget* focused = QApplication::focusWidget();
        // A composite control may hand its focus to an inner widget, so a descendant of the target
        // is accepted as well.
        QVERIFY(focused == target || target->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_F1);
        quv::HelpBook& help = main->helpBook();
        // Context 0 must produce nothing: neither a popup nor a help window.
        if (context == 0) {
            QVERIFY(!help.popupShown());
            QVERIFY(!help.window());
            return;
        }
        if (popup) {
            QVERIFY(help.popupShown());
            QCOMPARE(help.lastPopupText(), help.topicBody(context));
            // The popup is anchored at the control's top-left corner in screen coordinates.
            QCOMPARE(help.lastPopupPosition(), target->mapToGlobal(QPoint(0, 0)));
        } else {
            QVERIFY(help.window() && help.window()->isVisible());
            QCOMPARE(help.currentSource().toString(), help.topicSource(context));
        }
        top->hide();
    }

    void paletteMenuOpensTheFullTopicAndItClosesWithTheProgram()
    {
        // The palette editor's own help command opens topic 120, the grid's topic, in the full
        // help window.
        child<QAction>(openedPaletteEditor(), "helpAction")->trigger();
        // A QPointer becomes null if stopping the program deletes the help window, so the final
        // check accepts either a deleted or a hidden window.
        QPointer<QWidget> helpWindow = main->helpBook().window();
        QVERIFY(helpWindow && helpWindow->isVisible());
        QCOMPARE(main->helpBook().currentSource().toString(), main->helpBook().topicSource(120));
        stop();
        QVERIFY(!helpWindow || !helpWindow->isVisible());
    }

    void helpStaysUsableBesideAModalWindow_data()
    {
        QTest::addColumn<QString>("modal");
        QTest::newRow("palette editor") << "palette";
        QTest::newRow("message box") << "message";
    }

    void helpStaysUsableBesideAModalWindow()
    {
        QFETCH(QString, modal);
        bool navigated = false;
        bool closed = false;
        // Runs inside the modal window's own loop, with input as the window system sends it.
        QTimer::singleShot(0, this, [&] {
            QWidget* blocker = QApplication::activeModalWidget();
            QVERIFY(blocker);
            // The guard closes the modal window on every way out, a failed QVERIFY included, so
            // the modal call returns and the test cannot hang.
            const auto closeBlocker = qScopeGuard([blocker] { blocker->close(); });
            // Topic 204 belongs to the Test Animation button.
            main->contextHelp().show(quv::HELP_CONTEXT, 204);
            QWidget* help = main->helpBook().window();
            QVERIFY(help && help->isVisible());
            clickThroughItsWindow(help->findChild<QPushButton*>("btnContents"));
            navigated = main->helpBook().currentSource() == QUrl(main->helpBook().contentsSource());
            // Closing through the QWindow is the way a user's close reaches the help window.
            help->windowHandle()->close();
            closed = !help->isVisible();
            // The tools window, owned by the main window, waits for the modal window.
            clickThroughItsWindow(animateButton());
            // The click on Test Animation must have been blocked by the modal window, so no
            // animation starts.
            QVERIFY(!animationTimer()->isActive());
        });
        if (modal == "palette") {
            paletteButton()->click();
        } else {
            quv::QtDialogs dialogs;
            dialogs.message(main, QMessageBox::Warning, "Quv Animated Logo Utility",
                            "Invalid File Format", QMessageBox::Ok);
        }
        // The palette editor is window-modal and returns at once; a message box returns closed.
        QTRY_VERIFY(navigated);
        QTRY_VERIFY(closed);
    }

    // Columns give the field's text and selection, the clipboard text and the expected enabled
    // state of Cut, Copy and Delete (one column for all three), Select All and Paste. For "part
    // selected", "Ann Lee" from 0 for 3 selects "Ann": Cut is on, Select All stays on because not
    // all seven characters are selected, and Paste is off with an empty clipboard.
    void editMenuFollowsTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<bool>("paste");
        QTest::newRow("empty, clipboard empty") << "" << 0 << 0 << "" << false << false << false;
        QTest::newRow("empty, clipboard text") << "" << 0 << 0 << "x" << false << false << true;
        QTest::newRow("part selected") << "Ann Lee" << 0 << 3 << "" << true << true << false;
        QTest::newRow("all selected") << "Ann Lee" << 0 << 7 << "x" << true << false << true;
        QTest::newRow("nothing selected") << "Ann" << 1 << 0 << "" << false << true << false;
    }

    void editMenuFollowsTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, clipboard);
        QFETCH(bool, cut);
        QFETCH(bool, selectAll);
        QFETCH(bool, paste);
        pages()->setCurrentWidget(infoPage());
        // The clipboard is set before the menu opens, since the commands' states are taken as it
        // opens.
        if (clipboard.isEmpty())
            QApplication::clipboard()->clear();
        else
            QApplication::clipboard()->setText(clipboard);
        authorEdit()->setText(text);
        authorEdit()->setSelection(selectFrom, selectLength);
        emit authorEdit()->customContextMenuRequested(QPoint(2, 2));
        // The states checked below are those set when the menu opened; closing it does not change
        // them.
        menu("editMenu")->close();
        QCOMPARE(action("cutAction")->isEnabled(), cut);
        QCOMPARE(action("copyAction")->isEnabled(), cut);
        QCOMPARE(action("deleteAction")->isEnabled(), cut);
        QCOMPARE(action("selectAllAction")->isEnabled(), selectAll);
        QCOMPARE(action("pasteAction")->isEnabled(), paste);
        // What's This stays enabled whatever the field and clipboard hold.
        QVERIFY(action("editWhatsThisAction")->isEnabled());
    }

    void editCommandsUseTheClipboardAndMarkTheLogoChanged()
    {
        pages()->setCurrentWidget(infoPage());
        descriptionEdit()->setPlainText("first second");
        // Save is disabled first, so its being enabled after Cut shows the edit marked the logo
        // changed.
        saveButton()->setEnabled(false);
        QTextCursor cursor = descriptionEdit()->textCursor();
        cursor.setPosition(0);
        // Positions 0 to 6 select "first " with its trailing space.
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        descriptionEdit()->setTextCursor(cursor);
        emit descriptionEdit()->customContextMenuRequested(QPoint(2, 2));
        menu("editMenu")->close();
        action("cutAction")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("first "));
        QCOMPARE(descriptionEdit()->toPlainText(), QStringLiteral("second"));
        QVERIFY(saveButton()->isEnabled());

        // Each command is taken from the menu as it opens on the field's state.
        const auto menuItem = [this](QAction* item) {
            emit descriptionEdit()->customContextMenuRequested(QPoint(2, 2));
            menu("editMenu")->close();
            item->trigger();
        };
        // Select All then Paste replaces the remaining "second" with the clipboard's "first ".
        menuItem(action("selectAllAction"));
        menuItem(action("pasteAction"));
        QCOMPARE(descriptionEdit()->toPlainText(), QStringLiteral("first "));
        menuItem(action("selectAllAction"));
        menuItem(action("copyAction"));
        // Delete removes the selection without touching the clipboard, which still holds the text
        // Copy put there.
        menuItem(action("deleteAction"));
        QCOMPARE(descriptionEdit()->toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("first "));
    }
};

// QTEST_MAIN builds the application object and runs every private slot, calling init() before and
// cleanup() after each one.
QTEST_MAIN(ContextHelpTest)
#include "context_help_test.moc"
