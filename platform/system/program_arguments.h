// The arguments the process was started with (argv[0] is the path by which
// the program was started), for the calls that report them.
#pragma once

#include <string>
#include <vector>

namespace tubrix_platform {

void setProgramArguments(int argc, char** argv);
const std::vector<std::string>& programArguments();

}  // namespace tubrix_platform
