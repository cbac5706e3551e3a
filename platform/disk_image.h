// The hard disk image of a virtual machine or emulator in any format they keep disks in: raw,
// VDI, VMDK, VHD, qcow2, HDI and HDX. Its header tells what it is, how its sectors are reached
// (straight in a file for the flat layouts, through qemu for the others) and what it is tied to:
// its UUID and the parent a snapshot or differencing image is made over.
#pragma once

#include "core/byte_io.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quv {

enum class DiskFormat
{
    Raw,
    Vdi,
    Vmdk,
    Vhd,
    Qcow2,
    Hdi,
    Hdx,
};

// A run of the virtual disk kept byte for byte in a host file: the whole of a raw image, the
// data of a fixed VDI or VHD, an extent of a flat VMDK, the data behind an HDI or HDX header.
struct FlatExtent
{
    qint64 diskOffset = 0;
    qint64 size = 0;
    QString file;
    qint64 fileOffset = 0;
};

class DiskImage
{
    Q_DECLARE_TR_FUNCTIONS(DiskImage)

public:
    // Reads the image's headers; nothing, and the reason, when the file cannot be read or its
    // header is damaged or of a kind that cannot be used.
    static std::optional<DiskImage> open(const QString& path, QString& error);

    // As it was named, made absolute.
    const QString& path() const { return m_path; }
    DiskFormat format() const { return m_format; }
    // What it is in words, such as "dynamic VDI" or "VMDK split into 2 GB files".
    const QString& description() const { return m_description; }
    // The size of the virtual disk in bytes.
    qint64 size() const { return m_size; }
    // The identity of the image: the UUID of a VDI or VHD, the ddb.uuid.image of a VMDK; empty
    // when it has none.
    const QString& uuid() const { return m_uuid; }
    // Writing would corrupt the image or is impossible: the reason, such as a stream-optimized
    // VMDK; empty otherwise.
    const QString& unwritableReason() const { return m_unwritable; }
    // The parent of a snapshot, differencing or backed image, as the image names it (a path, or
    // a UUID); empty for an image that stands on its own.
    const QString& parent() const { return m_parent; }
    // The parent as a host path, when the image names it by path; empty otherwise.
    const QString& parentFile() const { return m_parentFile; }
    // A differencing VHD or a VirtualBox snapshot: qemu cannot write it over its parent.
    bool isDifferencing() const { return m_differencing; }
    // The files that make up the image: the image itself and, for a VMDK, its extents.
    const QStringList& files() const { return m_files; }
    // The driver by which qemu reads the format: raw, vdi, vmdk, vpc or qcow2.
    const QString& qemuDriver() const { return m_driver; }

    // Where `size` bytes at `offset` of the virtual disk lie unchanged in one host file;
    // nothing when they do not.
    std::optional<FlatExtent> flatRange(qint64 offset, qint64 size) const;
    // The qemu block options, as a "json:" file name, that open `size` bytes at `offset` of
    // the virtual disk as a raw disk of their own.
    QString qemuRange(qint64 offset, qint64 size) const;
    // Reads bytes of the virtual disk: from the file for a flat range, else through qemu-img.
    bool read(qint64 offset, qint64 size, Bytes& data, QString& error) const;

private:
    QString m_path;
    DiskFormat m_format = DiskFormat::Raw;
    QString m_description;
    QString m_driver;
    qint64 m_size = 0;
    QString m_uuid;
    QString m_unwritable;
    QString m_parent;
    QString m_parentFile;
    bool m_differencing = false;
    QStringList m_files;
    QList<FlatExtent> m_flat;

    friend class DiskImageReader;
};

} // namespace quv
