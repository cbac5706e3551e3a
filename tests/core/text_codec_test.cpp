// Windows-1252 conversion of the trailer texts.
#include "core/text_codec.h"

#include <gtest/gtest.h>
#include <tuple>

namespace quv {
namespace {

TEST(TextCodec, Conversions)
{
    const std::pair<std::string, std::string> utf8ToCp1252[] = {
        {"Logo 98", "Logo 98"},
        {"caf\xC3\xA9", "caf\xE9"},                 // é
        {"\xE2\x82\xAC", "\x80"},                   // €
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"}, // curly quotes
        {"\xC5\x91", "?"},                          // ő has no Windows-1252 form
        {"\xF0\x9F\x98\x80", "?"},                  // emoji
        {"a\xFF"
         "b",
         "a?b"},            // malformed
        {"\xE2\x82", "??"}, // cut short
        {"\xC0\xAF", "??"}, // overlong
    };
    for (const auto& [utf8, cp1252] : utf8ToCp1252)
        EXPECT_EQ(Utf8ToCp1252(utf8), cp1252) << utf8;
}

TEST(TextCodec, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}

TEST(TextCodec, Utf8Validity)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"\xEF\xBF\xBD", true}, // U+FFFD itself
        {"a\xFF", false},
        {"\xE2\x82", false},     // cut short
        {"\xC0\xAF", false},     // overlong
        {"\xED\xA0\x80", false}, // a surrogate
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidUtf8(text), valid) << text;
}

TEST(TextCodec, DescriptionLineBreaks)
{
    // {stored, as edited, stored again}: any break is stored as CR LF, a lone CR stays.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"one\r\ntwo", "one\ntwo", "one\r\ntwo"},
        {"one\ntwo", "one\ntwo", "one\r\ntwo"},
        {"one\rtwo", "one\rtwo", "one\rtwo"},
        {"a\r\r\nb", "a\r\nb", "a\r\nb"},
        {"", "", ""},
    };
    for (const auto& [stored, edited, storedAgain] : cases) {
        EXPECT_EQ(DescriptionFromFile(stored), edited) << stored;
        EXPECT_EQ(DescriptionToFile(DescriptionFromFile(stored)), storedAgain) << stored;
    }
}

} // namespace
} // namespace quv
