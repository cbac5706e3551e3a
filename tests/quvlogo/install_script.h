// Answers the Install dialogs that a window opens, without a click: once such a dialog is open, the
// next answer picks the kind, plays the user's part and closes it with its result. A dialog opened
// with no answer left is cancelled, so no test waits on it.
#pragma once

#include "quvlogo/install_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QQueue>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace quv::test {

// The control of `dialog` named `name`; a test fails on a null one as on any other fault.
template <typename T> T* control(const QObject& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

class InstallScript : public QObject
{
public:
    struct Answer
    {
        // 0: Startup, 1: Please Wait, 2: OK to Shutdown; -1 leaves the kind as it opened.
        int kind = -1;
        int result = QDialog::Rejected;
        // What the user does in the dialog before it closes.
        std::function<void(InstallDialog&)> act = {};
    };

    // Answers the dialogs whose parent is `owner`.
    explicit InstallScript(const QWidget* owner) : m_owner(owner)
    {
        qApp->installEventFilter(this);
    }
    ~InstallScript() override { qApp->removeEventFilter(this); }
    InstallScript(const InstallScript&) = delete;
    InstallScript& operator=(const InstallScript&) = delete;

    QQueue<Answer> answers;
    // For each dialog opened: whether "Startup Logo" was checked then.
    QList<bool> startupCheckedAtOpen;
    int opened() const { return int(startupCheckedAtOpen.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<InstallDialog*>(watched);
        if (dialog && dialog->parentWidget() == m_owner && event->type() == QEvent::Show &&
            !event->spontaneous())
            QTimer::singleShot(0, dialog, [this, dialog] { answer(*dialog); });
        return false;
    }

private:
    void answer(InstallDialog& dialog)
    {
        if (!dialog.isVisible())
            return;
        startupCheckedAtOpen << control<QRadioButton>(dialog, "startupButton")->isChecked();
        const Answer answer = answers.isEmpty() ? Answer{} : answers.dequeue();
        static const char* const kinds[] = {"startupButton", "waitButton", "shutdownButton"};
        if (answer.kind >= 0)
            control<QRadioButton>(dialog, kinds[answer.kind])->setChecked(true);
        if (answer.act)
            answer.act(dialog);
        if (dialog.isVisible())
            dialog.done(answer.result);
    }

    const QWidget* m_owner;
};

} // namespace quv::test
