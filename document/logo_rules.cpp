/*
 * Translates between a logo's bytes and the UTF-8 LogoFields. A read takes the cycling settings
 * from the bitmap part and, when present, the stored texts, converted from Windows-1252 and the
 * file's line breaks. A write converts the texts back and composes the bitmap part with the
 * cycling bytes and a fresh trailer, mirroring the cycling range first when reverse is set.
 */
#include "document/logo_rules.h"

#include "core/logo_format.h"
#include "core/logo_save.h"
#include "core/text_codec.h"

#include <algorithm>
#include <optional>

namespace quv {

namespace {

// The texts as the file stores them: Windows-1252, CR LF line breaks in the description.
LogoInfo fileTexts(const LogoFields& fields)
{
    return {Utf8ToCp1252(fields.author), Utf8ToCp1252(DescriptionToFile(fields.description)),
            Utf8ToCp1252(fields.date)};
}

} // namespace

LogoFields ReadLogoFields(ByteView logo)
{
    LogoFields fields;
    const CyclingSettings cycling = ReadCyclingSettings(logo);
    fields.animStart = cycling.animStart;
    fields.noLoop = cycling.noLoop;
    // A logo with no stored texts keeps all three empty; the empty date is what stateOf turns into
    // today's.
    if (const std::optional<LogoInfo> info = ReadLogoInfo(logo)) {
        fields.author = Cp1252ToUtf8(info->author);
        fields.description = DescriptionFromFile(Cp1252ToUtf8(info->description));
        fields.date = Cp1252ToUtf8(info->dateSaved);
    }
    return fields;
}

Bytes ComposeDocumentFile(ByteView stream, const LogoFields& fields)
{
    // Only the low byte is written: an animStart of -1 becomes 255.
    const auto animStart = static_cast<std::uint8_t>(fields.animStart & 0xFF);
    const LogoInfo info = fileTexts(fields);
    if (!fields.reverse)
        return ComposeLogoFile(stream, animStart, fields.noLoop, info);
    // The mirror works on a copy of at most the bitmap part, so the caller's stream stays as it
    // was.
    Bytes logo(stream.begin(),
               stream.begin() + std::min<std::size_t>(stream.size(), kBitmapPartSize));
    MirrorCyclingRange(logo, animStart);
    return ComposeLogoFile(logo, animStart, fields.noLoop, info);
}

DocumentFileParts ComposeDocumentFileParts(Bytes stream, const LogoFields& fields)
{
    const auto animStart = static_cast<std::uint8_t>(fields.animStart & 0xFF);
    // Owning the stream, it is cut back to the bitmap part and then mirrored and completed in
    // place, with no second copy.
    if (stream.size() > kBitmapPartSize)
        stream.resize(kBitmapPartSize);
    if (fields.reverse)
        MirrorCyclingRange(stream, animStart);
    MakeBitmapPart(stream, animStart, fields.noLoop);
    return {std::move(stream), BuildLogoInfo(fileTexts(fields))};
}

} // namespace quv
