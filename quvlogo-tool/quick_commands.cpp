#include "quvlogo-tool/quick_commands.h"

#include "core/logo_format.h"
#include "core/normalise.h"
#include "core/text_codec.h"
#include "document/logo_rules.h"
#include "platform/native_file_io.h"
#include "quvlogo-tool/input_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace quv {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitRefused = 1;
constexpr int kExitError = 2;

int ioError(const std::string& message)
{
    std::fprintf(stderr, "quvlogo-tool: %s\n", message.c_str());
    return kExitError;
}

int refused(const std::string& file, const std::string& message)
{
    std::fprintf(stderr, "quvlogo-tool: %s: %s\n", file.c_str(), message.c_str());
    return kExitRefused;
}

// A command line read as the full tool reads it: options by their long names after one or two
// dashes, a value after '=' or as the next argument, "--" before names that start with a dash.
struct Arguments
{
    std::vector<std::string> files;
    std::map<std::string, std::string> values;
    std::map<std::string, bool> flags;
};

// False for anything but the options named here, a value option without its value, or a flag
// with one: the full tool reports those.
bool parse(int argc, char* argv[], const std::vector<std::string>& valueOptions,
           const std::vector<std::string>& flagOptions, Arguments& arguments)
{
    bool optionsEnd = false;
    for (int k = 2; k < argc; ++k) {
        const std::string arg = argv[k];
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            arguments.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (std::find(flagOptions.begin(), flagOptions.end(), name) != flagOptions.end()) {
            if (value)
                return false;
            arguments.flags[name] = true;
            continue;
        }
        if (std::find(valueOptions.begin(), valueOptions.end(), name) == valueOptions.end())
            return false;
        if (!value) {
            if (k + 1 >= argc)
                return false;
            value = argv[++k];
        }
        arguments.values[name] = *value;
    }
    return true;
}

// Today's date as the locale's short format gives it, where that format is known without Qt's
// locale data: in the C and POSIX locales, "d MMM yyyy".
std::optional<std::string> todayInCLocale()
{
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        locale = std::getenv(name);
        if (locale && *locale)
            break;
    }
    const std::string name = locale ? locale : "";
    const std::string base = name.substr(0, name.find('.'));
    if (!name.empty() && base != "C" && base != "POSIX")
        return std::nullopt;
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    if (!localtime_r(&now, &local))
        return std::nullopt;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[32];
    std::snprintf(text, sizeof text, "%d %s %d", local.tm_mday, months[local.tm_mon],
                  local.tm_year + 1900);
    return std::string(text);
}

// The count of --colors when it is a plain number from 0 to 256.
std::optional<int> colorCount(const std::string& text)
{
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int count = std::atoi(text.c_str());
    return count <= 256 ? std::optional<int>(count) : std::nullopt;
}

// Loads a file as the utility does: checked and converted to a logo.
bool load(const std::string& path, Bytes& logo, int& status)
{
    if (const std::string kind = IrregularInputKind(path); !kind.empty()) {
        status = ioError(IrregularInputMessage(path, kind));
        return false;
    }
    NormalisedLogo result;
    std::string reason;
    if (!native::normaliseFile(path, result, reason)) {
        status = ioError(path + ": " + reason);
        return false;
    }
    if (!result.check.ok()) {
        status = refused(path, "Invalid File Format: " + result.check.reason);
        return false;
    }
    logo = std::move(result.logo);
    return true;
}

// Writes the parts of a file after the overwrite test of a save, which never replaces a file
// that is not a logo.
int save(const std::string& path, std::initializer_list<ByteView> parts)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return ioError(path + ": is a folder, not a file");
    std::string reason;
    switch (native::checkLogoOverwrite(path, reason)) {
    case OverwriteCheck::Allowed:
        break;
    case OverwriteCheck::Refused:
        return refused(path, kNonLogoOverwriteText);
    case OverwriteCheck::Failed:
        return ioError(path + ": " + reason);
    }
    native::ReplacingWrite file;
    if (!file.open(path, reason))
        return ioError(path + ": " + reason);
    for (const ByteView part : parts)
        file.write(part);
    if (!file.commit(reason))
        return ioError(path + ": " + reason);
    return kExitOk;
}

std::optional<int> normalize(int argc, char* argv[])
{
    Arguments arguments;
    if (!parse(argc, argv, {}, {}, arguments) || arguments.files.size() != 2)
        return std::nullopt;
    Bytes logo;
    int status = kExitOk;
    if (!load(arguments.files[0], logo, status))
        return status;
    return save(arguments.files[1], {logo});
}

std::optional<int> convert(int argc, char* argv[])
{
    Arguments arguments;
    if (!parse(argc, argv, {"colors", "author", "description", "date"},
               {"loop", "no-loop", "reverse"}, arguments) ||
        arguments.files.size() != 2 || (arguments.flags["loop"] && arguments.flags["no-loop"]))
        return std::nullopt;
    std::optional<int> count;
    if (arguments.values.count("colors") && !(count = colorCount(arguments.values["colors"])))
        return std::nullopt;
    for (const auto& [name, value] : arguments.values) {
        if (!IsValidUtf8(value))
            return std::nullopt;
    }
    Bytes logo;
    int status = kExitOk;
    if (!load(arguments.files[0], logo, status))
        return status;
    LogoFields fields = ReadLogoFields(logo);
    // Without a date given or stored, a load gives today's date in the locale's format.
    if (fields.date.empty() && !arguments.values.count("date")) {
        const std::optional<std::string> today = todayInCLocale();
        if (!today)
            return std::nullopt;
        fields.date = *today;
    }
    // The options are the edits a user makes in the window before saving.
    if (count)
        fields.animStart = AnimStartForCount(*count);
    if (arguments.flags["loop"])
        fields.noLoop = false;
    if (arguments.flags["no-loop"])
        fields.noLoop = true;
    if (arguments.values.count("author"))
        fields.author = arguments.values["author"];
    if (arguments.values.count("description"))
        fields.description = arguments.values["description"];
    if (arguments.values.count("date"))
        fields.date = arguments.values["date"];
    fields.reverse = arguments.flags["reverse"];
    const DocumentFileParts file = ComposeDocumentFileParts(std::move(logo), fields);
    return save(arguments.files[1], {file.bitmapPart, file.trailer});
}

} // namespace

std::optional<int> runQuickly(int argc, char* argv[])
{
    if (argc < 2)
        return std::nullopt;
    const std::string command = argv[1];
    if (command == "normalize")
        return normalize(argc, argv);
    if (command == "convert")
        return convert(argc, argv);
    return std::nullopt;
}

} // namespace quv
