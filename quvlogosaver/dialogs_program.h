// The saver's dialogs, which need widgets, run in a program of their own: the options (/c), the
// password change box (/a) and the password prompt. The saver itself leaves widgets out, which
// spares it the megabytes of Qt Widgets.
#pragma once

#include <QString>

class QWindow;

namespace quv {

// The dialogs program's option for the password prompt, followed by the saver window's id.
inline constexpr char kPasswordPromptOption[] = "--password-prompt";

// The dialogs program beside this one (a build) or where it is installed; empty when missing.
QString dialogsProgram();

// Replaces this process with the dialogs program, given the same arguments. Returns only when
// that fails, with the reason in a sentence for the user.
QString execDialogsProgram(char* argv[]);

// Runs the dialogs program's password prompt over the window, this program's events going on
// meanwhile: true when the password was verified. True also when the program cannot be
// started, as with a missing PAM service: a broken installation must not lock the user out.
bool promptInDialogsProgram(QWindow* window);

} // namespace quv
