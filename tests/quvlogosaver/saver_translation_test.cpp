// The saver's options dialog and command-line errors in the user's language: German and French,
// English when there is no translation for the locale.
#include "quvlogosaver/command_line.h"
#include "quvlogosaver/saver_options.h"
#include "tests/quvlogosaver/fake_platform.h"
#include "tests/saver_engine/saver_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "translations/translator.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

using namespace quv;

// Each row installs the translations for one locale and compares the texts the code shows with the
// expected strings; cleanup removes the translators afterwards, so every row starts from an
// untranslated application.
class SaverTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows give a locale name and four texts in order: window title, add button, random-order
    // check box and cancel button. The ampersand marks the mnemonic letter, so it is part of the
    // compared text.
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

    // The dialog is built after the translations are installed, so its texts are looked up in that
    // locale. Its children are found by object name; if a widget is renamed, findChild returns
    // null.
    void optionsDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        InstallTranslations(QLocale(locale));
        test::FakePlatform platform;
        ScriptedDialogs dialogs;
        test::SaverRegistry registry;
        const SaverOptions dialog({registry.store(), dialogs, platform, 0});
        const QStringList shown{dialog.windowTitle(),
                                dialog.findChild<QPushButton*>("addButton")->text(),
                                dialog.findChild<QCheckBox*>("randomOrder")->text(),
                                dialog.findChild<QPushButton*>("cancelButton")->text()};
        // A QStringList comparison also checks order, so the shown list is built in the order of
        // the data column.
        QCOMPARE(shown, expected);
    }

    // Two malformed command lines: -logo with no value, and -window-id with a value that is not a
    // number.
    void commandLineErrors_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("German") << "de_DE"
                                << QStringList{
                                       "-logo braucht eine Logodatei oder einen Ordner mit Logos",
                                       "-window-id braucht eine Fenster-ID, dezimal oder "
                                       "als 0x gefolgt von Hexadezimalziffern"};
        QTest::newRow("French")
            << "fr_FR"
            << QStringList{"-logo attend un fichier de logo ou un dossier de logos",
                           "-window-id attend un identifiant de fenêtre, en "
                           "décimal ou sous la forme 0x suivi de chiffres hexadécimaux"};
        QTest::newRow("English") << "en_US"
                                 << QStringList{"-logo needs a logo file or a folder of logos",
                                                "-window-id needs a window id, in decimal or as "
                                                "0x followed by hexadecimal digits"};
    }

    void commandLineErrors()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        InstallTranslations(QLocale(locale));
        // The word "window" is neither decimal nor prefixed by 0x, so the second call yields the
        // window id message.
        const QStringList shown{parseCommandLine({"-logo"}).error,
                                parseCommandLine({"-window-id", "window"}).error};
        QCOMPARE(shown, expected);
    }

    // Runs after every row. Only translators that are children of the application are found.
    // Without this, an earlier row's translator would stay installed beside the next locale's.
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
