// Runs a shell command line of a test's own making (an outside reader or
// converter) and gives back what it printed and its exit status.
#pragma once

#include <string>

struct CommandOutput {
    bool started = false;  // false: the command could not be started
    int status = -1;       // as pclose gives it
    std::string text;      // standard output (and standard error where the command line joins it)
};

CommandOutput run_command(const std::string& command);
