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
    w.item("", KIT_STYLE_JOINT_COMBO, 50, 18, 83, 55, KIT_IDC_BASE_JOINT, COMBO);
}

int kit_list_joints(HWND dialog, int comboId, const char* excludedClass, std::string* onlyName)
{
    SendDlgItemMessage(dialog, comboId, CB_RESETCONTENT, 0, 0);
    int count = 0;
    std::string last;
    for (JointWindow* j : joints) {
        if (j->hostJoint || std::strcmp(j->moduleClass(), excludedClass ? excludedClass : "") == 0)
            continue;
        last = j->getS("JointName");
        // Appended at the end: the list keeps the joints' order although it sorts.
        SendDlgItemMessage(dialog, comboId, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(last.c_str()));
        ++count;
    }
    if (onlyName)
        *onlyName = count == 1 ? last : std::string();
    return count;
}

void kit_recreate_dialog(JointWindow* joint, int count, bool now)
{
    if (!joint || !joint->hwndChild)
        return;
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

// The marks shown, by dialog and button.
std::map<std::pair<HWND, int>, HBITMAP>& closeMarks()
{
    static std::map<std::pair<HWND, int>, HBITMAP> marks;
    return marks;
}

}  // namespace

HBITMAP kit_close_mark(JointWindow* joint, HWND dialog, int sizeId, int buttonId)
{
    auto& marks = closeMarks();
    for (auto it = marks.begin(); it != marks.end();) {
        if (IsWindow(it->first.first)) {
            ++it;
            continue;
        }
        if (it->second)
            DeleteObject(it->second);
        it = marks.erase(it);
    }
    HWND button = GetDlgItem(dialog, buttonId);
    if (!button)
        return nullptr;
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, sizeId), &r);
    const int cx = std::max(0, static_cast<int>(r.right - r.left) - 3);
    const int cy = std::max(0, static_cast<int>(r.bottom - r.top) - 3);
    HBITMAP mark = static_cast<HBITMAP>(LoadImage(kit_module_instance(joint), MAKEINTRESOURCE(KIT_CLOSE_MARK_ID),
                                                  IMAGE_BITMAP, cx, cy, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
    SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mark));
    HBITMAP& kept = marks[{dialog, buttonId}];
    if (kept && kept != mark)
        DeleteObject(kept);
    kept = mark;
    return mark;
}
