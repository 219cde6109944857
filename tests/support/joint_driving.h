// Driving the started program the way a user does in the module tests'
// New Joint runs: a saved file read back, text typed into an edit, a joint
// opened from the File > New Joint menu, and the texts of a joint's tabs.
#pragma once

#include "platform/win.h"

#include <string>
#include <vector>

class JointWindow;

// The whole text of a file ("" when it cannot be read).
std::string fileText(const std::string& path);
// The edit focused, its text selected and replaced by typing text.
void typeInto(HWND edit, const char* text);
// Opens File > New Joint on the frame and chooses the item of that text and
// command, expecting it offered and enabled; the new joint after its first
// recompute, or null when none was made.
JointWindow* openFromMenu(HWND frame, const char* text, UINT command);
// The joint window's tab texts, left to right.
std::vector<std::string> tabTexts(JointWindow* joint);
