// Times an installation into a virtual machine's 2 GiB dynamic VDI against the same installation
// into the raw image of the same disk, in the same run; and the raw image written in place, as it
// is where FUSE is missing. The disk holds one FAT32 partition with 200 MB of files.
#include "core/logo_save.h"
#include "install/logo_install.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/disk_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// An odd count, so the median is a single run: with 7 sorted times it is the one at index 3.
constexpr int kRuns = 7;
constexpr double kGoalRatio = 3.0;
// 2 << 21 is 4194304 sectors; at 512 bytes each, that is 2 GiB.
constexpr qint64 kDiskSectors = qint64(2) << 21;
constexpr qint64 kFirstSector = 2048;

// Discards progress messages and keeps errors, so that a failed installation can print why.
class SilentReport : public quv::InstallReport
{
public:
    void message(const QString&, const QString&) override {}
    void error(const QString& text) override { errors << text; }
    QStringList errors;
};

// Sorts a copy and takes the element at size / 2, which is the upper middle for an even count. It
// expects a non-empty vector.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One installation of the startup logo into the disk; its wall time in milliseconds, or a
// negative number when it failed.
double installInto(const QString& disk, const QString& logo)
{
    quv::DriveMap drives{quv::SettingsStore(QString())};
    // Drive C is mapped to the image file, so the installation writes into that disk.
    drives.setDrive(u'C', disk);
    SilentReport report;
    QElapsedTimer timer;
    timer.start();
    const quv::InstallResult result =
        quv::InstallLogoFile(drives, quv::InstallKind::Startup, logo, report);
    // The timer covers only InstallLogoFile; building the drive map and the report is left out.
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (result != quv::InstallResult::Installed) {
        std::fprintf(stderr, "install into %s failed: %s\n", qPrintable(disk),
                     qPrintable(report.errors.join(u'\n')));
        return -1;
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The runtime folder lies inside the temporary folder, so it is removed with it.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
    QDir().mkpath(dir.filePath(QStringLiteral("run")));
    if (quv::test::mkfsFatProgram().isEmpty() || quv::test::qemuImgProgram().isEmpty()) {
        std::fprintf(stderr, "disk_bench needs mkfs.fat and qemu-img (scripts/install-deps)\n");
        return 1;
    }
    const QString fuse = quv::test::fuseMissing();
    if (!fuse.isEmpty()) {
        std::fprintf(stderr, "disk_bench needs FUSE for the VDI: %s\n", qPrintable(fuse));
        return 1;
    }

    std::printf("Making a 2 GiB disk with one FAT32 partition and 200 MB of files...\n");
    std::fflush(stdout);
    const QString raw = dir.filePath(QStringLiteral("disk.img"));
    const QString made = quv::test::makeRawDisk(
        raw, kDiskSectors, {{kFirstSector, kDiskSectors - kFirstSector, 32, true}});
    if (!made.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(made));
        return 1;
    }
    const quv::test::TestImage volume{raw, kFirstSector * 512};
    // Ten files of 20 MiB each (20 << 20 bytes), each filled with its own letter from 'a' to 'j'.
    QByteArray chunk(20 << 20, '\0');
    for (int k = 0; k < 10; ++k) {
        std::fill(chunk.begin(), chunk.end(), char('a' + k));
        volume.put(QStringLiteral("/WINDOWS/DATA%1.BIN").arg(k), chunk);
    }
    const quv::Bytes logoBytes =
        quv::ComposeLogoFile(quv::test::makeLogo(236), 236, false, {"bench", "", "1/1/99"});
    const QString logo = dir.filePath(QStringLiteral("logo.sys"));
    QFile file(logo);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(logoBytes.data()), qint64(logoBytes.size()));
    file.close();
    // An existing LOGO.SYS of 129078 bytes, so the first installation finds a file already there.
    volume.put(QStringLiteral("/LOGO.SYS"), QByteArray(129078, 'o'));
    const QString vdi = dir.filePath(QStringLiteral("disk.vdi"));
    const QString converted = quv::test::convertDisk(raw, vdi, quv::test::diskFormats()[1]);
    if (!converted.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(converted));
        return 1;
    }
    const QString flat = dir.filePath(QStringLiteral("flat.img"));
    // The copy is taken after the conversion, so the three disks start with the same contents.
    QFile::copy(raw, flat);
    std::printf("raw image %.0f MB on disk, dynamic VDI %.0f MB\n",
                double(QFileInfo(raw).size()) / 1e6, double(QFileInfo(vdi).size()) / 1e6);

    // The first installation makes the backup; the runs that are timed replace the logo only.
    std::vector<double> rawMs, vdiMs, flatMs;
    // These untimed installations make the backups; their results are not checked.
    for (const QString& disk : {raw, vdi})
        installInto(disk, logo);
    {
        // With nbdfuse removed from the programs while ScopedPrograms lives, the installation
        // writes the image in place; leaving the scope restores the list.
        QStringList programs = quv::test::diskPrograms();
        programs.removeAll(QStringLiteral("nbdfuse"));
        const quv::test::ScopedPrograms withoutFuse(programs);
        installInto(flat, logo);
    }
    // Interleaving the three disks in every run lets a drift in the machine's speed fall on all of
    // them alike.
    for (int run = 0; run < kRuns; ++run) {
        rawMs.push_back(installInto(raw, logo));
        vdiMs.push_back(installInto(vdi, logo));
        QStringList programs = quv::test::diskPrograms();
        programs.removeAll(QStringLiteral("nbdfuse"));
        const quv::test::ScopedPrograms withoutFuse(programs);
        flatMs.push_back(installInto(flat, logo));
    }
    if (std::min({*std::min_element(rawMs.begin(), rawMs.end()),
                  *std::min_element(vdiMs.begin(), vdiMs.end()),
                  *std::min_element(flatMs.begin(), flatMs.end())}) < 0)
        return 1;
    const double rawMedian = median(rawMs);
    const double vdiMedian = median(vdiMs);
    const double flatMedian = median(flatMs);
    std::printf("Install of the startup logo, median of %d runs:\n", kRuns);
    std::printf("  raw image, through the overlay (anchor)   %8.1f ms\n", rawMedian);
    // The ratio is of the medians: for example, 30 ms against 12 ms gives 2.50x, which meets a
    // goal of 3.
    std::printf("  2 GiB dynamic VDI, through the overlay    %8.1f ms  %.2fx the raw image "
                "(goal at most %.0fx): %s\n",
                vdiMedian, vdiMedian / rawMedian, kGoalRatio,
                vdiMedian / rawMedian <= kGoalRatio ? "met" : "MISSED");
    std::printf("  raw image in place, without FUSE          %8.1f ms  %.2fx the raw image\n",
                flatMedian, flatMedian / rawMedian);
    return 0;
}
