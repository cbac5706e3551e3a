// The commands of quvlogo-tool: check, normalize, convert, import, info, frame, export,
// install, extract and thumbnail.
#include "quvlogo-tool/tool_commands.h"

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
#include "quvlogo-tool/input_check.h"
#include "quvlogo-tool/thumbnail.h"
#include "saver_engine/listed_logo.h"

#include <QColor>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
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

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

const char kUsage[] = R"(Usage: quvlogo-tool COMMAND [OPTIONS] FILE...

Checks, converts and inspects the animated boot logos of Windows 95 and 98
(LOGO.SYS, LOGOW.SYS, LOGOS.SYS) and the bitmaps they are made from.

Commands:
  check FILE          Is FILE usable as a logo? Prints "ok" or the reason.
  normalize IN OUT    Converts any 256-colour bitmap to a 320x400 logo, as loading it does.
  convert IN OUT      Loads IN and saves it as a logo, with cycling settings and texts.
  import IN OUT       Turns any picture (PNG, JPEG, GIF, WebP, TIFF, SVG, BMP of any
                      depth) into an animated logo with a flowing band.
  info FILE           Prints the header fields, cycling settings and stored texts.
  frame IN OUT        Writes one frame of the palette animation.
  export IN OUT.gif   Writes the palette animation as an animated GIF (or one
                      frame as a PNG, for an OUT ending in .png).
  install FILE --as KIND [--drive PATH]
                      Installs FILE as the startup, wait or shutdown logo of
                      the Windows 9x drive C: of the drive map, or of PATH: a
                      folder, a Wine prefix or a virtual machine's disk image;
                      --rotate, --no-rotate and --random give a logo per boot.
  extract --as KIND [--drive PATH] OUT
                      Copies the logo installed there to OUT.
  thumbnail IN OUT SIZE
                      Writes a PNG of IN, SIZE pixels wide at 4:3, for file
                      managers.

Run 'quvlogo-tool COMMAND --help' for the options of a command.

Exit status: 0 on success, 1 when a file is refused (the reason on standard
error), 2 on a usage or input/output error.
)";

struct CommandHelp
{
    const char* name;
    const char* text;
};

const CommandHelp kCommandHelp[] = {
    {"check", R"(Usage: quvlogo-tool check FILE

Checks FILE as the logo utility checks a file it opens. Prints "ok", or writes
"Invalid File Format" and the reason to standard error and exits with 1. A file
with the header of a 320x400 logo that ends before its pixels do is reported as
"truncated: N of 129,078 bytes" and exits with 1 as well.
Only the header and the size are read. FILE must be a regular file, not a device
or a FIFO.
)"},
    {"normalize", R"(Usage: quvlogo-tool normalize IN OUT

Writes to OUT exactly what checking and converting IN leaves: run-length data
expanded, the colour table completed to 256 entries, the picture scaled and
centred into 320x400. A file that is already a 320x400 logo is copied as it is.
An existing OUT that is not a logo is never replaced.
)"},
    {"convert", R"(Usage: quvlogo-tool convert IN OUT [OPTIONS]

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
)"},
    {"import", R"(Usage: quvlogo-tool import IN OUT [OPTIONS]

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
)"},
    {"info", R"(Usage: quvlogo-tool info FILE [--json]

Prints the size, the header fields, the cycling settings (AnimStart, NoLoop and
the number of cycling colours), whether the screen saver would draw the file
and whether its settings dialog would list it, and the texts of the trailer.

Options:
  --json               Print one JSON object instead of text.
)"},
    {"frame", R"(Usage: quvlogo-tool frame IN OUT (--counter E | --ticks K [--reverse] [--no-loop])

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
)"},
    {"export",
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
)"},
    {"install",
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
)"},
    {"extract",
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
)"},
    {"thumbnail", R"(Usage: quvlogo-tool thumbnail IN OUT SIZE

Writes to OUT a PNG picture of IN in its stored colours, SIZE pixels wide and
3/4 of that high, as a 4:3 screen shows a logo. IN is converted as the logo
utility loads it, so any bitmap it opens has a thumbnail. SIZE is 1 to 4096.
OUT is written through a temporary file and renamed, and only when it does not
exist or is an empty file or a PNG. This is the thumbnailer that file managers
run for boot logos.
)"},
};

QString commandHelp(const QString& name)
{
    for (const CommandHelp& c : kCommandHelp) {
        if (name == QLatin1String(c.name))
            return QString::fromUtf8(c.text);
    }
    return {};
}

int usageError(const QString& command, const QString& message)
{
    err() << "quvlogo-tool " << command << ": " << message << "\n"
          << "Try 'quvlogo-tool " << command << " --help'.\n";
    err().flush();
    return kExitError;
}

int ioError(const QString& message)
{
    err() << "quvlogo-tool: " << message << "\n";
    err().flush();
    return kExitError;
}

int refused(const QString& file, const QString& message)
{
    err() << "quvlogo-tool: " << file << ": " << message << "\n";
    err().flush();
    return kExitRefused;
}

int refusedBitmap(const QString& file, const CheckResult& result)
{
    return refused(
        file, QStringLiteral("Invalid File Format: %1").arg(QString::fromStdString(result.reason)));
}

// Parses the arguments of one command. Returns false when the command must end with
// `status`: after its help, or on a usage error.
bool parseCommand(QCommandLineParser& parser, const QString& command, const QStringList& args,
                  qsizetype positionals, int& status)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QString()});
    if (!parser.parse(QStringList{command} + args)) {
        status = usageError(command, parser.errorText());
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out() << commandHelp(command);
        out().flush();
        status = kExitOk;
        return false;
    }
    // A negative count leaves the check to the command.
    if (positionals >= 0 && parser.positionalArguments().size() != positionals) {
        status = usageError(command, QStringLiteral("expects %1 file name%2")
                                         .arg(positionals)
                                         .arg(positionals == 1 ? "" : "s"));
        return false;
    }
    return true;
}

bool isRegularInput(const QString& path, int& status)
{
    const std::string kind = IrregularInputKind(nativePath(path));
    if (kind.empty())
        return true;
    status = ioError(QString::fromStdString(IrregularInputMessage(path.toStdString(), kind)));
    return false;
}

// Reads at most `limit` bytes from the start of the file.
bool readInputPrefix(const QString& path, qint64 limit, Bytes& data, int& status)
{
    if (!isRegularInput(path, status))
        return false;
    QFile file;
    QString error;
    if (!openForReading(file, path, error)) {
        status = ioError(error);
        return false;
    }
    const QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        status = ioError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    data.assign(bytes.begin(), bytes.end());
    return true;
}

bool readInput(const QString& path, Bytes& data, int& status)
{
    if (!isRegularInput(path, status))
        return false;
    QString error;
    if (!readWholeFile(path, data, error)) {
        status = ioError(error);
        return false;
    }
    return true;
}

// Refuses to replace an existing file that is not a logo, as the utility's save does.
bool mayReplace(const QString& path, int& status)
{
    if (!pathExists(path))
        return true;
    if (isFolder(path)) {
        status = ioError(QStringLiteral("%1: is a folder, not a file").arg(path));
        return false;
    }
    QString error;
    switch (CheckLogoOverwrite(path, error)) {
    case OverwriteCheck::Allowed:
        return true;
    case OverwriteCheck::Refused:
        status = refused(path, QString::fromLatin1(kNonLogoOverwriteText));
        return false;
    case OverwriteCheck::Failed:
        break;
    }
    status = ioError(error);
    return false;
}

// Every command that writes a file writes it here, after the overwrite test of a save.
int writeOutput(const QString& path, ByteView data)
{
    int status = kExitOk;
    if (!mayReplace(path, status))
        return status;
    QString error;
    if (!writeWholeFile(path, data, error))
        return ioError(error);
    return kExitOk;
}

// Reads the integer of `option` into `value`; false, with a usage error, when it is no
// integer within [low, high].
bool intOption(const QCommandLineParser& parser, const QString& command, const QString& option,
               qint64 low, qint64 high, qint64& value, int& status)
{
    bool ok = false;
    value = parser.value(option).toLongLong(&ok);
    if (!ok || value < low || value > high) {
        status = usageError(command, QStringLiteral("--%1 takes a whole number from %2 to %3")
                                         .arg(option)
                                         .arg(low)
                                         .arg(high));
        return false;
    }
    return true;
}

// A file that is refused for its depth or for not being a bitmap, but that is a picture.
bool offersImport(const QString& path, const CheckResult& result)
{
    Bytes prefix;
    int status = kExitOk;
    return readInputPrefix(path, kCheckedPrefixSize, prefix, status) &&
           RefusalOffersImport(result.code, prefix) && IsReadablePicture(path);
}

// "truncated: N of 129,078 bytes" for a file with a logo's header that ends before its pixels
// do; a loading pads such a file, which hides the damage.
std::optional<QString> truncatedLogo(const QString& path, ByteView header)
{
    const qint64 size = fileSize(path);
    if (!HasLogoHeader(header) || size >= qint64(kBitmapPartSize))
        return std::nullopt;
    return QString::fromStdString(TruncatedLogoText(quint64(size)));
}

QString importHint()
{
    return QStringLiteral("a picture that 'quvlogo-tool import' turns into a logo");
}

int runCheck(const QStringList& args)
{
    QCommandLineParser parser;
    int status = kExitOk;
    if (!parseCommand(parser, QStringLiteral("check"), args, 1, status))
        return status;
    const QString path = parser.positionalArguments().at(0);
    Bytes data;
    if (!readInputPrefix(path, kCheckedPrefixSize, data, status))
        return status;
    const CheckResult result = CheckBitmap(data);
    if (!result.ok()) {
        const int status = refusedBitmap(path, result);
        if (offersImport(path, result))
            err() << "quvlogo-tool: " << path << ": " << importHint() << "\n";
        return status;
    }
    if (const std::optional<QString> cut = truncatedLogo(path, data))
        return refused(path, *cut);
    out() << "ok\n";
    return kExitOk;
}

// Loads a file into the document as the utility does: checked and converted to a logo.
bool loadDocument(const QString& path, LogoDocument& document, int& status)
{
    if (!isRegularInput(path, status))
        return false;
    QString error;
    switch (document.load(path, error)) {
    case LogoDocument::ReadResult::Ok:
        return true;
    case LogoDocument::ReadResult::Unreadable:
        status = ioError(error);
        return false;
    case LogoDocument::ReadResult::Invalid:
        break;
    }
    status = refused(path, QStringLiteral("Invalid File Format: %1").arg(error));
    return false;
}

// Saves the document as the utility does, after the overwrite test of a save.
int saveDocument(LogoDocument& document, const QString& path)
{
    int status = kExitOk;
    if (isFolder(path))
        return ioError(QStringLiteral("%1: is a folder, not a file").arg(path));
    QString error;
    switch (document.save(path, LogoDocument::SaveKind::Copy, error)) {
    case LogoDocument::SaveResult::Saved:
        return kExitOk;
    case LogoDocument::SaveResult::Refused:
        return refused(path, QString::fromLatin1(kNonLogoOverwriteText));
    case LogoDocument::SaveResult::Failed:
        break;
    }
    status = ioError(error);
    return status;
}

int runNormalize(const QStringList& args)
{
    QCommandLineParser parser;
    int status = kExitOk;
    if (!parseCommand(parser, QStringLiteral("normalize"), args, 2, status))
        return status;
    const Clock clock;
    LogoDocument document(clock);
    if (!loadDocument(parser.positionalArguments().at(0), document, status))
        return status;
    return writeOutput(parser.positionalArguments().at(1), document.stream());
}

int runConvert(const QStringList& args)
{
    QCommandLineParser parser;
    const QString command = QStringLiteral("convert");
    for (const char* name : {"colors", "author", "description", "date"})
        parser.addOption({QString::fromLatin1(name), QString(), QStringLiteral("value")});
    for (const char* name : {"loop", "no-loop", "reverse"})
        parser.addOption({QString::fromLatin1(name), QString()});
    int status = kExitOk;
    if (!parseCommand(parser, command, args, 2, status))
        return status;
    if (parser.isSet(QStringLiteral("loop")) && parser.isSet(QStringLiteral("no-loop")))
        return usageError(command, QStringLiteral("--loop and --no-loop exclude each other"));

    const QString inPath = parser.positionalArguments().at(0);
    const QString outPath = parser.positionalArguments().at(1);
    qint64 count = -1;
    if (parser.isSet(QStringLiteral("colors")) &&
        !intOption(parser, command, QStringLiteral("colors"), 0, 256, count, status))
        return status;
    const Clock clock;
    LogoDocument document(clock);
    if (!loadDocument(inPath, document, status))
        return status;
    // The options are the edits a user makes in the window before saving.
    if (count >= 0)
        document.setColorsToAnimate(int(count));
    if (parser.isSet(QStringLiteral("loop")))
        document.setNoLoop(false);
    if (parser.isSet(QStringLiteral("no-loop")))
        document.setNoLoop(true);
    if (parser.isSet(QStringLiteral("author")))
        document.setAuthor(parser.value(QStringLiteral("author")));
    if (parser.isSet(QStringLiteral("description")))
        document.setDescription(parser.value(QStringLiteral("description")));
    if (parser.isSet(QStringLiteral("date")))
        document.setDate(parser.value(QStringLiteral("date")));
    if (parser.isSet(QStringLiteral("reverse")))
        document.setReverse(true);
    return saveDocument(document, outPath);
}

// A colour given as #RRGGBB or a name.
bool colorValue(const QString& text, QColor& color)
{
    color = QColor::fromString(text.trimmed());
    return color.isValid();
}

std::optional<BandSettings> bandOption(const QCommandLineParser& parser, const QString& command,
                                       int& status)
{
    BandSettings band;
    const QString where = parser.isSet(QStringLiteral("band"))
                              ? parser.value(QStringLiteral("band"))
                              : QStringLiteral("bottom");
    qint64 size = band.size;
    if (parser.isSet(QStringLiteral("band-size")) &&
        !intOption(parser, command, QStringLiteral("band-size"), 1, kLogoHeight, size, status))
        return std::nullopt;
    band.size = int(size);
    if (where == QLatin1String("bottom") || where == QLatin1String("top")) {
        band.start = where == QLatin1String("top") ? 0 : kLogoHeight - band.size;
    } else if (where == QLatin1String("left") || where == QLatin1String("right")) {
        band.kind = BandKind::Vertical;
        if (band.size > kLogoWidth) {
            status = usageError(command,
                                QStringLiteral("a left or right band is at most 320 columns wide"));
            return std::nullopt;
        }
        band.start = where == QLatin1String("left") ? 0 : kLogoWidth - band.size;
    } else {
        status =
            usageError(command, QStringLiteral("--band takes bottom, top, left, right or none"));
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("band-colors"))) {
        band.stops.clear();
        for (const QString& name : parser.value(QStringLiteral("band-colors")).split(u',')) {
            QColor c;
            if (!colorValue(name, c)) {
                status = usageError(
                    command, QStringLiteral("--band-colors: '%1' is not a colour").arg(name));
                return std::nullopt;
            }
            band.stops.push_back(
                {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())});
        }
    }
    qint64 repeat = 1;
    if (parser.isSet(QStringLiteral("repeat")) &&
        !intOption(parser, command, QStringLiteral("repeat"), 1, 255, repeat, status))
        return std::nullopt;
    band.repeat = int(repeat);
    band.reverseFlow = parser.isSet(QStringLiteral("reverse-flow"));
    return band;
}

// Reads the options of import into `settings`; false with `status` on a usage error.
bool importOptions(const QCommandLineParser& parser, const QString& command,
                   ImportSettings& settings, int& status)
{
    const int placements = int(parser.isSet(QStringLiteral("fit"))) +
                           int(parser.isSet(QStringLiteral("fill"))) +
                           int(parser.isSet(QStringLiteral("stretch")));
    if (placements > 1) {
        status = usageError(command, QStringLiteral("give one of --fit, --fill and --stretch"));
        return false;
    }
    if (parser.isSet(QStringLiteral("fill")))
        settings.placement = Placement::Fill;
    if (parser.isSet(QStringLiteral("stretch")))
        settings.placement = Placement::Stretch;
    if (parser.isSet(QStringLiteral("background")) &&
        !colorValue(parser.value(QStringLiteral("background")), settings.background)) {
        status = usageError(command, QStringLiteral("--background takes #RRGGBB or a colour name"));
        return false;
    }
    if (parser.isSet(QStringLiteral("dither"))) {
        bool ok = false;
        settings.dither = parser.value(QStringLiteral("dither")).toDouble(&ok);
        if (!ok || settings.dither < 0 || settings.dither > 1) {
            status = usageError(command, QStringLiteral("--dither takes a number from 0 to 1"));
            return false;
        }
    }
    qint64 colors = settings.colorsToAnimate;
    if (parser.isSet(QStringLiteral("colors")) &&
        !intOption(parser, command, QStringLiteral("colors"), 0, 256, colors, status))
        return false;
    settings.colorsToAnimate = int(colors);
    settings.noLoop = parser.isSet(QStringLiteral("no-loop"));
    const bool noCycling = AnimStartForCount(settings.colorsToAnimate) == 0;
    if (parser.value(QStringLiteral("band")) == QLatin1String("none") ||
        (noCycling && !parser.isSet(QStringLiteral("band")))) {
        settings.band.reset();
        return true;
    }
    settings.band = bandOption(parser, command, status);
    if (!settings.band)
        return false;
    if (const char* why =
            BandSettingsError(*settings.band, AnimStartForCount(settings.colorsToAnimate));
        *why) {
        status = usageError(command, QString::fromUtf8(why));
        return false;
    }
    return true;
}

int runImport(const QStringList& args)
{
    QCommandLineParser parser;
    const QString command = QStringLiteral("import");
    for (const char* name : {"background", "dither", "colors", "band", "band-size", "band-colors",
                             "repeat", "author", "description", "date"})
        parser.addOption({QString::fromLatin1(name), QString(), QStringLiteral("value")});
    for (const char* name : {"fit", "fill", "stretch", "no-loop", "reverse-flow"})
        parser.addOption({QString::fromLatin1(name), QString()});
    int status = kExitOk;
    if (!parseCommand(parser, command, args, 2, status))
        return status;
    ImportSettings settings;
    if (!importOptions(parser, command, settings, status))
        return status;

    const QString inPath = parser.positionalArguments().at(0);
    if (!isRegularInput(inPath, status))
        return status;
    // A file that cannot be read is an input error, as in every other command, not a refusal.
    QString error;
    if (QFile input; !openForReading(input, inPath, error))
        return ioError(error);
    // Only the part the placement shows is read.
    const PictureRead picture = ReadPicture(inPath, settings.placement);
    if (!picture.ok())
        return refused(inPath, picture.error.mid(picture.error.indexOf(u':') + 2));
    const Bytes logo = ImportPicture(picture.picture, settings, &error);
    if (logo.empty())
        return refused(inPath, error);

    LogoInfo info;
    info.author = toFileText(parser.value(QStringLiteral("author")));
    info.description = toFileDescription(parser.value(QStringLiteral("description")));
    info.dateSaved = parser.isSet(QStringLiteral("date"))
                         ? toFileText(parser.value(QStringLiteral("date")))
                         : toFileText(ShortDateText(Clock().today()));
    return writeOutput(parser.positionalArguments().at(1),
                       ComposeLogoFile(logo, logo[kAnimStartOffset], settings.noLoop, info));
}

// The messages of an installation: texts to stdout, errors to stderr, counted.
class PrintedReport : public InstallReport
{
public:
    void message(const QString&, const QString& text) override { out() << text << "\n"; }
    void error(const QString& text) override
    {
        err() << "quvlogo-tool: " << text << "\n";
        ++errors;
    }

    int errors = 0;
};

std::optional<InstallKind> installKind(const QString& name)
{
    if (name == QLatin1String("startup"))
        return InstallKind::Startup;
    if (name == QLatin1String("wait"))
        return InstallKind::Wait;
    if (name == QLatin1String("shutdown"))
        return InstallKind::Shutdown;
    return std::nullopt;
}

// The status of an installation that reported through `report`.
int installStatus(InstallResult result, const PrintedReport& report)
{
    if (result == InstallResult::Refused)
        return kExitRefused;
    return result == InstallResult::Installed && report.errors == 0 ? kExitOk : kExitError;
}

// The file that `path` makes as install converts it: a bitmap loaded as the utility loads it,
// or with `pictures`, a picture imported with the import's defaults.
std::optional<Bytes> installedForm(const QString& path, bool pictures, int& status)
{
    const Clock clock;
    Bytes file;
    QString error;
    switch (LogoDocument::readInstallForm(path, clock, file, error)) {
    case LogoDocument::ReadResult::Ok:
        return file;
    case LogoDocument::ReadResult::Unreadable:
        status = ioError(error);
        return std::nullopt;
    case LogoDocument::ReadResult::Invalid:
        break;
    }
    if (pictures && IsReadablePicture(path)) {
        const ImportSettings settings;
        const PictureRead picture = ReadPicture(path, settings.placement);
        Bytes logo = picture.ok() ? ImportPicture(picture.picture, settings, &error) : Bytes();
        if (!logo.empty())
            return logo;
    }
    status = refused(path, QStringLiteral("Invalid File Format: %1").arg(error));
    return std::nullopt;
}

int installRotation(const DriveMap& drives, InstallKind kind, QStringList files, bool shuffle)
{
    if (shuffle)
        std::shuffle(files.begin(), files.end(), *QRandomGenerator::global());
    QList<Bytes> logos;
    for (const QString& file : files) {
        int status = kExitOk;
        if (!isRegularInput(file, status))
            return status;
        std::optional<Bytes> logo = installedForm(file, false, status);
        if (!logo)
            return status;
        logos << std::move(*logo);
    }
    PrintedReport report;
    return installStatus(InstallRotation(drives, kind, logos, report), report);
}

int endRotation(const DriveMap& drives, InstallKind kind)
{
    PrintedReport report;
    return installStatus(EndRotation(drives, kind, report), report);
}

// Installs a logo of the folder picked at random, never the one installed now while the folder
// holds another.
int installRandom(const DriveMap& drives, InstallKind kind, const QString& folder)
{
    if (!isFolder(folder))
        return ioError(QStringLiteral("%1: is not a folder; name the folder of your logos and "
                                      "pictures")
                           .arg(folder));
    QStringList files;
    const std::string native = nativePath(folder);
    if (const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native.c_str()), &::closedir);
        dir) {
        while (const dirent* entry = ::readdir(dir.get())) {
            const QString path = decodeFileName(QByteArray(native.c_str()) + '/' + entry->d_name);
            if (isRegularFile(path))
                files << path;
        }
    }
    std::shuffle(files.begin(), files.end(), *QRandomGenerator::global());

    QString error;
    const InstallTarget target = InstallTargetFor(drives, kind, error);
    if (!error.isEmpty())
        return ioError(error);
    Bytes installed;
    quint32 stamp = 0;
    const DriveFile targetFile = drives.resolve(target.directory + target.fileName);
    if (DriveFileExists(targetFile) && !ReadDriveFile(targetFile, installed, stamp, error))
        return ioError(error);
    const auto samePicture = [&installed](const Bytes& logo) {
        return installed.size() >= kBitmapPartSize &&
               std::equal(logo.begin(), logo.begin() + kBitmapPartSize, installed.begin());
    };

    std::optional<Bytes> chosen;
    QString chosenName;
    for (const QString& file : files) {
        int ignored = kExitOk;
        // A file that is neither logo nor picture is no candidate.
        std::optional<Bytes> logo = installedForm(file, true, ignored);
        if (!logo)
            continue;
        if (!chosen || samePicture(*chosen)) {
            chosen = std::move(logo);
            chosenName = file;
        }
        if (!samePicture(*chosen))
            break;
    }
    if (!chosen)
        return refused(folder, QStringLiteral("holds no logo and no picture to install"));
    out() << "Picked " << QFileInfo(chosenName).fileName() << "\n";
    PrintedReport report;
    return installStatus(InstallLogo(drives, kind, *chosen, report), report);
}

// Adds --drive and --partition to a command's options.
void addDriveOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("drive"), QString(), QStringLiteral("path")});
    parser.addOption({QStringLiteral("partition"), QString(), QStringLiteral("number")});
}

// Gives the map drive C: from --drive and --partition; false with a usage error.
bool applyDriveOptions(const QCommandLineParser& parser, const QString& command, DriveMap& drives,
                       int& status)
{
    if (!parser.isSet(QStringLiteral("drive"))) {
        if (parser.isSet(QStringLiteral("partition"))) {
            status = usageError(command, QStringLiteral("--partition needs --drive"));
            return false;
        }
        return true;
    }
    QString setting = parser.value(QStringLiteral("drive"));
    if (setting.isEmpty()) {
        status = usageError(command, QStringLiteral("--drive takes a folder or a disk image"));
        return false;
    }
    if (parser.isSet(QStringLiteral("partition"))) {
        qint64 number = 0;
        if (!intOption(parser, command, QStringLiteral("partition"), 1, 4, number, status))
            return false;
        if (!isRegularFile(setting)) {
            status = usageError(command,
                                QStringLiteral("--partition needs --drive to name a disk image"));
            return false;
        }
        setting = DiskVolumeSetting(setting, int(number));
    }
    drives.setDrive(u'C', setting);
    return true;
}

int runInstall(const QStringList& args)
{
    QCommandLineParser parser;
    const QString command = QStringLiteral("install");
    parser.addOption({QStringLiteral("as"), QString(), QStringLiteral("kind")});
    for (const char* flag : {"rotate", "no-rotate", "shuffle", "random"})
        parser.addOption({QString::fromLatin1(flag), QString()});
    addDriveOptions(parser);
    int status = kExitOk;
    if (!parseCommand(parser, command, args, -1, status))
        return status;
    const std::optional<InstallKind> kind = installKind(parser.value(QStringLiteral("as")));
    if (!kind)
        return usageError(command, QStringLiteral("--as takes startup, wait or shutdown"));
    DriveMap drives{SettingsStore()};
    if (!applyDriveOptions(parser, command, drives, status))
        return status;

    const bool rotate = parser.isSet(QStringLiteral("rotate"));
    const bool endRotate = parser.isSet(QStringLiteral("no-rotate"));
    const bool random = parser.isSet(QStringLiteral("random"));
    const QStringList files = parser.positionalArguments();
    if (int(rotate) + int(endRotate) + int(random) > 1)
        return usageError(command, QStringLiteral("--rotate, --no-rotate and --random go alone"));
    if (parser.isSet(QStringLiteral("shuffle")) && !rotate)
        return usageError(command, QStringLiteral("--shuffle goes with --rotate"));
    if (rotate && files.size() < 2)
        return usageError(command, QStringLiteral("--rotate expects two or more files"));
    if (endRotate && !files.isEmpty())
        return usageError(command, QStringLiteral("--no-rotate expects no file"));
    if (!rotate && !endRotate && files.size() != 1)
        return usageError(command, random ? QStringLiteral("--random expects one folder")
                                          : QStringLiteral("expects 1 file name"));

    if (rotate || endRotate || random) {
        if (const DriveLocation driveC = drives.location(u'C'); !driveC.ok())
            return ioError(driveC.error);
        if (rotate)
            return installRotation(drives, *kind, files, parser.isSet(QStringLiteral("shuffle")));
        if (endRotate)
            return endRotation(drives, *kind);
        return installRandom(drives, *kind, files.first());
    }

    const Clock clock;
    LogoDocument document(clock);
    if (!loadDocument(parser.positionalArguments().at(0), document, status))
        return status;
    if (const DriveLocation driveC = drives.location(u'C'); !driveC.ok())
        return ioError(driveC.error);
    const HostPath folder = DriveMap::tempDirectory();
    if (!folder.ok())
        return ioError(folder.error);
    // The process stands in for the window whose handle names the utility's temporary file.
    const QString temporary =
        InstallTempFileName(folder.path, quint64(QCoreApplication::applicationPid()));
    status = saveDocument(document, temporary);
    if (status != kExitOk)
        return status;
    PrintedReport report;
    const InstallResult result = InstallLogoFile(drives, *kind, temporary, report);
    // Each run has a process id of its own, so its file would never be used again.
    QFile::remove(temporary);
    return installStatus(result, report);
}

int runExtract(const QStringList& args)
{
    QCommandLineParser parser;
    const QString command = QStringLiteral("extract");
    parser.addOption({QStringLiteral("as"), QString(), QStringLiteral("kind")});
    addDriveOptions(parser);
    int status = kExitOk;
    if (!parseCommand(parser, command, args, 1, status))
        return status;
    const std::optional<InstallKind> kind = installKind(parser.value(QStringLiteral("as")));
    if (!kind)
        return usageError(command, QStringLiteral("--as takes startup, wait or shutdown"));
    DriveMap drives{SettingsStore()};
    if (!applyDriveOptions(parser, command, drives, status))
        return status;
    const InstalledLogo logo = ReadInstalledLogo(drives, *kind);
    switch (logo.state) {
    case InstalledLogo::State::Found:
        return writeOutput(parser.positionalArguments().at(0), logo.data);
    case InstalledLogo::State::None:
        err() << "quvlogo-tool: " << logo.error << "\n";
        return kExitRefused;
    case InstalledLogo::State::Failed:
        break;
    }
    return ioError(logo.error);
}

int runInfo(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("json"), QString()});
    int status = kExitOk;
    if (!parseCommand(parser, QStringLiteral("info"), args, 1, status))
        return status;
    const QString path = parser.positionalArguments().at(0);
    Bytes data;
    if (!readInput(path, data, status))
        return status;

    const BitmapHeader h = ReadBitmapHeader(data);
    const CheckResult check = CheckBitmap(data);
    const bool saverDraws = IsValidBitmap(data);
    const bool saverLists = IsListableLogo(data);
    const std::uint8_t animStart = readU8(data, kAnimStartOffset);
    const std::optional<LogoInfo> trailer = ReadLogoInfo(data);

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
        json.insert("author", fromFileText(trailer->author));
        json.insert("description", fromFileText(trailer->description));
        json.insert("date", fromFileText(trailer->dateSaved));
    }
    if (parser.isSet(QStringLiteral("json"))) {
        out() << QJsonDocument(json).toJson(QJsonDocument::Indented);
        return kExitOk;
    }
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
    if (json.value("importable").toBool())
        out() << "import:          " << importHint() << "\n";
    if (!trailer) {
        out() << "trailer:         none\n";
        return kExitOk;
    }
    QString description = json.value("description").toString();
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n                 "));
    out() << "author:          " << json.value("author").toString() << "\n"
          << "description:     " << description << "\n"
          << "date:            " << json.value("date").toString() << "\n";
    return kExitOk;
}

int runFrame(const QStringList& args)
{
    QCommandLineParser parser;
    const QString command = QStringLiteral("frame");
    parser.addOption({QStringLiteral("counter"), QString(), QStringLiteral("E")});
    parser.addOption({QStringLiteral("ticks"), QString(), QStringLiteral("K")});
    parser.addOption({QStringLiteral("reverse"), QString()});
    parser.addOption({QStringLiteral("no-loop"), QString()});
    int status = kExitOk;
    if (!parseCommand(parser, command, args, 2, status))
        return status;
    const bool byCounter = parser.isSet(QStringLiteral("counter"));
    const bool byTicks = parser.isSet(QStringLiteral("ticks"));
    if (byCounter == byTicks)
        return usageError(command, QStringLiteral("give either --counter or --ticks"));
    if (byCounter &&
        (parser.isSet(QStringLiteral("reverse")) || parser.isSet(QStringLiteral("no-loop"))))
        return usageError(command, QStringLiteral("--reverse and --no-loop go with --ticks"));

    const QString inPath = parser.positionalArguments().at(0);
    Bytes logo;
    if (byCounter) {
        qint64 counter = 0;
        if (!intOption(parser, command, QStringLiteral("counter"), 0, INT32_MAX, counter, status))
            return status;
        if (!readInput(inPath, logo, status))
            return status;
        if (!IsValidBitmap(logo) || logo.size() < kPixelOffset)
            return refused(inPath, QStringLiteral("not a logo the screen saver can draw"));
        // Only 8-bit pictures animate; the saver brings the counter into range as it redraws.
        const SaverFrame frame = NextSaverFrame(logo[kAnimStartOffset], logo[kNoLoopOffset],
                                                dmRedraw, std::int32_t(counter));
        if (ReadBitmapHeader(logo).bitsPerPixel == 8)
            RotateToShift(std::span(logo).subspan(kPaletteOffset, kPaletteSize),
                          logo[kAnimStartOffset], frame.shift);
    } else {
        qint64 ticks = 0;
        if (!intOption(parser, command, QStringLiteral("ticks"), 0, INT32_MAX, ticks, status))
            return status;
        const Clock clock;
        LogoDocument document(clock);
        if (!loadDocument(inPath, document, status))
            return status;
        const auto animStart = static_cast<std::uint8_t>(document.animStart());
        const int colors = AnimatedColorCount(animStart);
        TestAnimation state{.reverse = parser.isSet(QStringLiteral("reverse")),
                            .noLoop = parser.isSet(QStringLiteral("no-loop"))};
        StartTestAnimation(state, colors);
        // The animation repeats: a loop every N ticks, a No Loop swing every 2 (N - 1) ticks
        // once the first turn at tick N has passed; a long run is cut to its period.
        const qint64 n = std::max(colors, 1);
        const qint64 swing = std::max<qint64>(2 * (n - 1), 1);
        qint64 remaining = ticks;
        if (!state.noLoop)
            remaining %= n;
        else if (remaining > n)
            remaining = n + (remaining - n) % swing;
        // The frame on show, as the window's test animation turns the stored colours.
        std::int64_t shift = 0;
        for (qint64 k = 0; k < remaining; ++k)
            shift += TestAnimationStep(animStart, colors, state);
        logo = document.stream();
        const Bytes table = document.colorTable(shift);
        std::copy(table.begin(), table.end(), logo.begin() + kPaletteOffset);
    }
    return writeOutput(parser.positionalArguments().at(1), logo);
}

int runThumbnail(const QStringList& args)
{
    QCommandLineParser parser;
    const QString command = QStringLiteral("thumbnail");
    int status = kExitOk;
    if (!parseCommand(parser, command, args, 3, status))
        return status;
    const QStringList files = parser.positionalArguments();
    bool ok = false;
    const int size = files.at(2).toInt(&ok);
    if (!ok || size < 1 || size > kMaxThumbnailSize)
        return usageError(
            command,
            QStringLiteral("SIZE takes a whole number from 1 to %1").arg(kMaxThumbnailSize));
    const Clock clock;
    LogoDocument document(clock);
    if (!loadDocument(files.at(0), document, status))
        return status;
    const QImage image = LogoThumbnail(document.stream(), size);
    if (image.isNull())
        return refused(files.at(0), QStringLiteral("the picture could not be decoded"));
    if (!MayReplaceThumbnail(files.at(1)))
        return refused(files.at(1),
                       QStringLiteral("exists and is not a PNG picture; it is not replaced"));
    QString error;
    if (!WriteThumbnail(files.at(1), image, error))
        return ioError(error);
    return kExitOk;
}

int runExport(const QStringList& args)
{
    QCommandLineParser parser;
    const QString command = QStringLiteral("export");
    for (const char* name : {"size", "mode", "delay", "frames", "ticks"})
        parser.addOption({QString::fromLatin1(name), QString(), QStringLiteral("value")});
    int status = kExitOk;
    if (!parseCommand(parser, command, args, 2, status))
        return status;
    const QString inPath = parser.positionalArguments().at(0);
    const QString outPath = parser.positionalArguments().at(1);
    const std::optional<ExportFormat> format = ExportFormatOf(outPath);
    if (!format)
        return usageError(command, QStringLiteral("OUT must end in .gif or .png"));
    const bool gif = *format == ExportFormat::Gif;
    const auto isSet = [&](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    if (!gif && (isSet("delay") || isSet("frames")))
        return usageError(command, QStringLiteral("--delay and --frames go with a .gif"));
    if (gif && isSet("ticks"))
        return usageError(command, QStringLiteral("--ticks goes with a .png"));

    ExportSettings settings;
    settings.format = *format;
    if (isSet("size")) {
        const auto size = ParseExportSize(parser.value(QStringLiteral("size")));
        if (!size)
            return usageError(command, QStringLiteral("--size takes WIDTHxHEIGHT, as 640x480"));
        std::tie(settings.width, settings.height) = *size;
    }
    if (isSet("mode")) {
        settings.mode = AnimationModeNamed(parser.value(QStringLiteral("mode")).toStdString());
        if (!settings.mode)
            return usageError(command,
                              QStringLiteral("--mode takes loop, no-loop, reverse or saver"));
    }
    qint64 value = 0;
    if (isSet("delay")) {
        if (!intOption(parser, command, QStringLiteral("delay"), kMinExportDelayMs,
                       kMaxExportDelayMs, value, status))
            return status;
        settings.delayMs = int(value);
    }
    if (isSet("frames")) {
        if (!intOption(parser, command, QStringLiteral("frames"), 1, kMaxExportFrames, value,
                       status))
            return status;
        settings.frames = int(value);
    }
    if (isSet("ticks") &&
        !intOption(parser, command, QStringLiteral("ticks"), 0, INT32_MAX, settings.ticks, status))
        return status;
    if (const QString problem = ExportSettingsProblem(settings); !problem.isEmpty())
        return usageError(command, problem);

    const Clock clock;
    LogoDocument document(clock);
    if (!loadDocument(inPath, document, status))
        return status;
    const ExportResult result = ExportLogoAnimation(document.stream(), outPath, settings);
    switch (result.status) {
    case ExportResult::Written:
        return kExitOk;
    case ExportResult::Refused:
        err() << "quvlogo-tool: " << result.error << "\n";
        return kExitRefused;
    case ExportResult::Failed:
    case ExportResult::Cancelled:
        break;
    }
    return ioError(result.error);
}

int dispatch(const QStringList& args)
{
    const QString command = args.size() > 1 ? args.at(1) : QString();
    const QStringList rest = args.mid(2);
    if (command.isEmpty()) {
        err() << kUsage;
        return kExitError;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        out() << kUsage;
        return kExitOk;
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        out() << QCoreApplication::applicationName() << " "
              << QCoreApplication::applicationVersion() << "\n"
              << kLicenseNotice;
        return kExitOk;
    }
    if (command == QLatin1String("check"))
        return runCheck(rest);
    if (command == QLatin1String("normalize"))
        return runNormalize(rest);
    if (command == QLatin1String("convert"))
        return runConvert(rest);
    if (command == QLatin1String("import"))
        return runImport(rest);
    if (command == QLatin1String("info"))
        return runInfo(rest);
    if (command == QLatin1String("frame"))
        return runFrame(rest);
    if (command == QLatin1String("export"))
        return runExport(rest);
    if (command == QLatin1String("install"))
        return runInstall(rest);
    if (command == QLatin1String("extract"))
        return runExtract(rest);
    if (command == QLatin1String("thumbnail"))
        return runThumbnail(rest);
    err() << "quvlogo-tool: unknown command '" << command << "'\n"
          << "Run 'quvlogo-tool --help' for the list of commands.\n";
    return kExitError;
}

} // namespace

int runTool(const QStringList& args)
{
    const int status = dispatch(args);
    out().flush();
    err().flush();
    return status;
}

} // namespace quv
