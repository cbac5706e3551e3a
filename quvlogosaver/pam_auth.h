// The check of the current user's login password through PAM, as screen lockers make it.
#pragma once

#include "quvlogosaver/secret_buffer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct pam_message;
struct pam_response;

namespace quv {

// The PAM service of the saver, installed as /etc/pam.d/quvlogosaver.
inline constexpr char kPamService[] = "quvlogosaver";

// Whether a service file is there for PAM to read; without one PAM falls back to "other",
// which may refuse every password and would lock the user out.
bool pamServiceInstalled(const QStringList& folders = {QStringLiteral("/etc/pam.d"),
                                                       QStringLiteral("/usr/lib/pam.d")},
                         const QString& service = QString::fromLatin1(kPamService));

struct PamRequest
{
    QByteArray service = kPamService;
    // The user the process runs as, by default.
    QByteArray user;
    // PAM_TTY: the X display.
    QByteArray tty;
};

// The user name of the real user id; empty when it has none.
QByteArray currentUserName();

// pam_authenticate, then pam_acct_mgmt; an expired password that must be changed still
// unlocks. Blocks for as long as PAM takes (pam_unix waits after a wrong password), so it
// runs off the UI thread.
bool checkLoginPassword(const PamRequest& request, const SecretBuffer& password);

// The conversation: the first prompt without echo gets the password; a second such prompt,
// and any prompt with echo, fails the conversation; messages are taken without a reply. On
// failure no response is handed back and the ones made are wiped.
int answerPamMessages(int count, const pam_message** messages, pam_response** responses,
                      const SecretBuffer& password, int& passwordsGiven);

} // namespace quv
