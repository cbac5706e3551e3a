// Context help for QuvLogo's windows: the help context of each control, the What's This menu of
// controls and the edit menu of text fields, F1 in the windows that take it, and the help book
// that shows the topics.
#pragma once

#include "quvlogo/help_book.h"

#include <QHash>
#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace quv {

class ContextHelp : public QObject
{
    Q_OBJECT

public:
    // The help book's windows stay above `owner`, and the menus are its children.
    explicit ContextHelp(QWidget* owner);

    // Gives a control its help context (0: none).
    static void setContext(QWidget* control, int context);
    // The control's help context; 0 for none or a null control.
    static int context(const QWidget* control);

    // Shows a topic of the book: the help window, or a popup at popupPosition.
    bool show(HelpCommand command, int context, const QPoint& popupPosition = QPoint());
    HelpBook& book() { return *m_book; }

    // A right-click on the control opens "What's This ?" for its context.
    void attachWhatsThis(QWidget* control, int context);
    // A right-click on a line or text field opens the edit commands and "What's This ?".
    void attachEditMenu(QWidget* field, int context);
    // F1 in `window`: a popup where the window's border offers help, a full topic elsewhere.
    void addWindow(QWidget* window, bool popup);
    // F1 on the focused control; false when the focus is in no window added.
    bool helpKey();

    // The control the last menu was opened on.
    QWidget* menuControl() const { return m_menuControl; }

private:
    void whatsThis();
    void prepareEditMenu();

    HelpBook* m_book;
    QMenu* m_whatsThisMenu;
    QAction* m_whatsThisAction;
    QMenu* m_editMenu;
    QAction* m_editWhatsThisAction;
    QAction* m_cutAction;
    QAction* m_copyAction;
    QAction* m_pasteAction;
    QAction* m_deleteAction;
    QAction* m_selectAllAction;
    QWidget* m_menuControl = nullptr;
    QHash<QWidget*, bool> m_windows;
};

} // namespace quv
