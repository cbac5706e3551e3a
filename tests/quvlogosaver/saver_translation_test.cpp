// The saver's options dialog in the user's language: German and French captions, English when
// there is no translation for the locale.
#include "quvlogosaver/config_form.h"
#include "tests/quvlogosaver/fake_platform.h"
#include "tests/saver_engine/saver_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "translations/translator.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

using namespace quv;

class SaverTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void optionsDialog_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("German") << "de_DE"
                                << QStringList{"Optionen für Quv Logo Saver", "&Dazu", "Zufällig",
                                               "Abb&rechen"};
        QTest::newRow("French") << "fr_FR"
                                << QStringList{"Options de Quv Logo Saver", "A&jouter",
                                               "Ordre aléatoire", "A&nnuler"};
        QTest::newRow("English") << "en_US"
                                 << QStringList{"Options for Quv Logo Saver", "&Add",
                                                "Random Order", "&Cancel"};
    }

    void optionsDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        InstallTranslations(QLocale(locale));
        test::FakePlatform platform;
        ScriptedDialogs dialogs;
        test::SaverRegistry registry;
        const TfrmConfig dialog({registry.store(), dialogs, platform, 0});
        const QStringList shown{dialog.windowTitle(), dialog.btnAdd->text(),
                                dialog.RandomOrder->text(), dialog.butCancel->text()};
        QCOMPARE(shown, expected);
    }

    void cleanup()
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QTEST_MAIN(SaverTranslationTest)
#include "saver_translation_test.moc"
