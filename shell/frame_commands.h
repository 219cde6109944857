// The frame's commands, one function each, as frame_command dispatches them.
// Commands that work on a joint take the active one and do nothing without it.
#pragma once

#include "platform/wintypes.h"

#include <string>

// File menu.
void command_newjoint(HWND frame, int moduleIndex);  // 2100 + i
void command_pickjoint(HWND frame);                  // 2000, 2099: the New Joint picker
void command_open(HWND frame);                       // 2003
void command_openrecent(HWND frame, int n);          // 2040 + n, n 1 to 8
void command_save(HWND frame, bool alwaysAsk);       // 2001; 2002 always asks
void command_saveproject(HWND frame);                // 2009
void command_duplicate(HWND frame);                  // 2014
void command_storedefault(HWND frame);               // 2015

// Closing and the Window menu.
void command_closejoint(HWND frame);                 // 2012
void command_exit(HWND frame);                       // 2013

// Options and the preview.
void command_options(HWND frame);                    // 2020
void command_units(HWND frame, int id);              // 2022 inches, 2023 millimetres
void command_annotate3d();                           // 2037
void command_save3dimage(HWND frame);                // 2038

// Help.
void command_manual(HWND frame);                     // 2030, 2031
void command_support(HWND frame);                    // 2032
void command_about(HWND frame);                      // 2033

// The address of the manual beside the program file programPath:
// "file://" and the program's folder (a slash before a folder that does not
// start with one) and "/docs/index.html"; backslashes become slashes.
std::string manual_url(const std::string& programPath);
// The maker's support page.
std::string support_url();
