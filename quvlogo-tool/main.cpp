// quvlogo-tool: entry point.
#include "quvlogo-tool/tool_commands.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quvlogo-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUV_VERSION));
    return quv::runTool(QCoreApplication::arguments());
}
