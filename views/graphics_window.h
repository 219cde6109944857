// The joint's preview: the graphics window ("kxGraphicsWindow") with its
// trackbars and tab control, and the 3D view window ("kx3DWindow").
#pragma once

#include "platform/wintypes.h"

#include <string>

class JointWindow;
class MessageList;

LRESULT graphicswindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT d3dwindow_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Control ids of the graphics window's children.
inline constexpr int GW_ZOOM_ID = 1;
inline constexpr int GW_EXPLODE_ID = 2;
inline constexpr int GW_SHIFT_ID = 3;
// Timer of the graphics window that repaints the 3D view after a paint of the 3D tab.
inline constexpr UINT_PTR GW_TIMER_3D = 4;
inline constexpr UINT GW_TIMER_3D_MS = 50;

// Rows of the status line and the error panel that are not a component:
// the prompt tab's, and the whole joint's (the 3D tab).
inline constexpr int ROW_PROMPT = -2;
inline constexpr int ROW_WHOLE_JOINT = -1;

// Toolbar commands the painting enables and disables.
inline constexpr int GW_CMD_PRINT = 2008;
inline constexpr int GW_CMD_SAVE3DIMAGE = 2038;

// The font of every joint's tab control, trackbar labels and "Shift" button:
// made on first use (tabfont_get) and kept until the program ends.
extern HFONT tabFont;
HFONT tabfont_get();

// Makes the graphics window in the joint's child window, with the zoom and
// explode trackbars, their labels and the hidden "Shift" button, and stores
// their handles in the joint.
void graphicswindow_create(JointWindow* joint, HWND child);
// A hidden vertical trackbar at (10, y), 30 by 100, with the range, page size
// and position set; it takes the keyboard focus.
HWND create_trackbar(HWND parent, int id, int y, int min, int max, int pos);
// Makes the joint's tab control when missing and gives it the module's view
// tabs ("prompt", one per visible component, "3D"); null when the module has
// no view tabs or the tab control refused a tab (it is destroyed then).
HWND graphicswindow_updatetabs(JointWindow* joint, HWND child);
// Inserts the tab of component t (0 also for a nameless component); 1 when
// refused: beyond the last template record, or by the tab control (which is
// then destroyed).
int graphicswindow_inserttab(JointWindow* joint, int t);
// Removes the tab of component t (0 also when t names no template tab); 1
// when the tab control refused, which destroys it.
int graphicswindow_deletetab(JointWindow* joint, int t);

// The panel a tab shows in place of its drawing, with text on it.
void graphicswindow_drawpanel(HWND window, HDC dc, const char* text);
// The error panel of a template tab (row its component) or of the 3D tab (-1).
void graphicswindow_drawerrors(HWND window, HDC dc, JointWindow* joint, int row);
// The panel's text: the heading and one line per distinct shown message.
std::string errorpanel_text(const MessageList& messages, int row);
// The paint of a tab (a template index, or VIEW_3D) whose lines could not be
// computed: the error is listed for its component (every component on the
// 3D tab) and its panel takes the drawing's place.
void graphicswindow_paintfailed(HWND window, JointWindow* joint, int view);
// The text of that error.
extern const char* const POINT_RANGE_ERROR_TEXT;

// A trackbar notification (WM_VSCROLL) of the joint's graphics window.
void graphicswindow_trackbar(HWND window, JointWindow* joint, WPARAM wParam, LPARAM lParam);

// The prompt and 3D tabs' paints.
void graphicswindow_paintprompt(HWND window, JointWindow* joint);
void graphicswindow_paint3d(HWND window, JointWindow* joint);

// Shows or hides the zoom trackbar with its labels, the explode trackbar with
// its labels and the "Shift" button, each when it exists.
void graphicswindow_showzoom(JointWindow* joint, bool show);
void graphicswindow_showexplode(JointWindow* joint, bool show);
void graphicswindow_showshift(JointWindow* joint, bool show);
// Enables or disables a toolbar button of the frame.
void graphicswindow_enablebutton(int command, bool enable);

// The measuring tool and the mouse of the template previews (the drag in
// progress is views/view_drag.h's ViewDrag).
// measure_erase: the line off the screen, then measure_reset. measure_cancel:
// the measurement ends (its window repaints) and every "Shift" button is
// released. measure_reset: the measurement forgotten, nothing drawn.
void measure_erase();
void measure_cancel();
void measure_reset();
void graphicswindow_mouse(HWND window, JointWindow* joint, UINT message, WPARAM wParam, LPARAM lParam);
// The "Shift" button of the joint's graphics window was pressed.
void graphicswindow_shiftclicked(HWND window, JointWindow* joint);
// WM_MOUSELEAVE asked for when the mouse leaves the window.
void graphicswindow_trackleave(HWND window);
