// Filling the node's run-time dialog: the whole dialog (node_initgui) and
// one pipe's block (node_initbranch), with the row buttons' bitmaps.
#include "modules/node/node.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/params/pipe_schedule.h"
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

// EM_LIMITTEXT restricts what the user can type or paste; a longer name set by the program is
// still shown whole.
inline constexpr int NAME_LIMIT = 60;

void send(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

// Index -1 appends, and CB_INSERTSTRING, unlike CB_ADDSTRING, does not sort, so entries stay in
// the order of the calls.
void addEntry(HWND dialog, int id, const char* text)
{
    send(dialog, id, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
}

// A name without a parameter is passed over, so callers need not check that the record exists.
void show(JointWindow* joint, const std::string& name)
{
    if (Param* p = joint->param(name.c_str()))
        p->show();
}

// The row-button bitmaps each dialog shows. They are loaded again on every
// refresh; a dialog's previous set is freed once its buttons show the new one.
using ButtonBitmaps = std::array<HBITMAP, 3>;  // up, down, delete
// The map owns the handles, one set for each dialog, until node_dialog_destroyed frees them.
std::map<HWND, ButtonBitmaps>& bitmapSets()
{
    static std::map<HWND, ButtonBitmaps> sets;
    return sets;
}

// One bitmap serves a whole column of buttons, so it is deleted once per set, not per button.
// Entries whose load failed are null and are skipped.
void freeSet(const ButtonBitmaps& set)
{
    for (HBITMAP b : set)
        if (b)
            DeleteObject(b);
}

// Takes its size from pipe 1's delete button, less 3 pixels each way: a 24 by 20 button gets a 21
// by 17 bitmap. If there is no such button, r stays zero, the size is clamped to 0, and LoadImage
// uses the resource's own size. The caller must delete the handles.
ButtonBitmaps loadButtonBitmaps(JointWindow* joint, HWND dialog)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, NODE_ID_DELETE + 1), &r);
    const int cx = std::max(0, static_cast<int>(r.right - r.left) - 3);
    const int cy = std::max(0, static_cast<int>(r.bottom - r.top) - 3);
    ButtonBitmaps set{};
    const int ids[3] = {NODE_BUTTON_UP_ID, NODE_BUTTON_DOWN_ID, NODE_BUTTON_DELETE_ID};
    for (int k = 0; k < 3; ++k)
        set[static_cast<size_t>(k)] = static_cast<HBITMAP>(
            LoadImage(kit_module_instance(joint), MAKEINTRESOURCE(ids[k]), IMAGE_BITMAP, cx, cy,
                      LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
    return set;
}

// The button does not take ownership of the bitmap, which must outlive its use there.
void setImage(HWND dialog, int id, HBITMAP bitmap)
{
    send(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

// Emptying the list first keeps a refresh from doubling its entries.
void fillList(HWND dialog, int id, std::initializer_list<const char*> entries)
{
    send(dialog, id, CB_RESETCONTENT, 0, 0);
    for (const char* e : entries)
        addEntry(dialog, id, e);
}

// Pipes whose blocks the dialog can hold: a count read from a file is not
// trusted to be small.
int pipesShown(JointWindow* joint)
{
    return std::min(node_params(joint).jointCount, NODE_RECORD_PIPES);
}

}  // namespace

// Also called by node_initgui to drop the set a refresh replaces. A dialog without a set is
// ignored, so a second call does no harm.
void node_dialog_destroyed(HWND dialog)
{
    auto& sets = bitmapSets();
    const auto it = sets.find(dialog);
    if (it == sets.end())
        return;
    freeSet(it->second);
    sets.erase(it);
}

// Serves for refreshing as well as for the first filling: branchEnds calls it after the
// through-surface choice changes. Each list is therefore emptied and refilled, and its parameter
// shown only afterwards, since emptying a combo also drops its selection.
void node_initgui(JointWindow* joint, HWND dialog)
{
    send(dialog, NODE_IDC_NAME, EM_LIMITTEXT, NAME_LIMIT, 0);
    show(joint, "JointName");

    const int count = node_params(joint).jointCount;  // read once for the buttons
    // loadButtonBitmaps measures a delete button, so it is called only under this condition.
    const bool buttons = count > 2;                   // so the delete buttons exist
    ButtonBitmaps set{};
    if (buttons)
        set = loadButtonBitmaps(joint, dialog);

    const std::string units = node_params(joint).units;
    for (int i = 0; i < pipesShown(joint); ++i) {
        if (buttons) {
            setImage(dialog, NODE_ID_UP + i, set[0]);
            setImage(dialog, NODE_ID_DOWN + i, set[1]);
            setImage(dialog, NODE_ID_DELETE + i, set[2]);
        }
        // Each pipe has four unit labels with consecutive ids: pipe 2 uses NODE_ID_UNITS + 8 to +
        // 11.
        for (int k = 0; k < 4; ++k)
            SetDlgItemText(dialog, NODE_ID_UNITS + 4 * i + k, units.c_str());
        node_initbranch(joint, dialog, i);
    }
    if (buttons) {
        // The loop above has already given the buttons the new images, so no button still shows a
        // bitmap deleted here. The new set is stored only afterwards, or it would be the one
        // freed.
        node_dialog_destroyed(dialog);  // the set shown until now
        bitmapSets()[dialog] = set;
    }

    fillList(dialog, NODE_IDC_THROUGH, {"On Surface", "Aligned"});
    send(dialog, NODE_IDC_PRIMARY, CB_RESETCONTENT, 0, 0);
    // Without "No Cut" the other entries move up one: "Bevel Cut" is at index 1 normally and 0
    // when aligned. branchEnds changes a "none" bevel to "bevelcut" before it refreshes an aligned
    // node.
    if (node_params(joint).throughSurface != "aligned")
        addEntry(dialog, NODE_IDC_PRIMARY, "No Cut");
    for (const char* e : {"Bevel Cut", "Perpendicular Cut", "Hand Beveled"})
        addEntry(dialog, NODE_IDC_PRIMARY, e);
    fillList(dialog, NODE_IDC_SECONDARY, {"Bevel Cut", "Perpendicular Cut", "Hand Beveled"});

    show(joint, "ThroughSurface");
    show(joint, "PrimaryBevel");
    show(joint, "SecondaryBevel");
    // node_getgui declares MiterAngle for the mitered class only.
    if (node_params(joint).mitered)
        show(joint, "MiterAngle");
}

// Fills the size list first, then shows the values, and last picks the list row that decides which
// walls are offered.
void node_initbranch(JointWindow* joint, HWND dialog, int i)
{
    const int odId = NODE_ID_OD + i;
    send(dialog, odId, CB_RESETCONTENT, 0, 0);
    const std::string units = node_params(joint).units;
    // With other units the size list stays empty, so the search below finds no row and the wall
    // list is cleared.
    if (units == "in") {
        // Appended at the end, so the sorted combo keeps the table's order
        // and an entry's index is its row.
        PipeSchedule schedule;
        char entry[ANSWER_TEXT_SIZE];
        for (int row = 0; row < schedule.numSizes(); ++row)
            if (schedule.sizeText(entry, row))
                addEntry(dialog, odId, entry);
    }

    show(joint, kit_indexed("OD_", i));
    show(joint, kit_indexed("Wall_", i));
    // Pipe 0 is the header, from which the branches are placed; node_command likewise takes these
    // three families from pipe 1 on.
    if (i > 0) {
        show(joint, kit_indexed("Displacement_", i));
        show(joint, kit_indexed("Offset_", i));
        show(joint, kit_indexed("Rotation_", i));
    }
    show(joint, kit_indexed("BranchAngle_", i));

    Param* od = joint->param(kit_indexed("OD_", i).c_str());
    Param* wall = joint->param(kit_indexed("Wall_", i).c_str());
    if (!od)
        return;
    const std::string odText = od->value;
    HWND combo = GetDlgItem(dialog, odId);
    // Searches from the top for an entry that begins with the value's text.
    const LRESULT row =
        SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(odText.c_str()));
    // A successful selection puts the entry's whole text in the combo, so the parameter's own text
    // is written back.
    SetWindowText(combo, odText.c_str());
    if (!wall)
        return;
    // CB_ERR is negative and must not reach fillWalls as a table row.
    if (row == CB_ERR)
        wall->clearList();
    else
        wall->fillWalls(static_cast<int>(row), units.c_str());
}
