// Bringing the frame's popups up to date as they open.
#include "shell/frame_window.h"

#include "app/files/file_paths.h"
#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "platform/win.h"

#include <cstring>
#include <string>

namespace {

// Finds a top-level menu by its exact text, ampersand included. The buffer holds 19 characters, so
// a longer title cannot match. The result 0 means either the first item or no match.
int popupPosition(HMENU bar, const char* text)
{
    const int count = GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i) {
        char buffer[20] = {};
        GetMenuStringA(bar, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
        if (std::strcmp(buffer, text) == 0)
            return i;
    }
    return 0;
}

void updateFile(HMENU file, JointWindow* joint)
{
    // These commands work on the active joint, so without one they are greyed.
    for (UINT id : {2001u, 2002u, 2009u, 2014u, 2012u, 2015u})
        EnableMenuItem(file, id, MF_BYCOMMAND | (joint ? MF_ENABLED : MF_GRAYED));
}

void updateRecent(HMENU recent)
{
    // Runs from 8 down to 1 because each item is inserted at the top: with FILE1 and FILE3
    // present, 3 goes in first and 1 lands above it.
    for (int n = 8; n >= 1; --n) {
        char value[260] = {};
        const std::string name = "FILE" + std::to_string(n);
        reg_read("Recent", name.c_str(), "", value, sizeof value);
        const UINT id = static_cast<UINT>(2040 + n);
        // The old item goes before the checks, so reopening the menu makes no duplicates and an
        // entry whose file is gone disappears.
        DeleteMenu(recent, id, MF_BYCOMMAND);
        if (!value[0] || !file_exists(value))
            continue;
        // Only the file name is shown. command_openrecent reads the full path from the registry
        // again by number, so the id must keep the number of its FILE entry.
        const char* slash = std::strrchr(value, '\\');
        InsertMenuA(recent, 0, MF_BYPOSITION | MF_STRING, id, slash ? slash + 1 : value);
    }
}

void updatePrint(HMENU print, JointWindow* joint)
{
    // Empty the two submenus and drop every other item; the submenus stay.
    HMENU dxf = nullptr, report = nullptr;
    // Counts the submenus that stay. They gather at the front, so the next item to look at is
    // always at index kept. For A, Export DXF, B, Report: A is deleted at 0, Export DXF kept, B
    // deleted at 1, Report kept, and the loop ends with two items.
    int kept = 0;
    int position = 0;
    while (position < GetMenuItemCount(print)) {
        char text[260] = {};
        GetMenuStringA(print, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        HMENU sub = GetSubMenu(print, position);
        if (sub && (std::strcmp(text, "&Export DXF") == 0 || std::strcmp(text, "&Report") == 0)) {
            (text[1] == 'E' ? dxf : report) = sub;
            while (GetMenuItemCount(sub) > 0)
                DeleteMenu(sub, 0, MF_BYPOSITION);
            ++kept;
        } else {
            // Deleted where it was met, so an item after a submenu goes too.
            DeleteMenu(print, static_cast<UINT>(position), MF_BYPOSITION);
        }
        position = kept;
    }
    if (!joint) {
        // The greyed placeholders use the first id of each block; the next update clears them like
        // any other item.
        InsertMenuA(print, 0, MF_BYPOSITION | MF_STRING | MF_GRAYED, 3100, "(Nothing Printable)");
        if (dxf)
            InsertMenuA(dxf, 0, MF_BYPOSITION | MF_STRING | MF_GRAYED, 3200, "(Nothing Printable)");
        if (report)
            InsertMenuA(report, 0, MF_BYPOSITION | MF_STRING | MF_GRAYED, 3300, "(Nothing Printable)");
        return;
    }
    // The component list ends at the first name that is empty or starts with a dash.
    for (int i = 0;; ++i) {
        const std::string name = joint->componentName(i);
        if (name.empty() || name[0] == '-')
            break;
        // Puts components above the kept submenus, in order: with two kept, the first goes in at 2
        // - 2 = 0 and the second at 3 - 2 = 1.
        const UINT at = static_cast<UINT>(GetMenuItemCount(print) - kept);
        InsertMenuA(print, at, MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(3100 + i), name.c_str());
        if (dxf)
            InsertMenuA(dxf, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(3200 + i),
                        name.c_str());
        if (report)
            InsertMenuA(report, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(3300 + i),
                        name.c_str());
        // Starts at 0, so a module that leaves it unanswered counts as having no template.
        int hasTemplate = 0;
        joint->proc(joint->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(&hasTemplate));
        // commandPrepared refuses a component on these same two tests, so the menu greys it
        // beforehand.
        if (joint->messages.find(i, -1, 1) || hasTemplate == 0) {
            // By command, EnableMenuItem also searches submenus, so the print menu's handle
            // reaches all three items.
            for (UINT base : {3100u, 3200u, 3300u})
                EnableMenuItem(print, base + static_cast<UINT>(i), MF_BYCOMMAND | MF_GRAYED);
        }
    }
}

void updateOptions(HMENU options, JointWindow* joint)
{
    if (!joint) {
        for (UINT id : {2022u, 2023u}) {
            EnableMenuItem(options, id, MF_BYCOMMAND | MF_GRAYED);
            CheckMenuItem(options, id, MF_BYCOMMAND | MF_UNCHECKED);
        }
        return;
    }
    EnableMenuItem(options, 2022, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(options, 2023, MF_BYCOMMAND | MF_ENABLED);
    // Any value other than "mm" is shown as inches.
    const bool mm = std::strcmp(joint->getS("Units"), "mm") == 0;
    CheckMenuItem(options, 2023, MF_BYCOMMAND | (mm ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(options, 2022, MF_BYCOMMAND | (mm ? MF_UNCHECKED : MF_CHECKED));
}

}  // namespace

void frame_initmenupopup(HWND frame, HMENU)
{
    // Every popup is brought up to date whichever opens: the submenus of
    // Print open through their parent, which must then be current too.
    HMENU bar = GetMenu(frame);
    if (!bar)
        return;
    const int filePos = popupPosition(bar, "&File");
    const int printPos = popupPosition(bar, "&Print");
    const int optionsPos = popupPosition(bar, "&Options");
    JointWindow* joint = active_joint();
    HMENU file = GetSubMenu(bar, filePos);
    if (file) {
        updateFile(file, joint);
        // The recent list is found by place, as the third item of File, so moving it in the menu
        // means changing this index.
        if (HMENU recent = GetSubMenu(file, 2))
            updateRecent(recent);
    }
    // updatePrint deletes items from the menu it is given, so position 0, which may mean no match,
    // is left alone.
    if (printPos > 0)
        if (HMENU print = GetSubMenu(bar, printPos))
            updatePrint(print, joint);
    if (HMENU options = GetSubMenu(bar, optionsPos))
        updateOptions(options, joint);
}
