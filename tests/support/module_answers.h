// A joint's module asked directly through its host dialog procedure, as the
// module tests do: a text or int answer, and the report lines of a component.
#pragma once

#include "platform/win.h"

#include <string>
#include <vector>

class JointWindow;

// The text the module writes through lParam (PARAM_NAME_ANSWER_SIZE bytes,
// holding preset before the call).
std::string textAnswer(JointWindow* joint, UINT message, WPARAM wParam, const char* preset = "");
// The int the module writes through lParam; -1 when it writes none.
int intAnswer(JointWindow* joint, UINT message, WPARAM wParam);
// The labels of a print layout after WM_USER_GET_PRINTLABELS for the
// component, the layout holding one stale line "left from before" beforehand.
std::vector<std::string> report(JointWindow* joint, int component = 0);
