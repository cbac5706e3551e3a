/*
 * Parses a command's arguments into file names and options, in the order given: findOption
 * resolves each name against the command's syntax, and unknownOptionsText joins the names it does
 * not know. A value error is reported before any unknown names, and the file count is checked
 * last. The file also formats today's date for the C and POSIX locales.
 */
#include "quvlogo-tool/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quv {

namespace {

// Shared by every command; ParseArguments matches it by address to set Arguments::help instead of
// recording it as an option.
constexpr Option kHelp{"help"};

// The option named `name`, --help under its short name too; nothing for an unknown name.
const Option* findOption(std::string_view name, std::span<const Option> options)
{
    // Checked before the command's own options, so an option of its own named h or help is never
    // reached.
    if (name == "h" || name == kHelp.name)
        return &kHelp;
    const auto found = std::find_if(options.begin(), options.end(),
                                    [name](const Option& option) { return option.name == name; });
    // The pointer is into the caller's span and is valid only while the syntax's option array is.
    return found == options.end() ? nullptr : &*found;
}

std::string unknownOptionsText(const std::vector<std::string>& names)
{
    if (names.size() == 1)
        return "Unknown option '" + names.front() + "'.";
    // For {"fast", "x"} this builds "Unknown options: fast, x.".
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return "Unknown options: " + list + ".";
}

} // namespace

bool Arguments::isSet(std::string_view option) const
{
    return std::any_of(m_options.begin(), m_options.end(),
                       [option](const auto& found) { return found.first == option; });
}

std::string Arguments::value(std::string_view option) const
{
    // Searched from the back, so a repeated option keeps its last value. A flag gives an empty
    // string just as an unset option does; isSet tells them apart.
    const auto last = std::find_if(m_options.rbegin(), m_options.rend(),
                                   [option](const auto& found) { return found.first == option; });
    return last == m_options.rend() ? std::string() : last->second;
}

void Arguments::add(std::string option, std::string value)
{
    m_options.emplace_back(std::move(option), std::move(value));
}

Expected<Arguments, std::string> ParseArguments(std::span<const std::string> args,
                                                const CommandSyntax& syntax)
{
    Arguments arguments;
    // A misplaced value stops the parse with its message; unknown names are all listed.
    std::string valueError;
    std::vector<std::string> unknown;
    bool optionsEnd = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // A lone "-" is a file name, as is everything after "--".
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            arguments.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        // For "--colors=16", nameStart is 2 and equals is 8, so the name is the 6 characters
        // "colors" and the value is "16"; one dash reads the same.
        const std::size_t nameStart = arg[1] == '-' ? 2 : 1;
        const std::size_t equals = arg.find('=');
        const std::string name =
            arg.substr(nameStart, equals == std::string::npos ? equals : equals - nameStart);
        const Option* option = findOption(name, syntax.options);
        if (!option) {
            unknown.push_back(name);
            continue;
        }
        if (!option->takesValue) {
            if (equals != std::string::npos)
                valueError = "Unexpected value after '" + arg.substr(0, equals) + "'.";
            else if (option == &kHelp)
                arguments.help = true;
            else
                arguments.add(name, {});
            continue;
        }
        if (equals != std::string::npos) {
            arguments.add(name, arg.substr(equals + 1));
        } else if (k + 1 < args.size()) {
            // The next argument is taken as it is, even when it starts with a dash, and k skips
            // past it.
            arguments.add(name, args[++k]);
        } else {
            valueError = "Missing value after '" + arg + "'.";
            break;
        }
    }
    if (!valueError.empty())
        return Unexpected{valueError};
    if (!unknown.empty())
        return Unexpected{unknownOptionsText(unknown)};
    // With files at 2 and one name given, this yields "expects 2 file names".
    if (!arguments.help && syntax.files >= 0 && arguments.files.size() != std::size_t(syntax.files))
        return Unexpected{"expects " + std::to_string(syntax.files) + " file name" +
                          (syntax.files == 1 ? "" : "s")};
    return arguments;
}

std::string shortDateInCLocale(const std::tm& date)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[32];
    // tm_mon must be 0 to 11 to index months, and tm_year counts from 1900.
    std::snprintf(text, sizeof text, "%d %s %d", date.tm_mday, months[date.tm_mon],
                  date.tm_year + 1900);
    return text;
}

std::optional<std::string> todayInCLocale()
{
    const char* locale = nullptr;
    // The first non-empty variable wins, in this order of precedence; when none is set the name
    // stays empty and counts as the C locale.
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        locale = std::getenv(name);
        if (locale && *locale)
            break;
    }
    const std::string name = locale ? locale : "";
    // The codeset is dropped, so "C.UTF-8" reads as C while "en_US.UTF-8" is refused.
    const std::string base = name.substr(0, name.find('.'));
    if (!name.empty() && base != "C" && base != "POSIX")
        return std::nullopt;
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    if (!localtime_r(&now, &local))
        return std::nullopt;
    return shortDateInCLocale(local);
}

} // namespace quv
