// The screen-saver password on Linux: the login password, checked through PAM.
#include "quvlogosaver/password.h"

#include "quvlogosaver/dialogs_program.h"
#include "quvlogosaver/pam_auth.h"

namespace quv {

QString desktopSettingsKey()
{
    return QStringLiteral("Control Panel\\Desktop");
}

bool passwordRequired(const SettingsStore& settings)
{
    const auto key = settings.openKey(desktopSettingsKey(), false);
    // A value of another type counts as none: the close query needs a plain answer.
    return key && key->readInteger(QStringLiteral("ScreenSaveUsePassword")).value_or(0) != 0;
}

bool VerifyPassword(QWindow* window, const PasswordServices& services)
{
    if (!passwordRequired(services.settings))
        return true;
    const bool installed =
        services.serviceInstalled ? services.serviceInstalled() : pamServiceInstalled();
    if (!installed)
        return true;
    return services.prompt ? services.prompt(window) : promptInDialogsProgram(window);
}

bool checkLoginPassword(const SecretBuffer& password)
{
    PamRequest request;
    request.user = currentUserName();
    request.tty = qgetenv("DISPLAY");
    return checkLoginPassword(request, password);
}

} // namespace quv
