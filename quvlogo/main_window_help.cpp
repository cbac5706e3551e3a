// The main window's context help: help contexts on the controls, the What's This and edit
// menus, F1, and the help entry into the help book.
#include "quvlogo/help_context.h"
#include "quvlogo/image_box.h"
#include "quvlogo/main_window.h"
#include "widgets/url_label.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// The dynamic property that holds each control's help context; a control without it reads as 0,
// which means no help.
const char kHelpContext[] = "helpContext";

// F1 anywhere in the application, handed to the main window.
class HelpKeyFilter : public QObject
{
public:
    // Parented to the main window, so the filter is deleted with it.
    explicit HelpKeyFilter(MainWindow* main) : QObject(main), m_main(main) {}

protected:
    // Only an unmodified F1 press is considered, and it is swallowed only when HelpKey reports it
    // handled; every other event passes on.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && m_main->HelpKey();
    }

private:
    MainWindow* m_main;
};

} // namespace

// The Edit menu's items start disabled; EditHelpPopup enables them for each field as its menu
// opens.
void MainWindow::createHelpMenus()
{
    m_help = new quv::HelpBook(this);

    WhatsThis = new QMenu(this);
    WhatsThis->setObjectName(QStringLiteral("WhatsThis"));
    WhatsThis1 = WhatsThis->addAction(tr("&Whats This ?"), this, &MainWindow::WhatsThis1Click);
    WhatsThis1->setObjectName(QStringLiteral("WhatsThis1"));

    EditHelp = new QMenu(this);
    EditHelp->setObjectName(QStringLiteral("EditHelp"));
    EditWhatsThis = EditHelp->addAction(tr("What's This ?"), this, &MainWindow::EditWhatsThisClick);
    EditHelp->addSeparator();
    mCut = EditHelp->addAction(tr("&Cut"), this, &MainWindow::mCutClick);
    mCopy = EditHelp->addAction(tr("&Copy"), this, &MainWindow::mCopyClick);
    mPaste = EditHelp->addAction(tr("&Paste"), this, &MainWindow::mPasteClick);
    mDelete = EditHelp->addAction(tr("&Delete"), this, &MainWindow::mDeleteClick);
    EditHelp->addSeparator();
    mSelAll = EditHelp->addAction(tr("Select &All"), this, &MainWindow::mSelAllClick);
    for (QAction* item : {mCut, mCopy, mPaste, mDelete, mSelAll})
        item->setEnabled(false);

    AttachWhatsThis(btnLoad, quv::kHelpLoad);
    AttachWhatsThis(btnSave, quv::kHelpSave);
    AttachWhatsThis(btnSaveAs, quv::kHelpSaveAs);
    AttachWhatsThis(btnInstall, quv::kHelpInstall);
    AttachWhatsThis(StartupShadow, quv::kHelpLogoPicture);
    AttachEditHelp(Author, quv::kHelpAuthor);
    AttachEditHelp(Description, quv::kHelpDescription);
    AttachWhatsThis(URLSupport, quv::kHelpSupportLink);
    AttachWhatsThis(URLWeb, quv::kHelpWebLink);
    // The main window is registered with popup help, so F1 here shows a popup at the control
    // rather than a help topic.
    InstallHelpKey(this, true);
    // One F1 for all our windows: a shortcut per window would clash with the tool windows.
    qApp->installEventFilter(new HelpKeyFilter(this));
}

void MainWindow::SetHelpContext(QWidget* control, int context)
{
    control->setProperty(kHelpContext, context);
}

int MainWindow::HelpContext(const QWidget* control)
{
    // A null control and a control without the property both give 0.
    return control ? control->property(kHelpContext).toInt() : 0;
}

bool MainWindow::Help(quv::HelpCommand command, int context, const QPoint& popupPosition)
{
    return m_help->help(command, context, popupPosition);
}

// The lambda stores the control in m_popupComponent before opening the menu, because the menu's
// actions act on m_popupComponent rather than on the sender.
void MainWindow::AttachWhatsThis(QWidget* control, int context)
{
    SetHelpContext(control, context);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](QPoint at) {
        m_popupComponent = control;
        WhatsThisPopup();
        WhatsThis->popup(control->mapToGlobal(at));
    });
}

// Like AttachWhatsThis, but opens the Edit menu, whose clipboard items work on line and plain-text
// edits.
void MainWindow::AttachEditHelp(QWidget* field, int context)
{
    SetHelpContext(field, context);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this, [this, field](QPoint at) {
        m_popupComponent = field;
        EditHelpPopup();
        EditHelp->popup(field->mapToGlobal(at));
    });
}

// Calling this again for the same window replaces its popup flag.
void MainWindow::InstallHelpKey(QWidget* window, bool popup)
{
    m_helpWindows.insert(window, popup);
}

// Returns false when focus is outside every registered window, so F1 reaches that window normally.
// Inside a registered window it returns true even when no context is found, so F1 is consumed
// there.
bool MainWindow::HelpKey()
{
    // From the focused control up through its parents to the first with a help context.
    QWidget* control = QApplication::focusWidget();
    if (!control || !m_helpWindows.contains(control->window()))
        return false;
    const bool popup = m_helpWindows.value(control->window());
    // For example, focus on an inner child of a control with no context of its own climbs to the
    // nearest ancestor that has one.
    while (control && HelpContext(control) == 0)
        control = control->parentWidget();
    const int context = HelpContext(control);
    if (context == 0)
        return true;
    if (popup)
        Help(quv::HELP_CONTEXTPOPUP, context, control->mapToGlobal(QPoint(0, 0)));
    else
        Help(quv::HELP_CONTEXT, context);
    return true;
}

void MainWindow::WhatsThisPopup()
{
    // What's This is greyed out for a control that has no help context.
    WhatsThis1->setEnabled(HelpContext(m_popupComponent) != 0);
}

void MainWindow::WhatsThis1Click()
{
    Help(quv::HELP_CONTEXTPOPUP, HelpContext(m_popupComponent), QCursor::pos());
}

void MainWindow::EditWhatsThisClick()
{
    WhatsThis1Click();
}

namespace {

// A plain-text edit's selection uses paragraph separators for line breaks; turning them into
// newlines lets EditHelpPopup compare it with toPlainText.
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

} // namespace

// Focuses the field first so the clipboard actions apply to it, then sets each item's state from
// the field.
void MainWindow::EditHelpPopup()
{
    QWidget* field = m_popupComponent;
    EditWhatsThis->setEnabled(HelpContext(field) != 0);
    field->setFocus(Qt::PopupFocusReason);
    // Paste is enabled only when the clipboard holds text.
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    mPaste->setEnabled(clip && clip->hasText());
    mCut->setEnabled(false);
    mSelAll->setEnabled(false);
    // Cut needs a selection; Select All is enabled when the selection differs from the whole text.
    // An empty field selects "" out of "", so Select All stays off; "ab" selected in "abc" turns
    // it on.
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field)) {
        const QString selected = selectedText(field);
        mCut->setEnabled(!selected.isEmpty());
        mSelAll->setEnabled(selected != wholeText(field));
    }
    // Copy and Delete need a selection, just as Cut does.
    mCopy->setEnabled(mCut->isEnabled());
    mDelete->setEnabled(mCut->isEnabled());
}

void MainWindow::mCutClick()
{
    if (auto* line = qobject_cast<QLineEdit*>(m_popupComponent))
        line->cut();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(m_popupComponent))
        text->cut();
}

void MainWindow::mCopyClick()
{
    if (auto* line = qobject_cast<QLineEdit*>(m_popupComponent))
        line->copy();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(m_popupComponent))
        text->copy();
}

void MainWindow::mPasteClick()
{
    if (auto* line = qobject_cast<QLineEdit*>(m_popupComponent))
        line->paste();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(m_popupComponent))
        text->paste();
}

void MainWindow::mDeleteClick()
{
    // For a line edit, replacing the selection with an empty string deletes it, and this is done
    // only when there is a selection.
    if (auto* line = qobject_cast<QLineEdit*>(m_popupComponent)) {
        if (line->hasSelectedText())
            line->insert(QString());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(m_popupComponent)) {
        // The cursor this returns shares the edit's document, so removing its selection changes
        // the text.
        text->textCursor().removeSelectedText();
    }
}

void MainWindow::mSelAllClick()
{
    if (auto* line = qobject_cast<QLineEdit*>(m_popupComponent))
        line->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(m_popupComponent))
        text->selectAll();
}
