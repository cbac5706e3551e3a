// quvlogo-tool: entry point. Conversions run here without Qt, so they start as fast as `cat`;
// every other command line runs in the full tool, installed out of the PATH.
#include "quvlogo-tool/quick_commands.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The full tool, found from this program's own file, so a copy or a package unpacked anywhere
// starts its own.
int runFullTool(char* argv[])
{
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string full = QUV_FULL_TOOL;
    if (length > 0) {
        const std::string path(self, std::size_t(length));
        full = path.substr(0, path.rfind('/') + 1) + full;
    }
    ::execv(full.c_str(), argv);
    std::fprintf(stderr, "quvlogo-tool: cannot start %s: %s; reinstall quvlogo-tool\n",
                 full.c_str(), std::strerror(errno));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // The system's texts of errors in the user's language, as the full tool gives them.
    std::setlocale(LC_ALL, "");
    if (const std::optional<int> status = quv::runQuickly(argc, argv))
        return *status;
    return runFullTool(argv);
}
