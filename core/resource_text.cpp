// The string table.
#include "core/resource_text.h"

#include <string_view>
#include <utility>

namespace quv {

// Looks up a caption by id with a linear search of a fixed table, cut to 255 characters; an
// unknown id gives an empty string.
std::string ResourceText(int id)
{
    static constexpr std::pair<int, std::string_view> kTable[] = {
        {1050, "Resizing Bitmap"},
        {1051, "Converting RLE Bitmap"},
        {1052, "Converting 16 Color Bitmap"},
    };
    for (const auto& [key, text] : kTable) {
        if (key == id)
            return std::string(text.substr(0, 255));
    }
    return {};
}

} // namespace quv
