// The screen-saver password on Linux: the login password, checked through PAM.
#include "quvlogosaver/password.h"

#include "quvlogosaver/dialogs_program.h"
#include "quvlogosaver/pam_auth.h"

#include <QCoreApplication>
#include <QTextStream>

namespace quv {

QString desktopSettingsKey()
{
    return QStringLiteral("Control Panel\\Desktop");
}

bool passwordRequired(const SettingsStore& settings)
{
    // One read of the file, however large.
    const SettingsStore read =
        settings.isSnapshot() ? settings : settings.snapshot({desktopSettingsKey()});
    const auto key = read.openKey(desktopSettingsKey(), false);
    // A value of another type counts as none: the close query needs a plain answer.
    return key && key->readInteger(QStringLiteral("ScreenSaveUsePassword")).value_or(0) != 0;
}

namespace {

// Why PAM cannot check the password: without the saver's service it falls back to "other",
// which may refuse every password.
QString serviceProblem(const PasswordServices& services)
{
    const bool installed =
        services.serviceInstalled ? services.serviceInstalled() : pamServiceInstalled();
    if (installed)
        return {};
    return QCoreApplication::translate(
               "VerifyPassword",
               "the PAM service file %1 is missing from /etc/pam.d; reinstall Quv Logo Saver or "
               "copy it there from the installation's etc/pam.d")
        .arg(QString::fromLatin1(kPamService));
}

} // namespace

QString passwordProblem(const PasswordServices& services)
{
    if (!passwordRequired(services.settings))
        return {};
    QString problem = serviceProblem(services);
    if (problem.isEmpty())
        problem = services.promptProblem ? services.promptProblem() : promptProgramProblem();
    if (problem.isEmpty())
        return {};
    return QCoreApplication::translate("VerifyPassword",
                                       "a password is required (\"ScreenSaveUsePassword\" is "
                                       "set), but it cannot be asked for: %1. The saver does not "
                                       "start.")
        .arg(problem);
}

bool VerifyPassword(QWindow* window, const PasswordServices& services, TypedKeys& typed)
{
    if (!passwordRequired(services.settings))
        return true;
    // Checked at the start; missing now, the installation broke while the saver ran. A prompt
    // that does not start says so itself.
    if (const QString problem = serviceProblem(services); !problem.isEmpty()) {
        QTextStream(stderr) << "QuvLogoSaver: "
                            << QCoreApplication::translate(
                                   "VerifyPassword",
                                   "the password cannot be asked for (%1); the saver goes on")
                                   .arg(problem)
                            << "\n";
        return false;
    }
    return services.prompt ? services.prompt(window, typed) : promptInDialogsProgram(window, typed);
}

bool checkLoginPassword(const SecretBuffer& password)
{
    PamRequest request;
    request.user = currentUserName();
    request.tty = qgetenv("DISPLAY");
    return checkLoginPassword(request, password);
}

} // namespace quv
