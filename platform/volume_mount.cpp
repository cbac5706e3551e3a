// A FAT volume of a disk image shown as a raw file through qemu-nbd and nbdfuse, written through
// a qcow2 overlay that is committed into the image only once the volume is found sound.
#include "platform/volume_mount.h"

#include "platform/drive_map.h"
#include "platform/file_name.h"
#include "platform/program_run.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quv {

namespace {

// nbdfuse starts qemu-nbd and mounts within a second; a loaded machine may take longer.
constexpr int kMountTimeoutMs = 30000;
// The overlay's clusters: the commit writes whole clusters into the image, so small ones keep
// what the image's file gains to what the write changed.
const QLatin1String kOverlayClusterSize("cluster_size=4096");

// fsck.fat's report without its version line.
QString fsckReport(const ProgramRun& run)
{
    // Joins output and error, drops the version line and puts the rest on one line for an error
    // message; an empty result tells volumeProblems that fsck.fat gave no report.
    QStringList lines;
    for (const QString& line : (QString::fromLocal8Bit(run.output) + u'\n' + run.error)
                                   .split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("fsck.fat ")))
            lines << line.trimmed();
    }
    return lines.join(u' ');
}

} // namespace

VolumeMount::VolumeMount(DiskImage image, FatPartition volume, Mode mode)
    : m_image(std::move(image)), m_volume(volume), m_mode(mode)
{}

// Unmounts and ignores any failure; an uncommitted Write mount leaves the image as it was, since
// its writes went only into the overlay.
VolumeMount::~VolumeMount()
{
    QString ignored;
    unmount(ignored);
}

QString VolumeMount::unavailableReason()
{
    // Checked in this order, and the first program missing is named with its package; an empty
    // result means every program was found and /dev/fuse opened.
    for (const char* program : {"qemu-img", "qemu-nbd", "nbdfuse", "fusermount3"}) {
        if (FindProgram(QLatin1String(program)).isEmpty()) {
            return tr("%1 is not installed (Debian package %2)")
                .arg(QLatin1String(program), PackageOf(QLatin1String(program)));
        }
    }
    // Opened only as a probe and closed at once; O_CLOEXEC keeps the descriptor out of any child
    // started in between.
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return tr("/dev/fuse cannot be opened (%1): FUSE is not available here")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return {};
}

std::optional<VolumeAccess::Target> VolumeMount::reach(QString& error)
{
    // m_process is set only while mounted, so the first reach mounts and later ones reuse the
    // mount; the volume file starts at the partition's first byte, hence offset 0.
    if (!m_process && !mount(error))
        return std::nullopt;
    return Target{m_folder->filePath(QStringLiteral("volume")), 0};
}

bool VolumeMount::mount(QString& error)
{
    if (const QString reason = unavailableReason(); !reason.isEmpty()) {
        error = tr("the disk image %1 is a %2, which is reached only through a FUSE mount, but %3")
                    .arg(m_image.path(), m_image.description(), reason);
        return false;
    }
    const HostPath temporary = DriveMap::tempDirectory();
    if (!temporary.ok()) {
        error = temporary.error;
        return false;
    }
    // Each mount gets its own folder, holding the mount point, the overlay and the pid file.
    m_folder = std::make_unique<QTemporaryDir>(temporary.path + QLatin1String("/mount-XXXXXX"));
    if (!m_folder->isValid()) {
        error = tr("no temporary folder: %1").arg(m_folder->errorString());
        return false;
    }
    const QString volume = m_folder->filePath(QStringLiteral("volume"));
    const QString overlay = m_folder->filePath(QStringLiteral("overlay.qcow2"));
    const QString pidFile = m_folder->filePath(QStringLiteral("nbdfuse.pid"));
    // The range confines qemu to the volume's bytes within the image, so the served file is the
    // partition alone.
    const QString range = m_image.qemuRange(m_volume.offset, m_volume.size);
    QStringList server{FindProgram(QStringLiteral("qemu-nbd"))};
    if (m_mode == Mode::Write) {
        // The image is only read until commit() carries the overlay into it.
        const ProgramRun created = RunProgram(
            QStringLiteral("qemu-img"),
            {QStringLiteral("create"), QStringLiteral("-q"), QStringLiteral("-f"),
             QStringLiteral("qcow2"), QStringLiteral("-o"), kOverlayClusterSize,
             QStringLiteral("-b"), range, QStringLiteral("-F"), QStringLiteral("raw"), overlay});
        if (!created.ok) {
            error = tr("the disk image %1 cannot be opened: %2").arg(m_image.path(), created.error);
            return false;
        }
        // qemu-nbd serves the overlay: reads fall through to the range, and writes stay in the
        // overlay.
        server << QStringLiteral("-f") << QStringLiteral("qcow2") << overlay;
    } else {
        // -r serves the range read-only, with no overlay.
        server << QStringLiteral("-r") << range;
    }
    // nbdfuse mounts over an existing file, so an empty one is made first; the temporary QFile
    // closes it at once.
    QFile(volume).open(QIODevice::WriteOnly);
    auto process = std::make_unique<QProcess>();
    // Merged channels let one readAll collect what nbdfuse and the qemu-nbd it starts printed when
    // the mount fails.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // Only this mount reaches the volume, so the kernel may keep what it read between the
    // programs run on it.
    QStringList args{QStringLiteral("-o"), QStringLiteral("kernel_cache"), QStringLiteral("-P"),
                     pidFile};
    if (m_mode == Mode::Read)
        args << QStringLiteral("-r");
    // nbdfuse runs the command between [ and ] as its NBD server, so qemu-nbd is started by
    // nbdfuse and ends with it.
    args << volume << QStringLiteral("[") << server << QStringLiteral("]");
    process->start(FindProgram(QStringLiteral("nbdfuse")), args);
    // nbdfuse writes its process id once the mount serves.
    const QDeadlineTimer deadline(kMountTimeoutMs);
    // Polled every 10 ms until the pid file has content, nbdfuse has exited, or 30 s have passed.
    while (QFileInfo(pidFile).size() == 0 && process->state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        process->waitForFinished(10);
    const bool served = QFileInfo(pidFile).size() != 0;
    // A mount that serves a file whose size differs from the partition's is refused as well.
    if (!served || QFileInfo(volume).size() != m_volume.size) {
        // Only a served mount needs unmounting; kill then ends nbdfuse if it is still running, and
        // its output becomes the reason.
        if (served) {
            RunProgram(QStringLiteral("fusermount3"), {QStringLiteral("-u"), volume});
            process->waitForFinished(kMountTimeoutMs);
        }
        process->kill();
        process->waitForFinished();
        const QString said = QString::fromLocal8Bit(process->readAll()).trimmed();
        error = tr("the disk image %1 could not be mounted through nbdfuse: %2")
                    .arg(m_image.path(), said.isEmpty() ? tr("it did not answer") : said);
        return false;
    }
    // Stored before the fsck check so that unmount below finds the process to end.
    m_process = std::move(process);
    if (m_mode == Mode::Write) {
        // A Write mount is checked before anything writes to it. A failure to run the check fails
        // the mount as well, and its error takes precedence over the faults message.
        QString problems = volumeProblems(error);
        if (!error.isEmpty() || !problems.isEmpty()) {
            if (error.isEmpty()) {
                error = tr("the FAT volume at byte %1 of the disk image %2 has faults already, so "
                           "nothing is written into it (fsck.fat: %3). Repair it with ScanDisk "
                           "in Windows, then try again")
                            .arg(m_volume.offset)
                            .arg(m_image.path(), problems);
            }
            QString ignored;
            unmount(ignored);
            return false;
        }
    }
    return true;
}

QString VolumeMount::volumeProblems(QString& error) const
{
    error.clear();
    // -n only reports and repairs nothing, so the check itself leaves the overlay and the image as
    // they were.
    const ProgramRun check =
        RunProgram(QStringLiteral("fsck.fat"),
                   {QStringLiteral("-n"), m_folder->filePath(QStringLiteral("volume"))});
    if (check.ok)
        return {};
    // Exit status 1 is the report of faults; anything else kept it from checking.
    const QString report = fsckReport(check);
    // With no report, the run is taken as a failure to check rather than as a faulty volume.
    if (report.isEmpty())
        error = tr("the volume of the disk image %1 could not be checked: %2")
                    .arg(m_image.path(), check.error);
    return report;
}

bool VolumeMount::unmount(QString& error)
{
    if (!m_process)
        return true;
    const QString volume = m_folder->filePath(QStringLiteral("volume"));
    const ProgramRun ended =
        RunProgram(QStringLiteral("fusermount3"), {QStringLiteral("-u"), volume});
    // nbdfuse ends once the mount has gone, and qemu-nbd with it.
    if (!m_process->waitForFinished(kMountTimeoutMs)) {
        // If fusermount3 succeeded but nbdfuse outlived the wait, that is the reason given;
        // otherwise fusermount3's own error is. m_process stays set in both cases, so a later
        // unmount, such as the destructor's, tries again.
        error = tr("the mount of the disk image %1 did not end: %2")
                    .arg(m_image.path(), ended.ok ? tr("nbdfuse is still running") : ended.error);
        return false;
    }
    m_process.reset();
    return true;
}

bool VolumeMount::commit(QString& error)
{
    // Read mounts, and Write mounts not mounted now, have nothing to carry into the image and
    // succeed at once.
    if (!m_process || m_mode != Mode::Write)
        return true;
    const QString overlay = m_folder->filePath(QStringLiteral("overlay.qcow2"));
    // Checked again after the writes; on faults the mount is ended and the overlay is never
    // committed, so the image keeps its old content.
    const QString problems = volumeProblems(error);
    if (!error.isEmpty() || !problems.isEmpty()) {
        if (error.isEmpty()) {
            error = tr("after the write, fsck.fat finds faults in the FAT volume of the disk image "
                       "%1 (%2), so nothing was written into the image: it is as it was")
                        .arg(m_image.path(), problems);
        }
        QString ignored;
        unmount(ignored);
        return false;
    }
    // The mount has to be gone before the commit, so that qemu-nbd no longer holds the overlay
    // while qemu-img reads it.
    if (!unmount(error))
        return false;
    // -d skips emptying the overlay after its content has been carried into the range it is based
    // on.
    const ProgramRun committed =
        RunProgram(QStringLiteral("qemu-img"),
                   {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-d"),
                    QStringLiteral("-f"), QStringLiteral("qcow2"), overlay});
    if (!committed.ok) {
        error = tr("the changes could not be written into the disk image %1: %2")
                    .arg(m_image.path(), committed.error);
        return false;
    }
    const DiskFormat format = m_image.format();
    // Only these formats are put through qemu-img check, using the image's own qemu driver.
    if (format == DiskFormat::Vdi || format == DiskFormat::Vmdk || format == DiskFormat::Qcow2) {
        const ProgramRun checked =
            RunProgram(QStringLiteral("qemu-img"),
                       {QStringLiteral("check"), QStringLiteral("-q"), QStringLiteral("-f"),
                        m_image.qemuDriver(), m_image.path()});
        if (!checked.ok) {
            error = tr("after the write, qemu-img check finds faults in the disk image %1: %2")
                        .arg(m_image.path(), checked.error);
            return false;
        }
    }
    QString reason;
    const std::optional<DiskImage> after = DiskImage::open(m_image.path(), reason);
    // Reopening confirms that the image still reads as the same format with the same uuid;
    // DiskImage::open's reason is added to the message only when it gave one.
    if (!after || after->format() != format || after->uuid() != m_image.uuid()) {
        error = tr("after the write, the disk image %1 is no longer the %2 it was%3")
                    .arg(m_image.path(), m_image.description(),
                         reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
        return false;
    }
    return true;
}

} // namespace quv
