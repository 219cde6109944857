// Process entry: hands the command line to the program's WinMain the way the
// program expects it (without the program name, arguments joined by blanks).
#include "platform/entry/winmain.h"

#include <string>

int main(int argc, char** argv)
{
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!cmdLine.empty())
            cmdLine += ' ';
        if (arg.find(' ') != std::string::npos)
            cmdLine += '"' + arg + '"';
        else
            cmdLine += arg;
    }
    return WinMain(nullptr, nullptr, cmdLine.data(), 1);
}
