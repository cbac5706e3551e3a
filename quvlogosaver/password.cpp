// The screen-saver password on Linux: the login password, checked through PAM.
#include "quvlogosaver/password.h"

#include "quvlogosaver/pam_auth.h"
#include "quvlogosaver/password_dlg.h"

#include <QWindow>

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
    if (services.prompt)
        return services.prompt(window);
    return promptForPassword(
        window, [](const SecretBuffer& password) { return checkLoginPassword(password); });
}

bool checkLoginPassword(const SecretBuffer& password)
{
    PamRequest request;
    request.user = currentUserName();
    request.tty = qgetenv("DISPLAY");
    return checkLoginPassword(request, password);
}

bool promptForPassword(QWindow* window, std::function<bool(const SecretBuffer&)> check)
{
    TPasswordDlg dialog(nullptr, std::move(check));
    // The saver's window is no widget: the dialog is made transient for it instead.
    dialog.winId();
    if (window && dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(window);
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
