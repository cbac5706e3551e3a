// The main window's pages, Startup Options and the palette editor in German, French and English:
// every text fits its control, no controls overlap, and each window fits a 1280x1024 screen; and
// no two of the main window's Alt letters clash.
#include "quvlogo/palette_editor.h"
#include "tests/quvlogo/quvlogo_fixture.h"
#include "tests/support/window_fit.h"
#include "translations/translator.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Each test function runs against a fresh start() of the fixture, and cleanup() stops it and drops
// every translator, so one row's locale never reaches the next row.
class WindowFitTest : public QObject, public quv::test::QuvLogoFixture
{
    Q_OBJECT

private slots:
    // Fifteen rows, one for every window in every locale, named by both, such as "About page,
    // de_DE".
    void fits_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"de_DE", "fr_FR", "en"}) {
            for (const char* window :
                 {"Logo page", "Info page", "About page", "Startup Options", "palette editor"}) {
                QTest::addRow("%s, %s", window, locale) << window << locale;
            }
        }
    }

    void fits()
    {
        QFETCH(QString, window);
        QFETCH(QString, locale);
        // English is the untranslated source text, so only the other locales install translations;
        // a failed install fails the row instead of quietly measuring English twice.
        if (locale != "en")
            QVERIFY(quv::InstallTranslations(QLocale(locale)));
        // Translations go in before start() so the windows are built with the translated texts.
        start();
        main->loadLogo(writeLogo("logo.sys"));
        // The Logo page is the main window as started, so it needs no switch; the page cases turn
        // the main window's pages, and the last two measure another window.
        QWidget* shown = main;
        if (window == "Info page")
            pages()->setCurrentWidget(infoPage());
        else if (window == "About page")
            pages()->setCurrentWidget(aboutPage());
        else if (window == "Startup Options")
            shown = tools;
        else if (window == "palette editor")
            shown = openedPaletteEditor();
        // The window is measured only once it is exposed, so its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList faults = quv::test::windowFitFaults(shown);
        // All faults are reported together, one per line, instead of stopping at the first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void altLettersAreDistinct_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"de_DE", "fr_FR", "en"})
            QTest::newRow(locale) << locale;
    }

    // Alt+letter reaches one menu or button of the main window, never two at once.
    void altLettersAreDistinct()
    {
        QFETCH(QString, locale);
        if (locale != "en")
            QVERIFY(quv::InstallTranslations(QLocale(locale)));
        start();
        main->loadLogo(writeLogo("logo.sys"));
        // The texts are gathered from the menu bar's menus and the main window's visible buttons.
        QStringList texts;
        for (QAction* menu : main->findChild<QMenuBar*>()->actions())
            texts << menu->text();
        // Buttons hidden on pages that are not shown are left out.
        for (QPushButton* button : main->findChildren<QPushButton*>())
            if (button->isVisibleTo(main))
                texts << button->text();
        QHash<QString, QString> owners;
        for (const QString& text : texts) {
            // The mnemonic is empty for a text without an ampersand marker; such texts take part
            // in no clash.
            const QKeySequence mnemonic = QKeySequence::mnemonic(text);
            if (mnemonic.isEmpty())
                continue;
            // The key's text, such as "Alt+F", is what two owners would share, so it is the hash
            // key.
            const QString key = mnemonic.toString();
            QVERIFY2(!owners.contains(key),
                     qPrintable(QStringLiteral("%1 is the Alt letter of %2 and %3")
                                    .arg(key, owners.value(key), text)));
            owners.insert(key, text);
        }
        // At least six distinct Alt letters must be found, so a locale whose texts lost their
        // markers fails instead of passing with nothing to compare.
        QVERIFY(owners.size() >= 6);
    }

    void cleanup()
    {
        stop();
        // Each translator among qApp's children is removed before it is deleted, so the next row
        // starts in English.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
