// A FAT volume inside a disk image file, such as a virtual machine's hard disk, whose files are
// read and written through mtools (mcopy, mattrib, mren, mdir), without mounting and without root.
#pragma once

#include "core/byte_io.h"
#include "platform/file_attributes.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>

namespace quv {

// What a FAT boot sector says of its volume.
struct FatVolumeInfo
{
    qint64 bytes = 0;
    // 12, 16 or 32, by the count of its clusters.
    int fatBits = 0;
    // Empty when the volume has none.
    QString label;
};

// How mtools reaches a volume that only a mount makes a file of (a VDI, a VMDK, ...): the mount
// is made on first use and stays while any FatImage of it lives.
class VolumeAccess
{
public:
    struct Target
    {
        QString file;
        qint64 offset = 0;
    };
    virtual ~VolumeAccess() = default;
    // The file and offset for mtools; nothing, and why, when the volume cannot be reached.
    virtual std::optional<Target> reach(QString& error) = 0;
    // False for a volume opened for reading only.
    virtual bool writable() const = 0;
};

// What mattrib shows of a file.
struct FatFileFlags
{
    bool readOnly = false;
    bool hidden = false;
};

class FatImage
{
    Q_DECLARE_TR_FUNCTIONS(FatImage)

public:
    FatImage() = default;
    // The volume that begins `offset` bytes into the image file.
    FatImage(QString imagePath, qint64 offset) : m_path(std::move(imagePath)), m_offset(offset) {}
    // The volume at `offset` of the disk image `imagePath`, which mtools reaches through
    // `access`; messages name the image.
    FatImage(std::shared_ptr<VolumeAccess> access, QString imagePath, qint64 offset)
        : m_path(std::move(imagePath)), m_offset(offset), m_access(std::move(access))
    {}

    // The disk image and the volume's offset in it, as messages name them.
    const QString& path() const { return m_path; }
    qint64 offset() const { return m_offset; }
    bool isNull() const { return m_path.isEmpty(); }

    // What a boot sector says of its volume; nothing, and the value that no FAT volume can have
    // in `problem`, when it is no FAT boot sector or a damaged one.
    static std::optional<FatVolumeInfo> volumeInfo(ByteView bootSector, QString& problem);
    // Why there is no usable volume at `offset` of the image, with what to do about it.
    static QString noVolumeReason(const QString& image, qint64 offset, const QString& problem);
    // Why the image cannot be opened for writing (an errno), in words that say what to do.
    static QString unwritableReason(const QString& image, int code);
    // Why nothing may be written into the image: it may not be opened for writing, its boot
    // sector is damaged, or it ends before its volume does. Empty when a write may go ahead.
    QString writeProblem() const;

    // Why a name cannot be used inside an image: characters that FAT forbids or that mtools
    // would take for a pattern. Empty when the name is fine.
    static QString nameError(const QString& name);

    // Paths inside the volume are written "/WINDOWS/LOGO.SYS" and matched without regard to
    // case, as mtools matches them.
    bool fileExists(const QString& path) const;
    // Whether a file (not a folder) stands at the path; nothing, with the reason in `error`, when
    // the volume cannot be read.
    std::optional<bool> findFile(const QString& path, QString& error) const;
    // The whole file and its last-write stamp (see file_stamp.h). A read that mtools reports with
    // complaints, or that gives fewer bytes than the folder lists, fails and says why.
    bool readFile(const QString& path, Bytes& data, quint32& stamp, QString& error) const;
    // Writes through a temporary file beside the target, which is read back and compared before
    // it is renamed over the target, so that a failure (a full disk, a damaged volume) leaves the
    // old file whole. Without `replace` an existing file is refused; with it a read-only one is,
    // as on Windows. An image that may not be written, or that is shorter than its volume, is
    // refused before anything is written.
    bool writeFile(const QString& path, ByteView data, bool replace, QString& error) const;
    bool removeFile(const QString& path, QString& error) const;
    // Creates the folder in its existing parent; one that is there already is fine.
    bool makeFolder(const QString& path, QString& error) const;
    // Removes the folder with everything in it; one that is not there is fine.
    bool removeFolder(const QString& path, QString& error) const;
    // The names of the files and folders in the folder; an empty list when it is not there.
    std::optional<QStringList> folderEntries(const QString& path, QString& error) const;
    std::optional<FatFileFlags> flags(const QString& path, QString& error) const;
    // Sets or clears the read-only and hidden attributes and reads them back.
    bool setAttributes(const QString& path, FileAttributes attributes, QString& error) const;
    bool setFlags(const QString& path, FatFileFlags wanted, QString& error) const;

    // "IMAGE::/PATH", for messages.
    QString describe(const QString& path) const;

private:
    struct Run
    {
        bool ok = false;
        QString output;
        QString error;
    };

    // Runs an mtools command on this image; `args` follow "-i IMAGE@@OFFSET".
    Run run(const QString& program, const QStringList& args) const;
    QString failure(const QString& path, const QString& reason) const;
    // The file and offset mtools opens.
    std::optional<VolumeAccess::Target> target(QString& error) const;
    // Why mtools gave fewer bytes of a file than the folder lists.
    QString shortReadReason(qint64 read, qint64 listed) const;
    // What lies behind mtools' "Disk full": a full volume, or a FAT that marks more clusters as
    // used than the files hold.
    QString diskFullReason(qint64 needed) const;
    // The size of the file as its folder lists it.
    std::optional<qint64> listedSize(const QString& path, QString& error) const;
    // Copies a file of the volume out to `copy` on this machine.
    bool copyOut(const QString& path, const QString& copy, QString& error) const;
    // Whether `path` is a name FAT and mtools take in an image that may take a write; false
    // with the reason.
    bool mayCreate(const QString& path, QString& error) const;
    // Whether `path` may be written: mayCreate, and no file there unless `replace`, and then
    // not a read-only one.
    bool mayWrite(const QString& path, bool replace, QString& error) const;
    // Copies the host file `source` holding `data` into the volume as `temporaryPath` and reads
    // it back through the host file `check`; why it is not there as `data`, or nothing.
    QString putChecked(const QString& temporaryPath, const QString& source, ByteView data,
                       const QString& check) const;

    QString m_path;
    qint64 m_offset = 0;
    // Null when mtools opens the image itself.
    std::shared_ptr<VolumeAccess> m_access;
};

} // namespace quv
