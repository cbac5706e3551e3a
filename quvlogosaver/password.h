// The screen-saver password: the setting that asks for it, the check when the saver is to
// close, and the password change, which is the login's business on Linux.
#pragma once

#include "platform/settings_store.h"
#include "quvlogosaver/secret_buffer.h"
#include "quvlogosaver/typed_keys.h"

#include <functional>

class QWindow;

namespace quv {

QString desktopSettingsKey();

// "ScreenSaveUsePassword" of Control Panel\Desktop is there and not 0.
bool passwordRequired(const SettingsStore& settings);

struct PasswordServices
{
    SettingsStore settings;
    // Whether PAM has the saver's service; by default pamServiceInstalled().
    std::function<bool()> serviceInstalled;
    // Why the prompt cannot be started; by default promptProgramProblem().
    std::function<QString()> promptProblem;
    // Asks for the password over the window, the typed keys beginning it, and answers whether
    // it was verified; by default the dialogs program's prompt (promptInDialogsProgram).
    std::function<bool(QWindow* window, TypedKeys& typed)> prompt;
};

// Why the saver cannot ask for the password that the settings require, in a sentence for the
// user: no PAM service for it, or no prompt that starts. Empty when none is required or it can
// ask. The full-screen saver checks it before it shows anything, so that a broken installation
// fails at the start: a locker never opens without the password.
QString passwordProblem(const PasswordServices& services);

// True when the saver may close: no password is asked for, or the prompt verified it. When the
// prompt cannot ask, the saver goes on running and says why on stderr.
bool VerifyPassword(QWindow* window, const PasswordServices& services, TypedKeys& typed);

// The login password through PAM, for the current user on the X display.
bool checkLoginPassword(const SecretBuffer& password);

} // namespace quv
