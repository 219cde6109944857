// What the modules whose dialog grows by one block or row per entry share
// (a dialog written at run time and re-created when its count changes):
// the template's header and first rows, the list of joints another joint
// may name, and the request to re-create the dialog.
#pragma once

#include <string>
#include <vector>

#include "modules/kit/module_kit_template.h"
#include "platform/wintypes.h"

class JointWindow;

// Styles of the run-time dialogs.
inline constexpr DWORD KIT_STYLE_DIALOG = 0x40000040;     // child window, DS_SETFONT
inline constexpr DWORD KIT_STYLE_LABEL = 0x50000100;      // visible static, SS_NOTIFY
inline constexpr DWORD KIT_STYLE_NAME_EDIT = 0x50814080;  // bordered tab-stop edit, ES_AUTOHSCROLL
inline constexpr DWORD KIT_STYLE_ROW_CONTROL = 0x50814000;
inline constexpr DWORD KIT_STYLE_JOINT_COMBO = 0x50210303;  // sorted drop-down list

inline constexpr int KIT_IDC_JOINT_NAME = 1025;
inline constexpr int KIT_IDC_BASE_JOINT = 6000;

// The bitmap of the delete mark on block buttons.
inline constexpr int KIT_CLOSE_MARK_ID = 146;

// The tallest dialog a template can describe: its height is a signed
// 16-bit field.
inline constexpr int KIT_DIALOG_HEIGHT_MAX = 32767;

// The header: "My Dialog" at (2, 2), 144 wide, "MS Sans Serif" 8 points; the
// height is held to 0 .. KIT_DIALOG_HEIGHT_MAX (the child's layout gives a
// dialog without view tabs its own size anyway).
void kit_dynamic_header(KitTemplateWriter& w, int height);
// The same with a bound of the caller's: a module whose layout reads the
// height back unsigned may go up to 65535.
void kit_dynamic_header(KitTemplateWriter& w, int height, int heightMax);
// "Joint Name" and its edit (1025) on the first row.
void kit_joint_name_items(KitTemplateWriter& w);
// "Base Joint" and its list of joints (6000) on the second row.
void kit_base_joint_items(KitTemplateWriter& w);

// Makes the combo list, in the order of the open-joint list, the name of
// every ordinary joint (no host joint) whose module class is not
// excludedClass (kit_set_combo_entries); returns how many, with the name
// when there was exactly one.
int kit_list_joints(HWND dialog, int comboId, const char* excludedClass, std::string* onlyName);
// Makes the combo list exactly these entries, in order, as emptying it and
// appending them would. A combo that lists them already is left as it is,
// its selection too: a dialog of many blocks filled again touches, and so
// repaints, only what changed.
void kit_set_combo_entries(HWND dialog, int comboId, const std::vector<std::string>& entries);

// Asks the joint's child window to make the dialog again for count entries
// (WM_USER_RECREATEDLG, lParam count): posted, or sent when now is set.
void kit_recreate_dialog(JointWindow* joint, int count, bool now);

// The name of entry i of an indexed family: prefix followed by i in decimal
// ("Joint_" 3 -> "Joint_3").
std::string kit_indexed(const char* prefix, int i);

// The instance the joint's module was loaded from (null for a built-in one
// or no module): where its own bitmaps are looked up.
HINSTANCE kit_module_instance(JointWindow* joint);

// The delete mark of the block buttons (bitmap 146, a small cross), loaded
// from the module's instance at the size of the window of button sizeId
// less 3 pixels each way, and shown on button buttonId; a button that shows
// its mark at that size already keeps it. A button's mark is freed once it
// shows the next one, and the marks of dialogs that are gone at the next
// call; null when the button or the bitmap is missing.
HBITMAP kit_close_mark(JointWindow* joint, HWND dialog, int sizeId, int buttonId);
