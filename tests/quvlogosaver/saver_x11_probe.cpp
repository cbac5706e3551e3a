// Helper of the saver's end-to-end test under Xvfb:
//   setup DIR SIZE    writes DIR/logo.sys (one colour) and DIR/user.reg listing it at that size;
//                     prints the logo's colour as RRGGBB
//   cycling DIR SIZE  the same with a logo whose every pixel cycles through distinct colours
//   logos DIR COUNT   writes COUNT boot logos with a cycling band, DIR/logo0.sys, ..., and
//                     DIR/user.reg listing them with every other setting at its default
//   window W H [B]    maps a W x H window with a child of the same size less a border of B
//                     pixels; prints the child's id, then the window's, and keeps both until
//                     the helper is killed
//   box X Y W H [WIN] prints the bounding box "x y w h" of the non-black pixels of that part of
//                     the screen, or of the window WIN, and the colour RRGGBB at its centre
//                     ("none" when all is black)
//   count RRGGBB X Y W H [WIN]
//                     prints how many pixels of that area have that colour
#include "core/logo_format.h"
#include "platform/settings_store.h"
#include "saver_engine/saver_settings.h"
#include "tests/support/bitmap_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr std::uint8_t kLogoEntry = 200;
// The cycling logo's range: every entry from here up has a colour of its own, none black.
constexpr int kCyclingStart = 16;

int usage()
{
    std::fprintf(stderr,
                 "usage: saver_x11_probe setup DIR SIZE | cycling DIR SIZE | logos DIR COUNT | "
                 "window W H [B] | box X Y W H [WIN] | count RRGGBB X Y W H [WIN]\n");
    return 2;
}

int setup(const QString& dir, int size, bool cycling)
{
    quv::Bytes logo = quv::test::makeBitmap({.width = 320, .height = 400}, [&](int x, int row) {
        return cycling ? std::uint8_t(kCyclingStart + (x + row) % (256 - kCyclingStart))
                       : kLogoEntry;
    });
    logo[quv::kAnimStartOffset] = cycling ? kCyclingStart : 0;
    QFile file(dir + "/logo.sys");
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(logo.data()),
                                                       qint64(logo.size())) != qint64(logo.size()))
        return 1;
    file.close();
    const quv::SettingsStore store(dir + "/user.reg");
    auto settings = store.openKey(quv::saverSettingsKey(), true);
    auto logos = store.openKey(quv::saverLogosKey(), true);
    if (!settings || !logos || !settings->writeInteger("LogoSize", size) ||
        !logos->writeString("0", file.fileName()))
        return 1;
    if (!cycling) {
        const std::uint32_t c = quv::test::fixtureColor(kLogoEntry);
        std::printf("%02x%02x%02x\n", c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF);
    }
    return 0;
}

// A picture like a boot logo's: rings of a static gradient over a band of cycling colours along
// the bottom, which each logo cycles over its own number of entries.
quv::Bytes bootLogo(int which)
{
    const int cycling = 24 + 16 * (which % 4);
    const int animStart = 256 - cycling;
    quv::Bytes logo = quv::test::makeBitmap({.width = 320, .height = 400}, [&](int x, int row) {
        if (row < 40)
            return std::uint8_t(animStart + (x / 6 + row / 8 + which) % cycling);
        const int dx = x - 160;
        const int dy = row - 240;
        return std::uint8_t(1 + (dx * dx + dy * dy) / 97 % (animStart - 1));
    });
    for (int k = 0; k < 256; ++k) {
        const bool band = k >= animStart;
        const int t = band ? (k - animStart) * 255 / cycling : k;
        const int r = band ? (t * 3 + which * 40) % 256 : t / 3;
        const int g = band ? 255 - t : (t * 2 + which * 50) % 256;
        const int b = band ? t : 255 - t / 2;
        quv::writeU32(logo, quv::kPaletteOffset + 4 * k, std::uint32_t(b | g << 8 | r << 16));
    }
    logo[quv::kAnimStartOffset] = std::uint8_t(animStart);
    return logo;
}

int logos(const QString& dir, int count)
{
    const quv::SettingsStore store(dir + "/user.reg");
    auto list = store.openKey(quv::saverLogosKey(), true);
    if (!list)
        return 1;
    for (int i = 0; i < count; ++i) {
        const quv::Bytes logo = bootLogo(i);
        QFile file(dir + QStringLiteral("/logo%1.sys").arg(i));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(logo.data()), qint64(logo.size())) !=
                qint64(logo.size()) ||
            !list->writeString(QString::number(i), file.fileName()))
            return 1;
    }
    return 0;
}

xcb_connection_t* connect(xcb_screen_t*& screen)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return nullptr;
    screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return connection;
}

int window(int width, int height, int border)
{
    xcb_screen_t* screen = nullptr;
    xcb_connection_t* c = connect(screen);
    if (!c)
        return 1;
    const std::uint32_t values[] = {screen->white_pixel};
    const xcb_window_t top = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, top, screen->root, 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    const xcb_window_t child = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, child, top, 0, 0, width - 2 * border,
                      height - 2 * border, border, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(c, child);
    xcb_map_window(c, top);
    xcb_flush(c);
    std::printf("%u\n%u\n", child, top);
    std::fflush(stdout);
    // The windows live until the helper is killed.
    for (;;)
        ::pause();
}

// The pixels of an area of the window (the root when 0), row by row; empty on failure.
std::vector<std::uint32_t> pixelsOf(int x, int y, int width, int height, xcb_window_t window)
{
    xcb_screen_t* screen = nullptr;
    xcb_connection_t* c = connect(screen);
    if (!c)
        return {};
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window ? window : screen->root, std::int16_t(x),
                      std::int16_t(y), std::uint16_t(width), std::uint16_t(height), ~0u),
        nullptr);
    std::vector<std::uint32_t> pixels;
    if (image && xcb_get_image_data_length(image) >= width * height * 4) {
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(data[i] & 0xFFFFFF);
    }
    std::free(image);
    xcb_disconnect(c);
    return pixels;
}

int count(std::uint32_t colour, int x, int y, int width, int height, xcb_window_t window)
{
    const std::vector<std::uint32_t> pixels = pixelsOf(x, y, width, height, window);
    if (pixels.empty())
        return 1;
    std::printf("%td\n", std::count(pixels.begin(), pixels.end(), colour));
    return 0;
}

int box(int x, int y, int width, int height, xcb_window_t window)
{
    const std::vector<std::uint32_t> pixels = pixelsOf(x, y, width, height, window);
    if (pixels.empty())
        return 1;
    int left = width, top = height, right = -1, bottom = -1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (pixels[row * width + column] == 0)
                continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0) {
        std::printf("none\n");
    } else {
        const std::uint32_t centre = pixels[(top + bottom) / 2 * width + (left + right) / 2];
        std::printf("%d %d %d %d %06x\n", x + left, y + top, right - left + 1, bottom - top + 1,
                    centre);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && (args[0] == "setup" || args[0] == "cycling"))
        return setup(args[1], args[2].toInt(), args[0] == "cycling");
    if (args.size() == 3 && args[0] == "logos")
        return logos(args[1], args[2].toInt());
    if ((args.size() == 3 || args.size() == 4) && args[0] == "window")
        return window(args[1].toInt(), args[2].toInt(), args.value(3).toInt());
    if ((args.size() == 6 || args.size() == 7) && args[0] == "count")
        return count(args[1].toUInt(nullptr, 16), args[2].toInt(), args[3].toInt(), args[4].toInt(),
                     args[5].toInt(), args.value(6).toUInt(nullptr, 0));
    if ((args.size() == 5 || args.size() == 6) && args[0] == "box")
        return box(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt(),
                   args.value(5).toUInt(nullptr, 0));
    return usage();
}
