// The load and save rules of a logo document in standard C++: what a load finds in a logo (its
// cycling settings and texts) and what a save writes for them. LogoDocument keeps its state by
// these rules; quvlogo-tool's conversions apply them without starting Qt.
#pragma once

#include "core/byte_io.h"

#include <string>

namespace quv {

// A logo's settings and texts as a load finds them and a save writes them. The texts are UTF-8;
// the description's line breaks are '\n'.
struct LogoFields
{
    int animStart = -1;
    bool reverse = false;
    bool noLoop = false;
    std::string author;
    std::string description;
    // Empty when the logo stores none: a load makes it today's date.
    std::string date;
};

// The settings and texts stored in a normalised logo.
LogoFields ReadLogoFields(ByteView logo);

// The file a save writes: the bitmap part with the cycling bytes, "Reverse" folded into a
// mirrored range, and a fresh trailer with the texts.
Bytes ComposeDocumentFile(ByteView stream, const LogoFields& fields);

// The same file in its two parts, the bitmap part made in the stream's own bytes: what a
// conversion that owns the stream writes without copying the picture once more.
struct DocumentFileParts
{
    Bytes bitmapPart;
    Bytes trailer;
};
DocumentFileParts ComposeDocumentFileParts(Bytes stream, const LogoFields& fields);

} // namespace quv
