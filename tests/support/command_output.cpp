// Running an outside program from a test and reading what it printed.
#include "support/command_output.h"

#include <cstdio>

CommandOutput run_command(const std::string& command)
{
    CommandOutput result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    result.started = true;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.text += buffer;
    result.status = pclose(pipe);
    return result;
}
