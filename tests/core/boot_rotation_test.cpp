// The rotation's batch file and its line in AUTOEXEC.BAT, kept to the bytes. The batch's
// behaviour at boot is tested by running it under DOSBox (tests/install).
#include "core/boot_rotation.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

// The text's characters become the bytes unchanged, so CR, LF and byte 0x1A are kept exactly.
Bytes bytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

const RotationPaths kPaths{"C:\\QUVLOGO\\STARTUP", "C:\\LOGO.SYS",
                           "C:\\WINDOWS\\COMMAND\\ATTRIB.EXE"};
// Built once from kPaths and shared by every test.
const std::string kLine = RotationCallLine(kPaths);

TEST(AutoexecLine, AddedInFrontAndRemovedToTheByte)
{
    // The line is expected in front of the file's first byte, ended with CR LF whatever line ends
    // the file uses.
    const std::string added = kLine + "\r\n";
    const struct
    {
        const char* name;
        std::string autoexec;
    } cases[] = {
        {"crlf", "@ECHO OFF\r\nSET PATH=C:\\WINDOWS;C:\\DOS\r\n"},
        {"no final line end", "@ECHO OFF\r\nPROMPT $P$G"},
        {"empty", ""},
        {"windows-1252 and a lone LF", "REM caf\xe9\nLH C:\\MOUSE.COM\r\n\x1a"},
        {"blank lines", "\r\n\r\n"},
    };
    // Adding twice changes nothing, removing gives back the exact bytes, and removing from a file
    // without the line gives a result that tests false.
    for (const auto& c : cases) {
        const Bytes with = AddAutoexecLine(bytes(c.autoexec), kLine);
        EXPECT_EQ(with, bytes(added + c.autoexec)) << c.name;
        EXPECT_EQ(AddAutoexecLine(with, kLine), with) << c.name << ": added twice";
        EXPECT_EQ(RemoveAutoexecLine(with, kLine), bytes(c.autoexec)) << c.name;
        EXPECT_FALSE(RemoveAutoexecLine(bytes(c.autoexec), kLine)) << c.name;
    }
}

// After edits the line is removed together with its own line end (CR LF, lone LF or none), and the
// rest stays byte for byte.
TEST(AutoexecLine, AFileEditedSinceLosesOnlyTheLine)
{
    const struct
    {
        const char* name;
        std::string edited;
        std::string expected;
    } cases[] = {
        {"lines added around it", "REM mine\r\n" + kLine + "\r\nSET X=1\r\n",
         "REM mine\r\nSET X=1\r\n"},
        {"moved to the end without line end", "SET X=1\r\n" + kLine, "SET X=1"},
        {"moved to the end with lone LF", "SET X=1\n" + kLine + "\n", "SET X=1\n"},
        {"a line that only begins like it stays", kLine + " REM\r\n" + kLine + "\r\n",
         kLine + " REM\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAutoexecLine(bytes(c.edited), kLine), bytes(c.expected)) << c.name;
}

TEST(RotationBatch, WhatCommandComRuns)
{
    // A rotation of three logos.
    const std::string batch = RotationBatch(kPaths, 3);
    ASSERT_FALSE(batch.empty());
    EXPECT_EQ(kLine,
              "@IF EXIST C:\\QUVLOGO\\STARTUP\\ROTATE.BAT CALL C:\\QUVLOGO\\STARTUP\\ROTATE.BAT");
    std::size_t lines = 0;
    // Walks the batch one line at a time; a line without a final CR LF fails the test.
    for (std::size_t at = 0; at < batch.size();) {
        const std::size_t end = batch.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        const std::string line = batch.substr(at, end - at);
        ++lines;
        // Shown at boot would be any line without '@', but labels are never shown.
        EXPECT_TRUE(line.starts_with('@') || line.starts_with(':')) << line;
        EXPECT_LE(line.size(), kMaxBatchLineLength) << line;
        // None of these constructs appears in any line.
        for (const char* missing : {"SET /A", "%RANDOM%", " ELSE ", "(", "CHOICE"})
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
        // Lines that copy, delete or change attributes send their output to NUL.
        if (line.find("COPY ") != std::string::npos || line.find(" DEL ") != std::string::npos ||
            line.find("ATTRIB.EXE -") != std::string::npos ||
            line.find("ATTRIB.EXE +") != std::string::npos) {
            EXPECT_TRUE(line.ends_with(" >NUL")) << line;
        }
        at = end + 2;
    }
    EXPECT_GT(lines, 20u);
    // Logo 3's copy over C:\LOGO.SYS, and the marker NEXT.002 jumping to label A002.
    EXPECT_NE(batch.find("@COPY /Y C:\\QUVLOGO\\STARTUP\\L003.SYS C:\\LOGO.SYS >NUL"),
              std::string::npos);
    EXPECT_NE(batch.find("@IF EXIST C:\\QUVLOGO\\STARTUP\\NEXT.002 GOTO A002"), std::string::npos);
    // Logo and marker names carry the number in three digits with leading zeros.
    EXPECT_EQ(RotationLogoName(7), "L007.SYS");
    EXPECT_EQ(RotationMarkerName(999), "NEXT.999");
}

TEST(RotationBatch, RefusesWhatItCannotRun)
{
    // One logo or more than kMaxRotationLogos gives an empty batch; kMaxRotationLogos itself is
    // accepted.
    EXPECT_TRUE(RotationBatch(kPaths, 1).empty());
    EXPECT_TRUE(RotationBatch(kPaths, kMaxRotationLogos + 1).empty());
    EXPECT_FALSE(RotationBatch(kPaths, kMaxRotationLogos).empty());
    RotationPaths longWindows = kPaths;
    // An ATTRIB path with an 80-character folder makes even a two-logo batch empty.
    longWindows.attrib = "C:\\" + std::string(80, 'W') + "\\COMMAND\\ATTRIB.EXE";
    EXPECT_TRUE(RotationBatch(longWindows, 2).empty());
}

} // namespace
} // namespace quv
