// The saver's dialogs, which need widgets, run in a program of their own: the options (/c), the
// password change box (/a) and the password prompt. The saver itself leaves widgets out, which
// spares it the megabytes of Qt Widgets.
#pragma once

#include <QString>

class QWindow;

namespace quv {

class TypedKeys;

// The dialogs program's option for the password prompt, followed by the saver window's id and
// optionally kTypedKeysOption: the keys typed before the prompt took the keyboard come on its
// standard input, as UTF-8, to begin the password.
inline constexpr char kPasswordPromptOption[] = "--password-prompt";
inline constexpr char kTypedKeysOption[] = "--typed-keys-on-stdin";
// The dialogs program ends at once with status 0: it is there and its libraries load.
inline constexpr char kCheckPromptOption[] = "--check-prompt";

// The dialogs program beside this one (a build) or where it is installed; empty when missing.
QString dialogsProgram();

// Replaces this process with the dialogs program, given the same arguments. Returns only when
// that fails, with the reason in a sentence for the user.
QString execDialogsProgram(char* argv[]);

// Why the password prompt cannot be started, in a sentence for the user; empty when the dialogs
// program is there and starts (it is run once with kCheckPromptOption).
QString promptProgramProblem();

// Runs the dialogs program's password prompt over the window, this program's events going on
// meanwhile, with the typed keys, and those typed while it starts, at the start of the
// password: true when the password was verified. False, and the reason on stderr, when the
// prompt cannot be started: the saver never opens without the password.
bool promptInDialogsProgram(QWindow* window, TypedKeys& typed);

} // namespace quv
