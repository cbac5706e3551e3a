// QuvLogo's windows in the user's language: German and French captions from the built-in
// translations, English when there is none for the locale.
#include "quvlogo/main_form.h"
#include "quvlogo/startup_tools.h"
#include "tests/quvlogo/quvlogo_fixture.h"
#include "translations/translator.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

using namespace quv;

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void undoStepName_data();
    void undoStepName();
    void userLocaleFromEnvironment();
    void cleanup();

private:
    // The captions the windows show, in one list to compare at once.
    QStringList shownCaptions()
    {
        m_fixture.start();
        const QStringList shown{m_fixture.main->btnLoad->text(), m_fixture.main->btnSave->text(),
                                m_fixture.main->Page->tabText(2), m_fixture.tools->Reverse->text(),
                                m_fixture.tools->btnAnimate->text()};
        m_fixture.stop();
        return shown;
    }

    test::QuvLogoFixture m_fixture;
};

void TranslationTest::captions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("expected");
    const QStringList english{"&Load", "&Save", "About", "Reverse", "Test Animation"};
    QTest::newRow("German") << "de_DE" << true
                            << QStringList{"&Laden", "&Speichern", "Über", "Zurück",
                                           "Animation testen"};
    QTest::newRow("Austrian German")
        << "de_AT" << true
        << QStringList{"&Laden", "&Speichern", "Über", "Zurück", "Animation testen"};
    QTest::newRow("French") << "fr_FR" << true
                            << QStringList{"&Ouvrir", "&Enregistrer", "À propos", "Inverser",
                                           "Tester l'animation"};
    QTest::newRow("English") << "en_GB" << false << english;
    QTest::newRow("C") << "C" << false << english;
    QTest::newRow("no translation") << "pt_BR" << false << english;
}

void TranslationTest::captions()
{
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QFETCH(QStringList, expected);
    QCOMPARE(InstallTranslations(QLocale(locale)), found);
    QCOMPARE(shownCaptions(), expected);
}

void TranslationTest::undoStepName_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << "de_DE" << QStringLiteral("&Rückgängig „Zurück“ umschalten");
    QTest::newRow("French") << "fr_FR"
                            << QStringLiteral("&Annuler le changement de « Inverser »");
    QTest::newRow("English") << "en_GB" << QStringLiteral("&Undo Change Reverse");
}

// The document's steps are named in the user's language in the Edit menu.
void TranslationTest::undoStepName()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    InstallTranslations(QLocale(locale));
    m_fixture.start();
    m_fixture.main->LoadLogo(m_fixture.writeLogo("undo.sys"));
    m_fixture.tools->Reverse->setChecked(true);
    const QString shown = m_fixture.main->mUndo->text();
    m_fixture.stop();
    QCOMPARE(shown, expected);
}

// Run with LANG=de_DE.UTF-8 and no other locale variable, as a German desktop starts QuvLogo.
void TranslationTest::userLocaleFromEnvironment()
{
    QCOMPARE(qgetenv("LANG"), QByteArray("de_DE.UTF-8"));
    QVERIFY(InstallTranslations());
    QCOMPARE(shownCaptions().first(), QStringLiteral("&Laden"));
}

void TranslationTest::cleanup()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
