// quvlogo-tool: entry point.
#include "quvlogo-tool/tool_commands.h"

#include <QCoreApplication>
#include <quv_version.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(quv::kToolProgram));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(quv::kVersion));
    return quv::runTool(QCoreApplication::arguments());
}
