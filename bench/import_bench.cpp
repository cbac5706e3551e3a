// Benchmarks of picture import, each next to its anchor measured in the same run:
// - quvlogo-tool import against vipsthumbnail --size 320x400 on the same pictures, as whole
//   processes run in turn: wall time and peak memory;
// - the hostile pictures of the import tests and their kin: how long their refusal takes, and its
//   peak memory;
// - the colours: mean CIEDE2000 of the imported logo against ImageMagick's -resize 320x400! of
//   the picture, next to the former import of the whole decoded picture (Qt's smooth scaling,
//   libimagequant on every pixel), and against ImageMagick's own colour reduction;
// - QuvLogo's import dialog: the memory it holds while open and its reading's peak, against
//   vipsthumbnail's peak on the same picture, and how soon its preview follows a change.
// Usage: import_bench [TOOL] (import_bench --dialog PICTURE measures one dialog). Needs
// vipsthumbnail (libvips-tools) and ImageMagick's convert; the photograph is
// Kleiber_by_Lukas_Baubkus.jpg of lomiri-wallpapers-20.04 (install-deps --bench).
#include "bench/process_run.h"
#include "core/logo_format.h"
#include "picture_import/picture_import.h"
#include "quvlogo/import_dialog.h"
#include "quvlogo/logo_preview.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/utility_windows.h"
#include "tests/support/picture_fixture.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <libimagequant.h>
#include <omp.h>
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
using quv::bench::runOnce;

using namespace quv;

const char kVips[] = "/usr/bin/vipsthumbnail";
const char kImageMagick[] = "/usr/bin/convert";
const char kPhotograph[] = "/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg";
constexpr int kRounds = 11;
constexpr int kHostileRounds = 3;
// The goals: the tool's wall time at most vipsthumbnail's, its peak at most 8 MB above.
constexpr double kPeakAllowanceMb = 8;
// The colours of a logo no farther from the scaled picture than the former import's, within 2%.
constexpr double kQualityAllowance = 1.02;
constexpr double kPreviewGoalMs = 100;
// The dialog's nine changes are made this many times; each change's time is its median.
constexpr int kPreviewRounds = 3;

// ---- Whole processes ----

struct Command
{
    std::string name;
    std::vector<std::string> argv;
    std::vector<Run> runs;

    double wall() const
    {
        std::vector<double> v;
        for (const Run& r : runs)
            v.push_back(r.wallMs);
        return median(v);
    }
    double peak() const
    {
        std::vector<double> v;
        for (const Run& r : runs)
            v.push_back(r.peakMb);
        return median(v);
    }
    double cpu() const
    {
        std::vector<double> v;
        for (const Run& r : runs)
            v.push_back(r.cpuMs);
        return median(v);
    }
};

// Runs the commands in turn, round after round, so that a drift of the shared machine's speed
// falls on all of them alike; one warm-up run each first.
void measure(std::vector<Command>& commands, int rounds)
{
    for (Command& c : commands)
        runOnce(c.argv);
    for (int round = 0; round < rounds; ++round) {
        for (Command& c : commands)
            c.runs.push_back(runOnce(c.argv));
    }
}

// The median of the ratios of the wall times of the rounds run side by side.
double pairedWallRatio(const Command& a, const Command& b)
{
    std::vector<double> ratios;
    for (std::size_t k = 0; k < std::min(a.runs.size(), b.runs.size()); ++k)
        ratios.push_back(a.runs[k].wallMs / b.runs[k].wallMs);
    return median(ratios);
}

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    return 0;
}

double fileKb(const QString& path)
{
    return double(QFileInfo(path).size()) / 1e3;
}

// Writes a file in a child process, so that building it in memory leaves this process's own
// peak, the floor of every peak it measures, as small as it is.
void makeFile(const QString& path, const std::function<QByteArray()>& make)
{
    const pid_t pid = fork();
    if (pid == 0) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(make());
        file.close();
        _exit(0);
    }
    waitpid(pid, nullptr, 0);
}

// Pixels of the grey 16000x16000 picture: a gradient down the left half, its opposite right.
void greyRow(quint32 y, std::vector<quint8>& row)
{
    const quint8 v = quint8(y * 255 / 16000);
    std::fill(row.begin(), row.begin() + std::ptrdiff_t(row.size() / 2), v);
    std::fill(row.begin() + std::ptrdiff_t(row.size() / 2), row.end(), quint8(255 - v));
}

// Stripes of 64 rows, black and white: averaged, an even grey.
void stripeRow(quint32 y, std::vector<quint8>& row)
{
    std::fill(row.begin(), row.end(), quint8((y / 64) % 2 ? 255 : 0));
}

struct Picture
{
    QString name;
    QString path;
    bool goal;                 // one the goals are set on; the others are measured for comparison
    std::vector<Command> runs; // the tool's, then vipsthumbnail's
};

const char* verdict(bool goal, bool met)
{
    return !goal ? "compared" : met ? "met" : "MISSED";
}

void toolAgainstVips(const std::string& tool, const QString& outputs,
                     std::vector<Picture>& pictures)
{
    std::printf("\nquvlogo-tool import IN OUT against vipsthumbnail IN --size 320x400, whole "
                "processes in turn, medians of %d\n",
                kRounds);
    std::printf("  %-40s %8s %8s %6s %6s %8s %8s %8s %8s %6s\n", "picture", "tool ms", "vips ms",
                "ratio", "paired", "tool cpu", "vips cpu", "tool MB", "vips MB", "+MB");
    for (Picture& p : pictures) {
        const std::string in = p.path.toStdString();
        p.runs = {{"tool", {tool, "import", in, (outputs + "/out.sys").toStdString()}, {}},
                  {"vips",
                   {kVips, in, "--size", "320x400", "-o", (outputs + "/out.jpg").toStdString()},
                   {}}};
        measure(p.runs, kRounds);
        const Command& ours = p.runs[0];
        const Command& vips = p.runs[1];
        const double ratio = ours.wall() / vips.wall();
        const double extra = ours.peak() - vips.peak();
        std::printf("  %-40s %8.1f %8.1f %6.3f %6.3f %8.1f %8.1f %8.1f %8.1f %+6.1f  time %s, "
                    "memory %s%s\n",
                    qPrintable(p.name), ours.wall(), vips.wall(), ratio,
                    pairedWallRatio(ours, vips), ours.cpu(), vips.cpu(), ours.peak(), vips.peak(),
                    extra, verdict(p.goal, ratio <= 1), verdict(p.goal, extra <= kPeakAllowanceMb),
                    ours.runs.front().status ? " (the tool FAILED)" : "");
    }
    std::printf(
        "  ratio: of the median wall times; paired: the median of the ratios of the rounds run "
        "side by side;\n  cpu: the processor time of all threads, ms\n  goals, on the 6000x4000 "
        "JPEG and the "
        "grey PNG: time ratio at most 1, peak at most vipsthumbnail's + %.0f MB\n",
        kPeakAllowanceMb);
}

struct Hostile
{
    QString name;
    QString file;
    bool imports; // the largest picture that may be read, and a tiny frame on a huge screen
    std::function<QByteArray()> make;
};

void hostilePictures(const std::string& tool, const QString& folder, const QString& outputs)
{
    const std::vector<Hostile> cases = {
        {"PNG declaring 40000x40000, no data", "huge.png", false,
         [] { return test::pngDeclaring(40000, 40000); }},
        {"PNG bomb, 1 bit 32768x32769", "bomb.png", false,
         [] { return test::greyPng(32768, 32769, 1, stripeRow); }},
        {"PNG, 1 bit 32768x32768 (the most read)", "largest.png", true,
         [] { return test::greyPng(32768, 32768, 1, stripeRow); }},
        {"PNG declaring 30000x30000, cut short", "short.png", false,
         [] { return test::pngDeclaring(30000, 30000); }},
        {"grey 16000x16000 PNG cut in half", "half.png", false,
         [] {
             const QByteArray png = test::greyPng(16000, 16000, 8, greyRow);
             return png.left(png.size() / 2);
         }},
        {"GIF, 1x1 frame on a 65535x65535 screen", "screen.gif", true,
         [] {
             return test::gifFrame(QSize(65535, 65535), QRect(0, 0, 1, 1),
                                   [](int, int) { return 1; });
         }},
        {"progressive JPEG declaring 65500x65500", "huge.jpg", false,
         [] { return test::jpegDeclaring(65500, 65500, true); }},
        {"baseline JPEG declaring 65500x65500, cut", "short.jpg", false,
         [] { return test::jpegDeclaring(65500, 65500, false); }},
    };
    std::printf("\nHostile pictures: quvlogo-tool import, medians of %d\n", kHostileRounds);
    std::printf("  %-44s %9s %9s %9s  %s\n", "picture", "KB", "wall ms", "peak MB", "outcome");
    for (const Hostile& h : cases) {
        const QString path = folder + u'/' + h.file;
        makeFile(path, h.make);
        std::vector<Command> c = {
            {"tool",
             {tool, "import", path.toStdString(), (outputs + "/hostile.sys").toStdString()},
             {}}};
        measure(c, kHostileRounds);
        const int status = c[0].runs.front().status;
        const bool expected = h.imports ? status == 0 : status == 1;
        const QString outcome = status == 0   ? QStringLiteral("imported")
                                : status == 1 ? QStringLiteral("refused")
                                              : QStringLiteral("ended with status %1").arg(status);
        std::printf("  %-44s %9.1f %9.1f %9.1f  %s%s\n", qPrintable(h.name), fileKb(path),
                    c[0].wall(), c[0].peak(), qPrintable(outcome),
                    expected ? "" : ", NOT EXPECTED");
        QFile::remove(path);
    }
}

// ---- Colours ----

struct Lab
{
    double l, a, b;
};

double linear(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab toLab(QRgb rgb)
{
    const double r = linear(qRed(rgb)), g = linear(qGreen(rgb)), b = linear(qBlue(rgb));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation).
double ciede2000(const Lab& p, const Lab& q)
{
    constexpr double pi = 3.14159265358979323846;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cm = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    const auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = std::atan2(b, a) * 180 / pi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dl = q.l - p.l, dc = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(dh * pi / 360);
    const double lm = (p.l + q.l) / 2, cpm = (cp1 + cp2) / 2;
    double hm = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hm = (h1 + h2) / 2;
        else
            hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos((hm - 30) * pi / 180) +
                     0.24 * std::cos(2 * hm * pi / 180) + 0.32 * std::cos((3 * hm + 6) * pi / 180) -
                     0.20 * std::cos((4 * hm - 63) * pi / 180);
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cpm, 7) / (std::pow(cpm, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
    const double sc = 1 + 0.045 * cpm, sh = 1 + 0.015 * cpm * t;
    const double rt = -std::sin(2 * dTheta * pi / 180) * rc;
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dc / sc) * (dH / sh));
}

// The mean CIEDE2000 between two pictures of one size.
double meanDeltaE(const QImage& reference, const QImage& candidate)
{
    double sum = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x)
            sum += ciede2000(toLab(reference.pixel(x, y)), toLab(candidate.pixel(x, y)));
    }
    return sum / (double(reference.width()) * reference.height());
}

// The picture a logo shows with its stored colours.
QImage logoPicture(const Bytes& logo)
{
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            const int e = logo[kPixelOffset + std::size_t(kLogoHeight - 1 - y) * kLogoWidth + x];
            const std::size_t at = kPaletteOffset + 4 * std::size_t(e);
            image.setPixel(x, y, qRgb(logo[at + 2], logo[at + 1], logo[at]));
        }
    }
    return image;
}

// The former import: the whole picture decoded, reduced by Qt's smooth scaling into the frame.
QImage formerStretch(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage whole = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage canvas(kLogoWidth, kLogoHeight, QImage::Format_RGBA8888);
    canvas.fill(Qt::black);
    QPainter(&canvas).drawImage(
        0, 0,
        whole.scaled(kLogoWidth, kLogoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return canvas;
}

// The former colour reduction of a placed frame without a band: libimagequant at speed 4 on every
// pixel of the frame, each of full importance, the black background a fixed colour, full
// Floyd-Steinberg dithering.
QImage formerColours(const QImage& canvas, int entries)
{
    omp_set_num_threads(1);
    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, entries);
    liq_set_speed(attr, 4);
    liq_image* image = liq_image_create_rgba(attr, canvas.constBits(), kLogoWidth, kLogoHeight, 0);
    std::vector<unsigned char> importance(std::size_t(kLogoWidth) * kLogoHeight, 255);
    liq_image_set_importance_map(image, importance.data(), importance.size(), LIQ_COPY_PIXELS);
    liq_image_add_fixed_color(image, liq_color{0, 0, 0, 255});
    liq_result* result = nullptr;
    QImage picture(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    if (liq_image_quantize(image, attr, &result) == LIQ_OK) {
        liq_set_dithering_level(result, 1.0f);
        std::vector<unsigned char> indices(std::size_t(kLogoWidth) * kLogoHeight);
        liq_write_remapped_image(result, image, indices.data(), indices.size());
        const liq_palette* palette = liq_get_palette(result);
        for (int y = 0; y < kLogoHeight; ++y) {
            for (int x = 0; x < kLogoWidth; ++x) {
                const liq_color& c = palette->entries[indices[std::size_t(y) * kLogoWidth + x]];
                picture.setPixel(x, y, qRgb(c.r, c.g, c.b));
            }
        }
        liq_result_destroy(result);
    }
    liq_image_destroy(image);
    liq_attr_destroy(attr);
    return picture;
}

struct ColourPicture
{
    QString name;
    QString path;
    bool goal = false;
};

void quality(const QTemporaryDir& dir, const std::vector<ColourPicture>& pictures)
{
    std::printf("\nColours: mean CIEDE2000 against ImageMagick's -resize 320x400! of the picture "
                "(lower is closer), Stretch, no band\n");
    std::printf("  %-34s %7s %8s %8s %8s %9s\n", "picture", "colours", "former", "import", "ratio",
                "IM quant");
    const QString reference = dir.filePath(QStringLiteral("reference.png"));
    const QString scaled = dir.filePath(QStringLiteral("scaled.png"));
    const QString magick = dir.filePath(QStringLiteral("magick.png"));
    for (const auto& [name, path, goal] : pictures) {
        QProcess::execute(QString::fromLatin1(kImageMagick),
                          {path, QStringLiteral("-resize"), QStringLiteral("320x400!"),
                           QStringLiteral("PNG24:") + reference});
        const QImage target = QImage(reference).convertToFormat(QImage::Format_RGB32);
        const QImage former = formerStretch(path);
        const PictureRead read = ReadPicture(path, Placement::Stretch);
        if (target.isNull() || former.isNull() || !read.ok()) {
            std::printf("  %s: not measured (%s)\n", qPrintable(name), qPrintable(read.error));
            continue;
        }
        const QImage placed = PlacePicture(read.picture, Placement::Stretch, Qt::black);
        placed.save(scaled);
        for (const int colors : {20, 128}) {
            ImportSettings settings;
            settings.placement = Placement::Stretch;
            settings.colorsToAnimate = colors;
            settings.band.reset();
            const double before = meanDeltaE(target, formerColours(former, 256 - colors));
            const double after = meanDeltaE(target, logoPicture(QuantiseToLogo(placed, settings)));
            // ImageMagick's own colour reduction of the same placed picture, for scale.
            QProcess::execute(QString::fromLatin1(kImageMagick),
                              {scaled, QStringLiteral("-dither"), QStringLiteral("FloydSteinberg"),
                               QStringLiteral("-colors"), QString::number(256 - colors),
                               QStringLiteral("PNG24:") + magick});
            const double im =
                meanDeltaE(target, QImage(magick).convertToFormat(QImage::Format_RGB32));
            std::printf("  %-34s %7d %8.3f %8.3f %8.3f %9.3f  %s\n", qPrintable(name), 256 - colors,
                        before, after, after / before, im,
                        verdict(goal && colors == 20, after <= before * kQualityAllowance));
        }
    }
    std::printf("  goal, at 236 colours (20 to animate, the default) on the landscape, the plasmas "
                "and the photograph: import at most the former's x %.2f\n",
                kQualityAllowance);
}

// ---- The import dialog ----

long rssKb()
{
    return statusKb("VmRSS:");
}

struct DialogFigures
{
    double heldMb = 0;
    double readingPeakMb = 0;
    double openMb = 0;
    std::vector<double> previewMs;
};

// Opens `path` in QuvLogo, whose import dialog then shows; measures it and cancels it.
DialogFigures measureDialog(MainWindow& main, const QString& path)
{
    DialogFigures figures;
    QApplication::processEvents();
    const long before = rssKb();
    // The peak from here on: writing 5 to clear_refs starts the high-water mark afresh.
    std::ofstream("/proc/self/clear_refs") << "5";
    QTimer::singleShot(0, &main, [&] {
        auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            std::printf("  the import dialog did not open\n");
            return;
        }
        QApplication::processEvents();
        figures.heldMb = double(rssKb() - before) / 1e3 * 1.024;
        figures.readingPeakMb = double(statusKb("VmHWM:") - before) / 1e3 * 1.024;
        figures.openMb = double(rssKb()) / 1e3 * 1.024;
        // Each change as a user makes it; the time until the preview shows the new logo.
        auto* dither = dialog->findChild<QSlider*>("ditherSlider");
        auto* placement = dialog->findChild<QComboBox*>("placementBox");
        auto* colors = dialog->findChild<QSpinBox*>("colorsToAnimateSpin");
        auto* noLoop = dialog->findChild<QCheckBox*>("noLoopCheck");
        auto* previewTimer = dialog->findChild<QTimer*>("previewTimer");
        const std::vector<std::function<void()>> changes = {
            [=] { dither->setValue(40); },          [=] { placement->setCurrentIndex(1); },
            [=] { colors->setValue(64); },          [=] { placement->setCurrentIndex(2); },
            [=] { dither->setValue(0); },           [=] { noLoop->toggle(); },
            [=] { placement->setCurrentIndex(0); }, [=] { colors->setValue(20); },
            [=] { dither->setValue(100); },
        };
        for (int round = 0; round < kPreviewRounds; ++round) {
            for (const auto& change : changes) {
                QElapsedTimer timer;
                timer.start();
                change();
                // The change starts the preview's timer; the preview is made when it has run, and
                // shown by the repaint that it asks for.
                while (previewTimer->isActive())
                    QApplication::processEvents();
                QApplication::processEvents();
                figures.previewMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        }
        dialog->reject();
    });
    main.loadLogo(path);
    return figures;
}

// In a process of its own (import_bench --dialog PICTURE): QuvLogo's main window, a first dialog
// of a small picture so that what any dialog loads once is not counted, then the dialog of
// PICTURE. Prints its figures on one line: held MB, reading's peak MB, the process's size while
// it is open in MB, and the preview times in ms.
int dialogProcess(int argc, char* argv[], const QString& picture)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    quv::ScriptedDialogs dialogs;
    Clock clock;
    const UtilityWindows windows = CreateUtilityWindows(
        {dialogs, SettingsStore(dir.filePath(QStringLiteral("user.reg"))), clock, {}},
        std::make_unique<SplashScreen>());
    MainWindow* main = windows.mainWindow.get();
    main->show();
    QApplication::processEvents();
    const QString small = dir.filePath(QStringLiteral("small.png"));
    test::photoLikePicture(64, 48).save(small);
    measureDialog(*main, small);
    const DialogFigures f = measureDialog(*main, picture);
    std::printf("%.2f %.2f %.2f", f.heldMb, f.readingPeakMb, f.openMb);
    for (const double ms : f.previewMs)
        std::printf(" %.2f", ms);
    std::printf("\n");
    main->close();
    return 0;
}

void dialog(const std::vector<Picture>& pictures)
{
    std::printf("\nQuvLogo's import dialog (offscreen, a process for each picture), against "
                "vipsthumbnail's peak on the same picture\n");
    std::printf("  %-40s %8s %8s %8s %8s %10s %8s\n", "picture", "held MB", "read MB", "open MB",
                "vips MB", "preview ms", "at most");
    for (const Picture& p : pictures) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--dialog"), p.path});
        child.waitForFinished(-1);
        const QStringList values =
            QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
        if (values.size() < 4) {
            std::printf("  %-40s not measured\n", qPrintable(p.name));
            continue;
        }
        std::vector<double> previewMs;
        for (qsizetype i = 3; i < values.size(); ++i)
            previewMs.push_back(values[i].toDouble());
        const double held = values[0].toDouble(), read = values[1].toDouble();
        const double vips = p.runs.size() > 1 ? p.runs[1].peak() : 0;
        const double limit = vips + kPeakAllowanceMb;
        // The slowest change, each change's time the median of its rounds.
        const std::size_t changes = previewMs.size() / kPreviewRounds;
        double slowest = 0;
        for (std::size_t k = 0; k < changes; ++k) {
            std::vector<double> rounds;
            for (int round = 0; round < kPreviewRounds; ++round)
                rounds.push_back(previewMs[std::size_t(round) * changes + k]);
            slowest = std::max(slowest, median(rounds));
        }
        std::printf("  %-40s %8.1f %8.1f %8.1f %8.1f %10.1f %8.1f  memory %s, preview %s\n",
                    qPrintable(p.name), held, read, values[2].toDouble(), vips, median(previewMs),
                    slowest, held <= limit && read <= limit ? "met" : "MISSED",
                    slowest <= kPreviewGoalMs ? "met" : "MISSED");
    }
    std::printf("  held: the process's growth while the dialog is open; read: its peak's growth "
                "while the picture was read;\n  open: the whole process while the dialog is "
                "open. preview: the median of all changes, and the slowest change (its median "
                "of %d rounds).\n  Goals: held and read at most vipsthumbnail's peak + %.0f MB; "
                "every preview within %.0f ms of its change\n",
                kPreviewRounds, kPeakAllowanceMb, kPreviewGoalMs);
}

} // namespace

int main(int argc, char* argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && std::strcmp(argv[1], "--dialog") == 0)
        return dialogProcess(argc, argv, QString::fromLocal8Bit(argv[2]));
    const std::string tool = argc > 1 ? argv[1] : QUV_TOOL;
    if (access(kVips, X_OK) != 0 || access(kImageMagick, X_OK) != 0) {
        std::fprintf(stderr,
                     "import_bench: needs %s (libvips-tools) and %s (imagemagick); "
                     "scripts/install-deps --bench installs them\n",
                     kVips, kImageMagick);
        return 1;
    }
    QTemporaryDir dir;
    // Outputs on a memory file system where there is one, so that the disk's sync time, which
    // the tool waits for and vipsthumbnail does not, stays out of the times.
    QTemporaryDir memory(QStringLiteral("/dev/shm/quv-import-bench-XXXXXX"));
    const QString outputs = memory.isValid() ? memory.path() : dir.path();

    // Pictures and processes first, while this program is small: a child's peak reads no lower
    // than its parent's size at the fork.
    std::vector<Picture> pictures;
    const auto add = [&](const QString& name, const QString& file, bool goal,
                         const std::function<QByteArray()>& make) {
        const QString path = dir.filePath(file);
        makeFile(path, make);
        pictures.push_back(
            {QStringLiteral("%1 (%2 KB)").arg(name).arg(fileKb(path), 0, 'f', 0), path, goal, {}});
    };
    // Soft, as a camera's photograph often is, and about the size of the one the goals were set
    // on; then one with fine grain everywhere, five times the data to decode.
    add(QStringLiteral("6000x4000 JPEG, soft"), QStringLiteral("soft6000.jpg"), true, [] {
        return test::encodePicture(
            test::photoLikePicture(750, 500, 5)
                .scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            "jpeg", 80);
    });
    add(QStringLiteral("6000x4000 JPEG, grainy"), QStringLiteral("grainy6000.jpg"), false,
        [] { return test::encodePicture(test::photoLikePicture(6000, 4000, 5), "jpeg", 92); });
    add(QStringLiteral("16000x16000 grey PNG"), QStringLiteral("grey16000.png"), true,
        [] { return test::greyPng(16000, 16000, 8, greyRow); });
    add(QStringLiteral("16000x16000 1-bit PNG"), QStringLiteral("bits16000.png"), false,
        [] { return test::greyPng(16000, 16000, 1, stripeRow); });
    if (QFile::exists(QString::fromLatin1(kPhotograph))) {
        pictures.push_back({QStringLiteral("6028x3391 photograph JPEG (%1 KB)")
                                .arg(fileKb(QString::fromLatin1(kPhotograph)), 0, 'f', 0),
                            QString::fromLatin1(kPhotograph),
                            false,
                            {}});
    } else {
        std::printf("no photograph: %s is installed by scripts/install-deps --bench\n",
                    kPhotograph);
    }
    std::printf("quvlogo-tool: %s\npeaks read no lower than this program's own, %.1f MB\n",
                tool.c_str(), double(statusKb("VmHWM:")) * 1.024 / 1e3);
    toolAgainstVips(tool, outputs, pictures);
    hostilePictures(tool, dir.path(), outputs);

    QApplication app(argc, argv);
    std::vector<ColourPicture> colourPictures;
    const QString landscape = dir.filePath(QStringLiteral("landscape.png"));
    test::photoLikePicture(1600, 1200, 3).save(landscape);
    colourPictures.push_back({QStringLiteral("landscape 1600x1200 PNG"), landscape, true});
    // ImageMagick's fractal plasma stands in for a photograph's texture.
    for (const int seed : {7, 21}) {
        const QString path = dir.filePath(QStringLiteral("plasma%1.png").arg(seed));
        QProcess::execute(QString::fromLatin1(kImageMagick),
                          {QStringLiteral("-seed"), QString::number(seed), QStringLiteral("-size"),
                           QStringLiteral("1200x900"), QStringLiteral("plasma:fractal"),
                           QStringLiteral("-blur"), QStringLiteral("0x1"), path});
        colourPictures.push_back(
            {QStringLiteral("plasma seed %1, 1200x900 PNG").arg(seed), path, true});
    }
    if (QFile::exists(QString::fromLatin1(kPhotograph)))
        colourPictures.push_back(
            {QStringLiteral("6028x3391 photograph JPEG"), QString::fromLatin1(kPhotograph), true});
    colourPictures.push_back({QStringLiteral("6000x4000 JPEG, soft"), pictures[0].path, false});
    colourPictures.push_back({QStringLiteral("6000x4000 JPEG, grainy"), pictures[1].path, false});
    quality(dir, colourPictures);
    dialog(pictures);
    return 0;
}
