// The screen-saver password: the setting that asks for it, the check when the saver is to
// close, and the password change, which is the login's business on Linux.
#pragma once

#include "platform/settings_store.h"
#include "quvlogosaver/secret_buffer.h"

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
    // Asks for the password over the window and answers whether it was verified; by default
    // the dialogs program's prompt (promptInDialogsProgram).
    std::function<bool(QWindow* window)> prompt;
};

// True when the saver may close: no password is asked for, the PAM service is missing (a
// missing service would lock the user out), or the prompt verified the password.
bool VerifyPassword(QWindow* window, const PasswordServices& services);

// The login password through PAM, for the current user on the X display.
bool checkLoginPassword(const SecretBuffer& password);

} // namespace quv
