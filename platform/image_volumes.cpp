// The FAT volumes of the disk images that one drive map reaches, each opened once.
#include "platform/image_volumes.h"

#include "platform/disk_image_guard.h"
#include "platform/disk_volume.h"
#include "platform/volume_mount.h"

namespace quv {

namespace {

// A flat volume that mtools opens in its image file itself.
class FlatVolume : public VolumeAccess
{
public:
    explicit FlatVolume(Target target) : m_target(std::move(target)) {}
    std::optional<Target> reach(QString&) override { return m_target; }
    bool writable() const override { return true; }

private:
    Target m_target;
};

} // namespace

ImageVolumes::ImageVolumes(Mode mode) : m_mode(mode) {}

ImageVolumes::~ImageVolumes() = default;

ImageVolumes::Opened ImageVolumes::open(const QString& setting)
{
    for (const Entry& entry : m_entries) {
        if (entry.setting == setting)
            return entry.opened;
    }
    std::shared_ptr<VolumeMount> mount;
    Opened opened = openNew(setting, mount);
    m_entries.append({setting, opened, mount});
    return opened;
}

ImageVolumes::Opened ImageVolumes::openNew(const QString& setting,
                                           std::shared_ptr<VolumeMount>& mount)
{
    Opened opened;
    // An image a write could damage is refused before its volumes are looked for.
    const auto check = [&](const DiskImage& image) {
        const QString reason =
            m_mode == Mode::Write ? DiskWriteRefusal(image) : DiskReadRefusal(image);
        opened.refused = m_mode == Mode::Write && !reason.isEmpty();
        return reason;
    };
    const std::optional<DiskVolume> found = DiskVolume::fromSetting(setting, opened.error, check);
    if (!found)
        return opened;
    const DiskImage& image = found->image;
    const FatPartition& volume = found->volume;
    // A disk kept in one file from its first byte to its last (raw, fixed, HDI, ...) is read
    // where it lies, even when it was cut short: the reads say so.
    const bool oneFlatFile = image.flatRange(0, image.size()).has_value();
    std::optional<FlatExtent> flat = image.flatRange(volume.offset, volume.size);
    if (!flat && oneFlatFile)
        flat = image.flatRange(volume.offset, 0);
    const auto flatVolume = [&] {
        return FatImage(
            std::make_shared<FlatVolume>(VolumeAccess::Target{flat->file, flat->fileOffset}),
            image.path(), volume.offset);
    };
    // One cut short or damaged is refused before anything is written.
    if (m_mode == Mode::Write && flat && oneFlatFile) {
        opened.error = flatVolume().writeProblem();
        if (!opened.error.isEmpty()) {
            opened.refused = true;
            return opened;
        }
    }
    const bool mountable = VolumeMount::unavailableReason().isEmpty();
    if (flat && (m_mode == Mode::Read || !mountable)) {
        opened.volume = flatVolume();
        return opened;
    }
    mount = std::make_shared<VolumeMount>(
        image, volume, m_mode == Mode::Write ? VolumeMount::Mode::Write : VolumeMount::Mode::Read);
    opened.volume = FatImage(mount, image.path(), volume.offset);
    return opened;
}

bool ImageVolumes::commit(QString& error)
{
    for (Entry& entry : m_entries) {
        if (entry.mount && !entry.mount->commit(error))
            return false;
    }
    return true;
}

} // namespace quv
