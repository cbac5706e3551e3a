// The Install, Open Installed Logo, Export Animation, progress and splash windows in German and
// French (and at a larger scale when run so): every text fits and no control covers another.
#include "core/logo_format.h"
#include "quvlogo/context_help.h"
#include "quvlogo/export_dialog.h"
#include "quvlogo/install_dialog.h"
#include "quvlogo/progress_dialog.h"
#include "quvlogo/splash_screen.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/window_fit.h"
#include "translations/translator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <memory>

// Builds a window to look at, with the services it takes.
using Make = std::function<std::unique_ptr<QWidget>(quv::WindowServices&)>;
// Registering the builder type lets a QTest data column hold a Make and lets QFETCH read it back
// in windowFits.
Q_DECLARE_METATYPE(Make)

class InstallExportFitTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row, so each row gets its own settings file inside a new temporary
    // folder and a new help object owned by m_owner. The settings need m_dir first, because their
    // file path comes from it.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<quv::SettingsStore>(m_dir->filePath("user.reg"));
        m_owner = std::make_unique<QWidget>();
        m_help = std::make_unique<quv::ContextHelp>(m_owner.get());
    }

    void cleanup()
    {
        // Each row installs its locale's translators as children of the application; removing and
        // deleting all of them here means the next row starts with no earlier locale still active.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // Released in the reverse order of init: the help goes before the widget it was built on,
        // and the settings go before the folder that holds their file.
        m_help.reset();
        m_owner.reset();
        m_settings.reset();
        m_dir.reset();
    }

    void windowFits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Make>("make");
        // Each entry pairs a row title with a builder that puts the window in a state that shows
        // its texts, e.g. the Install window with a full-size logo and a long file name.
        const QList<std::pair<const char*, Make>> windows{
            {"Install",
             [](quv::WindowServices& services) {
                 auto dialog = std::make_unique<InstallDialog>(services);
                 QImage logo(quv::kLogoWidth, quv::kLogoHeight, QImage::Format_RGB32);
                 logo.fill(Qt::darkCyan);
                 dialog->prepareInstall(logo, QStringLiteral("a long logo name.sys"));
                 return std::unique_ptr<QWidget>(std::move(dialog));
             }},
            {"Open Installed Logo",
             [](quv::WindowServices& services) {
                 auto dialog = std::make_unique<InstallDialog>(services);
                 dialog->prepareOpen();
                 return std::unique_ptr<QWidget>(std::move(dialog));
             }},
            {"Export Animation",
             [](quv::WindowServices& services) {
                 return std::unique_ptr<QWidget>(std::make_unique<ExportDialog>(
                     services, quv::Bytes(quv::kBitmapPartSize, 0), QStringLiteral("logo.gif")));
             }},
            {"progress",
             [](quv::WindowServices&) { return std::unique_ptr<QWidget>(new ProgressDialog); }},
            {"splash",
             [](quv::WindowServices&) { return std::unique_ptr<QWidget>(new SplashScreen); }},
        };
        // Every window is tried in every locale: 2 locales × 5 windows give 10 rows, named like
        // "de_DE Install".
        for (const char* locale : {"de_DE", "fr_FR"}) {
            for (const auto& [name, make] : windows)
                QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale) << make;
        }
    }

    void windowFits()
    {
        QFETCH(QString, locale);
        QFETCH(Make, make);
        // If the translations fail to install, the row fails here instead of checking untranslated
        // texts.
        QVERIFY(quv::InstallTranslations(QLocale(locale)));
        quv::ScriptedDialogs dialogs;
        quv::WindowServices services{dialogs, *m_settings, *m_help};
        const std::unique_ptr<QWidget> window = make(services);
        window->show();
        // Measuring only after the window is exposed means the layout has placed the controls at
        // their final sizes.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Each entry describes one text that does not fit or one overlap; all of them are joined
        // into the failure message.
        const QStringList faults = quv::test::windowFitFaults(window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<quv::SettingsStore> m_settings;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<quv::ContextHelp> m_help;
};

QTEST_MAIN(InstallExportFitTest)
#include "install_export_fit_test.moc"
