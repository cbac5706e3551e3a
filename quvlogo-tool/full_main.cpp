// The full quvlogo-tool: every command, with Qt. quvlogo-tool starts it for all but the
// conversions it runs itself.
#include "quvlogo-tool/tool_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <quv_version.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Whether the file may be one that Qt reads as SVG: compressed, or markup in its first bytes.
bool maybeSvg(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    char start[64];
    const ssize_t n = ::read(fd, start, sizeof start);
    ::close(fd);
    return n >= 2 && ((start[0] == '\x1f' && start[1] == '\x8b') ||
                      std::memchr(start, '<', std::size_t(n)) != nullptr);
}

// Drawing an SVG needs fonts, so an import of one runs a windowless GUI application; every other
// command starts faster without. Any argument naming such a file counts.
bool drawsSvg(int argc, char* argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "import") != 0)
        return false;
    for (int i = 2; i < argc; ++i) {
        if (argv[i][0] != '-' && maybeSvg(argv[i]))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool drawing = drawsSvg(argc, argv);
    if (drawing && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = drawing
                                                ? std::make_unique<QGuiApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(quv::kToolProgram));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(quv::kVersion));
    // The arguments as bytes: Qt's own list would turn those of a file name that are not UTF-8
    // into U+FFFD.
    return quv::runTool(std::vector<std::string>(argv + 1, argv + argc));
}
