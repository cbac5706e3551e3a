#include "quvlogo-tool/quick_commands.h"

#include "core/logo_format.h"
#include "core/normalise.h"
#include "core/text_codec.h"
#include "document/logo_rules.h"
#include "platform/native_file_io.h"
#include "quvlogo-tool/command_line.h"
#include "quvlogo-tool/input_check.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace quv {

namespace {

using QuickFailure = Failure<std::string>;
template <typename T> using QuickResult = Expected<T, QuickFailure>;

QuickFailure ioError(const std::string& message)
{
    return {kExitError, "quvlogo-tool: " + message + "\n"};
}

QuickFailure refused(const std::string& file, const std::string& message)
{
    return {kExitRefused, "quvlogo-tool: " + file + ": " + message + "\n"};
}

// The exit status of a finished command, its failure written to standard error.
int finish(const Expected<void, QuickFailure>& result)
{
    if (result)
        return kExitOk;
    std::fputs(result.error().text.c_str(), stderr);
    return result.error().status;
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
QuickResult<Bytes> load(const std::string& path)
{
    if (const std::string kind = IrregularInputKind(path); !kind.empty())
        return Unexpected{ioError(IrregularInputMessage(path, kind))};
    NormalisedLogo result;
    std::string reason;
    if (!native::normaliseFile(path, result, reason))
        return Unexpected{ioError(path + ": " + reason)};
    if (!result.check.ok())
        return Unexpected{refused(path, "Invalid File Format: " + result.check.reason)};
    return std::move(result.logo);
}

// Writes the parts of a file after the overwrite test of a save, which never replaces a file
// that is not a logo.
Expected<void, QuickFailure> save(const std::string& path, std::initializer_list<ByteView> parts)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Unexpected{ioError(path + ": is a folder, not a file")};
    std::string reason;
    switch (native::checkLogoOverwrite(path, reason)) {
    case OverwriteCheck::Allowed:
        break;
    case OverwriteCheck::Refused:
        return Unexpected{refused(path, kNonLogoOverwriteText)};
    case OverwriteCheck::Failed:
        return Unexpected{ioError(path + ": " + reason)};
    }
    native::ReplacingWrite file;
    if (!file.open(path, reason))
        return Unexpected{ioError(path + ": " + reason)};
    for (const ByteView part : parts)
        file.write(part);
    if (!file.commit(reason))
        return Unexpected{ioError(path + ": " + reason)};
    return {};
}

std::optional<int> normalize(const Arguments& arguments)
{
    QuickResult<Bytes> logo = load(arguments.files[0]);
    if (!logo)
        return finish(Unexpected{logo.error()});
    return finish(save(arguments.files[1], {*logo}));
}

std::optional<int> convert(const Arguments& arguments)
{
    if (arguments.isSet("loop") && arguments.isSet("no-loop"))
        return std::nullopt;
    std::optional<int> count;
    if (arguments.isSet("colors") && !(count = colorCount(arguments.value("colors"))))
        return std::nullopt;
    for (const char* name : {"author", "description", "date"}) {
        if (!IsValidUtf8(arguments.value(name)))
            return std::nullopt;
    }
    QuickResult<Bytes> logo = load(arguments.files[0]);
    if (!logo)
        return finish(Unexpected{logo.error()});
    LogoFields fields = ReadLogoFields(*logo);
    // Without a date given or stored, a load gives today's date in the locale's format.
    if (fields.date.empty() && !arguments.isSet("date")) {
        const std::optional<std::string> today = todayInCLocale();
        if (!today)
            return std::nullopt;
        fields.date = *today;
    }
    // The options are the edits a user makes in the window before saving.
    if (count)
        fields.animStart = AnimStartForCount(*count);
    if (arguments.isSet("loop"))
        fields.noLoop = false;
    if (arguments.isSet("no-loop"))
        fields.noLoop = true;
    if (arguments.isSet("author"))
        fields.author = arguments.value("author");
    if (arguments.isSet("description"))
        fields.description = arguments.value("description");
    if (arguments.isSet("date"))
        fields.date = arguments.value("date");
    fields.reverse = arguments.isSet("reverse");
    const DocumentFileParts file = ComposeDocumentFileParts(std::move(*logo), fields);
    return finish(save(arguments.files[1], {file.bitmapPart, file.trailer}));
}

// The conversions taken on here, with what they take as the full tool defines it.
struct QuickCommand
{
    std::string_view name;
    const CommandSyntax& syntax;
    std::optional<int> (*run)(const Arguments&);
};

const QuickCommand kQuickCommands[] = {
    {"normalize", kNormalizeSyntax, normalize},
    {"convert", kConvertSyntax, convert},
};

} // namespace

std::optional<int> runQuickly(int argc, char* argv[])
{
    if (argc < 2)
        return std::nullopt;
    for (const QuickCommand& command : kQuickCommands) {
        if (command.name != argv[1])
            continue;
        const std::vector<std::string> args(argv + 2, argv + argc);
        const Expected<Arguments, std::string> arguments = ParseArguments(args, command.syntax);
        // The full tool writes the help and names the usage error.
        if (!arguments || arguments->help)
            return std::nullopt;
        return command.run(*arguments);
    }
    return std::nullopt;
}

} // namespace quv
