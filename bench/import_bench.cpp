// Benchmarks of picture import: its time against Qt's decode of the same JPEG, the preview's
// update time, and its colours against ImageMagick's reduction of the same scaled picture.
#include "core/logo_format.h"
#include "picture_import/picture_import.h"
#include "tests/support/picture_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using namespace quv;

// The median of `runs` timings of `work`, in milliseconds.
double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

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

struct Closeness
{
    double deltaE = 0;
    double psnr = 0;
};

Closeness compare(const QImage& reference, const QImage& candidate)
{
    double sumE = 0, sumSq = 0;
    const int w = reference.width(), h = reference.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb a = reference.pixel(x, y), b = candidate.pixel(x, y);
            sumE += ciede2000(toLab(a), toLab(b));
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                sumSq += double(d) * d;
        }
    }
    const double mse = sumSq / (3.0 * w * h);
    return {sumE / (double(w) * h), mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse)};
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

void speed(const QTemporaryDir& dir)
{
    const QString jpeg = dir.filePath(QStringLiteral("photo4000.jpg"));
    test::photoLikePicture(4000, 3000).save(jpeg, "jpeg", 90);
    const double decode = medianMs(5, [&] { QImageReader(jpeg).read(); });
    const double import = medianMs(5, [&] {
        const PictureRead read = ReadPicture(jpeg);
        ImportPicture(read.picture, ImportSettings{});
    });
    std::printf("import 4000x3000 JPEG: %.0f ms, Qt decode alone %.0f ms, ratio %.2f "
                "(target below 5)\n",
                import, decode, import / decode);

    const QImage hd = test::photoLikePicture(1920, 1080, 2);
    ImportSettings settings;
    int step = 0;
    // Each update changes a setting, as the dialog's controls do.
    const std::clock_t cpuStart = std::clock();
    const int runs = 9;
    const double preview = medianMs(runs, [&] {
        settings.dither = (++step % 3) / 2.0;
        settings.speed = kPreviewSpeed;
        ImportPicture(hd, settings);
    });
    // On a busy machine the wall time says more about the other processes than about this.
    const double cpu = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC / runs;
    std::printf("preview update, 1920x1080 source: %.0f ms, %.0f ms of processor time in all "
                "threads (target below 100)\n",
                preview, cpu);
}

void quality(const QTemporaryDir& dir)
{
    std::printf("\nstatic part vs the scaled source, mean CIEDE2000 (lower is closer) and PSNR:\n");
    std::vector<std::pair<QString, QImage>> pictures;
    pictures.emplace_back(QStringLiteral("landscape (generated)"),
                          test::photoLikePicture(1600, 1200, 3));
    // ImageMagick's fractal plasma stands in for a photograph's texture.
    for (int seed : {7, 21}) {
        const QString path = dir.filePath(QStringLiteral("plasma%1.png").arg(seed));
        QProcess::execute(QStringLiteral("convert"),
                          {QStringLiteral("-seed"), QString::number(seed), QStringLiteral("-size"),
                           QStringLiteral("1200x900"), QStringLiteral("plasma:fractal"),
                           QStringLiteral("-blur"), QStringLiteral("0x1"), path});
        pictures.emplace_back(QStringLiteral("plasma seed %1").arg(seed), QImage(path));
    }
    for (const int colors : {20, 128}) {
        const int pictureEntries = 256 - colors;
        for (const auto& [name, picture] : pictures) {
            if (picture.isNull()) {
                std::printf("  %s: not made (is ImageMagick installed?)\n", qPrintable(name));
                continue;
            }
            ImportSettings settings;
            settings.colorsToAnimate = colors;
            settings.band.reset();
            const QImage scaled = PlacePicture(picture, settings.placement, settings.background)
                                      .convertToFormat(QImage::Format_RGB32);
            const QImage ours = logoPicture(QuantiseToLogo(scaled, settings));
            const QString in = dir.filePath(QStringLiteral("scaled.png"));
            const QString out = dir.filePath(QStringLiteral("magick.png"));
            scaled.save(in);
            QProcess::execute(QStringLiteral("convert"),
                              {in, QStringLiteral("-dither"), QStringLiteral("FloydSteinberg"),
                               QStringLiteral("-colors"), QString::number(pictureEntries),
                               QStringLiteral("PNG24:") + out});
            const QImage magick = QImage(out).convertToFormat(QImage::Format_RGB32);
            const Closeness a = compare(scaled, ours);
            const Closeness b = compare(scaled, magick);
            std::printf("  %-22s %3d colours: QuvLogo dE00 %.2f, PSNR %.1f dB | ImageMagick dE00 "
                        "%.2f, PSNR %.1f dB -> %s\n",
                        qPrintable(name), pictureEntries, a.deltaE, a.psnr, b.deltaE, b.psnr,
                        a.deltaE <= b.deltaE ? "as close or closer" : "FARTHER");
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    speed(dir);
    quality(dir);
    return 0;
}
