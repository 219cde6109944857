// The running program's own file, its command line and the tick count.
#include "platform/win_kernel.h"
#include "platform/system/internal_libraries.h"
#include "platform/system/internal_shell_text.h"
#include "platform/window/internal_window.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace tubrix_platform;

namespace {
std::string programPath()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string quotedWhenBlank(const std::string& word)
{
    return word.find(' ') == std::string::npos ? word : '"' + word + '"';
}

// argv as the process received it, from /proc (NUL-separated words).
std::string commandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string line, word;
    for (char c : raw) {
        if (c != '\0') {
            word += c;
            continue;
        }
        if (!line.empty())
            line += ' ';
        line += quotedWhenBlank(word);
        word.clear();
    }
    return line;
}
}  // namespace

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD capacity)
{
    std::string path = module ? shellarea::libraryPath(module) : programPath();
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        if (buffer && capacity > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<DWORD>(shellarea::copyToBuffer(path, buffer, capacity));
}

LPSTR GetCommandLineA()
{
    static std::string line = commandLine();
    return line.data();
}

// The window core's clock, so tests that run on its virtual clock see the
// same time here.
DWORD GetTickCount()
{
    return static_cast<DWORD>(tubrix_platform::currentTimeMs());
}
