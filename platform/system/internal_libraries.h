// What the kernel knows about the libraries it loaded.
#pragma once

#include "platform/win_kernel.h"

#include <string>

namespace tubrix_platform::shellarea {

// The file a loaded library came from, or empty for an unknown handle.
std::string libraryPath(HMODULE module);

}  // namespace tubrix_platform::shellarea
