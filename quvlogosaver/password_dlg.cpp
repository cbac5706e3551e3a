// The password prompt and its edit.
#include "quvlogosaver/password_dlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

// Input methods are off, so only plain key text reaches keyPressEvent. Strong focus takes the
// keyboard from both Tab and a click.
TPasswordEdit::TPasswordEdit(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
    setAccessibleName(tr("Password"));
}

void TPasswordEdit::clear()
{
    // Clears the buffer and the bullet count in one step.
    m_secret.clear();
    m_length = 0;
    update();
}

QSize TPasswordEdit::sizeHint() const
{
    // Width for 24 average characters, and height for one line plus 8 pixels of frame.
    return QSize(fontMetrics().averageCharWidth() * 24, fontMetrics().height() + 8);
}

void TPasswordEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit returnPressed();
        return;
    case Qt::Key_Backspace:
        // The count guards chop, so Backspace on an empty edit does nothing.
        if (m_length > 0) {
            m_secret.chop();
            --m_length;
        }
        break;
    case Qt::Key_Escape:
    // Escape goes on to the dialog's reject, and Tab and Backtab move focus.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QWidget::keyPressEvent(event);
        return;
    default: {
        const QString text = event->text();
        // Empty text, non-printable text and the paste shortcut go to the base class, so neither
        // control characters nor the clipboard reach the buffer.
        if (text.isEmpty() || !text[0].isPrint() || event->matches(QKeySequence::Paste)) {
            QWidget::keyPressEvent(event);
            return;
        }
        QByteArray bytes = text.toUtf8();
        // The bullet count grows by the number of QChar units in the text, and only when the
        // buffer took the bytes. For example, typing a adds 1.
        if (m_secret.append(bytes.constData(), std::size_t(bytes.size())))
            m_length += int(text.size());
        // The UTF-8 copy is zeroed before it is released.
        bytes.fill('\0');
        break;
    }
    }
    update();
    emit edited();
}

void TPasswordEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QChar bullet(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &frame, this));
    // One bullet per counted unit, with the caret drawn right after them when the edit has focus.
    const QString shown(m_length, bullet);
    const QRect text = rect().adjusted(6, 0, -6, 0);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (hasFocus()) {
        const int x = text.left() + fontMetrics().horizontalAdvance(shown);
        painter.drawLine(x, 4, x, height() - 5);
    }
}

void TPasswordEdit::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TPasswordEdit::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

TPasswordDlg::TPasswordDlg(QWidget* parent, Check check)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_check(std::move(check))
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(tr("Quv Logo Saver"));
    setModal(true);

    Prompt = new QLabel(tr("Type your login password to close the screen saver."), this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Password = new TPasswordEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    IdleTimer = new QTimer(this);
    IdleTimer->setObjectName(QStringLiteral("IdleTimer"));
    IdleTimer->setSingleShot(true);
    IdleTimer->setInterval(kIdleMs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Prompt);
    layout->addWidget(Password);
    layout->addWidget(Status);
    layout->addLayout(buttons);
    Password->setFocus();

    connect(btnOK, &QPushButton::clicked, this, &TPasswordDlg::btnOKClick);
    connect(Password, &TPasswordEdit::returnPressed, this, &TPasswordDlg::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each edit restarts the single-shot idle timer. When it fires with no check running, the
    // prompt rejects itself.
    connect(Password, &TPasswordEdit::edited, IdleTimer, qOverload<>(&QTimer::start));
    connect(IdleTimer, &QTimer::timeout, this, [this] {
        if (!checking())
            reject();
    });
    // The timer also runs for a prompt nobody types into.
    IdleTimer->start();
}

TPasswordDlg::~TPasswordDlg()
{
    // The worker reads the password buffer; it must end before the buffer goes.
    if (m_thread)
        m_thread->wait();
}

void TPasswordDlg::reject()
{
    // Escape, Cancel and the timer do nothing while the worker is still reading the password.
    if (!checking())
        QDialog::reject();
}

void TPasswordDlg::btnOKClick()
{
    if (checking())
        return;
    // The edit is disabled before the worker starts, so the buffer stays as it was for the whole
    // check.
    setBusy(true);
    Status->setText(tr("Checking..."));
    // m_accepted is written on the worker and read in checkFinished only after the thread has
    // finished.
    m_thread.reset(QThread::create([this] { m_accepted = m_check(Password->secret()); }));
    // finished is emitted on the worker thread, so this queued connection runs checkFinished on
    // the dialog's thread.
    connect(m_thread.get(), &QThread::finished, this, &TPasswordDlg::checkFinished);
    m_thread->start();
}

void TPasswordDlg::checkFinished()
{
    // The wait makes sure run has returned before the QThread object is destroyed.
    m_thread->wait();
    m_thread.reset();
    // Whatever the result, the password is wiped once the check ends.
    Password->clear();
    setBusy(false);
    if (m_accepted) {
        accept();
        return;
    }
    Status->setText(tr("The password is not correct."));
    Password->setFocus();
    // A failed check restarts the idle timeout.
    IdleTimer->start();
}

void TPasswordDlg::setBusy(bool busy)
{
    Password->setEnabled(!busy);
    btnOK->setEnabled(!busy);
    btnCancel->setEnabled(!busy);
}

namespace quv {

bool promptForPassword(QWindow* window, std::function<bool(const SecretBuffer&)> check)
{
    TPasswordDlg dialog(nullptr, std::move(check));
    // The saver's window is no widget: the dialog is made transient for it instead.
    dialog.winId();
    if (window && dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(window);
    // exec spins a nested event loop until accept or reject.
    return dialog.exec() == QDialog::Accepted;
}

void ChangePassword(Dialogs& dialogs, QWidget* owner)
{
    dialogs.message(owner, QMessageBox::Critical,
                    QCoreApplication::translate("ChangePassword", "Random Images Screen Saver"),
                    QCoreApplication::translate(
                        "ChangePassword",
                        "The password cannot be changed here. Quv Logo Saver asks for your login "
                        "password when \"ScreenSaveUsePassword\" is set; change that password "
                        "with passwd or your desktop's user settings."),
                    QMessageBox::Ok);
}

} // namespace quv
