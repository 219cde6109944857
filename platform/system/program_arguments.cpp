/*
 * Keeps one copy of the argument list in a function-local static, which reads as empty until
 * setProgramArguments fills it.
 */
#include "platform/system/program_arguments.h"

namespace tubrix_platform {

namespace {
std::vector<std::string>& arguments()
{
    static std::vector<std::string> list;
    return list;
}
}  // namespace

void setProgramArguments(int argc, char** argv)
{
    arguments().assign(argv, argv + argc);
}

const std::vector<std::string>& programArguments() { return arguments(); }

}  // namespace tubrix_platform
