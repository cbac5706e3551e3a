// Times quvlogo-tool's conversions as whole processes, each next to its anchors run in turn with
// it: ImageMagick's nearest-neighbour conversion of the same file into a 256-colour BMP, and cat of
// the same file (page cache warm for both); with the peak memory of each process.
// Usage: conversion_bench [TOOL [FOLDER]], by default the tool built beside it and a new folder.
#include "bench/process_run.h"
#include "tests/support/bitmap_fixture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using quv::bench::median;
using quv::bench::Run;

using quv::Bytes;

const char kImageMagick[] = "/usr/bin/convert";
// Runs of each command against cat; ImageMagick takes seconds a run, so it runs fewer times.
constexpr int kRounds = 21;
constexpr int kImageMagickRounds = 3;
// The bound on a conversion's peak memory: 16 MB plus the logo.
constexpr double kPeakGoalMb = 16.0 + 129078.0 / 1e6;

// A conversion that fails ends the benchmark: its figures would mean nothing.
Run runOnce(const std::vector<std::string>& argv)
{
    const Run run = quv::bench::runOnce(argv);
    if (run.status != 0) {
        std::fprintf(stderr, "conversion_bench: %s failed (status %d)\n", argv[0].c_str(),
                     run.status);
        std::exit(1);
    }
    return run;
}

struct Command
{
    Command(std::string name, std::vector<std::string> argv, std::string removeBefore = {},
            int rounds = kRounds)
        : name(std::move(name)), argv(std::move(argv)), removeBefore(std::move(removeBefore)),
          rounds(rounds)
    {}

    std::string name;
    std::vector<std::string> argv;
    std::string removeBefore; // the output, removed before each run so every run writes anew
    int rounds;
    std::vector<Run> runs;
};

// Runs the commands in turn, round after round, so that a drift of the shared machine's speed
// falls on all of them alike; a command with fewer rounds runs in the first ones.
void measure(std::vector<Command>& commands)
{
    for (Command& c : commands) {
        std::remove(c.removeBefore.c_str());
        runOnce(c.argv); // warm-up: the page cache and the libraries
    }
    for (int round = 0; round < kRounds; ++round) {
        for (Command& c : commands) {
            if (round >= c.rounds)
                continue;
            std::remove(c.removeBefore.c_str());
            c.runs.push_back(runOnce(c.argv));
        }
    }
}

std::vector<double> field(const Command& c, double Run::*member)
{
    std::vector<double> values;
    for (const Run& r : c.runs)
        values.push_back(r.*member);
    return values;
}

// The median of the ratios a/b of the rounds both ran in.
double pairedRatio(const Command& a, const Command& b, double Run::*member)
{
    std::vector<double> ratios;
    for (std::size_t k = 0; k < std::min(a.runs.size(), b.runs.size()); ++k)
        ratios.push_back(a.runs[k].*member / b.runs[k].*member);
    return median(ratios);
}

void printTable(const std::vector<Command>& commands)
{
    std::printf("  %-44s %10s %10s %9s %5s\n", "median of runs", "wall ms", "cpu ms", "peak MB",
                "runs");
    for (const Command& c : commands) {
        std::printf("  %-44s %10.1f %10.1f %9.1f %5zu\n", c.name.c_str(),
                    median(field(c, &Run::wallMs)), median(field(c, &Run::cpuMs)),
                    median(field(c, &Run::peakMb)), c.runs.size());
    }
}

void printRatio(const char* label, const Command& a, const Command& b, const char* goal)
{
    std::printf("  ratio %-26s wall %8.3f  cpu %8.3f   (%s)\n", label,
                pairedRatio(a, b, &Run::wallMs), pairedRatio(a, b, &Run::cpuMs), goal);
}

void printPeak(const char* label, const Command& c)
{
    const double peak = median(field(c, &Run::peakMb));
    std::printf("  peak of %-24s %.1f MB: %s the goal of less than %.1f MB\n", label, peak,
                peak < kPeakGoalMb ? "within" : "ABOVE", kPeakGoalMb);
}

long ownPeakKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

// Makes a source file in a child process, so that building it in memory leaves this process's
// own peak, the floor of every peak it measures, as small as it is.
void makeFile(const std::string& path, const std::function<Bytes()>& make)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const Bytes data = make();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

std::uint8_t picture(int x, int row)
{
    // Soft diagonal bands with a little texture: runs of a few pixels, as in a scanned picture.
    return std::uint8_t((x / 5 + row / 3) % 200 + (x * row % 7 == 0 ? 1 : 0));
}

// Run-length codes of `picture`, 8 or 4 bits per pixel: a run for each stretch of equal pixels
// (at most 255), an end of line for each row.
Bytes runLengthCodes(int width, int height, bool fourBit)
{
    Bytes codes;
    for (int row = 0; row < height; ++row) {
        int x = 0;
        while (x < width) {
            const std::uint8_t v = fourBit ? picture(x, row) % 16 : picture(x, row);
            int n = 1;
            while (x + n < width && n < 255 &&
                   (fourBit ? picture(x + n, row) % 16 : picture(x + n, row)) == v)
                ++n;
            codes.insert(codes.end(), {std::uint8_t(n), fourBit ? std::uint8_t(v << 4 | v) : v});
            x += n;
        }
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return codes;
}

struct Source
{
    std::string name;
    std::string file;
    std::function<Bytes()> make;
    bool withImageMagick = true;
    bool synced = false;
};

double fileMb(const std::string& path)
{
    struct stat info
    {};
    stat(path.c_str(), &info);
    return double(info.st_size) / 1e6;
}

// Sources in `folder`, outputs in `outputs`.
void benchSource(const std::string& tool, const std::string& folder, const std::string& outputs,
                 const Source& source)
{
    const std::string in = folder + "/" + source.file;
    makeFile(in, source.make);
    std::printf("\n%s: %s, %.1f MB\n", source.name.c_str(), source.file.c_str(), fileMb(in));
    const std::string normalized = outputs + "/normalized.sys";
    const std::string converted = outputs + "/converted.sys";
    const std::string magick = outputs + "/magick.bmp";
    std::vector<Command> commands = {
        {"quvlogo-tool normalize IN OUT", {tool, "normalize", in, normalized}, normalized},
        {"quvlogo-tool convert IN OUT", {tool, "convert", in, converted}, converted},
        {"cat IN > /dev/null", {"/bin/cat", in}, ""},
    };
    if (source.withImageMagick) {
        // Nearest-neighbour sampling into a 256-colour, uncompressed 320x400 BMP: the same
        // conversion (the sources here fill the frame, so there are no margins).
        commands.push_back({"ImageMagick convert (-sample)",
                            {kImageMagick, in, "-sample", "320x400!", "-type", "Palette",
                             "-compress", "None", "BMP3:" + magick},
                            magick,
                            kImageMagickRounds});
    }
    if (source.synced) {
        // The same with its output beside the source: the tool syncs what it writes.
        commands.push_back({"quvlogo-tool normalize IN OUT, OUT on disk",
                            {tool, "normalize", in, folder + "/normalized.sys"},
                            folder + "/normalized.sys"});
    }
    measure(commands);
    printTable(commands);
    printRatio("normalize / cat", commands[0], commands[2], "goal: 1 or less");
    printRatio("convert / cat", commands[1], commands[2], "goal: 1 or less");
    if (source.withImageMagick) {
        printRatio("normalize / ImageMagick", commands[0], commands[3],
                   "goal: 0.05 or less, 20x faster");
        printRatio("convert / ImageMagick", commands[1], commands[3],
                   "goal: 0.05 or less, 20x faster");
    }
    printPeak("normalize", commands[0]);
    printPeak("convert", commands[1]);
    std::remove(in.c_str());
    for (const Command& c : commands)
        std::remove(c.removeBefore.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string tool = argc > 1 ? argv[1] : QUV_TOOL;
    char folderTemplate[] = "/tmp/quv-conversion-bench-XXXXXX";
    const char* folder = argc > 2 ? argv[2] : mkdtemp(folderTemplate);
    if (!folder || access(kImageMagick, X_OK) != 0) {
        std::fprintf(stderr, "conversion_bench: needs a folder and %s (ImageMagick)\n",
                     kImageMagick);
        return 1;
    }
    const Source sources[] = {
        {"Plain 8-bit 8000x6000", "plain8.bmp",
         [] { return quv::test::makeBitmap({.width = 8000, .height = 6000}, picture); }, true,
         true},
        {"4-bit 8000x6000", "plain4.bmp",
         [] {
             return quv::test::makeBitmap(
                 {.width = 8000, .height = 6000, .bitsPerPixel = 4, .colors = 16},
                 [](int x, int row) { return std::uint8_t(picture(x, row) % 16); });
         }},
        {"RLE8 8000x6000", "rle8.bmp",
         [] {
             return quv::test::makeEncodedBitmap({.width = 8000, .height = 6000, .compression = 1},
                                                 runLengthCodes(8000, 6000, false));
         }},
        {"RLE4 8000x6000", "rle4.bmp",
         [] {
             return quv::test::makeEncodedBitmap(
                 {.width = 8000, .height = 6000, .bitsPerPixel = 4, .compression = 2, .colors = 16},
                 runLengthCodes(8000, 6000, true));
         }},
        // Eight times the pixels: the peak must not grow with the source. ImageMagick would need
        // gigabytes here, so it is left out.
        {"Plain 8-bit 24000x16000", "plain8-large.bmp",
         [] { return quv::test::makeBitmap({.width = 24000, .height = 16000}, picture); }, false},
    };
    // Outputs on a memory file system where there is one, so that the disk's sync time, which
    // the tool waits for and ImageMagick does not, stays out of all but one row.
    char outputsTemplate[] = "/dev/shm/quv-conversion-bench-XXXXXX";
    const char* memoryFolder = mkdtemp(outputsTemplate);
    const std::string outputs = memoryFolder ? memoryFolder : folder;
    std::printf("quvlogo-tool: %s\nsources in %s, outputs in %s; peaks read no lower than this "
                "program's own, %.1f MB\n",
                tool.c_str(), folder, outputs.c_str(), double(ownPeakKb()) * 1024 / 1e6);
    std::vector<Command> start = {{"quvlogo-tool --version (start-up only)", {tool, "--version"}},
                                  {"/bin/true", {"/bin/true"}}};
    measure(start);
    std::printf("\nProcess start-up\n");
    printTable(start);
    for (const Source& source : sources)
        benchSource(tool, folder, outputs, source);
    if (memoryFolder)
        rmdir(memoryFolder);
    if (argc <= 2)
        rmdir(folder);
    return 0;
}
