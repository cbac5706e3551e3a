// Tests of installing a logo into a Windows 9x drive kept in a host folder, in a Wine prefix and
// in a FAT disk image, and of the search for the host drive of a compressed C:. The drives are
// looked at directly (QFile, mtools), not through the code under test.
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "install/logo_drive.h"
#include "install/logo_install.h"
#include "install/logo_rotation.h"
#include "platform/file_stamp.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/fat_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace quv {
namespace {

// The messages of an installation as "caption: text", and its errors.
class RecordedReport : public InstallReport
{
public:
    // Called by the code under test for each message it shows; the caption and text are joined so
    // that a test can compare a whole message with one string.
    void message(const QString& caption, const QString& text) override
    {
        messages << caption + QLatin1String(": ") + text;
    }
    // Errors are kept apart from messages, so a test can check that a failed installation reported
    // no success and that a successful one reported no error.
    void error(const QString& text) override { errors << text; }

    // In the order the calls came; the tests compare whole lists, so an extra or missing message
    // fails them.
    QStringList messages;
    QStringList errors;
};

// The entry of `folder` that `name` stands for, matched without regard to case.
QString findEntry(const QString& folder, const QString& name)
{
    // Hidden entries are listed too, so a name is matched even when the file has the hidden flag
    // set.
    for (const QString& entry :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // On Wine the folder is "windows" in lower case; a case-insensitive match lets "WINDOWS"
        // from a Windows path find it.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    }
    // With no match, the path is still built from the name as given, so a file that does not exist
    // yet can be created or found absent under that name.
    return folder + u'/' + name;
}

// A logo file as a save writes it, told apart by its author.
QByteArray logoFile(const char* author)
{
    // The three logos differ only in the author field, so comparing the bytes on the drive tells
    // which one was installed.
    const Bytes logo = ComposeLogoFile(test::makeLogo(236), 236, false, {author, "", "1/1/99"});
    return QByteArray(reinterpret_cast<const char*>(logo.data()), qsizetype(logo.size()));
}

// Built once when the program starts and shared by every test, which only reads them.
const QByteArray kLogoA = logoFile("A");
const QByteArray kLogoB = logoFile("B");
const QByteArray kLogoC = logoFile("C");

// Copies the bytes into the byte vector type that InstallRotation takes.
Bytes asBytes(const QByteArray& data)
{
    return Bytes(data.begin(), data.end());
}

// How the drive C: of a test is kept; it decides both the setup and how the helpers below reach
// files.
enum class Kind
{
    Folder,
    Wine,
    Image,
};

// Google Test uses this to print a Kind; the order of the names must follow the order of the enum,
// since the value indexes the array.
void PrintTo(Kind kind, std::ostream* out)
{
    const char* const names[] = {"Folder", "Wine", "Image"};
    *out << names[static_cast<int>(kind)];
}

// A Windows 9x drive C: with its Windows directory, kept as the parameter says.
class InstallTest : public ::testing::TestWithParam<Kind>
{
protected:
    // Each kind builds an empty C: with a Windows directory and leaves two logo files in the
    // temporary folder, outside the drive, for the installs to read.
    void SetUp() override
    {
        switch (GetParam()) {
        case Kind::Folder:
            // For a host folder, C: is entered in the settings as the folder's path.
            ASSERT_TRUE(QDir().mkpath(path("c/WINDOWS")));
            setDrive("C", path("c"));
            break;
        case Kind::Wine:
            // Wine's own layout: lower-case names, c: a link to drive_c.
            ASSERT_TRUE(QDir().mkpath(path("wine/drive_c/windows")));
            ASSERT_TRUE(QDir().mkpath(path("wine/dosdevices")));
            // The relative target is resolved from dosdevices, so "c:" leads to drive_c, as in a
            // prefix Wine made; C: is not written into the settings here, and the test relies on
            // the prefix that m_wine points to.
            ASSERT_TRUE(QFile::link(QStringLiteral("../drive_c"), path("wine/dosdevices/c:")));
            break;
        case Kind::Image: {
            // Without a program to make FAT file systems the image tests cannot run, so they are
            // skipped rather than failed.
            if (test::mkfsFatProgram().isEmpty())
                GTEST_SKIP() << test::kNoMkfsFat;
            // An empty string means the image was made; any other text is the error, which the
            // assertion prints.
            const QString made = test::makeFatImage(path("win98.img"), 1024, m_image, 1);
            ASSERT_TRUE(made.isEmpty()) << made.toStdString();
            ASSERT_TRUE(m_image.makeFolder(QStringLiteral("/WINDOWS")).isEmpty());
            // The image file's path is entered as drive C:, so the code under test reaches it
            // through mtools.
            setDrive("C", m_image.path);
            break;
        }
        }
        // The logo files lie outside the drive, so installing one copies it across rather than
        // moving a file that is already there.
        test::writeFile(path("logo-a.sys"), kLogoA);
        test::writeFile(path("logo-b.sys"), kLogoB);
    }

    QString path(const char* relative) const { return m_dir.filePath(QLatin1String(relative)); }
    // A fresh store over the same settings file on each call, so settings a test changes midway,
    // such as WindowsDir, are seen by the next install.
    SettingsStore store() const { return SettingsStore(path("user.reg")); }
    DriveMap drives() const { return DriveMap(store()); }

    // An ASSERT failing here ends only this helper; Google Test still marks the test as failed.
    void setDrive(const char* name, const QString& value) const
    {
        auto key = store().openKey(DriveMap::drivesKey(), true);
        ASSERT_TRUE(key && key->writeString(QLatin1String(name), value));
    }

    // Walks the path one name at a time with findEntry, so each step matches an existing entry
    // whatever its case; it is used only for Folder and Wine, whose roots differ.
    QString hostPathOnC(const QString& below) const
    {
        QString host = GetParam() == Kind::Wine ? path("wine/drive_c") : path("c");
        for (const QString& name : below.split(u'/', Qt::SkipEmptyParts))
            host = findEntry(host, name);
        return host;
    }

    // Where a file of drive C: lies on this machine, as the messages name it.
    QString where(const QString& below) const
    {
        // Images are named as the image path, "::", and the path inside it, as the expected
        // messages put them.
        return GetParam() == Kind::Image ? m_image.path + QLatin1String("::") + below
                                         : hostPathOnC(below);
    }

    // Files of drive C:, given as "/WINDOWS/LOGOW.SYS".
    void put(const QString& below, const QByteArray& bytes) const
    {
        if (GetParam() == Kind::Image)
            ASSERT_TRUE(m_image.put(below, bytes).isEmpty());
        else
            test::writeFile(hostPathOnC(below), bytes);
    }

    // Returns nothing when the file is absent, so EXPECT_FALSE on the result checks that a file
    // was not made.
    std::optional<QByteArray> get(const QString& below) const
    {
        if (GetParam() == Kind::Image)
            return m_image.read(below);
        QFile file(hostPathOnC(below));
        return file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt;
    }

    // Read-only and hidden in an image; without any write permission on this machine.
    bool isProtected(const QString& below) const
    {
        // Attribute letters as the image helper reports them; "AHR" is archive, hidden and
        // read-only together, the full set the installs leave.
        if (GetParam() == Kind::Image)
            return m_image.attributes(below) == QStringLiteral("AHR");
        const QFileInfo info(hostPathOnC(below));
        // A folder never counts; a file counts only when no owner, group or other write bit is
        // set.
        return info.isFile() &&
               !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    }

    // The names of the files in a folder of C:.
    QStringList filesIn(const QString& below) const
    {
        // On the host, QDir::Files leaves folders out, so the root lists LOGO.SYS without WINDOWS.
        if (GetParam() != Kind::Image)
            return QDir(hostPathOnC(below)).entryList(QDir::Files | QDir::Hidden);
        QStringList names;
        // mdir -b ends the names of folders with a slash.
        for (const QString& entry : m_image.list(below)) {
            // Folders are dropped, and section keeps the last part of each listed path, so names
            // compare alike for all three kinds.
            if (!entry.endsWith(u'/'))
                names << entry.section(u'/', -1);
        }
        return names;
    }

    // Each call starts with an empty report, so the checks after it see only that installation's
    // messages and errors.
    InstallResult install(InstallKind kind, const char* logo)
    {
        m_report = RecordedReport();
        return InstallLogoFile(drives(), kind, path(logo), m_report);
    }

    // Declared before m_wine, so it exists when m_wine's initializer asks it for a path; it also
    // outlives the environment change on destruction.
    QTemporaryDir m_dir;
    // Points WINEPREFIX into the temporary folder, so the Wine kind works on the prefix SetUp
    // builds there.
    test::ScopedEnv m_wine{"WINEPREFIX", QFile::encodeName(m_dir.filePath(QStringLiteral("wine")))};
    test::TestImage m_image;
    RecordedReport m_report;
};

// Two installs over one target: the first moves the original to the Windows directory as a backup,
// the second must not overwrite that backup with the first logo.
TEST_P(InstallTest, FirstInstallationBacksUpTheOriginalAndTheSecondKeepsIt)
{
    put(QStringLiteral("/LOGO.SYS"), "original");

    // Two messages are expected: the backup, then the installation, each with its Windows path and
    // its place on this machine after a line break.
    EXPECT_EQ(install(InstallKind::Startup, "logo-a.sys"), InstallResult::Installed);
    // The Windows path, then where the file lies on this machine.
    EXPECT_EQ(
        m_report.messages,
        (QStringList{"Logo Installation: Original Startup Logo backed up as "
                     "C:\\WINDOWS\\bk-LOGO.SYS\n" +
                         where("/WINDOWS/bk-LOGO.SYS"),
                     "Quv Logo: Startup Logo installed as C:\\LOGO.SYS\n" + where("/LOGO.SYS")}));
    EXPECT_EQ(m_report.errors, QStringList());
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), kLogoA);
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QByteArray("original"));
    // Both the new logo and the backup end up protected.
    EXPECT_TRUE(isProtected(QStringLiteral("/LOGO.SYS")));
    EXPECT_TRUE(isProtected(QStringLiteral("/WINDOWS/bk-LOGO.SYS")));

    // The second install reports only the installation; a message about a backup here would mean
    // the original was lost.
    EXPECT_EQ(install(InstallKind::Startup, "logo-b.sys"), InstallResult::Installed);
    EXPECT_EQ(m_report.messages, QStringList{"Quv Logo: Startup Logo installed as C:\\LOGO.SYS\n" +
                                             where("/LOGO.SYS")});
    EXPECT_EQ(m_report.errors, QStringList());
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), kLogoB);
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QByteArray("original"));
    EXPECT_TRUE(isProtected(QStringLiteral("/LOGO.SYS")));
    // In an image, a temporary file left in the root would show up here next to LOGO.SYS.
    EXPECT_EQ(filesIn(QStringLiteral("/")), QStringList{"LOGO.SYS"}) << "no temporary file is left";
}

// Each kind goes to its own target: LOGO.SYS in the root for Startup, LOGOW.SYS and LOGOS.SYS in
// the Windows directory for Wait and Shutdown.
TEST_P(InstallTest, EachKindWithoutATargetYet)
{
    struct Case
    {
        InstallKind kind;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {InstallKind::Startup, "/LOGO.SYS", "Quv Logo: Startup Logo installed as C:\\LOGO.SYS"},
        {InstallKind::Wait, "/WINDOWS/LOGOW.SYS",
         "Quv Logo: Wait Logo installed as C:\\WINDOWS\\LOGOW.SYS"},
        {InstallKind::Shutdown, "/WINDOWS/LOGOS.SYS",
         "Quv Logo: Shutdown Logo installed as C:\\WINDOWS\\LOGOS.SYS"},
    };
    // The cases share one drive, so each install sees the files of the cases before it, none of
    // which is its own target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(install(c.kind, "logo-a.sys"), InstallResult::Installed);
        EXPECT_EQ(m_report.messages, QStringList{QString::fromLatin1(c.message) + u'\n' +
                                                 where(QLatin1String(c.file))});
        EXPECT_EQ(m_report.errors, QStringList());
        EXPECT_EQ(get(QLatin1String(c.file)), kLogoA);
        EXPECT_TRUE(isProtected(QLatin1String(c.file)));
    }
    // No backup was made, since nothing was replaced.
    EXPECT_EQ(filesIn(QStringLiteral("/WINDOWS")).size(), 2);
}

// A lower-case logow.sys is taken as the Wait target, so it is backed up and replaced rather than
// joined by a second LOGOW.SYS.
TEST_P(InstallTest, ExistingFilesAreFoundWithoutRegardToCase)
{
    put(QStringLiteral("/WINDOWS/logow.sys"), "original");
    EXPECT_EQ(install(InstallKind::Wait, "logo-a.sys"), InstallResult::Installed);
    // One message for the backup, one for the installation.
    EXPECT_EQ(m_report.messages.size(), 2);
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/LOGOW.SYS")), kLogoA);
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/BK-LOGOW.SYS")), QByteArray("original"));
    // LOGOW.SYS and BK-LOGOW.SYS only; on a case-sensitive host a separate LOGOW.SYS would make 3.
    EXPECT_EQ(filesIn(QStringLiteral("/WINDOWS")).size(), 2);
}

// A logo file that does not exist gives NoSuchFile with no message and no error, and the target
// and backup are untouched.
TEST_P(InstallTest, AMissingLogoFileDoesNothing)
{
    put(QStringLiteral("/LOGO.SYS"), "original");
    EXPECT_EQ(install(InstallKind::Startup, "missing.sys"), InstallResult::NoSuchFile);
    EXPECT_EQ(m_report.messages, QStringList());
    EXPECT_EQ(m_report.errors, QStringList());
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), QByteArray("original"));
    EXPECT_FALSE(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")));
}

// Only a logo goes where Windows looks for one, whatever went wrong before the install: an
// undone import saved as zeroes, a file cut short, a bitmap of another size.
TEST_P(InstallTest, WhatIsNotALogoIsRefusedAndNothingWritten)
{
    // Each bad file is tried as Startup and as Wait; the error must name the reason and say that
    // nothing was written.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // The expected reasons give the numbers the check reports: 67,584 bytes of a 129,078-byte logo
    // for the cut file, and 54 header bytes plus 2000 zeroes, 2,054 bytes, for the header-only
    // one.
    const Case cases[] = {
        {"zeroes", QByteArray(129088, '\0'), "(Not a Bitmap)"},
        {"cutShort", kLogoA.left(67584), "(truncated: 67,584 of 129,078 bytes)"},
        {"headerOnly", kLogoA.left(54) + QByteArray(2000, '\0'), "(truncated: 2,054 of 129,078"},
        {"notResized",
         [] {
             QByteArray wide = kLogoA;
             // The width field is little-endian: low byte 0x80 = 128 and high byte 2 give 2 × 256
             // + 128 = 640, while the height stays 400.
             wide[field::kWidth] = char(0x80); // 640 wide
             wide[field::kWidth + 1] = 2;
             return wide;
         }(),
         "(Not a 320x400 logo: 640x400, 8 bits per pixel, compression 0)"},
    };
    // An original LOGO.SYS is present, so any backup or overwrite would show in the checks after
    // the loop.
    put(QStringLiteral("/LOGO.SYS"), "original");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(path("bad.sys"), c.bytes);
        for (const InstallKind kind : {InstallKind::Startup, InstallKind::Wait}) {
            EXPECT_EQ(install(kind, "bad.sys"), InstallResult::Refused);
            EXPECT_EQ(m_report.messages, QStringList());
            ASSERT_EQ(m_report.errors.size(), 1);
            EXPECT_TRUE(m_report.errors[0].contains(QLatin1String(c.reason)))
                << m_report.errors[0].toStdString();
            EXPECT_TRUE(m_report.errors[0].contains(QLatin1String("nothing was written")))
                << m_report.errors[0].toStdString();
        }
    }
    // The original is still there, still writable, and the Windows directory holds no backup after
    // eight refused installs.
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), QByteArray("original"));
    EXPECT_FALSE(isProtected(QStringLiteral("/LOGO.SYS")));
    EXPECT_EQ(filesIn(QStringLiteral("/WINDOWS")), QStringList());
}

// After the first install LOGO.SYS is protected; the second must lift that to replace it, and when
// its backup fails first, the protection must be put back.
TEST_P(InstallTest, AFailedBackupStopsBeforeTheTargetIsTouched)
{
    put(QStringLiteral("/LOGO.SYS"), "original");
    ASSERT_EQ(install(InstallKind::Startup, "logo-a.sys"), InstallResult::Installed);
    // The backup's folder moves to one that does not exist.
    auto key = store().openKey(DriveMap::drivesKey(), true);
    // C:\WIN98 does not exist on the drive, so writing the backup there fails while LOGO.SYS
    // itself is still reachable.
    ASSERT_TRUE(key->writeString(QStringLiteral("WindowsDir"), QStringLiteral("C:\\WIN98")));

    EXPECT_EQ(install(InstallKind::Startup, "logo-b.sys"), InstallResult::Failed);
    EXPECT_EQ(m_report.messages, QStringList());
    ASSERT_EQ(m_report.errors.size(), 1);
    // The error names the backup's Windows path and ends its first line with a period before the
    // details.
    EXPECT_TRUE(m_report.errors[0].startsWith("Could not write C:\\WIN98\\bk-LOGO.SYS.\n"))
        << m_report.errors[0].toStdString();
    // The logo of the first install stays in place, since the failure came before the target was
    // touched.
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), kLogoA);
    EXPECT_TRUE(isProtected(QStringLiteral("/LOGO.SYS"))) << "the attributes are put back";
}

// With no earlier file there is no backup; the Wait logo itself goes to the missing C:\WIN98, so
// its copy fails and no success message may follow.
TEST_P(InstallTest, AFailedCopyOverTheTargetIsReportedInsteadOfTheSuccess)
{
    auto key = store().openKey(DriveMap::drivesKey(), true);
    ASSERT_TRUE(key->writeString(QStringLiteral("WindowsDir"), QStringLiteral("C:\\WIN98")));

    EXPECT_EQ(install(InstallKind::Wait, "logo-a.sys"), InstallResult::Failed);
    EXPECT_EQ(m_report.messages, QStringList());
    ASSERT_EQ(m_report.errors.size(), 1);
    EXPECT_TRUE(m_report.errors[0].startsWith("Could not write C:\\WIN98\\LOGOW.SYS.\n"))
        << m_report.errors[0].toStdString();
}

// What a rotation writes into the drive, and what ending it leaves.
class RotationTest : public InstallTest
{
protected:
    // Each call starts with an empty report; the logos are passed as bytes rather than as files.
    InstallResult rotate(InstallKind kind, const QList<QByteArray>& logos)
    {
        m_report = RecordedReport();
        QList<Bytes> files;
        for (const QByteArray& logo : logos)
            files << asBytes(logo);
        return InstallRotation(drives(), kind, files, m_report);
    }
    InstallResult end(InstallKind kind)
    {
        m_report = RecordedReport();
        return EndRotation(drives(), kind, m_report);
    }
    // The line a rotation adds to AUTOEXEC.BAT: the batch in C:\QUVLOGO\<folder> is called only if
    // it exists, and the line ends with CR LF.
    static QByteArray line(const char* folder)
    {
        return QByteArray("@IF EXIST C:\\QUVLOGO\\") + folder + "\\ROTATE.BAT CALL C:\\QUVLOGO\\" +
               folder + "\\ROTATE.BAT\r\n";
    }
    // For an image, a listing that returns nothing counts as absent; this covers folders, which
    // get cannot read.
    bool exists(const QString& below) const
    {
        if (GetParam() == Kind::Image)
            return !m_image.list(below).isEmpty();
        return QFileInfo::exists(hostPathOnC(below));
    }
};

// Set up, set up again and end, with AUTOEXEC.BAT compared byte for byte at each step.
TEST_P(RotationTest, SetUpReplacedAndEndedToTheByte)
{
    // A non-ASCII byte and no final line break: ending the rotations must give back exactly these
    // bytes, not a re-encoded or re-terminated copy.
    const QByteArray autoexec("@ECHO OFF\r\nREM caf\xe9\r\nPROMPT $P$G");
    put(QStringLiteral("/AUTOEXEC.BAT"), autoexec);

    ASSERT_EQ(rotate(InstallKind::Startup, {kLogoA, kLogoB, kLogoC}), InstallResult::Installed)
        << m_report.errors.join(u'\n').toStdString();
    // The first logo of the rotation is installed right away.
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), kLogoA);
    // Three numbered logos, the batch, and NEXT.002, which pairs with the first logo already being
    // in place.
    EXPECT_EQ(filesIn(QStringLiteral("/QUVLOGO/STARTUP")),
              (QStringList{"L001.SYS", "L002.SYS", "L003.SYS", "NEXT.002", "ROTATE.BAT"}));
    EXPECT_EQ(get(QStringLiteral("/QUVLOGO/STARTUP/L003.SYS")), kLogoC);
    // The line is put in front of the user's file, which is backed up as it was.
    EXPECT_EQ(get(QStringLiteral("/AUTOEXEC.BAT")), line("STARTUP") + autoexec);
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-AUTOEXEC.BAT")), autoexec);
    EXPECT_TRUE(HasRotation(drives(), InstallKind::Startup));
    EXPECT_TRUE(m_report.messages.last().contains("Rotation of 3 logos set up"));

    // Set up again with other logos: the earlier one is gone, the line is there once.
    ASSERT_EQ(rotate(InstallKind::Startup, {kLogoB, kLogoA}), InstallResult::Installed);
    // The second setup with two logos leaves no L003.SYS from the first.
    EXPECT_EQ(filesIn(QStringLiteral("/QUVLOGO/STARTUP")),
              (QStringList{"L001.SYS", "L002.SYS", "NEXT.002", "ROTATE.BAT"}));
    EXPECT_EQ(get(QStringLiteral("/AUTOEXEC.BAT")), line("STARTUP") + autoexec);
    ASSERT_EQ(rotate(InstallKind::Wait, {kLogoC, kLogoA}), InstallResult::Installed);
    // A second kind adds its own line in front; the Startup line stays and is not doubled.
    EXPECT_EQ(get(QStringLiteral("/AUTOEXEC.BAT")), line("WAIT") + line("STARTUP") + autoexec);

    // Ending one leaves the other running; ending both gives back the file as it was.
    ASSERT_EQ(end(InstallKind::Startup), InstallResult::Installed);
    // Ending Startup removes only its line and its folder.
    EXPECT_EQ(get(QStringLiteral("/AUTOEXEC.BAT")), line("WAIT") + autoexec);
    EXPECT_FALSE(exists(QStringLiteral("/QUVLOGO/STARTUP")));
    EXPECT_TRUE(HasRotation(drives(), InstallKind::Wait));
    ASSERT_EQ(end(InstallKind::Wait), InstallResult::Installed);
    EXPECT_EQ(get(QStringLiteral("/AUTOEXEC.BAT")), autoexec);
    // With both ended, QUVLOGO is gone too, and each target keeps the logo last installed there: B
    // first in the second Startup rotation, C first in the Wait one.
    EXPECT_FALSE(exists(QStringLiteral("/QUVLOGO")));
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), kLogoB);
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/LOGOW.SYS")), kLogoC);
    EXPECT_EQ(m_report.errors, QStringList());

    // Ending a rotation that does not exist is not a failure; it is reported as a message.
    EXPECT_EQ(end(InstallKind::Wait), InstallResult::Installed);
    EXPECT_EQ(m_report.messages,
              QStringList{"Quv Logo: There is no rotation of the Wait Logo to end."});
}

// When no AUTOEXEC.BAT existed, the rotation creates one holding only its line and makes no backup
// of it.
TEST_P(RotationTest, AnAutoexecItCreatedGoesWithIt)
{
    ASSERT_EQ(rotate(InstallKind::Shutdown, {kLogoA, kLogoB}), InstallResult::Installed);
    EXPECT_EQ(get(QStringLiteral("/AUTOEXEC.BAT")), line("SHUTDOWN"));
    EXPECT_FALSE(get(QStringLiteral("/WINDOWS/bk-AUTOEXEC.BAT")));
    ASSERT_EQ(end(InstallKind::Shutdown), InstallResult::Installed);
    // Ending removes the file it created, since nothing else was in it.
    EXPECT_FALSE(get(QStringLiteral("/AUTOEXEC.BAT")));

    // One the user has written into since stays, without the line.
    ASSERT_EQ(rotate(InstallKind::Shutdown, {kLogoA, kLogoB}), InstallResult::Installed);
    // The user adds a line after the rotation's own; ending must keep that line and drop only the
    // rotation's.
    put(QStringLiteral("/AUTOEXEC.BAT"), line("SHUTDOWN") + "SET BLASTER=A220\r\n");
    ASSERT_EQ(end(InstallKind::Shutdown), InstallResult::Installed);
    EXPECT_EQ(get(QStringLiteral("/AUTOEXEC.BAT")), QByteArray("SET BLASTER=A220\r\n"));
}

// Each failing setup is followed by checks that no logo, no QUVLOGO folder and no change to
// AUTOEXEC.BAT was left.
TEST_P(RotationTest, WhatCannotRotateWritesNothing)
{
    put(QStringLiteral("/AUTOEXEC.BAT"), "PROMPT $P$G\r\n");
    // One entry that is not a logo refuses the whole list.
    EXPECT_EQ(rotate(InstallKind::Startup, {kLogoA, "not a logo"}), InstallResult::Refused);
    // A single logo is not a rotation: the count must be from 2 to 999.
    EXPECT_EQ(rotate(InstallKind::Startup, {kLogoA}), InstallResult::Failed);
    // rotate clears the report, so this error is the one from the last call.
    EXPECT_TRUE(m_report.errors.first().contains("2 to 999 logos"));
    // A Windows directory whose name makes the batch's lines too long for COMMAND.COM.
    auto key = store().openKey(DriveMap::drivesKey(), true);
    // "C:\" and 70 letters make a Windows directory of 73 characters, which the batch lines would
    // have to name.
    ASSERT_TRUE(key && key->writeString("WindowsDir", "C:\\" + QString(70, u'W')));
    EXPECT_EQ(rotate(InstallKind::Startup, {kLogoA, kLogoB}), InstallResult::Failed);
    EXPECT_TRUE(m_report.errors.first().contains("longer than COMMAND.COM reads"));
    EXPECT_FALSE(get(QStringLiteral("/LOGO.SYS")));
    EXPECT_FALSE(exists(QStringLiteral("/QUVLOGO")));
    EXPECT_EQ(get(QStringLiteral("/AUTOEXEC.BAT")), QByteArray("PROMPT $P$G\r\n"));
}

// Test names come from PrintTo, so RotationTest runs as Folder, Wine and Image.
INSTANTIATE_TEST_SUITE_P(Drives, RotationTest,
                         ::testing::Values(Kind::Folder, Kind::Wine, Kind::Image),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// The same three drive kinds for InstallTest, named by a switch instead of PrintTo.
INSTANTIATE_TEST_SUITE_P(Drives, InstallTest,
                         ::testing::Values(Kind::Folder, Kind::Wine, Kind::Image),
                         [](const auto& info) {
                             switch (info.param) {
                             case Kind::Folder:
                                 return std::string("Folder");
                             case Kind::Wine:
                                 return std::string("Wine");
                             case Kind::Image:
                                 break;
                             }
                             return std::string("Image");
                         });

// Drives kept in host folders, where symbolic links may lead elsewhere.
class InstallFolderTest : public InstallTest
{};

// A link at LOGO.SYS or WINDOWS\LOGOW.SYS to a private file outside the drive: the link is
// replaced, and nothing of the file it points to is read into the drive.
TEST_P(InstallFolderTest, ALinkAtTheTargetIsReplacedWithoutABackup)
{
    // The link points at a file readable only by its owner; the install must not copy it as a
    // backup nor change it.
    struct Case
    {
        InstallKind kind;
        const char* target;
        const char* windowsPath;
    };
    const Case cases[] = {
        {InstallKind::Startup, "/LOGO.SYS", "C:\\LOGO.SYS"},
        {InstallKind::Wait, "/WINDOWS/LOGOW.SYS", "C:\\WINDOWS\\LOGOW.SYS"},
    };
    const QString key = path("outside/id_rsa");
    test::writeFile(key, "secret key");
    // Owner read and write only, so a backup made from it would show as a file with the key's
    // content in the Windows directory.
    ASSERT_TRUE(QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const QString link = hostPathOnC(QLatin1String(c.target));
        // The link stands where the target would be, so installing must replace the link rather
        // than write through it.
        ASSERT_TRUE(QFile::link(key, link));

        EXPECT_EQ(install(c.kind, "logo-a.sys"), InstallResult::Installed);
        EXPECT_EQ(m_report.errors, QStringList());
        ASSERT_EQ(m_report.messages.size(), 2);
        // The first message names the link, where it leads, and its place on this machine.
        EXPECT_EQ(m_report.messages[0],
                  QStringLiteral("Logo Installation: %1 is a symbolic link to %2. A link is not "
                                 "backed up: the logo replaces the link, and the file it points "
                                 "to stays as it is.\n%3")
                      .arg(QLatin1String(c.windowsPath), key, link));
        // The target is now a plain file holding the logo.
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(get(QLatin1String(c.target)), kLogoA);
        EXPECT_TRUE(isProtected(QLatin1String(c.target)));
    }
    // Only LOGOW.SYS: no bk- file was made for either link.
    EXPECT_EQ(filesIn(QStringLiteral("/WINDOWS")), QStringList{"LOGOW.SYS"}) << "no backup";
    EXPECT_EQ(test::readFile(key), QByteArray("secret key"));
    // The mask keeps the owner, group and other flags of QFileDevice and drops the User ones,
    // which describe the running user rather than the file's mode.
    EXPECT_EQ(QFileInfo(key).permissions() & QFileDevice::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner);
}

// Whatever the umask, a backup is never open to more people than its original.
TEST_P(InstallFolderTest, TheBackupHasNoWiderPermissionsThanItsOriginal)
{
    // Under umask 022 a new file would get 0644; the backup must still not be readable by group or
    // others when the original was 0600.
    const mode_t umaskBefore = ::umask(022);
    const QString original = hostPathOnC(QStringLiteral("/LOGO.SYS"));
    put(QStringLiteral("/LOGO.SYS"), "private original");
    ASSERT_TRUE(QFile::setPermissions(original, QFile::ReadOwner | QFile::WriteOwner));

    EXPECT_EQ(install(InstallKind::Startup, "logo-a.sys"), InstallResult::Installed);
    ::umask(umaskBefore);
    EXPECT_EQ(m_report.errors, QStringList());
    // The backup keeps the original's content.
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QByteArray("private original"));
    // Read-only and hidden leave the owner's read permission alone.
    EXPECT_EQ(QFileInfo(hostPathOnC(QStringLiteral("/WINDOWS/bk-LOGO.SYS"))).permissions() &
                  QFileDevice::Permissions(0x7077),
              QFile::ReadOwner);
}

// When WINDOWS is a link out of the drive, both the backup for Startup and the Wait logo would
// land outside it, so both kinds must fail.
TEST_P(InstallFolderTest, AFolderThatLeadsOutOfTheDriveIsRefused)
{
    // WINDOWS is a link to a folder outside the drive.
    ASSERT_TRUE(QDir(hostPathOnC(QStringLiteral("/WINDOWS"))).removeRecursively());
    // An empty folder outside the drive; it must stay empty.
    ASSERT_TRUE(QDir().mkpath(path("outside")));
    ASSERT_TRUE(QFile::link(path("outside"), hostPathOnC(QStringLiteral("/WINDOWS"))));
    put(QStringLiteral("/LOGO.SYS"), "original");

    for (const InstallKind kind : {InstallKind::Wait, InstallKind::Startup}) {
        EXPECT_EQ(install(kind, "logo-a.sys"), InstallResult::Failed);
        ASSERT_EQ(m_report.errors.size(), 1);
        EXPECT_TRUE(m_report.errors[0].contains("outside the drive's folder"))
            << m_report.errors[0].toStdString();
    }
    // Nothing, not even a temporary file, was written through the link.
    EXPECT_EQ(
        QDir(path("outside")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), QByteArray("original"));
}

INSTANTIATE_TEST_SUITE_P(Drives, InstallFolderTest, ::testing::Values(Kind::Folder, Kind::Wine),
                         [](const auto& info) {
                             return std::string(info.param == Kind::Folder ? "Folder" : "Wine");
                         });

// Image only: full volumes, cut files and mtools writes that do not read back.
class InstallImageTest : public InstallTest
{};

// The logo already installed must stay whole when the volume has no room for the new one.
TEST_P(InstallImageTest, AFullDiskLeavesTheInstalledLogoWhole)
{
    // Logos of 200 KB: a long description behind the picture.
    const auto bigLogo = [](char text) {
        const Bytes logo =
            ComposeLogoFile(test::makeLogo(), 0, false, {"", std::string(71000, text), ""});
        return QByteArray(reinterpret_cast<const char*>(logo.data()), qsizetype(logo.size()));
    };
    const QByteArray first = bigLogo('a');
    test::writeFile(path("big-a.sys"), first);
    test::writeFile(path("big-b.sys"), bigLogo('b'));
    put(QStringLiteral("/LOGO.SYS"), "original");
    EXPECT_EQ(install(InstallKind::Startup, "big-a.sys"), InstallResult::Installed);
    // Too little room for a second copy of the logo beside the first.
    ASSERT_TRUE(m_image.put(QStringLiteral("/FILL.BIN"), QByteArray(700 * 1024, 'f')).isEmpty());

    EXPECT_EQ(install(InstallKind::Startup, "big-b.sys"), InstallResult::Failed);
    EXPECT_EQ(m_report.messages, QStringList());
    ASSERT_EQ(m_report.errors.size(), 1);
    // The error names the Windows path, then the image path where the file lies.
    EXPECT_TRUE(m_report.errors[0].startsWith("Could not write C:\\LOGO.SYS.\n" + m_image.path))
        << m_report.errors[0].toStdString();
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), first);
    // The protection lifted to replace it is restored after the failure.
    EXPECT_TRUE(isProtected(QStringLiteral("/LOGO.SYS"))) << "the attributes are put back";
}

// The image cut short after LOGO.SYS was written: mtools reads only part of the file without
// complaint, and such a part must never become the backup.
TEST_P(InstallImageTest, AnImageCutShortIsNotInstalledInto)
{
    put(QStringLiteral("/LOGO.SYS"), kLogoB);
    // 100 × 1024 = 102,400 bytes, the figure the error must give as the end of the image.
    ASSERT_TRUE(QFile::resize(m_image.path, 100 * 1024));

    // Refused before anything is written.
    for (const InstallKind kind : {InstallKind::Startup, InstallKind::Wait}) {
        // Both kinds are refused, though only Startup has a target in the image; the check is made
        // before any write.
        EXPECT_EQ(install(kind, "logo-a.sys"), InstallResult::Refused);
        EXPECT_EQ(m_report.messages, QStringList());
        ASSERT_EQ(m_report.errors.size(), 1);
        EXPECT_TRUE(m_report.errors[0].contains(QLatin1String("cut short")))
            << m_report.errors[0].toStdString();
    }
    EXPECT_TRUE(m_report.errors[0].contains(QLatin1String("ends at byte 102,400")))
        << m_report.errors[0].toStdString();
    // The image keeps its cut size, so no write grew it.
    EXPECT_EQ(QFileInfo(m_image.path).size(), 100 * 1024) << "nothing was written";
    EXPECT_EQ(filesIn(QStringLiteral("/WINDOWS")), QStringList());
}

// What mtools writes is read back: a backup or logo that the volume does not keep whole stops
// the installation before the target is replaced.
TEST_P(InstallImageTest, WhatTheVolumeDoesNotKeepWholeStopsTheInstallation)
{
    put(QStringLiteral("/LOGO.SYS"), kLogoB);
    // The helper's error must be empty or the test cannot go on; the file it is given is
    // QUVNEW.TMP in the image.
    test::HalvingMcopy halving(QStringLiteral("QUVNEW.TMP"));
    ASSERT_TRUE(halving.error.isEmpty()) << halving.error.toStdString();

    for (const InstallKind kind : {InstallKind::Startup, InstallKind::Wait}) {
        EXPECT_EQ(install(kind, "logo-a.sys"), InstallResult::Failed);
        EXPECT_EQ(m_report.messages, QStringList());
        ASSERT_EQ(m_report.errors.size(), 1);
        EXPECT_TRUE(m_report.errors[0].contains(QLatin1String("does not read back as written")))
            << m_report.errors[0].toStdString();
    }
    // LOGO.SYS keeps its content, and its attributes are "A" again, as put left them before the
    // install.
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), kLogoB);
    EXPECT_EQ(m_image.attributes(QStringLiteral("/LOGO.SYS")), QStringLiteral("A"))
        << "the attributes are put back";
    EXPECT_EQ(filesIn(QStringLiteral("/WINDOWS")), QStringList());
    // Only LOGO.SYS remains in the root, so QUVNEW.TMP did not stay behind.
    EXPECT_EQ(filesIn(QStringLiteral("/")), QStringList{"LOGO.SYS"});
}

// The backup is read back once it has its name: one that does not come back whole is removed
// again, so that it never stands for the original, and the target is not replaced.
TEST_P(InstallImageTest, ABackupThatDoesNotReadBackWholeIsRemoved)
{
    put(QStringLiteral("/LOGO.SYS"), kLogoB);
    // The helper's error must be empty or the test cannot go on; it is given the backup's name,
    // bk-LOGO.SYS.
    test::HalvingMcopy halving(QStringLiteral("bk-LOGO.SYS"), /*outOf=*/true);
    ASSERT_TRUE(halving.error.isEmpty()) << halving.error.toStdString();

    EXPECT_EQ(install(InstallKind::Startup, "logo-a.sys"), InstallResult::Failed);
    EXPECT_EQ(m_report.messages, QStringList());
    ASSERT_EQ(m_report.errors.size(), 1);
    // The error names both the original and the backup by their Windows paths.
    EXPECT_TRUE(m_report.errors[0].startsWith(
        QLatin1String("Could not back up C:\\LOGO.SYS as C:\\WINDOWS\\bk-LOGO.SYS.\n")))
        << m_report.errors[0].toStdString();
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), kLogoB);
    // The Windows directory is empty again, so no bk-LOGO.SYS remains.
    EXPECT_EQ(filesIn(QStringLiteral("/WINDOWS")), QStringList());
}

// A read-only or immutable image says so, not that attributes could not be put back.
TEST_P(InstallImageTest, AReadOnlyImageSaysSo)
{
    put(QStringLiteral("/LOGO.SYS"), kLogoB);
    // If the image cannot be made read-only here, the test is skipped rather than failed.
    test::ReadOnlyImage readOnly(m_image.path);
    if (!readOnly.error.isEmpty())
        GTEST_SKIP() << readOnly.error.toStdString();

    // Refused before anything is written.
    for (const InstallKind kind : {InstallKind::Startup, InstallKind::Wait}) {
        EXPECT_EQ(install(kind, "logo-a.sys"), InstallResult::Refused);
        EXPECT_EQ(m_report.messages, QStringList());
        ASSERT_EQ(m_report.errors.size(), 1) << m_report.errors.join("\n").toStdString();
        const QString& error = m_report.errors[0];
        // Either wording is accepted; the error must not speak of putting attributes back.
        EXPECT_TRUE(error.contains(QLatin1String("is read-only")) ||
                    error.contains(QLatin1String("immutable")))
            << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("put back"))) << error.toStdString();
    }
    // The logo already in the image is unchanged.
    EXPECT_EQ(get(QStringLiteral("/LOGO.SYS")), kLogoB);
}

// InstallImageTest runs only for the Image kind.
INSTANTIATE_TEST_SUITE_P(Drives, InstallImageTest, ::testing::Values(Kind::Image),
                         [](const auto&) { return std::string("Image"); });

// The name is the folder, "Quv", the low 16 bits as four upper-case hex digits, and ".TMP".
TEST(InstallTempFile, NameFromTheLow16Bits)
{
    // 0x12345ABC keeps its low 16 bits, 0x5ABC.
    EXPECT_EQ(InstallTempFileName(QStringLiteral("/run/quv"), 0x12345ABCull),
              QStringLiteral("/run/quv/Quv5ABC.TMP"));
    // 0x2a is padded to four digits, giving 002A.
    EXPECT_EQ(InstallTempFileName(QStringLiteral("/run/quv"), 0x2a), "/run/quv/Quv002A.TMP");
    // The low 16 bits of 0x70000 are zero, and the expected name is Quv0001.TMP, so zero is not
    // used as a name.
    EXPECT_EQ(InstallTempFileName(QStringLiteral("/t"), 0x70000), "/t/Quv0001.TMP");
}

// Drives for the host-drive search: each a folder, or a FAT image, with its type.
struct DriveFixture
{
    // The drive letter, and the type written to the settings beside it, such as "fixed",
    // "removable" or "cdrom".
    char letter;
    const char* type;
    // When true, the drive is a FAT image instead of a host folder.
    bool image = false;
};

struct IniFile
{
    // A settings file placed on a drive before the search, with the text it holds.
    char drive;
    const char* name;
    const char* text;
    int minutes; // after a fixed time, so that order of age is as given
};

struct LogoDriveCase
{
    const char* name;
    // Written as the CompressedC setting; root is the root the search must return.
    bool compressed;
    std::vector<DriveFixture> drives;
    std::vector<IniFile> files;
    const char* root;
};

void PrintTo(const LogoDriveCase& c, std::ostream* out)
{
    *out << c.name;
}

// File stamps are given as minutes after this time, so the ages of files are fixed.
const QDateTime kTime(QDate(1998, 6, 25), QTime(9, 0));

class LogoDriveTest : public ::testing::TestWithParam<LogoDriveCase>
{
protected:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
    // Keeps the Wine prefix inside the temporary directory, where this test creates nothing.
    test::ScopedEnv m_wine{"WINEPREFIX", QFile::encodeName(m_dir.filePath(QStringLiteral("wine")))};
};

TEST_P(LogoDriveTest, FindsTheRootForLogoSys)
{
    // Writes the drive settings and files of one case, then runs GetLogoDrive on them and compares
    // with the case's root.
    const LogoDriveCase& c = GetParam();
    const SettingsStore store(path(QStringLiteral("user.reg")));
    auto key = store.openKey(DriveMap::drivesKey(), true);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->writeInteger(QStringLiteral("CompressedC"), c.compressed ? 1 : 0));
    std::map<char, test::TestImage> images;
    for (const DriveFixture& d : c.drives) {
        const QString letter(QLatin1Char(d.letter));
        ASSERT_TRUE(key->writeString(QLatin1String("Type") + letter, QLatin1String(d.type)));
        // A host-folder drive is a folder named after its letter, entered under that letter.
        if (!d.image) {
            ASSERT_TRUE(QDir().mkpath(path(letter)));
            ASSERT_TRUE(key->writeString(letter, path(letter)));
            continue;
        }
        // A case with an image drive is skipped when no FAT file system can be made.
        if (test::mkfsFatProgram().isEmpty())
            GTEST_SKIP() << test::kNoMkfsFat;
        const QString made = test::makeFatImage(path(letter + ".img"), 256, images[d.letter]);
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        ASSERT_TRUE(key->writeString(letter, images[d.letter].path));
    }
    for (const IniFile& f : c.files) {
        // For example, minutes 90 stamps the file an hour and a half after kTime, so it is newer
        // than one with 0.
        const QDateTime time = kTime.addSecs(60 * f.minutes);
        // Files on an image drive are written into the image with their stamp; the others are
        // written on the host and stamped after.
        if (images.count(f.drive) != 0) {
            ASSERT_TRUE(images[f.drive]
                            .put(u'/' + QLatin1String(f.name), QByteArray(f.text), time)
                            .isEmpty());
            continue;
        }
        const QString file = path(QString(QLatin1Char(f.drive)) + u'/' + QLatin1String(f.name));
        test::writeFile(file, f.text);
        QFile stamped(file);
        // The file is opened for writing because setting its modification time needs an open file.
        ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
        ASSERT_TRUE(stamped.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QString error;
    EXPECT_EQ(GetLogoDrive(DriveMap(store), error), QLatin1String(c.root));
    // A case must find its root without an error being set.
    EXPECT_EQ(error, QString());
}

// An ActivateDrive line naming H and C0 with CR LF endings, the form the cases use for a match on
// H.
const char* const kMatch = "[DriveSpace]\r\nActivateDrive=H,C0\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LogoDriveTest,
    ::testing::Values(
        LogoDriveCase{"notCompressed",
                      false,
                      {{'C', "fixed"}, {'H', "fixed"}},
                      {{'H', "DRVSPACE.INI", kMatch, 0}},
                      "C:\\"},
        LogoDriveCase{
            "compressedWithoutSettings", true, {{'C', "fixed"}, {'H', "fixed"}}, {}, "C:\\"},
        LogoDriveCase{"hostFromDrvspace",
                      true,
                      {{'C', "fixed"}, {'H', "fixed"}},
                      {{'H', "DRVSPACE.INI", kMatch, 0}},
                      "H:\\"},
        LogoDriveCase{"hostFromDblspaceInLowerCase",
                      true,
                      {{'C', "fixed"}, {'H', "fixed"}},
                      {{'H', "dblspace.ini", "activatedrive=h,c0\n", 0}},
                      "H:\\"},
        LogoDriveCase{"hostInADiskImage",
                      true,
                      {{'C', "fixed"}, {'H', "fixed", true}},
                      {{'H', "DRVSPACE.INI", kMatch, 0}},
                      "H:\\"},
        LogoDriveCase{
            "lastDriveWinsOverANewerFile",
            true,
            {{'C', "fixed"}, {'D', "fixed"}, {'H', "fixed"}},
            {{'D', "DBLSPACE.INI", "ActivateDrive=D,C0", 90}, {'H', "DRVSPACE.INI", kMatch, 0}},
            "H:\\"},
        LogoDriveCase{"earlierDriveStaysWhenALaterOneDoesNotMatch",
                      true,
                      {{'C', "fixed"}, {'D', "fixed"}, {'H', "fixed"}},
                      {{'D', "DBLSPACE.INI", "ActivateDrive=D,C0", 0},
                       {'H', "DRVSPACE.INI", "ActivateDrive=H,C1", 0}},
                      "D:\\"},
        LogoDriveCase{"settingsFileOnCMatchesToo",
                      true,
                      {{'C', "fixed"}, {'D', "fixed"}},
                      {{'C', "DRVSPACE.INI", kMatch, 0}, {'D', "DRVSPACE.INI", "nothing", 0}},
                      "C:\\"},
        LogoDriveCase{"laterDriveReplacesC",
                      true,
                      {{'C', "fixed"}, {'H', "fixed"}},
                      {{'C', "DRVSPACE.INI", kMatch, 90}, {'H', "DRVSPACE.INI", kMatch, 0}},
                      "H:\\"},
        LogoDriveCase{"withoutEqualsTheFirstEightCharactersCount",
                      true,
                      {{'C', "fixed"}, {'E', "fixed"}},
                      {{'E', "DRVSPACE.INI", "ActivateDrive H,C0", 0}},
                      "E:\\"},
        LogoDriveCase{"withoutEqualsTheLetterAfterEightIsMissed",
                      true,
                      {{'C', "fixed"}, {'H', "fixed"}},
                      {{'H', "DRVSPACE.INI", "ActivateDrive H,C0", 0}},
                      "C:\\"},
        LogoDriveCase{"letterBeyondTheEightCharacters",
                      true,
                      {{'C', "fixed"}, {'H', "fixed"}},
                      {{'H', "DRVSPACE.INI", "ActivateDrive=       H,C0", 0}},
                      "C:\\"},
        LogoDriveCase{"withoutC0",
                      true,
                      {{'C', "fixed"}, {'H', "fixed"}},
                      {{'H', "DRVSPACE.INI", "ActivateDrive=H\r\nC0=yes\r\n", 0}},
                      "C:\\"},
        LogoDriveCase{"removableDriveSkipped",
                      true,
                      {{'A', "removable"}, {'C', "fixed"}},
                      {{'A', "DRVSPACE.INI", "ActivateDrive=A,C0", 0}},
                      "C:\\"},
        LogoDriveCase{"cdromSkipped",
                      true,
                      {{'C', "fixed"}, {'H', "cdrom"}},
                      {{'H', "DRVSPACE.INI", kMatch, 0}},
                      "C:\\"}),
    [](const auto& info) { return std::string(info.param.name); });

// C: points to a folder that does not exist; though CompressedC is set and H holds a matching
// file, the answer is C:\.
TEST(LogoDrive, UnreachableCCountsAsNotCompressed)
{
    QTemporaryDir dir;
    test::ScopedEnv wine("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("wine"))));
    const SettingsStore store(dir.filePath(QStringLiteral("user.reg")));
    auto key = store.openKey(DriveMap::drivesKey(), true);
    ASSERT_TRUE(key->writeInteger(QStringLiteral("CompressedC"), 1));
    ASSERT_TRUE(key->writeString(QStringLiteral("C"), dir.filePath(QStringLiteral("gone"))));
    test::writeFile(dir.filePath(QStringLiteral("h/DRVSPACE.INI")), kMatch);
    ASSERT_TRUE(key->writeString(QStringLiteral("H"), dir.filePath(QStringLiteral("h"))));
    QString error;
    EXPECT_EQ(GetLogoDrive(DriveMap(store), error), QStringLiteral("C:\\"));
}

// One settings file against the result and best stamp of the files scanned before it.
TEST(LogoDrive, OnOneDriveOnlyAStrictlyNewerFileReplacesTheResult)
{
    QTemporaryDir dir;
    test::ScopedEnv wine("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("wine"))));
    const SettingsStore store(dir.filePath(QStringLiteral("user.reg")));
    ASSERT_TRUE(store.openKey(DriveMap::drivesKey(), true)
                    ->writeString(QStringLiteral("H"), dir.filePath(QStringLiteral("h"))));
    const QString file = dir.filePath(QStringLiteral("h/DBLSPACE.INI"));
    test::writeFile(file, "ActivateDrive=H,C0\r\n");
    QFile stamped(file);
    ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamped.setFileTime(kTime, QFileDevice::FileModificationTime));
    // The stamp of the file on H, packed as the scan will compare it.
    const quint32 stamp = PackFileStamp(kTime);

    struct Case
    {
        const char* name;
        const char* iniPath;
        quint32 bestBefore;
        const char* result;
        quint32 bestAfter;
    };
    const quint32 older = PackFileStamp(kTime.addSecs(-3600));
    const quint32 newer = PackFileStamp(kTime.addSecs(3600));
    // A best of 0 or older is replaced by the file's stamp with H:\; an equal or newer best keeps
    // D:\; a missing file changes nothing.
    const Case cases[] = {
        {"firstFileOfTheDrive", "H:\\DBLSPACE.INI", 0, "H:\\", stamp},
        {"newerThanTheBest", "H:\\DBLSPACE.INI", older, "H:\\", stamp},
        {"asOldAsTheBest", "H:\\DBLSPACE.INI", stamp, "D:\\", stamp},
        {"olderThanTheBest", "H:\\DBLSPACE.INI", newer, "D:\\", newer},
        {"missingFile", "H:\\DRVSPACE.INI", 0, "D:\\", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString result = QStringLiteral("D:\\");
        quint32 best = c.bestBefore;
        QString error;
        // True in every case, so a missing file is not an error for the scan.
        EXPECT_TRUE(
            ScanCompressionIni(DriveMap(store), QLatin1String(c.iniPath), result, best, error));
        EXPECT_EQ(result, QLatin1String(c.result));
        EXPECT_EQ(best, c.bestAfter);
    }
}

} // namespace
} // namespace quv
