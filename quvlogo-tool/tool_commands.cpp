// The commands of quvlogo-tool: check, normalize, convert, import, info, frame, export,
// install, extract and thumbnail. One table names each command with its help, its options and
// the function that runs it; the dispatch and every --help read it.
#include "quvlogo-tool/tool_commands.h"

#include "core/animation_frames.h"
#include "core/bitmap_check.h"
#include "core/logo_check.h"
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "core/normalise.h"
#include "core/palette_cycling.h"
#include "document/logo_document.h"
#include "install/installed_logo.h"
#include "install/logo_install.h"
#include "install/logo_rotation.h"
#include "logo_export/logo_export.h"
#include "picture_import/picture_import.h"
#include "platform/clock.h"
#include "platform/disk_volume.h"
#include "platform/drive_files.h"
#include "platform/drive_map.h"
#include "platform/file_io.h"
#include "platform/file_name.h"
#include "platform/logo_text.h"
#include "quvlogo-tool/command_line.h"
#include "quvlogo-tool/input_check.h"
#include "quvlogo-tool/thumbnail.h"
#include "saver_engine/listed_logo.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <quv_version.h>

namespace quv {

namespace {

// A single buffered stream for standard output, made on the first call and shared by every
// command; runTool flushes it before returning, so text written here may not appear until the
// command has finished.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The standard error stream, kept apart from out() with its own buffer; finish writes every
// failure text here, and PrintedReport writes installation errors here as they come.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

using ToolFailure = Failure<QString>;
// Result carries either a value or a ToolFailure, and Status carries only success or a
// ToolFailure; a ToolFailure pairs the exit status with the finished message text, so finish only
// has to print the text and return the status.
template <typename T> using Result = Expected<T, ToolFailure>;
using Status = Expected<void, ToolFailure>;

// A name or value from the command line, every byte of it kept.
QString decoded(const std::string& text)
{
    // The length is passed along with the data, so an argument holding a zero byte is decoded in
    // full rather than cut at that byte.
    return decodeFileName(QByteArrayView(text.data(), qsizetype(text.size())));
}

// An input or output error: exit status kExitError, with the message behind the "quvlogo-tool: "
// prefix and ending in a newline, so finish can write it as it is.
Unexpected<ToolFailure> ioError(const QString& message)
{
    return {{kExitError, QStringLiteral("quvlogo-tool: %1\n").arg(message)}};
}

// A refused file: exit status kExitRefused, with the file named before the reason, e.g.
// "quvlogo-tool: a.bmp: Invalid File Format: ...".
Unexpected<ToolFailure> refused(const QString& file, const QString& message)
{
    return {{kExitRefused, QStringLiteral("quvlogo-tool: %1: %2\n").arg(file, message)}};
}

// Uses the same "Invalid File Format" wording as loadDocument's refusal, so check and the commands
// that load a file refuse a bad bitmap in the same words.
Unexpected<ToolFailure> refusedBitmap(const QString& file, const CheckResult& result)
{
    return refused(
        file, QStringLiteral("Invalid File Format: %1").arg(QString::fromStdString(result.reason)));
}

// %1 appears twice, so both the message line and the pointer to the help name the command; a usage
// error exits with kExitError, the same status as an input or output error.
Unexpected<ToolFailure> usageError(const QString& command, const QString& message)
{
    return {{kExitError, QStringLiteral("quvlogo-tool %1: %2\nTry 'quvlogo-tool %1 --help'.\n")
                             .arg(command, message)}};
}

// A failure that an installation's report has written already.
Unexpected<ToolFailure> reported(ExitStatus status)
{
    // The text is empty because PrintedReport has already printed each error as it came; finish
    // then writes nothing and returns only the status.
    return {{status, QString()}};
}

// The arguments of one command as QStrings that keep every byte of a file name.
class Invocation
{
public:
    // Keeps the parsed arguments as raw std::string and decodes a file name or value only when it
    // is asked for, so each call to file() or value() decodes again.
    Invocation(QString command, Arguments arguments)
        : m_command(std::move(command)), m_arguments(std::move(arguments))
    {}

    const QString& command() const { return m_command; }
    qsizetype fileCount() const { return qsizetype(m_arguments.files.size()); }
    // at() throws std::out_of_range for an index past the files given; the run functions ask only
    // for the positions their usage lines name.
    QString file(qsizetype k) const { return decoded(m_arguments.files.at(std::size_t(k))); }
    // Decodes every file name in the order given; install uses this list for --rotate, where the
    // order decides which file is installed first.
    QStringList files() const
    {
        QStringList names;
        for (const std::string& name : m_arguments.files)
            names << decoded(name);
        return names;
    }
    // Options are looked up by their long name without the leading dashes, the same names as the
    // Option tables further down.
    bool isSet(const char* option) const { return m_arguments.isSet(option); }
    QString value(const char* option) const { return decoded(m_arguments.value(option)); }

    // Binds the free usageError to this command's name, so the message and the pointer to the help
    // both name the command that was run.
    Unexpected<ToolFailure> usageError(const QString& message) const
    {
        return quv::usageError(m_command, message);
    }

    // The integer of `option`; a usage error when it is no integer within [low, high].
    Result<qint64> intValue(const char* option, qint64 low, qint64 high) const
    {
        // Fails alike for a text that is not a number, for one too large for qint64 and for one
        // outside the range: --colors 300 with [0, 256] gives "--colors takes a whole number from
        // 0 to 256".
        bool ok = false;
        const qint64 number = value(option).toLongLong(&ok);
        if (!ok || number < low || number > high)
            return usageError(QStringLiteral("--%1 takes a whole number from %2 to %3")
                                  .arg(QLatin1String(option))
                                  .arg(low)
                                  .arg(high));
        return number;
    }

private:
    // The command name as it appears in the table, used in every usage message.
    QString m_command;
    // The files and options as ParseArguments left them, still as bytes.
    Arguments m_arguments;
};

Status isRegularInput(const QString& path)
{
    // The kind is tested on the native byte path, before any open; an empty kind means a regular
    // file, and any other kind becomes an I/O error, so no command opens a device or a FIFO.
    const std::string kind = IrregularInputKind(nativePath(path));
    if (kind.empty())
        return {};
    return ioError(QString::fromStdString(IrregularInputMessage(path.toStdString(), kind)));
}

// At most `limit` bytes from the start of the file.
Result<Bytes> readInputPrefix(const QString& path, qint64 limit)
{
    // The regular-file test comes first, so a FIFO is never opened for the partial read.
    if (Status regular = isRegularInput(path); !regular)
        return Unexpected{regular.error()};
    QFile file;
    QString error;
    if (!openForReading(file, path, error))
        return ioError(error);
    // read() returns fewer bytes for a shorter file, so a file smaller than the limit gives its
    // whole content; only an error of the device counts as a failure.
    const QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return ioError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    // Copies the Qt buffer into the Bytes type the core checks take.
    return Bytes(bytes.begin(), bytes.end());
}

Result<Bytes> readInput(const QString& path)
{
    // The same regular-file test as readInputPrefix, here before reading without a size limit;
    // info and frame --counter need the whole file, with the pixels and the trailer.
    if (Status regular = isRegularInput(path); !regular)
        return Unexpected{regular.error()};
    Bytes data;
    QString error;
    if (!readWholeFile(path, data, error))
        return ioError(error);
    return data;
}

// Refuses to replace an existing file that is not a logo, as the utility's save does.
Status mayReplace(const QString& path)
{
    // A path that does not exist may always be written.
    if (!pathExists(path))
        return {};
    // A folder is refused with its own message rather than being handed to the logo test.
    if (isFolder(path))
        return ioError(QStringLiteral("%1: is a folder, not a file").arg(path));
    QString error;
    // CheckLogoOverwrite decides whether an existing file may be replaced; Failed, and any other
    // value, leaves the switch and becomes an I/O error carrying the message it filled in.
    switch (CheckLogoOverwrite(path, error)) {
    case OverwriteCheck::Allowed:
        return {};
    case OverwriteCheck::Refused:
        return refused(path, QString::fromLatin1(kNonLogoOverwriteText));
    case OverwriteCheck::Failed:
        break;
    }
    return ioError(error);
}

// Every command that writes a file writes it here, after the overwrite test of a save.
Status writeOutput(const QString& path, ByteView data)
{
    // A refusal returns before anything is written, so an existing file that is refused keeps its
    // content.
    if (Status replace = mayReplace(path); !replace)
        return replace;
    QString error;
    // writeWholeFile fills error on failure, which becomes an I/O error with exit status
    // kExitError.
    if (!writeWholeFile(path, data, error))
        return ioError(error);
    return {};
}

// A file that is refused for its depth or for not being a bitmap, but that is a picture.
bool offersImport(const QString& path, const CheckResult& result)
{
    // Reads the prefix a second time; if that read fails the answer is simply false, so the
    // original refusal stays the reported failure. All three tests must pass: the refusal code,
    // what the prefix shows and whether the file reads as a picture.
    const Result<Bytes> prefix = readInputPrefix(path, kCheckedPrefixSize);
    return prefix && RefusalOffersImport(result.code, *prefix) && IsReadablePicture(path);
}

// "truncated: N of 129,078 bytes" for a file with a logo's header that ends before its pixels
// do; a loading pads such a file, which hides the damage.
std::optional<QString> truncatedLogo(const QString& path, ByteView header)
{
    // Neither test needs the pixels: the header comes from the prefix already read and the size
    // from the file system. A file with a logo's header and 100000 bytes gives
    // TruncatedLogoText(100000); a file of kBitmapPartSize bytes or more, or one without that
    // header, gives nothing.
    const qint64 size = fileSize(path);
    if (!HasLogoHeader(header) || size >= qint64(kBitmapPartSize))
        return std::nullopt;
    return QString::fromStdString(TruncatedLogoText(quint64(size)));
}

QString importHint()
{
    // Shared by check, which appends it as a second stderr line, and info, which prints it as the
    // "import:" line.
    return QStringLiteral("a picture that 'quvlogo-tool import' turns into a logo");
}

Status runCheck(const Invocation& call)
{
    // Only the first kCheckedPrefixSize bytes are read, which is why check stays cheap on a large
    // picture.
    const QString path = call.file(0);
    const Result<Bytes> data = readInputPrefix(path, kCheckedPrefixSize);
    if (!data)
        return Unexpected{data.error()};
    // On a refusal the failure is built first and the import hint is added after it, so a picture
    // that import accepts gets both lines on stderr with a single exit status of kExitRefused.
    if (const CheckResult result = CheckBitmap(*data); !result.ok()) {
        ToolFailure failure = refusedBitmap(path, result).error;
        if (offersImport(path, result))
            failure.text += QStringLiteral("quvlogo-tool: %1: %2\n").arg(path, importHint());
        return Unexpected{failure};
    }
    // A file that passes the header check but is shorter than a logo's pixels is still refused,
    // because loading it would pad the missing part.
    if (const std::optional<QString> cut = truncatedLogo(path, *data))
        return refused(path, *cut);
    // Success prints only "ok", on standard output; every failure goes to standard error.
    out() << "ok\n";
    return {};
}

// Loads a file into the document as the utility does: checked and converted to a logo.
Status loadDocument(const QString& path, LogoDocument& document)
{
    // The regular-file test runs before document.load, so the document never opens a device or a
    // FIFO.
    if (Status regular = isRegularInput(path); !regular)
        return regular;
    QString error;
    // Unreadable becomes an I/O error (exit kExitError), while Invalid and any other value become
    // a refusal (exit kExitRefused) with the reason the load wrote into error.
    switch (document.load(path, error)) {
    case LogoDocument::ReadResult::Ok:
        return {};
    case LogoDocument::ReadResult::Unreadable:
        return ioError(error);
    case LogoDocument::ReadResult::Invalid:
        break;
    }
    return refused(path, QStringLiteral("Invalid File Format: %1").arg(error));
}

// Saves the document as the utility does, after the overwrite test of a save.
Status saveDocument(LogoDocument& document, const QString& path)
{
    // A folder is refused here, before the document's save is asked to write it.
    if (isFolder(path))
        return ioError(QStringLiteral("%1: is a folder, not a file").arg(path));
    QString error;
    // SaveKind::Copy asks the document for a save to another file; a Refused save reports the same
    // text mayReplace uses, so both ways of writing refuse a file that is not a logo in the same
    // words.
    switch (document.save(path, LogoDocument::SaveKind::Copy, error)) {
    case LogoDocument::SaveResult::Saved:
        return {};
    case LogoDocument::SaveResult::Refused:
        return refused(path, QString::fromLatin1(kNonLogoOverwriteText));
    case LogoDocument::SaveResult::Failed:
        break;
    }
    return ioError(error);
}

Status runNormalize(const Invocation& call)
{
    // The clock is declared before the document that is given it, so it is destroyed after the
    // document.
    const Clock clock;
    LogoDocument document(clock);
    if (Status loaded = loadDocument(call.file(0), document); !loaded)
        return loaded;
    // Writes the converted bytes of the document through writeOutput rather than the document's
    // save, so the output is exactly what loading left.
    return writeOutput(call.file(1), document.stream());
}

Status runConvert(const Invocation& call)
{
    // Both flags are tested before any file is touched, so a usage error never follows a load.
    if (call.isSet("loop") && call.isSet("no-loop"))
        return call.usageError(QStringLiteral("--loop and --no-loop exclude each other"));
    // An empty count means --colors was not given, and the cycling count read from IN is kept.
    std::optional<qint64> count;
    if (call.isSet("colors")) {
        const Result<qint64> colors = call.intValue("colors", 0, 256);
        if (!colors)
            return Unexpected{colors.error()};
        count = *colors;
    }
    const Clock clock;
    LogoDocument document(clock);
    if (Status loaded = loadDocument(call.file(0), document); !loaded)
        return loaded;
    // The options are the edits a user makes in the window before saving.
    if (count)
        document.setColorsToAnimate(int(*count));
    // Since --loop and --no-loop were refused together above, at most one of these two setters
    // runs.
    if (call.isSet("loop"))
        document.setNoLoop(false);
    if (call.isSet("no-loop"))
        document.setNoLoop(true);
    if (call.isSet("author"))
        document.setAuthor(call.value("author"));
    if (call.isSet("description"))
        document.setDescription(call.value("description"));
    if (call.isSet("date"))
        document.setDate(call.value("date"));
    // --reverse can only turn reversing on; no option turns it off.
    if (call.isSet("reverse"))
        document.setReverse(true);
    return saveDocument(document, call.file(1));
}

// A colour given as #RRGGBB or a name.
std::optional<QColor> colorValue(const QString& text)
{
    // trimmed() lets a list written with spaces, such as "#001060, #1858D8", work;
    // QColor::fromString accepts #RGB, #RRGGBB and SVG colour names, and an empty item is invalid.
    const QColor color = QColor::fromString(text.trimmed());
    return color.isValid() ? std::optional(color) : std::nullopt;
}

Result<BandSettings> bandOption(const Invocation& call)
{
    // The band starts from BandSettings' defaults, and the side is bottom when --band is not
    // given.
    BandSettings band;
    const QString where = call.isSet("band") ? call.value("band") : QStringLiteral("bottom");
    if (call.isSet("band-size")) {
        // The size is read before the side, because the start of a bottom or right band depends on
        // it; the upper bound here is the logo height, and a vertical band is checked against the
        // width below.
        const Result<qint64> size = call.intValue("band-size", 1, kLogoHeight);
        if (!size)
            return Unexpected{size.error()};
        band.size = int(*size);
    }
    if (where == QLatin1String("bottom") || where == QLatin1String("top")) {
        // A horizontal band runs across the full width: --band bottom --band-size 30 gives start
        // kLogoHeight - 30, so its last row is the logo's last row.
        band.start = where == QLatin1String("top") ? 0 : kLogoHeight - band.size;
    } else if (where == QLatin1String("left") || where == QLatin1String("right")) {
        band.kind = BandKind::Vertical;
        // A vertical band may have passed the height bound but still be too wide; this test
        // catches a left or right band wider than the logo.
        if (band.size > kLogoWidth)
            return call.usageError(
                QStringLiteral("a left or right band is at most 320 columns wide"));
        band.start = where == QLatin1String("left") ? 0 : kLogoWidth - band.size;
    } else {
        // "none" never gets here, because importOptions returns before calling bandOption when
        // --band is none.
        return call.usageError(QStringLiteral("--band takes bottom, top, left, right or none"));
    }
    if (call.isSet("band-colors")) {
        // The defaults are cleared, so the list that was given replaces them instead of being
        // appended; an empty item, as in "a,,b", is not a colour and becomes a usage error.
        band.stops.clear();
        for (const QString& name : call.value("band-colors").split(u',')) {
            const std::optional<QColor> c = colorValue(name);
            if (!c)
                return call.usageError(
                    QStringLiteral("--band-colors: '%1' is not a colour").arg(name));
            // Each colour is reduced to its 8-bit red, green and blue components, in the order
            // given.
            band.stops.push_back(
                {std::uint8_t(c->red()), std::uint8_t(c->green()), std::uint8_t(c->blue())});
        }
    }
    if (call.isSet("repeat")) {
        // How many times the colours go round the cycling range, from 1 to 255.
        const Result<qint64> repeat = call.intValue("repeat", 1, 255);
        if (!repeat)
            return Unexpected{repeat.error()};
        band.repeat = int(*repeat);
    }
    // Always assigned, so the default is no reversed flow unless the flag is present.
    band.reverseFlow = call.isSet("reverse-flow");
    return band;
}

// Reads the options of an import into `settings`.
Status importOptions(const Invocation& call, ImportSettings& settings)
{
    // Counts the placement flags given and refuses more than one; with none given, or with only
    // --fit, the placement stays the default ImportSettings holds.
    if (int(call.isSet("fit")) + int(call.isSet("fill")) + int(call.isSet("stretch")) > 1)
        return call.usageError(QStringLiteral("give one of --fit, --fill and --stretch"));
    if (call.isSet("fill"))
        settings.placement = Placement::Fill;
    if (call.isSet("stretch"))
        settings.placement = Placement::Stretch;
    if (call.isSet("background")) {
        const std::optional<QColor> background = colorValue(call.value("background"));
        if (!background)
            return call.usageError(QStringLiteral("--background takes #RRGGBB or a colour name"));
        settings.background = *background;
    }
    if (call.isSet("dither")) {
        bool ok = false;
        settings.dither = call.value("dither").toDouble(&ok);
        if (!ok || settings.dither < 0 || settings.dither > 1)
            return call.usageError(QStringLiteral("--dither takes a number from 0 to 1"));
    }
    if (call.isSet("colors")) {
        const Result<qint64> colors = call.intValue("colors", 0, 256);
        if (!colors)
            return Unexpected{colors.error()};
        // The number of cycling colours; it is also the input to AnimStartForCount below, which
        // decides whether a band is built at all.
        settings.colorsToAnimate = int(*colors);
    }
    settings.noLoop = call.isSet("no-loop");
    // Computed from the final count, after --colors has been applied.
    const std::uint8_t animStart = AnimStartForCount(settings.colorsToAnimate);
    // No band is built for --band none, or when AnimStartForCount gives 0 and --band was not
    // named; --colors 0 alone therefore gives no band, but --colors 0 --band top goes on to
    // BandSettingsError, which judges that combination.
    if (call.value("band") == QLatin1String("none") || (animStart == 0 && !call.isSet("band"))) {
        settings.band.reset();
        return {};
    }
    Result<BandSettings> band = bandOption(call);
    if (!band)
        return Unexpected{band.error()};
    // BandSettingsError returns an empty C string when the band fits the cycling range; its first
    // character tells the two cases apart, and any text is passed on as a usage error.
    if (const char* why = BandSettingsError(*band, animStart); *why)
        return call.usageError(QString::fromUtf8(why));
    settings.band = std::move(*band);
    return {};
}

Status runImport(const Invocation& call)
{
    // All options are read first, so a usage error is reported before the input file is touched.
    ImportSettings settings;
    if (Status read = importOptions(call, settings); !read)
        return read;
    const QString inPath = call.file(0);
    if (Status regular = isRegularInput(inPath); !regular)
        return regular;
    // A file that cannot be read is an input error, as in every other command, not a refusal.
    QString error;
    // The QFile exists only for this test and closes at the end of the if statement; it is opened
    // only to give the same open-error message as the other commands.
    if (QFile input; !openForReading(input, inPath, error))
        return ioError(error);
    // Only the part the placement shows is read.
    const PictureRead picture = ReadPicture(inPath, settings.placement);
    // A picture that cannot be decoded is a refusal with the reason ReadPicture gives, not an I/O
    // error.
    if (!picture.ok())
        return refused(inPath, picture.reason);
    // An empty result means the import failed, and error holds the reason.
    Bytes logo = ImportPicture(picture.picture, settings, &error);
    if (logo.empty())
        return refused(inPath, error);

    const Clock clock;
    LogoDocument document(clock);
    // The document takes the imported bytes and the input path in place of loading a file, and
    // then saves them as convert does.
    document.importPicture(std::move(logo), inPath);
    // A picture imported without cycling colours keeps the "No Loop" it was given.
    document.setNoLoop(settings.noLoop);
    // The texts are applied after the import, as in convert; a date not given is left to the
    // document.
    if (call.isSet("author"))
        document.setAuthor(call.value("author"));
    if (call.isSet("description"))
        document.setDescription(call.value("description"));
    if (call.isSet("date"))
        document.setDate(call.value("date"));
    return saveDocument(document, call.file(1));
}

// The messages of an installation: texts to stdout, errors to stderr as they come, counted.
class PrintedReport : public InstallReport
{
public:
    // The first argument of a message is not printed; only its text is, one message per line on
    // standard output.
    void message(const QString&, const QString& text) override { out() << text << "\n"; }
    // Each error is printed with the tool's prefix as it comes and counted, so an installation
    // that reports errors but still ends Installed exits with kExitError.
    void error(const QString& text) override
    {
        err() << "quvlogo-tool: " << text << "\n";
        ++errors;
    }

    // The number of errors reported so far; installStatus reads it after the installation returns.
    int errors = 0;
};

// The kind that --as names.
Result<InstallKind> kindOption(const Invocation& call)
{
    // The match is exact, so any other word, including a different case such as "Startup", gets
    // the usage error.
    const QString name = call.value("as");
    if (name == QLatin1String("startup"))
        return InstallKind::Startup;
    if (name == QLatin1String("wait"))
        return InstallKind::Wait;
    if (name == QLatin1String("shutdown"))
        return InstallKind::Shutdown;
    return call.usageError(QStringLiteral("--as takes startup, wait or shutdown"));
}

// The outcome of an installation that reported through `report`.
Status installStatus(InstallResult result, const PrintedReport& report)
{
    // The report has printed everything already, so only the status is passed on: Refused gives
    // kExitRefused, and any other result that is not Installed, or any counted error, gives
    // kExitError.
    if (result == InstallResult::Refused)
        return reported(kExitRefused);
    if (result != InstallResult::Installed || report.errors != 0)
        return reported(kExitError);
    return {};
}

// The file that `path` makes as install converts it: a bitmap loaded as the utility loads it,
// or with `pictures`, a picture imported with the import's defaults.
Result<Bytes> installedForm(const QString& path, bool pictures)
{
    // readInstallForm gives the bytes that installing a bitmap would write; an Unreadable file is
    // an I/O error and never falls back to a picture import.
    const Clock clock;
    Bytes file;
    QString error;
    switch (LogoDocument::readInstallForm(path, clock, file, error)) {
    case LogoDocument::ReadResult::Ok:
        return file;
    case LogoDocument::ReadResult::Unreadable:
        return ioError(error);
    case LogoDocument::ReadResult::Invalid:
        break;
    }
    // Only the random install (pictures true) tries a picture; it uses a default ImportSettings,
    // so the result matches 'quvlogo-tool import' run without options.
    if (pictures && IsReadablePicture(path)) {
        const ImportSettings settings;
        const PictureRead picture = ReadPicture(path, settings.placement);
        // A picture that fails to decode gives no bytes, which leads to the refusal below as well.
        Bytes logo = picture.ok() ? ImportPicture(picture.picture, settings, &error) : Bytes();
        if (!logo.empty())
            return logo;
    }
    // The refusal carries whatever reason error holds from the steps above.
    return refused(path, QStringLiteral("Invalid File Format: %1").arg(error));
}

// files is taken by value, so the shuffle reorders only this copy; it happens before the
// conversion, so the first file after shuffling is the one installed now.
Status installRotation(const DriveMap& drives, InstallKind kind, QStringList files, bool shuffle)
{
    if (shuffle)
        std::shuffle(files.begin(), files.end(), *QRandomGenerator::global());
    QList<Bytes> logos;
    // Every file is converted before InstallRotation is called, so a single unreadable or invalid
    // file stops the command before the drive is touched.
    for (const QString& file : files) {
        if (Status regular = isRegularInput(file); !regular)
            return regular;
        Result<Bytes> logo = installedForm(file, false);
        if (!logo)
            return Unexpected{logo.error()};
        logos << std::move(*logo);
    }
    PrintedReport report;
    return installStatus(InstallRotation(drives, kind, logos, report), report);
}

Status endRotation(const DriveMap& drives, InstallKind kind)
{
    // Ending a rotation takes no file; the outcome is judged the same way as an installation.
    PrintedReport report;
    return installStatus(EndRotation(drives, kind, report), report);
}

// Installs a logo of the folder picked at random, never the one installed now while the folder
// holds another.
Status installRandom(const DriveMap& drives, InstallKind kind, const QString& folder)
{
    // The folder test comes before reading the entries and before the drive lookup, so a file name
    // given by mistake gets this message and not a drive error.
    if (!isFolder(folder))
        return ioError(QStringLiteral("%1: is not a folder; name the folder of your logos and "
                                      "pictures")
                           .arg(folder));
    QStringList files;
    const std::string native = nativePath(folder);
    // The unique_ptr closes the directory on every return; if opendir fails, files stays empty and
    // the command ends in the "holds no logo" refusal.
    if (const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native.c_str()), &::closedir);
        dir) {
        // readdir also returns "." and "..", which are folders and so are dropped by the
        // regular-file test, along with subfolders.
        while (const dirent* entry = ::readdir(dir.get())) {
            // The path is joined from native bytes and then decoded, so entry names that are not
            // valid text are kept as they are.
            const QString path = decodeFileName(QByteArray(native.c_str()) + '/' + entry->d_name);
            if (isRegularFile(path))
                files << path;
        }
    }
    // The shuffle gives the random pick: the loop below takes the first usable file in this order.
    std::shuffle(files.begin(), files.end(), *QRandomGenerator::global());

    QString error;
    // A non-empty error marks a failure to find the target, whatever target was returned.
    const InstallTarget target = InstallTargetFor(drives, kind, error);
    if (!error.isEmpty())
        return ioError(error);
    Bytes installed;
    quint32 stamp = 0;
    const DriveFile targetFile = drives.resolve(target.directory + target.fileName);
    // When no logo is installed, installed stays empty and samePicture is false for every file; a
    // failure to read an existing one stops the command.
    if (DriveFileExists(targetFile) && !ReadDriveFile(targetFile, installed, stamp, error))
        return ioError(error);
    // Compares only the first kBitmapPartSize bytes, so two files that differ only after that part
    // count as the same picture; an installed file shorter than that part never matches.
    const auto samePicture = [&installed](const Bytes& logo) {
        return installed.size() >= kBitmapPartSize &&
               std::equal(logo.begin(), logo.begin() + kBitmapPartSize, installed.begin());
    };

    std::optional<Bytes> chosen;
    QString chosenName;
    // The first usable file is taken, and it is replaced only while the one held matches the
    // installed logo. For [A same as installed, B, C]: A is taken, matches, B replaces it, B
    // differs and the loop stops. If A is the only usable file, A is installed again.
    for (const QString& file : files) {
        // A file that is neither logo nor picture is no candidate.
        Result<Bytes> logo = installedForm(file, true);
        if (!logo)
            continue;
        if (!chosen || samePicture(*chosen)) {
            chosen = std::move(*logo);
            chosenName = file;
        }
        if (!samePicture(*chosen))
            break;
    }
    if (!chosen)
        return refused(folder, QStringLiteral("holds no logo and no picture to install"));
    // Only the file name is printed, without the folder.
    out() << "Picked " << QFileInfo(chosenName).fileName() << "\n";
    PrintedReport report;
    return installStatus(InstallLogo(drives, kind, *chosen, report), report);
}

// Gives the map drive C: from --drive and --partition.
Status applyDriveOptions(const Invocation& call, DriveMap& drives)
{
    // Without --drive nothing changes, and C: keeps whatever the settings give it; --partition
    // alone is a usage error because it only qualifies a disk image.
    if (!call.isSet("drive")) {
        if (call.isSet("partition"))
            return call.usageError(QStringLiteral("--partition needs --drive"));
        return {};
    }
    QString setting = call.value("drive");
    // An empty --drive is refused rather than clearing drive C:.
    if (setting.isEmpty())
        return call.usageError(QStringLiteral("--drive takes a folder or a disk image"));
    if (call.isSet("partition")) {
        const Result<qint64> number = call.intValue("partition", 1, 4);
        if (!number)
            return Unexpected{number.error()};
        // The partition number is checked before the kind of path, so a partition of 5 gets the
        // range message even when --drive names a folder.
        if (!isRegularFile(setting))
            return call.usageError(
                QStringLiteral("--partition needs --drive to name a disk image"));
        // DiskVolumeSetting combines the image path and the partition number into the single
        // setting the drive map takes.
        setting = DiskVolumeSetting(setting, int(*number));
    }
    // Overrides drive C: for this run only, on the map built from the settings.
    drives.setDrive(u'C', setting);
    return {};
}

Status runInstall(const Invocation& call)
{
    // --as is read before the drive options and the files, so a bad kind is reported first.
    const Result<InstallKind> kind = kindOption(call);
    if (!kind)
        return Unexpected{kind.error()};
    // The map is built from the settings store; --drive and --partition then replace its drive C:.
    DriveMap drives{SettingsStore()};
    if (Status applied = applyDriveOptions(call, drives); !applied)
        return applied;

    const bool rotate = call.isSet("rotate");
    const bool endRotate = call.isSet("no-rotate");
    const bool random = call.isSet("random");
    const QStringList files = call.files();
    // The three modes exclude each other; the file counts are checked next, e.g. --rotate with a
    // single file or --no-rotate with one are usage errors.
    if (int(rotate) + int(endRotate) + int(random) > 1)
        return call.usageError(QStringLiteral("--rotate, --no-rotate and --random go alone"));
    if (call.isSet("shuffle") && !rotate)
        return call.usageError(QStringLiteral("--shuffle goes with --rotate"));
    if (rotate && files.size() < 2)
        return call.usageError(QStringLiteral("--rotate expects two or more files"));
    if (endRotate && !files.isEmpty())
        return call.usageError(QStringLiteral("--no-rotate expects no file"));
    // Without --rotate or --no-rotate exactly one name is expected, a folder for --random and a
    // file otherwise, each with its own message.
    if (!rotate && !endRotate && files.size() != 1)
        return call.usageError(random ? QStringLiteral("--random expects one folder")
                                      : QStringLiteral("expects 1 file name"));

    if (rotate || endRotate || random) {
        // Drive C: is resolved before any of the three modes runs, so a missing or bad drive stops
        // the command before a file is converted.
        if (const DriveLocation driveC = drives.location(u'C'); !driveC.ok())
            return ioError(driveC.error);
        if (rotate)
            return installRotation(drives, *kind, files, call.isSet("shuffle"));
        if (endRotate)
            return endRotation(drives, *kind);
        return installRandom(drives, *kind, files.first());
    }

    const Clock clock;
    LogoDocument document(clock);
    // The plain install loads the file before looking at the drive, so a refused file is reported
    // before a drive error.
    if (Status loaded = loadDocument(files.first(), document); !loaded)
        return loaded;
    if (const DriveLocation driveC = drives.location(u'C'); !driveC.ok())
        return ioError(driveC.error);
    // The temporary file goes into the drive map's temporary directory, whose lookup can fail like
    // a drive's.
    const HostPath folder = DriveMap::tempDirectory();
    if (!folder.ok())
        return ioError(folder.error);
    // The process stands in for the window whose handle names the utility's temporary file.
    const QString temporary =
        InstallTempFileName(folder.path, quint64(QCoreApplication::applicationPid()));
    // The save goes through the same overwrite test as any save, and the installation then reads
    // the saved file.
    if (Status saved = saveDocument(document, temporary); !saved)
        return saved;
    PrintedReport report;
    // The result is kept so that the temporary file can be removed before the outcome is turned
    // into a status.
    const InstallResult result = InstallLogoFile(drives, *kind, temporary, report);
    // Each run has a process id of its own, so its file would never be used again.
    QFile::remove(temporary);
    return installStatus(result, report);
}

Status runExtract(const Invocation& call)
{
    // Drives are found as install finds them, from --as, the settings and --drive.
    const Result<InstallKind> kind = kindOption(call);
    if (!kind)
        return Unexpected{kind.error()};
    DriveMap drives{SettingsStore()};
    if (Status applied = applyDriveOptions(call, drives); !applied)
        return applied;
    // Found is written byte for byte through writeOutput, so an existing OUT that is not a logo is
    // kept; None is a refusal whose message names no file; Failed, and any other state, is an I/O
    // error.
    const InstalledLogo logo = ReadInstalledLogo(drives, *kind);
    switch (logo.state) {
    case InstalledLogo::State::Found:
        return writeOutput(call.file(0), logo.data);
    case InstalledLogo::State::None:
        return Unexpected{
            ToolFailure{kExitRefused, QStringLiteral("quvlogo-tool: %1\n").arg(logo.error)}};
    case InstalledLogo::State::Failed:
        break;
    }
    return ioError(logo.error);
}

Status runInfo(const Invocation& call)
{
    const QString path = call.file(0);
    // The whole file is read, with no size limit, because the trailer follows the pixels.
    const Result<Bytes> read = readInput(path);
    if (!read)
        return Unexpected{read.error()};
    const Bytes& data = *read;

    // The header fields are read and shown even when the check fails, so info reports on files
    // that check refuses.
    const BitmapHeader h = ReadBitmapHeader(data);
    const CheckResult check = CheckBitmap(data);
    // Two separate tests: whether the screen saver would draw the file and whether its settings
    // dialog would list it, as the help describes.
    const bool saverDraws = IsValidBitmap(data);
    const bool saverLists = IsListableLogo(data);
    const std::uint8_t animStart = readU8(data, kAnimStartOffset);
    // An empty optional means the file has no trailer; the text form then prints "trailer: none".
    const std::optional<LogoInfo> trailer = ReadLogoInfo(data);

    // The JSON object is built for both forms; the text output reads "check", "importable" and the
    // texts back from it, so the two forms cannot disagree. "check" is the refusal reason, else
    // the truncation text, else "ok". The && means the prefix is read again only for a refused
    // file.
    QJsonObject json{
        {"file", path},
        {"size", qint64(data.size())},
        {"width", h.width},
        {"height", h.height},
        {"bitsPerPixel", h.bitsPerPixel},
        {"compression", qint64(h.compression)},
        {"animStart", animStart},
        {"noLoop", readU8(data, kNoLoopOffset)},
        {"cyclingColors", AnimatedColorCount(animStart)},
        {"check", !check.ok() ? QString::fromStdString(check.reason)
                              : truncatedLogo(path, data).value_or(QStringLiteral("ok"))},
        {"saverDraws", saverDraws},
        {"saverLists", saverLists},
        {"importable", !check.ok() && offersImport(path, check)},
    };
    if (trailer) {
        // The stored texts are converted with fromFileText before they go into the JSON or onto
        // the screen.
        json.insert("author", fromFileText(trailer->author));
        json.insert("description", fromFileText(trailer->description));
        json.insert("date", fromFileText(trailer->dateSaved));
    }
    if (call.isSet("json")) {
        // --json prints only the object, indented, and none of the text lines.
        out() << QJsonDocument(json).toJson(QJsonDocument::Indented);
        return {};
    }
    // Turns the two saver tests into "yes" or "no" for the text form.
    const auto yesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    out() << "file:            " << path << "\n"
          << "size:            " << data.size() << " bytes\n"
          << "width:           " << h.width << "\n"
          << "height:          " << h.height << "\n"
          << "bits per pixel:  " << h.bitsPerPixel << "\n"
          << "compression:     " << h.compression << "\n"
          << "AnimStart:       " << animStart << "\n"
          << "NoLoop:          " << readU8(data, kNoLoopOffset) << "\n"
          << "cycling colors:  " << AnimatedColorCount(animStart) << "\n"
          << "check:           " << json.value("check").toString() << "\n"
          << "saver draws it:  " << yesNo(saverDraws) << "\n"
          << "saver lists it:  " << yesNo(saverLists) << "\n";
    // The import line appears only for a refused file that import would accept.
    if (json.value("importable").toBool())
        out() << "import:          " << importHint() << "\n";
    if (!trailer) {
        out() << "trailer:         none\n";
        return {};
    }
    QString description = json.value("description").toString();
    // A stored line break is CR LF; each one is replaced by a newline and 17 spaces, the width of
    // "description:     ", so the continuation lines start under the first one.
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n                 "));
    out() << "author:          " << json.value("author").toString() << "\n"
          << "description:     " << description << "\n"
          << "date:            " << json.value("date").toString() << "\n";
    return {};
}

// The file as the screen saver draws it for frame counter `counter`.
Result<Bytes> saverFrame(const QString& path, std::int32_t counter)
{
    // The file is used as it is, not converted, because --counter shows what the screen saver does
    // with the stored bytes.
    Result<Bytes> logo = readInput(path);
    if (!logo)
        return logo;
    // Besides the saver's own test, the file must reach kPixelOffset, so the fixed offsets of the
    // two bytes and the palette read below lie inside it.
    if (!IsValidBitmap(*logo) || logo->size() < kPixelOffset)
        return refused(path, QStringLiteral("not a logo the screen saver can draw"));
    // Only 8-bit pictures animate; the saver brings the counter into range as it redraws.
    const SaverFrame frame =
        NextSaverFrame((*logo)[kAnimStartOffset], (*logo)[kNoLoopOffset], dmRedraw, counter);
    // The palette is rotated in place within the copy just read; a file of another depth is
    // returned unchanged.
    if (ReadBitmapHeader(*logo).bitsPerPixel == 8)
        RotateToShift(std::span(*logo).subspan(kPaletteOffset, kPaletteSize),
                      (*logo)[kAnimStartOffset], frame.shift);
    return logo;
}

// The file loaded as the utility loads it, in the colours its test animation shows after
// `ticks` ticks.
Result<Bytes> testAnimationFrame(const QString& path, qint64 ticks, AnimationMode mode)
{
    // The file is converted as the utility loads it, so the palette and AnimStart are those of the
    // loaded document.
    const Clock clock;
    LogoDocument document(clock);
    if (Status loaded = loadDocument(path, document); !loaded)
        return Unexpected{loaded.error()};
    // The animation repeats after one period of its frames.
    const std::vector<Bytes> period = AnimationFrameTables(
        document.colorTable(), static_cast<std::uint8_t>(document.animStart()), 0, mode);
    // The tick count is taken modulo the period, e.g. 100 ticks over a 38-frame period give frame
    // 100 % 38 = 24.
    const Bytes& table = period[std::size_t(ticks % qint64(period.size()))];
    Bytes logo = document.stream();
    // Only the colour table of the saved stream is replaced; the header, pixels and trailer stay
    // as the document saves them.
    std::copy(table.begin(), table.end(), logo.begin() + kPaletteOffset);
    return logo;
}

Status runFrame(const Invocation& call)
{
    // byCounter equals isSet("ticks") when both options or neither were given, and either case is
    // refused.
    const bool byCounter = call.isSet("counter");
    if (byCounter == call.isSet("ticks"))
        return call.usageError(QStringLiteral("give either --counter or --ticks"));
    // --reverse and --no-loop shape the test animation only, so they are refused with --counter.
    if (byCounter && (call.isSet("reverse") || call.isSet("no-loop")))
        return call.usageError(QStringLiteral("--reverse and --no-loop go with --ticks"));
    // Both counts are bounded by INT32_MAX, so the cast to std::int32_t for the saver is exact.
    const Result<qint64> count = call.intValue(byCounter ? "counter" : "ticks", 0, INT32_MAX);
    if (!count)
        return Unexpected{count.error()};
    // "No Loop" clears "Reverse" as the test starts.
    const AnimationMode mode = call.isSet("no-loop")   ? AnimationMode::NoLoop
                               : call.isSet("reverse") ? AnimationMode::Reverse
                                                       : AnimationMode::Loop;
    // Either way the result is a whole file, written through the same overwrite test as every
    // other output.
    const Result<Bytes> logo = byCounter ? saverFrame(call.file(0), std::int32_t(*count))
                                         : testAnimationFrame(call.file(0), *count, mode);
    if (!logo)
        return Unexpected{logo.error()};
    return writeOutput(call.file(1), *logo);
}

Status runThumbnail(const Invocation& call)
{
    // SIZE is the third positional argument, not an option, so it is parsed here with its own
    // range message.
    bool ok = false;
    const int size = call.file(2).toInt(&ok);
    if (!ok || size < 1 || size > kMaxThumbnailSize)
        return call.usageError(
            QStringLiteral("SIZE takes a whole number from 1 to %1").arg(kMaxThumbnailSize));
    const Clock clock;
    LogoDocument document(clock);
    if (Status loaded = loadDocument(call.file(0), document); !loaded)
        return loaded;
    // The thumbnail is drawn from the converted stream, so any bitmap the utility opens gets one;
    // a null image is a refusal of IN.
    const QImage image = LogoThumbnail(document.stream(), size);
    if (image.isNull())
        return refused(call.file(0), QStringLiteral("the picture could not be decoded"));
    // OUT is a PNG, not a logo, so it has its own replace test instead of writeOutput's, checked
    // only after the picture has been drawn.
    if (!MayReplaceThumbnail(call.file(1)))
        return refused(call.file(1),
                       QStringLiteral("exists and is not a PNG picture; it is not replaced"));
    QString error;
    // WriteThumbnail fills error on failure, which becomes an I/O error.
    if (!WriteThumbnail(call.file(1), image, error))
        return ioError(error);
    return {};
}

// The settings of an export from its options, for pictures of `format`.
Result<ExportSettings> exportOptions(const Invocation& call, ExportFormat format)
{
    // Options that belong to the other format are refused first: --delay and --frames only with a
    // GIF, --ticks only with a PNG.
    const bool gif = format == ExportFormat::Gif;
    if (!gif && (call.isSet("delay") || call.isSet("frames")))
        return call.usageError(QStringLiteral("--delay and --frames go with a .gif"));
    if (gif && call.isSet("ticks"))
        return call.usageError(QStringLiteral("--ticks goes with a .png"));

    ExportSettings settings;
    settings.format = format;
    if (call.isSet("size")) {
        // ParseExportSize gives the width and height as a pair, or nothing for text it does not
        // accept.
        const auto size = ParseExportSize(call.value("size"));
        if (!size)
            return call.usageError(QStringLiteral("--size takes WIDTHxHEIGHT, as 640x480"));
        std::tie(settings.width, settings.height) = *size;
    }
    if (call.isSet("mode")) {
        // AnimationModeNamed gives nothing for an unknown name, which then gets the usage error.
        settings.mode = AnimationModeNamed(call.value("mode").toStdString());
        if (!settings.mode)
            return call.usageError(QStringLiteral("--mode takes loop, no-loop, reverse or saver"));
    }
    if (call.isSet("delay")) {
        // The delay bounds are the kMinExportDelayMs and kMaxExportDelayMs constants, which the
        // help text gives in milliseconds.
        const Result<qint64> delay = call.intValue("delay", kMinExportDelayMs, kMaxExportDelayMs);
        if (!delay)
            return Unexpected{delay.error()};
        settings.delayMs = int(*delay);
    }
    if (call.isSet("frames")) {
        const Result<qint64> frames = call.intValue("frames", 1, kMaxExportFrames);
        if (!frames)
            return Unexpected{frames.error()};
        settings.frames = int(*frames);
    }
    if (call.isSet("ticks")) {
        const Result<qint64> ticks = call.intValue("ticks", 0, INT32_MAX);
        if (!ticks)
            return Unexpected{ticks.error()};
        settings.ticks = *ticks;
    }
    // A last test of the settings as a whole, after each option was checked alone; an empty text
    // means they fit together.
    if (const QString problem = ExportSettingsProblem(settings); !problem.isEmpty())
        return call.usageError(problem);
    return settings;
}

Status runExport(const Invocation& call)
{
    // The format comes from OUT's name, and the options are checked against it before IN is
    // loaded, so usage errors come first.
    const std::optional<ExportFormat> format = ExportFormatOf(call.file(1));
    if (!format)
        return call.usageError(QStringLiteral("OUT must end in .gif or .png"));
    const Result<ExportSettings> settings = exportOptions(call, *format);
    if (!settings)
        return Unexpected{settings.error()};
    const Clock clock;
    LogoDocument document(clock);
    if (Status loaded = loadDocument(call.file(0), document); !loaded)
        return loaded;
    // The export works on the converted stream of the loaded document.
    const ExportResult result = ExportLogoAnimation(document.stream(), call.file(1), *settings);
    switch (result.status) {
    case ExportResult::Written:
        return {};
    case ExportResult::Refused:
        // A refusal exits with kExitRefused and its message names no file; Failed and Cancelled
        // both become I/O errors.
        return Unexpected{
            ToolFailure{kExitRefused, QStringLiteral("quvlogo-tool: %1\n").arg(result.error)}};
    case ExportResult::Failed:
    case ExportResult::Cancelled:
        break;
    }
    return ioError(result.error);
}

// The options of each command; entries with true are the ones whose help shows a value, and a bare
// name is a flag.
constexpr Option kImportOptions[] = {
    {"background", true},  {"dither", true},      {"colors", true}, {"band", true},
    {"band-size", true},   {"band-colors", true}, {"repeat", true}, {"author", true},
    {"description", true}, {"date", true},        {"fit"},          {"fill"},
    {"stretch"},           {"no-loop"},           {"reverse-flow"},
};
// info takes only the --json flag.
constexpr Option kInfoOptions[] = {{"json"}};
constexpr Option kFrameOptions[] = {{"counter", true}, {"ticks", true}, {"reverse"}, {"no-loop"}};
// export options; which of them may be combined depends on the format and is checked in
// exportOptions.
constexpr Option kExportOptions[] = {
    {"size", true}, {"mode", true}, {"delay", true}, {"frames", true}, {"ticks", true},
};
// install options; their combinations are checked in runInstall, not here.
constexpr Option kInstallOptions[] = {
    {"as", true}, {"rotate"},      {"no-rotate"},       {"shuffle"},
    {"random"},   {"drive", true}, {"partition", true},
};
// extract shares --as and the drive options with install, which both read through kindOption and
// applyDriveOptions.
constexpr Option kExtractOptions[] = {{"as", true}, {"drive", true}, {"partition", true}};

// One row of the command table: the name that selects it, the line for the command list, the
// --help text, the syntax ParseArguments checks and the function that runs it.
struct Command
{
    // Matched exactly against the first argument by findCommand.
    const char* name;
    // The command's line in the list of commands: what follows its name, and what it does.
    const char* synopsis;
    // May hold a "\n"; usageText indents each following line to the summary column.
    const char* summary;
    // What 'quvlogo-tool NAME --help' prints.
    const char* help;
    // The options the command accepts and a count that matches the files named in its usage line:
    // 1 for check, 2 for import, 3 for thumbnail.
    CommandSyntax syntax;
    // Called only after ParseArguments has succeeded and --help was not asked for.
    Status (*run)(const Invocation&);
};

// The order here is the order of the command list that --help prints.
const Command kCommands[] = {
    {"check",
     "FILE",
     "Is FILE usable as a logo? Prints \"ok\" or the reason.",
     R"(Usage: quvlogo-tool check FILE

Checks FILE as the logo utility checks a file it opens. Prints "ok", or writes
"Invalid File Format" and the reason to standard error and exits with 1. A file
with the header of a 320x400 logo that ends before its pixels do is reported as
"truncated: N of 129,078 bytes" and exits with 1 as well.
Only the header and the size are read. FILE must be a regular file, not a device
or a FIFO.
)",
     {{}, 1},
     runCheck},
    {"normalize", "IN OUT", "Converts any 256-colour bitmap to a 320x400 logo, as loading it does.",
     R"(Usage: quvlogo-tool normalize IN OUT

Writes to OUT exactly what checking and converting IN leaves: run-length data
expanded, the colour table completed to 256 entries, the picture scaled and
centred into 320x400. A file that is already a 320x400 logo is copied as it is.
An existing OUT that is not a logo is never replaced.
)",
     kNormalizeSyntax, runNormalize},
    {"convert", "IN OUT", "Loads IN and saves it as a logo, with cycling settings and texts.",
     R"(Usage: quvlogo-tool convert IN OUT [OPTIONS]

Loads IN as the logo utility opens a file and saves it to OUT as its Save does:
the cycling settings are written into the header and the author, description
and date into a fresh trailer. Settings and texts come from IN unless given.
An existing OUT that is not a logo is never replaced.

Options:
  --colors N           Number of colours that cycle (0 to 256; 0 and 256 mean none).
  --loop               Cycle in a loop.
  --no-loop            Swing back and forth ("No Loop").
  --reverse            Store the cycle so that it runs the other way.
  --author TEXT        Author text.
  --description TEXT   Description; line breaks are stored as CR LF.
  --date TEXT          Date text (default: the date stored in IN, else today).
)",
     kConvertSyntax, runConvert},
    {"import",
     "IN OUT",
     "Turns any picture (PNG, JPEG, GIF, WebP, TIFF, SVG, BMP of any\n"
     "depth) into an animated logo with a flowing band.",
     R"(Usage: quvlogo-tool import IN OUT [OPTIONS]

Turns the picture IN into a logo and saves it to OUT. Every format Qt reads
here is taken: PNG, JPEG, GIF (its first frame), BMP of any depth, WebP, TIFF
and SVG. The EXIF orientation is applied and transparency is laid over the
background colour. The picture is reduced by area averaging; its colours are
reduced to the entries below the cycling ones, which no picture pixel uses,
with entry 0 the background colour. The cycling entries take a band whose
colours flow left to right (top to bottom in a left or right band).
An existing OUT that is not a logo is never replaced.

Options:
  --fit                The picture keeps its proportions on a 4:3 screen; the
                       margins take the background colour (default).
  --fill               The picture keeps its proportions and covers the whole
                       logo; what overflows is cut off around the centre.
  --stretch            The picture covers the whole logo, proportions lost.
  --background COLOUR  Margin and transparency colour, as #RRGGBB or an SVG
                       colour name (default black).
  --dither LEVEL       Floyd-Steinberg dithering from 0 (none) to 1 (full,
                       the default).
  --colors N           Colours that cycle, 0 to 256 (default 20; 0 and 256
                       mean none, and then no band).
  --band WHERE         bottom (default) or top rows across the full width, left
                       or right columns across the full height, or none.
  --band-size N        Rows (bottom, top) or columns (left, right) of the band
                       (default 20).
  --band-colors LIST   2 to 8 colours, separated by commas, that the band runs
                       through and back (default #001060,#1858D8,#78C8FF).
  --repeat R           How many times the colours go round the cycling range
                       (default 1).
  --reverse-flow       The band flows right to left (bottom to top).
  --no-loop            Swing back and forth ("No Loop") instead of looping.
  --author TEXT        Author text.
  --description TEXT   Description; line breaks are stored as CR LF.
  --date TEXT          Date text (default today).
)",
     {kImportOptions, 2},
     runImport},
    {"info",
     "FILE",
     "Prints the header fields, cycling settings and stored texts.",
     R"(Usage: quvlogo-tool info FILE [--json]

Prints the size, the header fields, the cycling settings (AnimStart, NoLoop and
the number of cycling colours), whether the screen saver would draw the file
and whether its settings dialog would list it, and the texts of the trailer.

Options:
  --json               Print one JSON object instead of text.
)",
     {kInfoOptions, 1},
     runInfo},
    {"frame",
     "IN OUT",
     "Writes one frame of the palette animation.",
     R"(Usage: quvlogo-tool frame IN OUT (--counter E | --ticks K [--reverse] [--no-loop])

Writes IN with the colour table of one frame of its palette animation. An
existing OUT that is not a logo is never replaced.

Options:
  --counter E          The screen saver's frame for counter value E (0: the
                       stored colours). IN is used as it is.
  --ticks K            The logo utility's test animation after K ticks, started
                       from the stored colours as its "Test Animation" button
                       starts it. IN is converted as the utility loads it.
  --reverse            With --ticks: "Reverse" ticked.
  --no-loop            With --ticks: "No Loop" ticked (it clears "Reverse" at
                       the start).
)",
     {kFrameOptions, 2},
     runFrame},
    {"export",
     "IN OUT.gif",
     "Writes the palette animation as an animated GIF (or one\n"
     "frame as a PNG, for an OUT ending in .png).",
     R"(Usage: quvlogo-tool export IN OUT.gif [--size WxH] [--mode MODE] [--delay MS] [--frames N]
       quvlogo-tool export IN OUT.png [--size WxH] [--mode MODE] [--ticks K]

Writes the palette animation of IN, converted as the logo utility loads it, as
an animated GIF that loops forever: one full period of the mode, every frame
the same pixels in the colours of its step. An OUT ending in .png gets one
frame. An existing OUT is replaced only when it is a picture of that format.

Options:
  --size WxH           Picture size, 1 to 4096 pixels on a side. Default
                       640x480: the logo as a 4:3 screen shows it, each pixel
                       twice as wide and every fifth row twice. 320x400 gives
                       the stored pixels.
  --mode MODE          loop      the colours run forward: N frames for N colours
                       reverse   they run backward: N frames
                       no-loop   they swing back and forth: 2(N-1) frames
                       saver     as the screen saver plays the file: N frames,
                                 2N+1 when its NoLoop byte is 1
                       Default: no-loop when the file has "No Loop" set, else
                       loop. A logo with nothing cycling gives one frame.
  --delay MS           GIF: the time each frame is shown, 20 to 655350 ms,
                       kept in hundredths of a second (default 50).
  --frames N           GIF: N frames of the sequence instead of one period
                       (1 to 1024).
  --ticks K            PNG: the frame after K steps from the stored colours
                       (default 0); for loop, reverse and no-loop the colours
                       of 'frame --ticks K' with the same boxes ticked.
)",
     {kExportOptions, 2},
     runExport},
    {"install",
     "FILE --as KIND [--drive PATH]",
     "Installs FILE as the startup, wait or shutdown logo of\n"
     "the Windows 9x drive C: of the drive map, or of PATH: a\n"
     "folder, a Wine prefix or a virtual machine's disk image;\n"
     "--rotate, --no-rotate and --random give a logo per boot.",
     R"(Usage: quvlogo-tool install FILE --as startup|wait|shutdown [--drive PATH [--partition N]]
       quvlogo-tool install FILE FILE... --as KIND --rotate [--shuffle] [--drive PATH]
       quvlogo-tool install --as KIND --no-rotate [--drive PATH]
       quvlogo-tool install FOLDER --as KIND --random [--drive PATH]

Loads FILE as the logo utility opens a file, saves it as its Save would to a
temporary file and installs that as the utility's Install does:

  startup    LOGO.SYS in the root of C:, or of the host drive of a compressed
             C: as its DRVSPACE.INI or DBLSPACE.INI names it
  wait       LOGOW.SYS in the Windows directory
  shutdown   LOGOS.SYS in the Windows directory

The first file a target replaces is kept as bk-NAME in the Windows directory
and never replaced; the target and a new backup are made read-only and hidden.
The messages of the installation are printed to standard output.

Drives come from [HKEY_CURRENT_USER\Software\Quv\Drives] in the settings file
($QUV_REGISTRY, or ~/.config/quv/user.reg), else from Wine's dosdevices links;
"WindowsDir" names the Windows directory and "CompressedC"=dword:00000001 marks
C: compressed. --drive gives drive C: for this run instead.

A drive may be a virtual machine's hard disk image: raw (.img, .hdd, .ima),
VDI, VMDK, VHD, qcow2, HDI or HDX, in the settings as "C"="/path/disk.vdi",
"/path/disk.vdi:2" for partition 2 or "/path/disk.img@@32256" for a byte
offset. Without a partition the image's active FAT partition is taken, else
its first FAT one. The image is written through qemu-nbd and nbdfuse into a
temporary overlay, which is checked with fsck.fat and only then committed, so
a failure leaves the image as it was; without FUSE only raw and other flat
images can be written, in place. Refused, with the reason and the image
unchanged: an image that a running virtual machine has open, one that
snapshots are made over, a VirtualBox snapshot, a differencing VHD and a
stream-optimized VMDK. Power the virtual machine off first.

A different logo at every boot: with --rotate, the first FILE is installed now
and all of them go into C:\QUVLOGO\STARTUP (\WAIT, \SHUTDOWN) with a batch
file that copies the next one over the target at each start of Windows; one
line in front of C:\AUTOEXEC.BAT calls it (the file is created when missing,
and its first version is kept as bk-AUTOEXEC.BAT in the Windows directory).
Installing a rotation again replaces the one of that KIND. --no-rotate ends
it: the line goes, AUTOEXEC.BAT is again what it was (when you have changed it
since, only the line goes), the folder goes, and the logo installed last stays.

With --random, a logo picked at random from FOLDER is installed: its logos,
and its pictures imported with the defaults of 'import'; never the one
installed now while there is another. Run it before each start of a virtual
machine for a new logo every time.

Options:
  --as KIND            startup, wait or shutdown.
  --rotate             Install the first FILE and rotate all of them.
  --shuffle            With --rotate: in a random order, chosen once.
  --no-rotate          End the rotation of KIND.
  --random             Install a logo picked at random from FOLDER.
  --drive PATH         Drive C: for this run: a folder, a Wine prefix or a disk
                       image in any of the forms above.
  --partition N        With a disk image: its primary partition N (1 to 4).

Exit status: 0 when installed, 1 when FILE or the disk image is refused, 2 on
any other error.
)",
     {kInstallOptions, -1},
     runInstall},
    {"extract",
     "--as KIND [--drive PATH] OUT",
     "Copies the logo installed there to OUT.",
     R"(Usage: quvlogo-tool extract --as startup|wait|shutdown [--drive PATH [--partition N]] OUT

Copies the logo installed as the startup, wait or shutdown logo (where install
puts it) to OUT, byte for byte. When none is installed it says so and exits
with 1. An existing OUT that is not a logo is never replaced. Drives are found
as install finds them; the image is only read.

Options:
  --as KIND            startup, wait or shutdown.
  --drive PATH         Drive C: for this run: a folder, a Wine prefix or a disk
                       image (see 'quvlogo-tool install --help').
  --partition N        With a disk image: its primary partition N (1 to 4).
)",
     {kExtractOptions, 1},
     runExtract},
    {"thumbnail",
     "IN OUT SIZE",
     "Writes a PNG of IN, SIZE pixels wide at 4:3, for file\n"
     "managers.",
     R"(Usage: quvlogo-tool thumbnail IN OUT SIZE

Writes to OUT a PNG picture of IN in its stored colours, SIZE pixels wide and
3/4 of that high, as a 4:3 screen shows a logo. IN is converted as the logo
utility loads it, so any bitmap it opens has a thumbnail. SIZE is 1 to 4096.
OUT is written through a temporary file and renamed, and only when it does not
exist or is an empty file or a PNG. This is the thumbnailer that file managers
run for boot logos.
)",
     {{}, 3},
     runThumbnail},
};

// The list of commands that 'quvlogo-tool --help' prints.
QString usageText()
{
    // The summaries start in this column, below a synopsis that reaches it.
    constexpr qsizetype kSummaryColumn = 22;
    // The fixed opening of the command list; the commands and the closing text are appended to it
    // below.
    QString text = QStringLiteral(R"(Usage: quvlogo-tool COMMAND [OPTIONS] FILE...

Checks, converts and inspects the animated boot logos of Windows 95 and 98
(LOGO.SYS, LOGOW.SYS, LOGOS.SYS) and the bitmaps they are made from.

Commands:
)");
    for (const Command& command : kCommands) {
        // The name and synopsis make the left part of a command's line.
        QString line = QStringLiteral("  %1 %2").arg(QLatin1String(command.name),
                                                     QLatin1String(command.synopsis));
        // A short left part is padded to the column; a longer one ends its own line and the
        // summary starts on the next, at the column. "  check FILE" is padded to 22 characters,
        // while the install synopsis is longer and gets a line of its own.
        if (line.size() < kSummaryColumn)
            line = line.leftJustified(kSummaryColumn);
        else
            line += u'\n' + QString(kSummaryColumn, u' ');
        const QString indent = u'\n' + QString(kSummaryColumn, u' ');
        // Each line break inside a summary becomes a newline followed by the indent, so a summary
        // of several lines stays in the column.
        text += line + QString::fromUtf8(command.summary).replace(u'\n', indent) + u'\n';
    }
    // The closing lines give the exit statuses shared by all commands.
    text += QStringLiteral(R"(
Run 'quvlogo-tool COMMAND --help' for the options of a command.

Exit status: 0 on success, 1 when a file is refused (the reason on standard
error), 2 on a usage or input/output error.
)");
    return text;
}

const Command* findCommand(const std::string& name)
{
    // A linear search over the table; an empty name has been handled earlier.
    const auto found =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&name](const Command& command) { return name == command.name; });
    return found == std::end(kCommands) ? nullptr : &*found;
}

// The exit status of a command that ended with `result`, its failure written out.
int finish(const Status& result)
{
    // On success nothing is written and the status is kExitOk.
    if (result)
        return kExitOk;
    // The text already holds its prefix and final newline; for a failure made by reported() it is
    // empty, so only the status is returned.
    err() << result.error().text;
    return result.error().status;
}

int dispatch(const std::vector<std::string>& args)
{
    // No command at all prints the command list to standard error and exits with kExitError,
    // unlike an explicit --help.
    if (args.empty() || args.front().empty()) {
        err() << usageText();
        return kExitError;
    }
    const std::string& name = args.front();
    // The three forms of asking for help print the list to standard output and succeed.
    if (name == "--help" || name == "-h" || name == "help") {
        out() << usageText();
        return kExitOk;
    }
    // The version line is followed by the licence notice.
    if (name == "--version" || name == "-v") {
        out() << QCoreApplication::applicationName() << " "
              << QCoreApplication::applicationVersion() << "\n"
              << kLicenseNotice;
        return kExitOk;
    }
    const Command* command = findCommand(name);
    if (!command) {
        // The unknown name is decoded like a file name, so its bytes are printed as given.
        err() << "quvlogo-tool: unknown command '" << decoded(name) << "'\n"
              << "Run 'quvlogo-tool --help' for the list of commands.\n";
        return kExitError;
    }
    const QString commandName = QString::fromLatin1(command->name);
    // Only the arguments after the command name are parsed, against that command's syntax.
    Expected<Arguments, std::string> arguments =
        ParseArguments(std::span(args).subspan(1), command->syntax);
    // A parse error becomes a usage error of this command, with its pointer to the command's
    // --help.
    if (!arguments)
        return finish(usageError(commandName, decoded(arguments.error())));
    // --help prints the command's help and succeeds without running the command or checking
    // anything beyond the parse.
    if (arguments->help) {
        out() << command->help;
        return kExitOk;
    }
    // The command's Status is turned into text on standard error and an exit status by finish.
    return finish(command->run(Invocation(commandName, std::move(*arguments))));
}

} // namespace

int runTool(const std::vector<std::string>& args)
{
    // Both streams are flushed after every command, so all output is out before the exit status is
    // returned.
    const int status = dispatch(args);
    out().flush();
    err().flush();
    return status;
}

} // namespace quv
