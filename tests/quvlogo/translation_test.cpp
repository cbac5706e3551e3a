// QuvLogo's windows in the user's language: German and French captions and messages from the
// built-in translations, English when there is none for the locale.
#include "install/drive_choice.h"
#include "install/logo_install.h"
#include "install/logo_rotation.h"
#include "picture_import/picture_import.h"
#include "platform/disk_volume.h"
#include "platform/drive_files.h"
#include "platform/fat_image.h"
#include "quvlogo/main_window.h"
#include "quvlogo/startup_options.h"
#include "tests/quvlogo/quvlogo_fixture.h"
#include "translations/translator.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

using namespace quv;

// Checks that German and French translations reach the window captions, the undo step name and the
// messages of installation, drive, disk-image and picture code, and that other locales keep the
// English texts. The data rows set the locale, and cleanup drops every installed translator after
// each row, so no row inherits the previous row's language.
class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void undoStepName_data();
    void undoStepName();
    void userLocaleFromEnvironment();
    void driveMessages_data();
    void driveMessages();
    void cleanup();

private:
    // The captions the windows show, in one list to compare at once.
    QStringList shownCaptions()
    {
        // The captions are read between start and stop, while the fixture's windows exist.
        m_fixture.start();
        const QStringList shown{m_fixture.loadButton()->text(), m_fixture.saveButton()->text(),
                                m_fixture.pages()->tabText(2), m_fixture.reverseBox()->text(),
                                m_fixture.animateButton()->text()};
        m_fixture.stop();
        return shown;
    }

    // The first lines of what an installation and the drive layers report, in one list.
    QStringList driveMessages(const QString& logo);

    // Holds the running windows and the temporary paths and registry that the drive messages use.
    test::QuvLogoFixture m_fixture;
};

// What an installation reports, messages and errors alike.
class RecordedReport : public InstallReport
{
public:
    // The first argument is ignored, and messages and errors go into one list in call order.
    // driveMessages relies on that order: index 0 is the installation's report and index 1 is what
    // EndRotation reports.
    void message(const QString&, const QString& text) override { texts << text; }
    void error(const QString& text) override { texts << text; }

    QStringList texts;
};

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // QVERIFY returns only from writeFile, so a failed write is recorded but the caller still goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
}

QStringList TranslationTest::driveMessages(const QString& logo)
{
    // A folder with a WINDOWS subfolder stands in for drive C. It is mapped in the fixture's
    // registry so that drives.resolve turns "C:\..." paths into files under it.
    const QString drive = m_fixture.path("c");
    QDir().mkpath(drive + "/WINDOWS");
    const SettingsStore store(m_fixture.registry());
    store.openKey(DriveMap::drivesKey(), true)->writeString("C", drive);
    const DriveMap drives(store);
    RecordedReport report;
    // With the mapping in place, the logo lands as C:\LOGO.SYS, the path every language's first
    // expected line names.
    InstallLogoFile(drives, InstallKind::Startup, logo, report);
    // No rotation was started, so this call reports that there is none to end.
    EndRotation(drives, InstallKind::Startup, report);
    Bytes data;
    quint32 stamp = 0;
    QString unreadable;
    // Only the error text is kept. C:\MISSING.SYS is never written, so the read fails.
    ReadDriveFile(drives.resolve("C:\\MISSING.SYS"), data, stamp, unreadable);
    // An empty choice yields the error asking for the folder or disk image of drive C.
    const QString noDrive = InspectDrive({}).error;

    // A FAT boot sector that gives no copies of its FAT, and a sector of zeros.
    Bytes bootSector(512, 0);
    bootSector[0] = 0xEB;
    bootSector[12] = 2;
    bootSector[13] = 1;
    bootSector[14] = 1;
    bootSector[510] = 0x55;
    bootSector[511] = 0xAA;
    QString noFat;
    // Only the error text from volumeInfo is compared, not the volume it returns.
    FatImage::volumeInfo(bootSector, noFat);
    QString noBootSector;
    FatImage::volumeInfo(Bytes(512, 0), noBootSector);

    const QString image = m_fixture.path("disk.img");
    // The image is 65536 bytes long. The expected text formats this per locale: 65,536 in English,
    // 65.536 in German, and 65 536 with a narrow no-break space in French.
    writeFile(image, QByteArray(65536, '\0'));
    QString beyondTheEnd;
    // Offset 70000 is past byte 65536, so fromSetting fails with the beyond-the-end message.
    DiskVolume::fromSetting(image + "@@70000", beyondTheEnd);
    // A qcow2 header of version 1, which no qemu writes.
    writeFile(image, QByteArray("QFI\xfb\0\0\0\1", 8) + QByteArray(504, '\0'));
    QString damaged;
    DiskImage::open(image, damaged);
    const QString emptyPicture = m_fixture.path("empty.png");
    writeFile(emptyPicture, QByteArray());
    // A zero-byte file gives the "empty" reason in the current language.
    const QString pictureRefused = ReadPicture(emptyPicture).reason;

    // Only first lines are compared, for the install message and the read error. The temporary
    // image path becomes "IMAGE", so the expected strings do not depend on where the fixture puts
    // its files.
    const QStringList messages{report.texts.value(0).section(u'\n', 0, 0),
                               report.texts.value(1),
                               unreadable.section(u'\n', 0, 0),
                               noDrive,
                               noFat,
                               noBootSector,
                               beyondTheEnd.replace(image, "IMAGE"),
                               damaged.replace(image, "IMAGE"),
                               pictureRefused};
    // The drive folder and image are removed so the next data row starts without them.
    QDir(drive).removeRecursively();
    QFile::remove(image);
    return messages;
}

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
    // The C and pt_BR rows check that locales without a translation report false and fall back to
    // these English source texts.
    QTest::newRow("English") << "en_GB" << false << english;
    QTest::newRow("C") << "C" << false << english;
    QTest::newRow("no translation") << "pt_BR" << false << english;
}

void TranslationTest::captions()
{
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QFETCH(QStringList, expected);
    // The return value says whether a translation for the locale was found. de_AT is expected to
    // find the German one.
    QCOMPARE(InstallTranslations(QLocale(locale)), found);
    QCOMPARE(shownCaptions(), expected);
}

void TranslationTest::undoStepName_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // Each language quotes the caption in its own marks: „…“ in German and « … » in French.
    QTest::newRow("German") << "de_DE" << QStringLiteral("&Rückgängig „Zurück“ umschalten");
    QTest::newRow("French") << "fr_FR" << QStringLiteral("&Annuler le changement de « Inverser »");
    QTest::newRow("English") << "en_GB" << QStringLiteral("&Undo Change Reverse");
}

// The document's steps are named in the user's language in the Edit menu.
void TranslationTest::undoStepName()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    InstallTranslations(QLocale(locale));
    m_fixture.start();
    // A logo must be loaded first so that toggling Reverse creates an undo step, named after the
    // Reverse caption.
    m_fixture.main->loadLogo(m_fixture.writeLogo("undo.sys"));
    m_fixture.reverseBox()->setChecked(true);
    const QString shown = m_fixture.action("undoAction")->text();
    m_fixture.stop();
    QCOMPARE(shown, expected);
}

// Run with LANG=de_DE.UTF-8 and no other locale variable, as a German desktop starts QuvLogo.
void TranslationTest::userLocaleFromEnvironment()
{
    // This fails at once if the test runs without the German LANG, instead of reporting a
    // misleading caption mismatch.
    QCOMPARE(qgetenv("LANG"), QByteArray("de_DE.UTF-8"));
    // With no argument, the locale comes from the environment.
    QVERIFY(InstallTranslations());
    QCOMPARE(shownCaptions().first(), QStringLiteral("&Laden"));
}

void TranslationTest::driveMessages_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("German")
        << "de_DE"
        << QStringList{"Startlogo installiert als C:\\LOGO.SYS",
                       "Es gibt keine Rotation für das Startlogo, die beendet werden könnte.",
                       "C:\\MISSING.SYS konnte nicht gelesen werden.",
                       "Wählen Sie den Ordner oder das Disk-Image, das Laufwerk C: ist.",
                       "sein Bootsektor gibt 0 Kopien der FAT an",
                       "dort ist kein FAT-Bootsektor",
                       "der Offset 70000 liegt hinter dem Ende des Disk-Images IMAGE (65.536 Byte)",
                       "das Disk-Image IMAGE ist ein qcow2, dessen Kopf beschädigt ist (version or "
                       "size)",
                       "die Datei ist leer"};
    QTest::newRow("French")
        << "fr_FR"
        << QStringList{"Logo de démarrage installé comme C:\\LOGO.SYS",
                       "Il n'y a pas de rotation du Logo de démarrage à arrêter.",
                       "Impossible de lire C:\\MISSING.SYS.",
                       "Choisissez le dossier ou l'image disque qui est le lecteur C:.",
                       "son secteur d'amorçage indique 0 copies de la FAT",
                       "il n'y a pas de secteur d'amorçage FAT à cet endroit",
                       "le décalage 70000 se trouve au-delà de la fin de l'image disque IMAGE "
                       "(65\u202f536 octets)",
                       "l'image disque IMAGE est un qcow2 dont l'en-tête est endommagé (version or "
                       "size)",
                       "le fichier est vide"};
    QTest::newRow("English")
        << "en_GB"
        << QStringList{
               "Startup Logo installed as C:\\LOGO.SYS",
               "There is no rotation of the Startup Logo to end.",
               "Could not read C:\\MISSING.SYS.",
               "Choose the folder or the disk image that is drive C:.",
               "its boot sector gives 0 copies of the FAT",
               "there is no FAT boot sector there",
               "the offset 70000 lies beyond the end of the disk image IMAGE (65,536 bytes)",
               "the disk image IMAGE is a qcow2 whose header is damaged (version or size)",
               "the file is empty"};
}

// What the installation and the platform's drives report comes in the user's language too.
void TranslationTest::driveMessages()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    InstallTranslations(QLocale(locale));
    // A fresh logo file is written for each row and installed through the drive mapping.
    QCOMPARE(driveMessages(m_fixture.writeLogo("install.sys")), expected);
}

void TranslationTest::cleanup()
{
    // Each translator left as a child of the application is uninstalled and then deleted, so the
    // next data row starts from the English source texts.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// QTEST_MAIN provides the application object that qApp and the translators depend on.
QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
