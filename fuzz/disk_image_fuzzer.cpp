// The headers of disk images on any bytes: what DiskImage reads never lies outside the file, and
// the flat runs it finds read back from where it says they are.
#include "platform/disk_image.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = memfd_create("disk", 0);
    if (fd < 0 || ::write(fd, data, size) != ssize_t(size)) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    QString error;
    const std::optional<quv::DiskImage> image =
        quv::DiskImage::open(QStringLiteral("/proc/self/fd/%1").arg(fd), error);
    check(image.has_value() != !error.isEmpty());
    if (image) {
        check(image->size() >= 0);
        check(!image->description().isEmpty());
        check(!image->qemuDriver().isEmpty());
        // A disk kept in this one file is read where its run says it lies.
        if (const std::optional<quv::FlatExtent> whole = image->flatRange(0, image->size());
            whole && whole->file == image->path() && image->size() > 0) {
            check(whole->fileOffset >= 0 && whole->fileOffset <= qint64(size));
            const qint64 length = std::min<qint64>(image->size(), 4096);
            quv::Bytes read;
            if (image->read(0, length, read, error)) {
                check(qint64(read.size()) == length);
                check(whole->fileOffset + length <= qint64(size));
                check(std::equal(read.begin(), read.end(), data + whole->fileOffset));
            }
        }
    }
    ::close(fd);
    return 0;
}
