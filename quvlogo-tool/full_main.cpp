// The full quvlogo-tool: every command, with Qt. quvlogo-tool starts it for all but the
// conversions it runs itself.
#include "quvlogo-tool/tool_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>
#include <quv_version.h>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // Drawing an SVG needs fonts, so import runs a windowless GUI application.
    const bool drawing = argc > 1 && std::strcmp(argv[1], "import") == 0;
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
