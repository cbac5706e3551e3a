// The screen-saver password: the setting, VerifyPassword's rules, the prompt with a fake check,
// PAM's conversation, the password buffer and the change that is not made here.
#include "quvlogosaver/dialogs_program.h"
#include "quvlogosaver/pam_auth.h"
#include "quvlogosaver/password.h"
#include "quvlogosaver/password_dialog.h"
#include "tests/saver_engine/saver_fixture.h"
#include "tests/support/scripted_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cstring>
#include <mutex>
#include <security/pam_appl.h>
#include <unistd.h>

using namespace quv;

namespace {

// The buffer's bytes are read as UTF-8 up to its size, without relying on a terminating zero.
QString secretText(const SecretBuffer& secret)
{
    return QString::fromUtf8(secret.data(), qsizetype(secret.size()));
}

// A control of the prompt by its object name; the test ends here when the prompt has none.
template <typename T> T* child(const QWidget& dialog, const char* name)
{
    auto* found = dialog.findChild<T*>(QString::fromLatin1(name));
    // qFatal ends the whole test run, which is wanted: later steps would only dereference the
    // missing control.
    if (!found)
        qFatal("the prompt has no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

PasswordEdit* passwordEdit(const QWidget& dialog)
{
    return child<PasswordEdit>(dialog, "password");
}

// Key presses with their text, also for characters beyond ASCII.
void typeText(QWidget* widget, const QString& text)
{
    // One event per UTF-16 unit, with Key_unknown, so the edit acts on the event's text alone.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

} // namespace

// init() gives every test function a fresh settings registry, so a password setting from one row
// never reaches the next.
class PasswordTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::SaverRegistry> registry;

    // An invalid value leaves the setting absent; a string is written as a string value and
    // anything else as an integer, which lets a row check that the string "1" does not count.
    void setUsePassword(const QVariant& value)
    {
        if (!value.isValid())
            return;
        auto key = registry->store().openKey(desktopSettingsKey(), true);
        QVERIFY(key);
        if (value.typeId() == QMetaType::QString)
            QVERIFY(key->writeString("ScreenSaveUsePassword", value.toString()));
        else
            QVERIFY(key->writeInteger("ScreenSaveUsePassword", value.toInt()));
    }

private slots:
    void init() { registry = std::make_unique<test::SaverRegistry>(); }

    // Only an integer setting other than 0 asks for the password; 7 counts as on just like 1.
    void verify_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("serviceInstalled");
        QTest::addColumn<bool>("promptAnswer");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("result");

        QTest::newRow("no setting") << QVariant() << true << false << false << true;
        QTest::newRow("setting 0") << QVariant(0) << true << false << false << true;
        QTest::newRow("setting as a string") << QVariant("1") << true << false << false << true;
        // A broken installation never opens the saver without the password.
        QTest::newRow("no PAM service") << QVariant(1) << false << false << false << false;
        // The prompt runs, and its refusal is the result.
        QTest::newRow("refused") << QVariant(1) << true << false << true << false;
        QTest::newRow("verified") << QVariant(7) << true << true << true << true;
    }

    // The settings, the PAM check and the prompt are all fakes; each row checks the result and
    // whether the prompt was reached.
    void verify()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, serviceInstalled);
        QFETCH(bool, promptAnswer);
        QFETCH(bool, prompted);
        QFETCH(bool, result);
        setUsePassword(setting);
        bool asked = false;
        PasswordServices services;
        services.settings = registry->store();
        services.serviceInstalled = [&] { return serviceInstalled; };
        services.prompt = [&](QWindow*, TypedKeys&) {
            asked = true;
            return promptAnswer;
        };
        TypedKeys typed;
        QCOMPARE(VerifyPassword(nullptr, services, typed), result);
        QCOMPARE(asked, prompted);
    }

    // A problem is reported only when the password setting is on; the said column is a fragment
    // the report must contain.
    void passwordProblem_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("serviceInstalled");
        QTest::addColumn<QString>("promptProblem");
        QTest::addColumn<QString>("said"); // empty: no problem

        QTest::newRow("no password") << QVariant() << false << "the prompt is missing"
                                     << "";
        QTest::newRow("setting 0") << QVariant(0) << false << "the prompt is missing"
                                   << "";
        QTest::newRow("no PAM service") << QVariant(1) << false << ""
                                        << "the PAM service file quvlogosaver is missing";
        QTest::newRow("no prompt") << QVariant(1) << true << "the prompt is missing"
                                   << "the prompt is missing";
        // With both parts missing, the report must at least name the missing PAM service file.
        QTest::newRow("both") << QVariant(1) << false << "the prompt is missing"
                              << "the PAM service file quvlogosaver is missing";
        QTest::newRow("it can ask") << QVariant(1) << true << ""
                                    << "";
    }

    void passwordProblem()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, serviceInstalled);
        QFETCH(QString, promptProblem);
        QFETCH(QString, said);
        setUsePassword(setting);
        PasswordServices services;
        services.settings = registry->store();
        services.serviceInstalled = [&] { return serviceInstalled; };
        services.promptProblem = [&] { return promptProblem; };
        // Besides the missing part, the report must name ScreenSaveUsePassword, the setting that
        // asks for the password.
        const QString problem = quv::passwordProblem(services);
        if (said.isEmpty()) {
            QCOMPARE(problem, QString());
            return;
        }
        QVERIFY2(problem.contains(said), qPrintable(problem));
        QVERIFY2(problem.contains(QLatin1String("ScreenSaveUsePassword")), qPrintable(problem));
    }

    void promptProgramIsChecked()
    {
        // Beside the tests there is no dialogs program: the check says where it looked.
        const QString problem = promptProgramProblem();
        QVERIFY2(problem.contains(QLatin1String("quvlogosaver-dialogs is missing")),
                 qPrintable(problem));
    }

    // A pipe carries the keys typed before the prompt opened; ends[0] is read by the dialog and
    // ends[1] is written by the test.
    void typedKeysBeginThePassword()
    {
        int ends[2];
        QVERIFY(::pipe(ends) == 0);
        // é takes two bytes in UTF-8, so the pipe has three bytes for two characters.
        const QByteArray early = QString::fromUtf8("s\u00e9").toUtf8();
        QCOMPARE(::write(ends[1], early.constData(), std::size_t(early.size())),
                 ssize_t(early.size()));
        PasswordDialog dialog(nullptr, [](const SecretBuffer&) { return false; });
        // The bytes already in the pipe are in the password as soon as takeTypedKeys returns,
        // since the next line checks without waiting.
        dialog.takeTypedKeys(ends[0]);
        QCOMPARE(secretText(passwordEdit(dialog)->secret()), QString::fromUtf8("s\u00e9"));
        // A key that reached the saver still waits in the pipe when one is typed here: it
        // comes first.
        QCOMPARE(::write(ends[1], "c", 1), ssize_t(1));
        // "c" waits in the pipe and "r" is typed here, so the password becomes "séc" and then "r":
        // "sécr".
        typeText(passwordEdit(dialog), QStringLiteral("r"));
        QCOMPARE(secretText(passwordEdit(dialog)->secret()), QString::fromUtf8("s\u00e9cr"));
        // Those that come later are taken as they come, and the end of the pipe is no error.
        QCOMPARE(::write(ends[1], "et", 2), ssize_t(2));
        ::close(ends[1]);
        // QTRY_COMPARE spins the event loop until the dialog has read "et" and noticed the end of
        // the pipe.
        QTRY_COMPARE(secretText(passwordEdit(dialog)->secret()), QString::fromUtf8("s\u00e9cret"));
        // Backspace takes off one character, not one byte.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(passwordEdit(dialog), Qt::Key_Backspace);
        // "sécret" has six characters, so five backspaces leave "s", even though é takes two
        // bytes.
        QCOMPARE(secretText(passwordEdit(dialog)->secret()), QStringLiteral("s"));
    }

    // Only printable text is kept, as UTF-8 bytes; the euro sign is kept as its three bytes.
    void typedKeysKeepOnlyPrintableText_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("letters") << QStringList{"a", "B"} << QByteArray("aB");
        QTest::newRow("Enter, Esc, Tab, Backspace")
            << QStringList{"\r", "\x1b", "\t", "\b"} << QByteArray();
        QTest::newRow("a bare modifier") << QStringList{""} << QByteArray();
        QTest::newRow("beyond ASCII")
            << QStringList{QString::fromUtf8("\u20ac")} << QByteArray("\xe2\x82\xac");
    }

    void typedKeysKeepOnlyPrintableText()
    {
        QFETCH(QStringList, texts);
        QFETCH(QByteArray, kept);
        TypedKeys typed;
        int told = 0;
        connect(&typed, &TypedKeys::typed, this, [&told] { ++told; });
        for (const QString& text : texts)
            typed.add(text);
        QCOMPARE(QByteArray(typed.keys().data(), qsizetype(typed.keys().size())), kept);
        // The typed signal fires once per kept text and never for a dropped one; in these rows a
        // text list is either all kept or all dropped.
        QCOMPARE(told, kept.isEmpty() ? 0 : int(texts.size()));
        typed.clear();
        QVERIFY(typed.keys().isEmpty());
    }

    void serviceFile()
    {
        QTemporaryDir etc;
        // An empty folder has no service file.
        QVERIFY(!pamServiceInstalled({etc.path()}));
        QFile file(etc.filePath("quvlogosaver"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A folder that does not exist is skipped, and the file in the next folder is found.
        QVERIFY(pamServiceInstalled({"/nonexistent", etc.path()}));
        // The file's name must equal the service asked for.
        QVERIFY(!pamServiceInstalled({etc.path()}, "other-service"));
    }

    void promptChecksOffTheUiThread_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << QString::fromUtf8("s\u00e9cret") << true;
        QTest::newRow("wrong") << QStringLiteral("guess") << false;
    }

    // The check runs on another thread, so the mutex guards seen and checkThread, which both
    // threads touch.
    void promptChecksOffTheUiThread()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        std::mutex mutex;
        QString seen;
        QThread* checkThread = nullptr;
        PasswordDialog dialog(nullptr, [&](const SecretBuffer& password) {
            const std::lock_guard lock(mutex);
            seen = secretText(password);
            checkThread = QThread::currentThread();
            return seen == QString::fromUtf8("s\u00e9cret");
        });
        dialog.show();
        typeText(passwordEdit(dialog), typed);
        // The secret counts bytes: "sécret" typed is 7 bytes for 6 characters.
        QCOMPARE(passwordEdit(dialog)->secret().size(), std::size_t(typed.toUtf8().size()));
        QTest::keyClick(passwordEdit(dialog), Qt::Key_Return);
        // Return starts the check; the test waits for it to end.
        QTRY_VERIFY(!dialog.checking());
        {
            const std::lock_guard lock(mutex);
            QCOMPARE(seen, typed);
            QVERIFY(checkThread && checkThread != QThread::currentThread());
        }
        // The typed password is cleared after the check whatever its outcome.
        QVERIFY(passwordEdit(dialog)->secret().isEmpty());
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // An accepted password closes the dialog; a wrong one keeps it open with a status text
        // that does not show the typed password and an OK button that can be pressed again.
        QCOMPARE(dialog.isVisible(), !accepted);
        if (!accepted) {
            QVERIFY(!child<QLabel>(dialog, "status")->text().isEmpty());
            QVERIFY(!child<QLabel>(dialog, "status")->text().contains(typed));
            QVERIFY(child<QPushButton>(dialog, "okButton")->isEnabled());
        }
    }

    void cancelGivesUp()
    {
        int checks = 0;
        // The check would accept anything, so any check at all would show in checks.
        PasswordDialog dialog(nullptr, [&](const SecretBuffer&) { return ++checks > 0; });
        dialog.show();
        QTest::keyClicks(passwordEdit(dialog), "abc");
        QTest::mouseClick(child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel gives up without checking what was typed.
        QCOMPARE(checks, 0);
    }

    void promptForPasswordRunsAModalLoop()
    {
        // The modal loop is answered from a timer; a second timer is the way out.
        QTimer::singleShot(0, [] {
            // Once the modal loop runs, the active modal widget is the prompt; anything else is
            // left alone.
            auto* dialog = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QTest::keyClicks(passwordEdit(*dialog), "pw");
            QTest::mouseClick(child<QPushButton>(*dialog, "okButton"), Qt::LeftButton);
        });
        // After five seconds any modal still open is closed, so a prompt that was never answered
        // ends the test instead of hanging it.
        QTimer::singleShot(5000, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        QVERIFY(promptForPassword(nullptr,
                                  [](const SecretBuffer& pw) { return secretText(pw) == "pw"; }));
    }

    // PAM messages of the given styles are answered with the password; answered is the index whose
    // response must carry it, -1 for none.
    void conversation_data()
    {
        QTest::addColumn<QList<int>>("styles");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("answered"); // index of the message answered with the password

        QTest::newRow("password prompt") << QList<int>{PAM_PROMPT_ECHO_OFF} << PAM_SUCCESS << 0;
        QTest::newRow("info, then the password")
            << QList<int>{PAM_TEXT_INFO, PAM_PROMPT_ECHO_OFF} << PAM_SUCCESS << 1;
        QTest::newRow("an error message alone") << QList<int>{PAM_ERROR_MSG} << PAM_SUCCESS << -1;
        QTest::newRow("a prompt with echo is refused")
            << QList<int>{PAM_PROMPT_ECHO_ON} << PAM_CONV_ERR << -1;
        QTest::newRow("a second password prompt is refused")
            << QList<int>{PAM_PROMPT_ECHO_OFF, PAM_PROMPT_ECHO_OFF} << PAM_CONV_ERR << -1;
        QTest::newRow("an unknown style is refused") << QList<int>{99} << PAM_CONV_ERR << -1;
    }

    void conversation()
    {
        QFETCH(QList<int>, styles);
        QFETCH(int, status);
        QFETCH(int, answered);
        SecretBuffer password;
        QVERIFY(password.append("hunter2", 7));
        // The vector has its final size before pointers into it are taken, so no reallocation
        // moves the messages.
        std::vector<pam_message> messages(std::size_t(styles.size()));
        std::vector<const pam_message*> pointers;
        for (qsizetype i = 0; i < styles.size(); ++i) {
            messages[std::size_t(i)] = {styles[i], "Password: "};
            pointers.push_back(&messages[std::size_t(i)]);
        }
        // A non-null value that is not a real array, so the failing rows can check that the answer
        // sets responses to nullptr.
        pam_response* responses = reinterpret_cast<pam_response*>(0x1);
        int given = 0;
        QCOMPARE(
            answerPamMessages(int(styles.size()), pointers.data(), &responses, password, given),
            status);
        if (status != PAM_SUCCESS) {
            QVERIFY(responses == nullptr);
            return;
        }
        QVERIFY(responses);
        // Only the answered message gets a copy of the password; the others get nullptr, and each
        // response and the array are freed with std::free, as PAM does with a conversation's
        // answers.
        for (qsizetype i = 0; i < styles.size(); ++i) {
            const char* text = responses[i].resp;
            if (i == answered)
                QCOMPARE(QByteArray(text), QByteArray("hunter2"));
            else
                QVERIFY(text == nullptr);
            std::free(responses[i].resp);
        }
        std::free(responses);
        // given counts the copies of the password that were handed out, so 1 when a message was
        // answered and 0 otherwise.
        QCOMPARE(given, answered >= 0 ? 1 : 0);
    }

    // The buffer holds raw UTF-8 bytes up to kCapacity and keeps a terminating zero.
    void secretBuffer()
    {
        SecretBuffer secret;
        QVERIFY(secret.isEmpty());
        QVERIFY(secret.append("a", 1));
        const QByteArray euro = QString::fromUtf8("\u20ac").toUtf8();
        QVERIFY(secret.append(euro.constData(), std::size_t(euro.size())));
        // "a" and the euro sign's three bytes give 4.
        QCOMPARE(secret.size(), std::size_t(4));
        // chop removes the last UTF-8 character whole, here all three bytes of the euro sign.
        secret.chop();
        QCOMPARE(QByteArray(secret.data()), QByteArray("a"));
        const QByteArray tooLong(int(SecretBuffer::kCapacity), 'x');
        // kCapacity bytes no longer fit beside the "a" already held, and the failed append leaves
        // the contents as they were: size 1.
        QVERIFY(!secret.append(tooLong.constData(), std::size_t(tooLong.size())));
        QCOMPARE(secret.size(), std::size_t(1));
        secret.clear();
        QVERIFY(secret.isEmpty());
        // After clear the first byte is zero, so the data reads as an empty string.
        QCOMPARE(secret.data()[0], '\0');
    }

    // The password change is not made here: one critical message with only an OK button,
    // mentioning the login password, is all it shows.
    void changePasswordExplainsAndEnds()
    {
        ScriptedDialogs dialogs;
        explainPasswordChange(dialogs, nullptr);
        QCOMPARE(dialogs.calls.size(), 1);
        const ScriptedDialogs::Call call = dialogs.calls.first();
        QCOMPARE(call.kind, QStringLiteral("message"));
        QCOMPARE(call.caption, QStringLiteral("Random Images Screen Saver"));
        QCOMPARE(call.icon, QMessageBox::Critical);
        QCOMPARE(call.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(call.text.contains("login password"));
    }
};

QTEST_MAIN(PasswordTest)
#include "password_test.moc"
