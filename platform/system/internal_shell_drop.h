// Drops: the files of one drop behind an HDROP that lives until DragFinish.
#pragma once

#include "platform/win_shell.h"

#include <string>
#include <vector>

namespace tubrix_platform::shellarea {

HDROP makeDrop(std::vector<std::string> paths, POINT point);
bool acceptsFiles(HWND window);
void setAcceptsFiles(HWND window, bool accept);

}  // namespace tubrix_platform::shellarea
