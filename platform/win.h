// The windowing, drawing, printing and system services the program is
// written against. Each area has its own header; this one brings them all.
#pragma once

#include "platform/wintypes.h"
#include "platform/win_window.h"    // windows, messages, loop, timers, input, message boxes
#include "platform/win_controls.h"  // static, button, edit, scroll bar
#include "platform/win_dialog.h"    // dialog manager, templates, dialog units
#include "platform/win_combo.h"     // combo box
#include "platform/win_menu.h"      // menus and accelerators
#include "platform/win_commctrl.h"  // toolbar, status bar, tab, trackbar, up-down, tooltips
#include "platform/win_mdi.h"       // MDI frame, client and children
#include "platform/win_kernel.h"    // libraries, files, version, memory
#include "platform/win_registry.h"  // the per-user store
#include "platform/win_shell.h"     // folders, open document, dropped files
#include "platform/win_gdi.h"       // device contexts, pens, brushes, fonts, bitmaps, metafiles
#include "platform/win_print.h"     // printer device contexts, print jobs, spooler
#include "platform/win_commdlg.h"   // file, colour, print and page-setup dialogs
