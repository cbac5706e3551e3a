#include "document/logo_rules.h"

#include "core/logo_format.h"
#include "core/logo_save.h"
#include "core/text_codec.h"

#include <algorithm>
#include <optional>

namespace quv {

LogoFields ReadLogoFields(ByteView logo)
{
    LogoFields fields;
    const CyclingSettings cycling = ReadCyclingSettings(logo);
    fields.animStart = cycling.animStart;
    fields.noLoop = cycling.noLoop;
    if (const std::optional<LogoInfo> info = ReadLogoInfo(logo)) {
        fields.author = Cp1252ToUtf8(info->author);
        fields.description = DescriptionFromFile(Cp1252ToUtf8(info->description));
        fields.date = Cp1252ToUtf8(info->dateSaved);
    }
    return fields;
}

Bytes ComposeDocumentFile(ByteView stream, const LogoFields& fields)
{
    const auto animStart = static_cast<std::uint8_t>(fields.animStart & 0xFF);
    const LogoInfo info{Utf8ToCp1252(fields.author),
                        Utf8ToCp1252(DescriptionToFile(fields.description)),
                        Utf8ToCp1252(fields.date)};
    if (!fields.reverse)
        return ComposeLogoFile(stream, animStart, fields.noLoop, info);
    Bytes logo(stream.begin(),
               stream.begin() + std::min<std::size_t>(stream.size(), kBitmapPartSize));
    MirrorCyclingRange(logo, animStart);
    return ComposeLogoFile(logo, animStart, fields.noLoop, info);
}

} // namespace quv
