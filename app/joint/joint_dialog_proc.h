// The host's procedure of every module dialog.
#pragma once

#include "platform/wintypes.h"

INT_PTR jointdlg_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Window procedure of the hidden window of a hosted joint: default handling.
LRESULT phantom_wndproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
