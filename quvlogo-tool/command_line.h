// The command line of quvlogo-tool in standard C++, read the same way by the program that runs
// the conversions without Qt and by the full tool: the exit statuses, a command's options and
// the parser of its arguments.
#pragma once

#include "quvlogo-tool/expected.h"

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quv {

enum ExitStatus : int
{
    kExitOk = 0,
    kExitRefused = 1, // a file refused, the reason on standard error
    kExitError = 2,   // a usage or input/output error
};

// Why a command stopped: its exit status and what it writes to standard error, whole lines.
template <typename Text> struct Failure
{
    ExitStatus status = kExitError;
    Text text;
};

struct Option
{
    std::string_view name; // the long name, without dashes
    bool takesValue = false;
};

// What a command takes besides --help: its options and how many file names.
struct CommandSyntax
{
    std::span<const Option> options;
    // A negative count leaves the check to the command.
    int files = 0;
};

// The arguments of one command, as given.
class Arguments
{
public:
    std::vector<std::string> files;
    bool help = false;

    bool isSet(std::string_view option) const;
    // The last value given for the option; empty when it is not set.
    std::string value(std::string_view option) const;
    // Records an option found on the command line; a flag has no value.
    void add(std::string option, std::string value);

private:
    std::vector<std::pair<std::string, std::string>> m_options;
};

// Reads the arguments after a command's name, as Qt's command-line parser reads them with long
// options after one or two dashes: a value after '=' or as the next argument, "--" before names
// that start with a dash, -h or --help for the command's help. The error is the usage message,
// as "Unknown option 'fast'." or "expects 2 file names"; the count is checked only without
// --help.
Expected<Arguments, std::string> ParseArguments(std::span<const std::string> args,
                                                const CommandSyntax& syntax);

// The commands that both programs run.
inline constexpr CommandSyntax kNormalizeSyntax{{}, 2};
inline constexpr Option kConvertOptions[] = {
    {"colors", true}, {"author", true}, {"description", true}, {"date", true},
    {"loop"},         {"no-loop"},      {"reverse"},
};
inline constexpr CommandSyntax kConvertSyntax{kConvertOptions, 2};

// A date in the short format of the C and POSIX locales, "d MMM yyyy" ("7 Mar 2026"), as Qt's
// locale data gives it: what a load writes for today in those locales without Qt.
std::string shortDateInCLocale(const std::tm& date);
// Today's date in that format when the dates' locale (LC_ALL, LC_TIME, LANG) is C or POSIX or
// none is set; nothing in any other locale, whose format only Qt knows.
std::optional<std::string> todayInCLocale();

} // namespace quv
