// A FAT volume of a disk image in any format, shown as a raw file of its own through qemu-nbd and
// nbdfuse (FUSE), without root, so that mtools and fsck.fat work on it. For a write the volume is
// a temporary qcow2 overlay over the image: commit() checks the volume with fsck.fat and only
// then carries the changes into the image; a mount dropped without it leaves the image as it was.
#pragma once

#include "platform/disk_image.h"
#include "platform/disk_volume.h"
#include "platform/fat_image.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace quv {

class VolumeMount : public VolumeAccess
{
    Q_DECLARE_TR_FUNCTIONS(VolumeMount)

public:
    enum class Mode
    {
        Read,
        Write,
    };

    VolumeMount(DiskImage image, FatPartition volume, Mode mode);
    ~VolumeMount() override;
    VolumeMount(const VolumeMount&) = delete;
    VolumeMount& operator=(const VolumeMount&) = delete;

    // Mounts on first use. A volume mounted for writing that fsck.fat finds damaged already is
    // refused before anything is written.
    std::optional<Target> reach(QString& error) override;
    bool writable() const override { return m_mode == Mode::Write; }
    bool isMounted() const { return m_process != nullptr; }

    // Checks the volume with fsck.fat, ends the mount and commits the overlay into the image,
    // then checks the image with qemu-img check (where its format has one) and that its format
    // and UUID are as they were. A volume that is not sound is not committed: the image stays
    // as it was. Nothing to do when it was never mounted.
    bool commit(QString& error);

    // Why no volume can be mounted on this machine (no /dev/fuse, a program missing); empty
    // when one can.
    static QString unavailableReason();

private:
    bool mount(QString& error);
    // Ends the mount and waits for nbdfuse and qemu-nbd to let go of the files.
    bool unmount(QString& error);
    // What fsck.fat -n says of the mounted volume; empty when it is sound.
    QString volumeProblems(QString& error) const;

    DiskImage m_image;
    FatPartition m_volume;
    Mode m_mode;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_process;
};

} // namespace quv
