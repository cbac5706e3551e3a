// The login password checked through PAM with a conversation that only hands over the password.
#include "quvlogosaver/pam_auth.h"

#include <QFileInfo>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>
#include <vector>

namespace quv {

namespace {

// The state PAM hands back to converse through the conversation's data pointer: the password to
// give, and how many times it has been given so far, which persists across every call of the
// callback during one check.
struct Conversation
{
    const SecretBuffer* password;
    int passwordsGiven = 0;
};

// PAM calls this through the pam_conv built in checkLoginPassword. It takes the Conversation back
// from the data pointer and passes the running count by reference, so answerPamMessages sees the
// prompts of earlier calls too.
int converse(int count, const pam_message** messages, pam_response** responses, void* data)
{
    auto* conversation = static_cast<Conversation*>(data);
    return answerPamMessages(count, messages, responses, *conversation->password,
                             conversation->passwordsGiven);
}

// Wipes each reply's text before freeing it, then frees the array. Slots still null are skipped,
// and count must be the number of slots calloc made.
void freeResponses(pam_response* responses, int count)
{
    for (int i = 0; i < count; ++i) {
        if (char* text = responses[i].resp) {
            explicit_bzero(text, std::strlen(text));
            std::free(text);
        }
    }
    std::free(responses);
}

} // namespace

// Returns true at the first folder that holds a regular file of that name. A directory of that
// name does not count.
bool pamServiceInstalled(const QStringList& folders, const QString& service)
{
    for (const QString& folder : folders) {
        if (QFileInfo(folder + u'/' + service).isFile())
            return true;
    }
    return false;
}

QByteArray currentUserName()
{
    // Scratch space for the strings getpwuid_r fills in; an entry too large for it makes the call
    // fail, and the name comes back empty.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Both a failed call and a uid with no entry, where found stays null, give an empty name.
    if (getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QByteArray(found->pw_name);
}

int answerPamMessages(int count, const pam_message** messages, pam_response** responses,
                      const SecretBuffer& password, int& passwordsGiven)
{
    *responses = nullptr;
    // A count of zero or less, or above PAM_MAX_NUM_MSG, fails before anything is allocated.
    if (count <= 0 || count > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    // PAM frees the replies it is given with free(); those it is not given go here.
    const auto release = [count](pam_response* replies) { freeResponses(replies, count); };
    // The deleter wipes and frees the replies on every early return; only release() at the end
    // hands them to PAM.
    std::unique_ptr<pam_response, decltype(release)> replies(
        static_cast<pam_response*>(std::calloc(std::size_t(count), sizeof(pam_response))), release);
    if (!replies)
        return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
            // Once the password has gone out, any further prompt without echo fails the whole
            // conversation rather than being answered again.
            if (passwordsGiven > 0)
                return PAM_CONV_ERR;
            // strndup copies size bytes and adds the terminator, so the buffer need not end in
            // one.
            replies.get()[i].resp = strndup(password.data(), password.size());
            if (!replies.get()[i].resp)
                return PAM_BUF_ERR;
            ++passwordsGiven;
            break;
        case PAM_ERROR_MSG:
        case PAM_TEXT_INFO:
            break;
        default:
            return PAM_CONV_ERR;
        }
    }
    *responses = replies.release();
    return PAM_SUCCESS;
}

bool checkLoginPassword(const PamRequest& request, const SecretBuffer& password)
{
    // An empty request.user falls back to the real user; with no name at all the check fails
    // without starting PAM.
    const QByteArray user = request.user.isEmpty() ? currentUserName() : request.user;
    if (user.isEmpty())
        return false;
    Conversation conversation{&password};
    const pam_conv conv{converse, &conversation};
    pam_handle_t* handle = nullptr;
    int status = pam_start(request.service.constData(), user.constData(), &conv, &handle);
    if (status != PAM_SUCCESS)
        return false;
    if (!request.tty.isEmpty())
        pam_set_item(handle, PAM_TTY, request.tty.constData());
    status = pam_authenticate(handle, 0);
    if (status == PAM_SUCCESS) {
        status = pam_acct_mgmt(handle, 0);
        // The password was right; changing it is for the login, not for the saver.
        if (status == PAM_NEW_AUTHTOK_REQD)
            status = PAM_SUCCESS;
    }
    // pam_end receives the final status, so the modules learn how the transaction ended.
    pam_end(handle, status);
    return status == PAM_SUCCESS;
}

} // namespace quv
