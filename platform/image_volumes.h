// The FAT volumes of the disk images that one drive map reaches, each opened once: for reading, or
// for one write that is checked and committed into the images at its end.
#pragma once

#include "platform/fat_image.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace quv {

class VolumeMount;

class ImageVolumes
{
    Q_DECLARE_TR_FUNCTIONS(ImageVolumes)

public:
    enum class Mode
    {
        Read,
        // Every image is checked before anything is written (DiskWriteRefusal); what is written
        // goes into an overlay until commit(). Without FUSE a flat image is written in place.
        Write,
    };

    explicit ImageVolumes(Mode mode);
    ~ImageVolumes();
    ImageVolumes(const ImageVolumes&) = delete;
    ImageVolumes& operator=(const ImageVolumes&) = delete;

    Mode mode() const { return m_mode; }

    struct Opened
    {
        std::optional<FatImage> volume;
        // Why the setting names no usable volume; empty, with no volume, when it names no file.
        QString error;
        // The volume is there, but writing into its image is refused: `error` says why.
        bool refused = false;
    };
    // The volume a drive's setting ("IMAGE", "IMAGE:N", "IMAGE@@OFFSET") names; the same each
    // time it is asked for.
    Opened open(const QString& setting);

    // Carries what was written into each image, after checking its volume; on the first failure
    // the rest are dropped and `error` says why.
    bool commit(QString& error);

private:
    Opened openNew(const QString& setting, std::shared_ptr<VolumeMount>& mount);

    struct Entry
    {
        QString setting;
        Opened opened;
        std::shared_ptr<VolumeMount> mount;
    };
    Mode m_mode;
    QList<Entry> m_entries;
};

} // namespace quv
