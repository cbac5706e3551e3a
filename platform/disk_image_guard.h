// Whether a disk image may be written without damage: not while another program has it open for
// writing, not the part of a snapshot chain that others are made over, never a format that
// cannot take the write.
#pragma once

#include "platform/disk_image.h"

#include <QString>

namespace quv {

// Why writing into `image` would damage it, a snapshot made over it or another program's work,
// with what to do about it; empty when a write may go ahead. Refused:
// - an image another program holds open for writing: qemu's image lock, a VMware ".lck" folder
//   beside it, or a process of this user with it open for writing;
// - an image that may not be opened for writing;
// - a differencing VHD or a VirtualBox snapshot, and a VMDK or qcow2 whose parent cannot be read;
// - an image that snapshots or differencing images in its folder (or its "Snapshots" folder)
//   are made over;
// - a stream-optimized VMDK.
QString DiskWriteRefusal(const DiskImage& image);

// Why the image cannot even be read by itself: a differencing VHD or a VirtualBox snapshot holds
// only changes over a parent that qemu cannot join to it. Empty for any other.
QString DiskReadRefusal(const DiskImage& image);

} // namespace quv
