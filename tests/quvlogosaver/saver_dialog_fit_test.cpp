// The saver's dialogs in German, French and English, at the scale the run gives
// (QT_SCALE_FACTOR): no text is cut, no two controls overlap, and every window fits 1280x1024.
#include "quvlogosaver/password_dialog.h"
#include "quvlogosaver/saver_options.h"
#include "tests/quvlogosaver/fake_platform.h"
#include "tests/saver_engine/saver_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/window_fit.h"
#include "translations/translator.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

using namespace quv;

class SaverDialogFitTest : public QObject
{
    Q_OBJECT

    static void addLocales()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("German") << "de_DE";
        QTest::newRow("French") << "fr_FR";
        QTest::newRow("English") << "en_US";
    }

    // Every fault on a line of its own, for the failure's message; empty when the window fits.
    static QString fitFaults(QWidget* window)
    {
        const QStringList faults = test::windowFitFaults(window);
        return faults.isEmpty() ? QString() : QLatin1Char('\n') + faults.join(QLatin1Char('\n'));
    }

private slots:
    void init() { test::isolateFromWine(); }

    void options_data() { addLocales(); }

    // With the settings read and every control enabled.
    void options()
    {
        QFETCH(QString, locale);
        InstallTranslations(QLocale(locale));
        test::FakePlatform platform;
        ScriptedDialogs dialogs;
        test::SaverRegistry registry;
        SaverOptions dialog({registry.store(), dialogs, platform, 0});
        QSignalSpy read(&dialog, &SaverOptions::settingsRead);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY_WITH_TIMEOUT(!read.isEmpty(), 10'000);
        QVERIFY2(fitFaults(&dialog).isEmpty(), qPrintable(fitFaults(&dialog)));
    }

    void password_data() { addLocales(); }

    // The prompt as it opens and after a wrong password, when it says so.
    void password()
    {
        QFETCH(QString, locale);
        InstallTranslations(QLocale(locale));
        PasswordDialog dialog(nullptr, [](const SecretBuffer&) { return false; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(fitFaults(&dialog).isEmpty(), qPrintable(fitFaults(&dialog)));
        auto* edit = dialog.findChild<PasswordEdit*>();
        QVERIFY(edit);
        QTest::keyClicks(edit, "guess");
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(!dialog.checking());
        QVERIFY2(fitFaults(&dialog).isEmpty(), qPrintable(fitFaults(&dialog)));
    }

    void cleanup()
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QTEST_MAIN(SaverDialogFitTest)
#include "saver_dialog_fit_test.moc"
