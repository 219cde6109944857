// Process entry: starts the Qt application, then hands the command line to
// the program's WinMain the way the program expects it (without the program
// name, arguments joined by blanks, an argument holding a blank quoted).
#include "platform/system/program_arguments.h"
#include "platform/entry/winmain.h"

#include <QApplication>

#include <clocale>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program reads and writes numbers with the C runtime's '.' decimal point.
    std::setlocale(LC_NUMERIC, "C");
    tubrix_platform::setProgramArguments(argc, argv);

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
    return WinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWNORMAL);
}
