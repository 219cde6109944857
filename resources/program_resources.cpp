/*
 * Runs the registration of the program's resources from one place, calling the parts one after
 * another so that menus, dialogs, strings and pictures can later be looked up by id or name.
 */
#include "resources/program_resources.h"

// A part does nothing until it is called, so a new one needs both a declaration in the header and
// a call in this list. The parts return nothing, so no failure is reported here.
void resources_register()
{
    resources_register_menu();
    resources_register_accelerators();
    resources_register_dialogs();
    resources_register_bitmaps();
    resources_register_strings();
    resources_register_options_dialog();
    resources_register_frame_pictures();
    resources_register_print_dialogs();
    resources_register_miter_dialog();
    resources_register_miter_bitmaps();
    resources_register_endcap_dialog();
    resources_register_endcap_bitmaps();
    resources_register_branch_dialogs();
    resources_register_branch_bitmaps();
    resources_register_elbowbranch_dialog();
    resources_register_cone_dialogs();
    resources_register_elbowbranch_bitmaps();
    resources_register_repad_dialog();
    resources_register_repad_bitmaps();
    resources_register_cone_bitmaps();
    resources_register_node_bitmaps();
    resources_register_offset_dialog();
    resources_register_offset_bitmaps();
    resources_register_bevel_dialogs();
    resources_register_bevel_bitmaps();
    resources_register_segturn_dialog();
    resources_register_segturn_bitmaps();
    resources_register_eccrdcr_dialog();
    resources_register_conereducer_dialog();
    resources_register_eccrdcr_bitmaps();
    resources_register_wye_dialogs();
    resources_register_wye_bitmaps();
}
