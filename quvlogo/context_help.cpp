/*
 * Gives controls of QuvLogo's windows a help context, stored as a widget property, and serves it
 * three ways: a right-click What's This menu, a right-click edit menu for line and plain-text
 * fields, and F1 through one application-wide key filter. Both menus are built once in the
 * constructor and shared by every attached control. Each right-click records its control in
 * m_menuControl before the menu pops up, and the menu actions act on whichever control that field
 * holds. F1 is handled only in windows registered by addWindow, whose popup flag chooses between a
 * popup at the control and a full topic in the help book.
 */
#include "quvlogo/context_help.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace quv {

namespace {

// Name of the dynamic property that carries a control's help context; a widget without the
// property reads as 0, meaning no help.
const char kHelpContext[] = "helpContext";

// F1 anywhere in the application, handed to the context help: one for all our windows, where a
// shortcut per window would clash with the tool windows.
class HelpKeyFilter : public QObject
{
public:
    explicit HelpKeyFilter(ContextHelp* help) : QObject(help), m_help(help) {}

protected:
    // Returning true consumes the key press, so an unmodified F1 reaches the focused widget only
    // when helpKey reports that the focus lies in no registered window.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && m_help->helpKey();
    }

private:
    ContextHelp* m_help;
};

// Line edits and plain-text edits are the only fields handled, and any other widget yields an
// empty string. A plain-text selection separates paragraphs with U+2029, which is turned into
// newlines here so that the selection can be compared with toPlainText.
QString selectedText(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->selectedText();
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        return text->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    return {};
}

QString wholeText(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        return text->toPlainText();
    return {};
}

QAction* addAction(QMenu* menu, const QString& text, const char* name)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// Both menus are children of owner and are reused for every attached control; the edit commands
// start disabled and are set on each right-click by prepareEditMenu.
ContextHelp::ContextHelp(QWidget* owner)
    : QObject(owner), m_book(new HelpBook(owner)), m_whatsThisMenu(new QMenu(owner)),
      m_editMenu(new QMenu(owner))
{
    m_whatsThisMenu->setObjectName(QStringLiteral("whatsThisMenu"));
    m_whatsThisAction = addAction(m_whatsThisMenu, tr("&Whats This ?"), "whatsThisAction");
    connect(m_whatsThisAction, &QAction::triggered, this, &ContextHelp::whatsThis);

    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    m_editWhatsThisAction = addAction(m_editMenu, tr("What's This ?"), "editWhatsThisAction");
    connect(m_editWhatsThisAction, &QAction::triggered, this, &ContextHelp::whatsThis);
    m_editMenu->addSeparator();
    m_cutAction = addAction(m_editMenu, tr("&Cut"), "cutAction");
    m_copyAction = addAction(m_editMenu, tr("&Copy"), "copyAction");
    m_pasteAction = addAction(m_editMenu, tr("&Paste"), "pasteAction");
    m_deleteAction = addAction(m_editMenu, tr("&Delete"), "deleteAction");
    m_editMenu->addSeparator();
    m_selectAllAction = addAction(m_editMenu, tr("Select &All"), "selectAllAction");
    for (QAction* item :
         {m_cutAction, m_copyAction, m_pasteAction, m_deleteAction, m_selectAllAction})
        item->setEnabled(false);

    // Builds a slot that applies one of two handlers to m_menuControl, depending on whether it is
    // a line edit or a plain-text edit; for any other control the command does nothing.
    const auto onField = [this](auto lineEdit, auto textEdit) {
        return [this, lineEdit, textEdit] {
            if (auto* line = qobject_cast<QLineEdit*>(m_menuControl))
                lineEdit(line);
            else if (auto* text = qobject_cast<QPlainTextEdit*>(m_menuControl))
                textEdit(text);
        };
    };
    connect(m_cutAction, &QAction::triggered, this,
            onField([](QLineEdit* f) { f->cut(); }, [](QPlainTextEdit* f) { f->cut(); }));
    connect(m_copyAction, &QAction::triggered, this,
            onField([](QLineEdit* f) { f->copy(); }, [](QPlainTextEdit* f) { f->copy(); }));
    connect(m_pasteAction, &QAction::triggered, this,
            onField([](QLineEdit* f) { f->paste(); }, [](QPlainTextEdit* f) { f->paste(); }));
    // A line edit has no delete call, so its selection is replaced by an empty insert; without a
    // selection the insert is skipped.
    connect(m_deleteAction, &QAction::triggered, this,
            onField(
                [](QLineEdit* f) {
                    if (f->hasSelectedText())
                        f->insert(QString());
                },
                [](QPlainTextEdit* f) { f->textCursor().removeSelectedText(); }));
    connect(
        m_selectAllAction, &QAction::triggered, this,
        onField([](QLineEdit* f) { f->selectAll(); }, [](QPlainTextEdit* f) { f->selectAll(); }));

    // One filter on the whole application sees every key press before the focused widget does; it
    // is parented to this object, so it is destroyed with it.
    qApp->installEventFilter(new HelpKeyFilter(this));
}

void ContextHelp::setContext(QWidget* control, int context)
{
    control->setProperty(kHelpContext, context);
}

int ContextHelp::context(const QWidget* control)
{
    // A null control gives 0, so helpKey can pass the null it reaches after climbing past the top
    // widget.
    return control ? control->property(kHelpContext).toInt() : 0;
}

bool ContextHelp::show(HelpCommand command, int context, const QPoint& popupPosition)
{
    return m_book->help(command, context, popupPosition);
}

void ContextHelp::attachWhatsThis(QWidget* control, int context)
{
    setContext(control, context);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The What's This entry is enabled from the context read at the moment of the click, so a
    // context changed after attaching is honoured.
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](QPoint at) {
        m_menuControl = control;
        m_whatsThisAction->setEnabled(ContextHelp::context(control) != 0);
        m_whatsThisMenu->popup(control->mapToGlobal(at));
    });
}

void ContextHelp::attachEditMenu(QWidget* field, int context)
{
    setContext(field, context);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this, [this, field](QPoint at) {
        m_menuControl = field;
        prepareEditMenu();
        m_editMenu->popup(field->mapToGlobal(at));
    });
}

void ContextHelp::addWindow(QWidget* window, bool popup)
{
    // Adding a window twice overwrites its popup flag; the destroyed hook drops the entry so that
    // a destroyed window is not left in the hash.
    m_windows.insert(window, popup);
    connect(window, &QObject::destroyed, this,
            [this](QObject* gone) { m_windows.remove(static_cast<QWidget*>(gone)); });
}

bool ContextHelp::helpKey()
{
    // From the focused control up through its parents to the first with a help context.
    QWidget* control = QApplication::focusWidget();
    // The focus must lie in a registered window; otherwise returning false lets the F1 press go on
    // to the widget.
    if (!control || !m_windows.contains(control->window()))
        return false;
    const bool popup = m_windows.value(control->window());
    // Climbs parents until one has a nonzero context; if none has one, the loop ends on null.
    // Example: a spin box with no context inside a dialog set to 12 finds 12 on the dialog.
    while (control && context(control) == 0)
        control = control->parentWidget();
    const int found = context(control);
    // The press is still consumed when nothing in the chain has help, so F1 does nothing in a
    // registered window without a context.
    if (found == 0)
        return true;
    // The popup is placed at the top-left corner of the control that owns the context, in screen
    // coordinates.
    if (popup)
        show(HELP_CONTEXTPOPUP, found, control->mapToGlobal(QPoint(0, 0)));
    else
        show(HELP_CONTEXT, found);
    return true;
}

void ContextHelp::whatsThis()
{
    // The popup appears at the mouse cursor; both menus disable their What's This entry for a
    // context of 0, so a zero context does not reach here from them.
    show(HELP_CONTEXTPOPUP, context(m_menuControl), QCursor::pos());
}

// Sets each edit command from the field's state at the right-click: Paste needs text on the
// clipboard, Cut, Copy and Delete need a selection, and Select All is offered unless the selection
// already covers the whole text.
void ContextHelp::prepareEditMenu()
{
    QWidget* field = m_menuControl;
    m_editWhatsThisAction->setEnabled(context(field) != 0);
    field->setFocus(Qt::PopupFocusReason);
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    m_pasteAction->setEnabled(clip && clip->hasText());
    m_cutAction->setEnabled(false);
    m_selectAllAction->setEnabled(false);
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field)) {
        const QString selected = selectedText(field);
        m_cutAction->setEnabled(!selected.isEmpty());
        // In an empty field, the empty selection equals the whole text, so Select All stays off.
        // Example: with "abc" and "ab" selected, Cut and Select All are both on; with "abc" fully
        // selected, Select All is off.
        m_selectAllAction->setEnabled(selected != wholeText(field));
    }
    m_copyAction->setEnabled(m_cutAction->isEnabled());
    m_deleteAction->setEnabled(m_cutAction->isEnabled());
}

} // namespace quv
