// The trailer reader on any bytes behind a logo; texts read back survive a rebuild.
#include "core/logo_format.h"
#include "core/text_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quv::Bytes file(quv::kBitmapPartSize, 0);
    file.insert(file.end(), data, data + size);
    const auto info = quv::ReadLogoInfo(file);
    if (!info)
        return 0;
    quv::Bytes rebuilt(quv::kBitmapPartSize, 0);
    const quv::Bytes trailer = quv::BuildLogoInfo(*info);
    rebuilt.insert(rebuilt.end(), trailer.begin(), trailer.end());
    if (quv::ReadLogoInfo(rebuilt) != info)
        std::abort();
    (void)quv::Utf8ToCp1252(quv::Cp1252ToUtf8(info->author));
    return 0;
}
