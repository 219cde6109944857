// Talking to the control a Param is bound to.
#pragma once

#include "app/params/param.h"

#include <cstddef>

namespace param_control {

// Text buffers for reading controls: 259 characters and a terminator.
inline constexpr int TEXT_SIZE = 260;

LRESULT send(const Param& param, UINT message, WPARAM wParam, LPARAM lParam);
void readText(const Param& param, char* text, int size = TEXT_SIZE);
void writeText(const Param& param, const char* text);
// The text of list entry index; false (text emptied) when there is no such
// entry or it does not fit.
bool readEntry(const Param& param, int index, char* text);
// strip_number on text; writes the cleaned text back into the control when
// that changed it.
void clean(const Param& param, char* text);

}  // namespace param_control
