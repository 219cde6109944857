// The frame's command table: every menu item, toolbar button and
// accelerator below 0x8000 reaches its command here. Ids that no command
// claims (the Window menu's window list among them) take the common ending.
#include "shell/frame_window.h"

#include "app/common/frame_windows.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "shell/frame_command_steps.h"
#include "shell/frame_commands.h"
#include "shell/frame_print_commands.h"
#include "platform/win.h"

namespace {

// The offset into this range is the module index, 0 to 998; command_newjoint turns away an index
// outside the module table.
constexpr int NEW_JOINT_FIRST = 2100;
constexpr int NEW_JOINT_LAST = 2100 + 998;
constexpr int RECENT_FIRST = 2041;
constexpr int RECENT_LAST = 2048;
// Print, export and report ids share one numbering: the offset from the start of each block is the
// component, so 3105, 3205 and 3305 all mean component 5. updatePrint builds its menu items on the
// same bases.
constexpr int PRINT_FIRST = 3100;
constexpr int PRINT_LAST = 3199;
constexpr int EXPORT_DXF_FIRST = 3200;
constexpr int EXPORT_DXF_LAST = 3299;
constexpr int REPORT_FIRST = 3300;
constexpr int REPORT_LAST = 3399;

}  // namespace

// Ranges are tested first, then single ids. A claimed id returns 0; any other returns what the
// default frame handling gives. A new single id must stay outside the ranges, or its case is never
// reached.
LRESULT frame_command(HWND frame, int id)
{
    if (id >= NEW_JOINT_FIRST && id <= NEW_JOINT_LAST) {
        command_newjoint(frame, id - NEW_JOINT_FIRST);
        return 0;
    }
    if (id >= RECENT_FIRST && id <= RECENT_LAST) {
        // Counts from 1, to match the registry names FILE1 to FILE8: 2041 gives 1 and 2048 gives
        // 8.
        command_openrecent(frame, id - (RECENT_FIRST - 1));
        return 0;
    }
    if (id >= PRINT_FIRST && id <= PRINT_LAST) {
        // The whole id goes along, not the component, because a successful print hands it on to
        // common_ending.
        command_print(frame, id);
        return 0;
    }
    if (id >= EXPORT_DXF_FIRST && id <= EXPORT_DXF_LAST) {
        command_exportdxf(frame, id);
        return 0;
    }
    if (id >= REPORT_FIRST && id <= REPORT_LAST) {
        command_report(frame, id);
        return 0;
    }
    switch (id) {
    case 2000:
    case 2099: command_pickjoint(frame); return 0;
    case 2001: command_save(frame, false); return 0;
    case 2002: command_save(frame, true); return 0;
    case 2003: command_open(frame); return 0;
    case 2004: command_printersetup(frame); return 0;
    case 2005: command_pagesetup(frame); return 0;
    case 2008: command_printfront(frame); return 0;
    case 2009: command_saveproject(frame); return 0;
    case 2012: command_closejoint(frame); return 0;
    case 2013: command_exit(frame); return 0;
    case 2014: command_duplicate(frame); return 0;
    case 2015: command_storedefault(frame); return 0;
    case 2020: command_options(frame); return 0;
    // One command serves both units, so it needs the id to tell them apart.
    case 2022:
    case 2023: command_units(frame, id); return 0;
    case 2030:
    case 2031: command_manual(frame); return 0;
    case 2032: command_support(frame); return 0;
    case 2033: command_about(frame); return 0;
    case 2037: command_annotate3d(); return 0;
    case 2038: command_save3dimage(frame); return 0;
    case 4001: SendMessageA(clientWindow, WM_MDITILE, MDITILE_HORIZONTAL, 0); return 0;
    case 4002: SendMessageA(clientWindow, WM_MDICASCADE, 0, 0); return 0;
    case 4003: joints_closeall(); return 0;
    case 4004: SendMessageA(clientWindow, WM_MDIICONARRANGE, 0, 0); return 0;
    // Returning 0 here instead would stop the Window menu's list from activating joints, which
    // DefFrameProcA does.
    default: return common_ending(frame, id);
    }
}
