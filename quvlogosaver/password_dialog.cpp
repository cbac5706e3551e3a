// The password prompt and its edit.
#include "quvlogosaver/password_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// With input methods off, composed text never reaches the widget. Strong focus lets both Tab and a
// click give it the keyboard.
PasswordEdit::PasswordEdit(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
    setAccessibleName(tr("Password"));
}

// Empties the buffer and the bullet count together, so the bullets shown always match what is
// held.
void PasswordEdit::clear()
{
    m_secret.clear();
    m_length = 0;
    update();
}

QSize PasswordEdit::sizeHint() const
{
    // Room for 24 average characters; the 8 extra pixels of height make room for the frame drawn
    // in paintEvent.
    return QSize(fontMetrics().averageCharWidth() * 24, fontMetrics().height() + 8);
}

void PasswordEdit::takeTypedKeys(int descriptor)
{
    // The edit owns the descriptor from here on and closes it at end of file or on error.
    m_typedKeys = descriptor;
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    // The pipe is made non-blocking so readTypedKeys can drain it in a loop and stop at EAGAIN
    // without stalling the UI thread. The notifier calls readTypedKeys again whenever more
    // arrives, and the direct call picks up what is already waiting.
    m_typedKeysNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_typedKeysNotifier, &QSocketNotifier::activated, this, &PasswordEdit::readTypedKeys);
    readTypedKeys();
}

void PasswordEdit::readTypedKeys()
{
    // The descriptor is -1 when none was given or after it was closed. keyPressEvent calls this on
    // every key, so the early return matters.
    if (m_typedKeys < 0)
        return;
    char bytes[64];
    bool added = false;
    // Reads 64 bytes at a time until the pipe is empty. A chunk may end inside a multi-byte
    // character; append still counts it once, because it counts lead bytes only.
    for (;;) {
        const ssize_t count = ::read(m_typedKeys, bytes, sizeof bytes);
        if (count > 0) {
            append(bytes, std::size_t(count));
            added = true;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // End of file, meaning the writer closed, or any error other than EAGAIN shuts the pipe
        // for good. EAGAIN alone means it is empty for now, so it stays open.
        if (count == 0 || errno != EAGAIN) {
            m_typedKeysNotifier->setEnabled(false);
            ::close(m_typedKeys);
            m_typedKeys = -1;
        }
        break;
    }
    // The stack copy of the last chunk is wiped whether or not anything was read.
    explicit_bzero(bytes, sizeof bytes);
    // edited fires once per drain, not once per chunk; it restarts the dialog's idle timer.
    if (added) {
        update();
        emit edited();
    }
}

void PasswordEdit::append(const char* bytes, std::size_t count)
{
    // Bullets are counted only for bytes the buffer accepted, so a refused append leaves the count
    // unchanged. For example, é arrives as C3 A9: C3 & C0 gives C0, which counts, and A9 & C0
    // gives 80, which does not, so one bullet.
    if (!m_secret.append(bytes, count))
        return;
    // Characters, not bytes: UTF-8 continuation bytes are 10xxxxxx.
    for (std::size_t i = 0; i < count; ++i)
        m_length += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
}

void PasswordEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys typed before this one, still in the pipe, come first.
    readTypedKeys();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit returnPressed();
        return;
    case Qt::Key_Backspace:
        // The guard keeps chop from being called on an empty password.
        if (m_length > 0) {
            m_secret.chop();
            --m_length;
        }
        break;
    case Qt::Key_Escape:
    // Escape reaches the dialog's reject, and Tab and Backtab move focus, through the base
    // handling.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QWidget::keyPressEvent(event);
        return;
    default: {
        const QString text = event->text();
        // Empty text, non-printable text and the paste shortcut all go to the base class, so
        // control characters and the clipboard add nothing to the password.
        if (text.isEmpty() || !text[0].isPrint() || event->matches(QKeySequence::Paste)) {
            QWidget::keyPressEvent(event);
            return;
        }
        QByteArray bytes = text.toUtf8();
        append(bytes.constData(), std::size_t(bytes.size()));
        // The UTF-8 copy is zeroed before the QByteArray releases it.
        bytes.fill('\0');
        break;
    }
    }
    update();
    emit edited();
}

void PasswordEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QChar bullet(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &frame, this));
    // Only the character count is drawn, as one bullet each; the caret goes right after the last
    // bullet.
    const QString shown(m_length, bullet);
    const QRect text = rect().adjusted(6, 0, -6, 0);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (hasFocus()) {
        const int x = text.left() + fontMetrics().horizontalAdvance(shown);
        painter.drawLine(x, 4, x, height() - 5);
    }
}

void PasswordEdit::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PasswordEdit::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

PasswordDialog::PasswordDialog(QWidget* parent, Check check)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_check(std::move(check))
{
    setObjectName(QStringLiteral("PasswordDialog"));
    setWindowTitle(tr("Quv Logo Saver"));
    setModal(true);

    m_prompt = new QLabel(tr("Type your login password to close the screen saver."), this);
    m_prompt->setObjectName(QStringLiteral("prompt"));
    m_password = new PasswordEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_okButton = new QPushButton(tr("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_idleTimer = new QTimer(this);
    m_idleTimer->setObjectName(QStringLiteral("idleTimer"));
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(kIdleMs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_password);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    m_password->setFocus();

    connect(m_okButton, &QPushButton::clicked, this, &PasswordDialog::check);
    connect(m_password, &PasswordEdit::returnPressed, this, &PasswordDialog::check);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Every edit restarts the single-shot timer. If 30 seconds then pass with no further edit and
    // no check running, the dialog rejects itself.
    connect(m_password, &PasswordEdit::edited, m_idleTimer, qOverload<>(&QTimer::start));
    connect(m_idleTimer, &QTimer::timeout, this, [this] {
        if (!checking())
            reject();
    });
    // Started here as well, so a prompt that is never touched also gives up.
    m_idleTimer->start();
}

void PasswordDialog::takeTypedKeys(int descriptor)
{
    m_password->takeTypedKeys(descriptor);
}

PasswordDialog::~PasswordDialog()
{
    // The worker reads the password buffer; it must end before the buffer goes.
    if (m_thread)
        m_thread->wait();
}

void PasswordDialog::reject()
{
    // While a check runs, Escape, Cancel, the close box and the idle timer are all ignored,
    // because the worker is still reading the edit's buffer.
    if (!checking())
        QDialog::reject();
}

void PasswordDialog::check()
{
    if (checking())
        return;
    // The edit is disabled before the worker starts, so no key can change the buffer while the
    // worker reads it.
    setBusy(true);
    m_status->setText(tr("Checking..."));
    // The worker alone writes m_accepted; the GUI thread reads it only in checkFinished, after the
    // thread has finished.
    m_thread.reset(QThread::create([this] { m_accepted = m_check(m_password->secret()); }));
    // The signal is emitted on the worker thread, so the connection is queued and checkFinished
    // runs on this dialog's thread.
    connect(m_thread.get(), &QThread::finished, this, &PasswordDialog::checkFinished);
    m_thread->start();
}

void PasswordDialog::checkFinished()
{
    // Waits until run has fully returned before the QThread is deleted. From here checking() is
    // false again.
    m_thread->wait();
    m_thread.reset();
    // The typed password is wiped after every check, whether it was right or wrong.
    m_password->clear();
    setBusy(false);
    if (m_accepted) {
        accept();
        return;
    }
    m_status->setText(tr("The password is not correct."));
    m_password->setFocus();
    // After a wrong password, the idle timeout counts again from now.
    m_idleTimer->start();
}

void PasswordDialog::setBusy(bool busy)
{
    m_password->setEnabled(!busy);
    m_okButton->setEnabled(!busy);
    m_cancelButton->setEnabled(!busy);
}

namespace quv {

bool promptForPassword(QWindow* window, std::function<bool(const SecretBuffer&)> check)
{
    PasswordDialog dialog(nullptr, std::move(check));
    // The saver's window is no widget: the dialog is made transient for it instead.
    dialog.winId();
    if (window && dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(window);
    // exec runs a nested event loop, so the saver's window keeps being served until the dialog
    // closes.
    return dialog.exec() == QDialog::Accepted;
}

void explainPasswordChange(Dialogs& dialogs, QWidget* owner)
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
