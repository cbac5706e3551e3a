// The string table.
#include "core/resource_text.h"

#include <string_view>
#include <utility>

namespace quv {

std::string ResourceText(int id)
{
    static constexpr std::pair<int, std::string_view> kTable[] = {
        {1050, "Resizing Bitmap"},
        {1051, "Converting RLE Bitmap"},
        {1052, "Converting 16 Color Bitmap"},
        {1100, "Bitmap Error"},
        {1101, "Not a Bitmap."},
        {1102, "Invalid Bitmap Header."},
        {1103, "Bitmap should have only One plane."},
        {1104, "Bitmap must be 256 colors."},
        {1105, "Unsupported compression."},
        {1106, "Invalid Bitmap Size."},
        {1107, "Image too large."},
        {1109, "Unknown Error."},
    };
    for (const auto& [key, text] : kTable) {
        if (key == id)
            return std::string(text.substr(0, 255));
    }
    return {};
}

} // namespace quv
