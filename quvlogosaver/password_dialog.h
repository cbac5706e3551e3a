// The prompt for the login password over the running saver: the typed password goes straight
// into a locked buffer, and the check runs on a worker thread so that the saver keeps drawing;
// and the box that says where the password is changed.
#pragma once

#include "quvlogosaver/secret_buffer.h"
#include "widgets/dialogs.h"

#include <QDialog>
#include <QThread>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QSocketNotifier;
class QTimer;
class QWindow;

// A line that takes the password key by key into a SecretBuffer and shows only bullets; it has
// no text that Qt keeps, no clipboard and no input method.
class PasswordEdit : public QWidget
{
    Q_OBJECT

public:
    explicit PasswordEdit(QWidget* parent = nullptr);

    const quv::SecretBuffer& secret() const { return m_secret; }
    void clear();
    QSize sizeHint() const override;

    // Takes the keys typed before the prompt had the keyboard from this file descriptor (a pipe
    // of UTF-8), as they come, ahead of the keys typed here; closes it at its end.
    void takeTypedKeys(int descriptor);

signals:
    void edited();
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void readTypedKeys();
    void append(const char* bytes, std::size_t count);

    quv::SecretBuffer m_secret;
    int m_length = 0;
    int m_typedKeys = -1;
    QSocketNotifier* m_typedKeysNotifier = nullptr;
};

class PasswordDialog : public QDialog
{
    Q_OBJECT

public:
    // Blocking, so called on a worker thread: true when the password is right.
    using Check = std::function<bool(const quv::SecretBuffer& password)>;

    // A prompt left alone this long gives up, so that the saver goes on saving.
    static constexpr int kIdleMs = 30'000;

    PasswordDialog(QWidget* parent, Check check);
    ~PasswordDialog() override;

    // Takes the keys typed before the prompt had the keyboard from this descriptor, ahead of
    // those typed into it (see PasswordEdit::takeTypedKeys).
    void takeTypedKeys(int descriptor);
    // Whether a check is running now.
    bool checking() const { return m_thread != nullptr; }
    // Esc and the close box wait while a check runs.
    void reject() override;

private slots:
    // Checks the typed password on a worker thread.
    void check();

private:
    void checkFinished();
    void setBusy(bool busy);

    QLabel* m_prompt = nullptr;
    PasswordEdit* m_password = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTimer* m_idleTimer = nullptr;
    Check m_check;
    std::unique_ptr<QThread> m_thread;
    bool m_accepted = false;
};

namespace quv {

// Runs PasswordDialog over the window, kept above it, until a password is verified or the prompt
// is given up.
bool promptForPassword(QWindow* window, std::function<bool(const SecretBuffer&)> check);

// The error box saying that the password is changed with the login's, not here. The program
// ends after it.
void explainPasswordChange(Dialogs& dialogs, QWidget* owner);

} // namespace quv
