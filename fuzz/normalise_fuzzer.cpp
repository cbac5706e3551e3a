// Any file through the check and the conversion: never a crash; an accepted file becomes a logo
// that a second conversion leaves as it is, the same whether converted in place or from a view
// whose bytes are overwritten as soon as the conversion gives them back.
#include "core/bitmap_check.h"
#include "core/logo_format.h"
#include "core/normalise.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Overwrites what the conversion gives back: a later read of it would change the result.
class OverwritingRelease : public quv::SourceRelease
{
public:
    explicit OverwritingRelease(quv::Bytes& source) : m_source(source) {}
    void release(std::uint64_t offset) override
    {
        if (offset < m_released)
            std::abort();
        std::fill(
            m_source.begin() + std::ptrdiff_t(std::min<std::uint64_t>(m_released, m_source.size())),
            m_source.begin() + std::ptrdiff_t(std::min<std::uint64_t>(offset, m_source.size())),
            0xA5);
        m_released = offset;
    }

private:
    quv::Bytes& m_source;
    std::uint64_t m_released = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const quv::ByteView source(data, size);
    // Expansions up to the core's bound are correct but slow; the unit tests cover the bound.
    const quv::BitmapHeader h = quv::ReadBitmapHeader(source);
    const bool expands = h.compression != 0 || h.bitsPerPixel == 4;
    if (expands && std::uint64_t(std::abs(std::int64_t(h.width))) *
                           std::uint64_t(std::abs(std::int64_t(h.height))) >
                       (1u << 20))
        return 0;
    const quv::NormalisedLogo first = quv::NormaliseBitmap(source);
    if (!first.check.ok())
        return 0;
    if (first.logo.size() < quv::kBitmapPartSize)
        std::abort();
    const quv::NormalisedLogo again = quv::NormaliseBitmap(first.logo);
    if (!again.check.ok() || again.logo != first.logo)
        std::abort();
    quv::Bytes inPlace(data, data + size);
    quv::ResizeToLogo(inPlace);
    if (inPlace != first.logo)
        std::abort();
    quv::Bytes overwritten(data, data + size);
    OverwritingRelease release(overwritten);
    if (quv::NormaliseBitmap(overwritten, nullptr, &release).logo != first.logo)
        std::abort();
    return 0;
}
