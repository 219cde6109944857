// The shared pieces of the run-time dialogs: header, first rows, joint list
// and re-creation.
#include "modules/kit/kit_dynamic_dialog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>

#include "app/host/dlgtemplate.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

// MAKEINTRESOURCE packs a number into the pointer value itself, so these three point at no text
// and must not be read as strings.
const char* const EDIT = MAKEINTRESOURCE(DLG_CLASS_EDIT);
const char* const STATIC = MAKEINTRESOURCE(DLG_CLASS_STATIC);
const char* const COMBO = MAKEINTRESOURCE(DLG_CLASS_COMBOBOX);

}  // namespace

void kit_dynamic_header(KitTemplateWriter& w, int height)
{
    kit_dynamic_header(w, height, KIT_DIALOG_HEIGHT_MAX);
}

void kit_dynamic_header(KitTemplateWriter& w, int height, int heightMax)
{
    // A height of -5 becomes 0, and with the default bound 40000 becomes 32767. heightMax must not
    // be negative, since std::clamp needs its low bound at or below its high one.
    w.header("My Dialog", KIT_STYLE_DIALOG, 2, 2, 144, std::clamp(height, 0, heightMax), "MS Sans Serif", 8);
}

void kit_joint_name_items(KitTemplateWriter& w)
{
    w.item("Joint Name", KIT_STYLE_LABEL, 4, 7, 40, 12, 0, STATIC);
    w.item("", KIT_STYLE_NAME_EDIT, 50, 3, 85, 12, KIT_IDC_JOINT_NAME, EDIT);
}

void kit_base_joint_items(KitTemplateWriter& w)
{
    w.item("Base Joint", KIT_STYLE_LABEL, 4, 22, 40, 12, 0, STATIC);
    // The height of 55 covers the dropped-down list as well as the closed box.
    w.item("", KIT_STYLE_JOINT_COMBO, 50, 18, 83, 55, KIT_IDC_BASE_JOINT, COMBO);
}

// Joints with equal names are listed and counted once each, so onlyName is filled only for a
// single listed joint and emptied for none or several. A null excludedClass is compared as "".
int kit_list_joints(HWND dialog, int comboId, const char* excludedClass, std::string* onlyName)
{
    std::vector<std::string> names;
    for (JointWindow* j : joints)
        if (!j->hostJoint && std::strcmp(j->moduleClass(), excludedClass ? excludedClass : "") != 0)
            names.push_back(j->getS("JointName"));
    kit_set_combo_entries(dialog, comboId, names);
    if (onlyName)
        *onlyName = names.size() == 1 ? names.front() : std::string();
    return static_cast<int>(names.size());
}

void kit_set_combo_entries(HWND dialog, int comboId, const std::vector<std::string>& entries)
{
    HWND combo = GetDlgItem(dialog, comboId);
    if (!combo)
        return;
    // The comparison goes by position and stops at the first difference, so the same names in
    // another order count as a change.
    bool same = SendMessage(combo, CB_GETCOUNT, 0, 0) == static_cast<LRESULT>(entries.size());
    char text[CB_GETLBTEXT_LIMIT] = {};
    for (size_t i = 0; same && i < entries.size(); ++i) {
        // An entry too long for the buffer is never taken as the same.
        same = entries[i].size() < sizeof text - 1 &&
               SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text)) !=
                   CB_ERR &&
               entries[i] == text;
    }
    if (same)
        return;
    // Emptying the list also loses the selection, so after a real change the caller has to select
    // again.
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        // Appended at the end: the list keeps the given order although it sorts.
        SendMessage(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry.c_str()));
}

void kit_recreate_dialog(JointWindow* joint, int count, bool now)
{
    if (!joint || !joint->hwndChild)
        return;
    // Sending returns only after the child has handled the request, so control handles taken
    // before it may be stale. Posting lets a handler of the dialog finish first.
    if (now)
        SendMessage(joint->hwndChild, WM_USER_RECREATEDLG, 0, count);
    else
        PostMessage(joint->hwndChild, WM_USER_RECREATEDLG, 0, count);
}

std::string kit_indexed(const char* prefix, int i)
{
    std::string name = prefix ? prefix : "";
    name += std::to_string(i);
    return name;
}

HINSTANCE kit_module_instance(JointWindow* joint)
{
    const int index = joint ? joint->moduleIndex : -1;
    if (index < 0 || index >= MODULE_TABLE_SIZE || !moduleTable[index])
        return nullptr;
    return moduleTable[index]->instance;
}

static_assert(KIT_CLOSE_MARK_ID == NODE_BUTTON_DELETE_ID, "the node's delete cross is the close mark");

namespace {

// cx and cy hold the size asked of LoadImage, not one measured from the bitmap. The record owns
// the bitmap until it is replaced or its dialog is swept.
struct CloseMark {
    HBITMAP bitmap = nullptr;
    int cx = 0, cy = 0;
};

// The marks shown, by dialog and then button: a dialog of many blocks
// looks at its own marks only, and the sweep for dialogs that are gone
// passes each dialog once.
std::map<HWND, std::map<int, CloseMark>>& closeMarks()
{
    static std::map<HWND, std::map<int, CloseMark>> marks;
    return marks;
}

}  // namespace

HBITMAP kit_close_mark(JointWindow* joint, HWND dialog, int sizeId, int buttonId)
{
    auto& marks = closeMarks();
    for (auto it = marks.begin(); it != marks.end();) {
        if (IsWindow(it->first)) {
            ++it;
            continue;
        }
        for (const auto& [id, gone] : it->second)
            if (gone.bitmap)
                DeleteObject(gone.bitmap);
        // erase gives the next valid position; stepping on from the erased entry would be
        // undefined.
        it = marks.erase(it);
    }
    HWND button = GetDlgItem(dialog, buttonId);
    if (!button)
        return nullptr;
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, sizeId), &r);
    // A window 20 pixels wide asks for 17, one of 2 asks for 0. LoadImage takes a 0 as the
    // bitmap's own size, which also happens when sizeId is missing and r stays zero.
    const int cx = std::max(0, static_cast<int>(r.right - r.left) - 3);
    const int cy = std::max(0, static_cast<int>(r.bottom - r.top) - 3);
    // A first call creates an empty record here, whose null bitmap leads on to the load. Asking
    // the button for its image as well catches a new button that has the old id but shows nothing
    // yet.
    CloseMark& kept = marks[dialog][buttonId];
    // A button that shows its mark at that size keeps it: loading it again at
    // every fill would repaint every block's button.
    if (kept.bitmap && kept.cx == cx && kept.cy == cy &&
        reinterpret_cast<HBITMAP>(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0)) == kept.bitmap)
        return kept.bitmap;
    HBITMAP mark = static_cast<HBITMAP>(LoadImage(kit_module_instance(joint), MAKEINTRESOURCE(KIT_CLOSE_MARK_ID),
                                                  IMAGE_BITMAP, cx, cy, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
    // The new mark is set before the old one is deleted, so the button never refers to a freed
    // bitmap.
    SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mark));
    if (kept.bitmap && kept.bitmap != mark)
        DeleteObject(kept.bitmap);
    // A failed load is kept as null, so the next call tries again.
    kept = {mark, cx, cy};
    return mark;
}
