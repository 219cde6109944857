// The node joint and its mitered variant: any number of branch pipes meeting
// one header pipe, as in a truss. One module serves both classes: "node",
// whose header is one straight pipe, and "miterednode", whose header is a
// two-piece miter. Pipe 0 is the header, pipes 1 to JointCount - 1 the
// branches; each pipe has one value in each of six indexed families
// (OD_i, Wall_i, ...). The module keeps no state of its own: it reads the
// joint's parameters into one record kept on that joint.
#pragma once

#include <string>
#include <vector>

#include "app/host/module_entry_declarations.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "modules/kit/module_kit.h"
#include "platform/wintypes.h"

class JointWindow;
class ParamMap;
class PrintLayout;

// The module's nine entry points (the point and path ones are the
// geometry's, node_geometry.h and node_lines.h).
DECLARE_MODULE_ENTRY_POINTS(node);

// --- Controls --------------------------------------------------------------------

inline constexpr int NODE_IDC_NAME = KIT_IDC_JOINT_NAME;  // 1025
inline constexpr int NODE_IDC_MITER_ANGLE = 1104;
inline constexpr int NODE_IDC_ADD_BRANCH = 1102;
inline constexpr int NODE_IDC_THROUGH = 1107;    // "Branch ends"
inline constexpr int NODE_IDC_PRIMARY = 1027;    // "Hole bevel type"
inline constexpr int NODE_IDC_SECONDARY = 1028;  // "End bevel type"
inline constexpr int NODE_UNITS_ID = 1024;       // no control has it

// Control ids of pipe i: family base + i; row buttons of branch i.
inline constexpr int NODE_ID_DISPLACEMENT = 3000;
inline constexpr int NODE_ID_ROTATION = 4000;
inline constexpr int NODE_ID_OFFSET = 5000;
inline constexpr int NODE_ID_OD = 6000;
inline constexpr int NODE_ID_WALL = 7000;
inline constexpr int NODE_ID_ANGLE = 8000;
inline constexpr int NODE_ID_DELETE = 2000;
inline constexpr int NODE_ID_UP = 18000;
inline constexpr int NODE_ID_DOWN = 19000;
// The four unit labels of pipe i are NODE_ID_UNITS + 4i .. + 3.
inline constexpr int NODE_ID_UNITS = 14000;

// --- Families and components ------------------------------------------------------

// The six per-pipe families: name prefix and control id base.
struct NodeFamily {
    const char* prefix;
    int idBase;
};
inline constexpr int NODE_FAMILY_COUNT = 6;
extern const NodeFamily NODE_FAMILIES[NODE_FAMILY_COUNT];

// "miterednode" compared whole (the descriptor side), and the class key's
// first letter (the joint side).
bool node_class_is_mitered(const char* classKey);
bool node_is_mitered(JointWindow* joint);

// The most pipes a joint may have: 69 for a node; 68 for a mitered node,
// whose JointCount + 1 components must fit the host's 69 template tabs.
int node_max_pipes(bool mitered);
// The most branch blocks a dialog template holds: beyond them the height
// and the y positions no longer fit their 16-bit fields.
inline constexpr int NODE_MAX_BLOCKS = 583;

// The pipe whose parameters describe component c (node: c; mitered: 0 for
// components 0 and 1, else c - 1), and the component count.
inline int node_pipe_of(bool mitered, int component)
{
    if (!mitered)
        return component;
    return component <= 1 ? 0 : component - 1;
}
int node_component_count(bool mitered, int jointCount);
// "header" / "header 1", "header 2", "branch N"; "" past the last component.
std::string node_component_name(bool mitered, int jointCount, int component);

// --- Construction keywords ------------------------------------------------------------

// The eleven keyword pairs: rows 0-6 "Branch ends", rows 7-10 the bevels.
inline constexpr int NODE_KEYWORD_COUNT = 11;
extern const char* const NODE_KEYWORDS[NODE_KEYWORD_COUNT];
extern const char* const NODE_DISPLAY_TEXTS[NODE_KEYWORD_COUNT];
// The three keyword combos (1107, 1027, 1028) for the kit's translation.
const KeywordTable* node_keyword_tables();
inline constexpr int NODE_KEYWORD_TABLE_COUNT = 3;
// WM_USER_GET_KEYWORD / WM_USER_GET_DISPLAYTEXT in place (ANSWER_TEXT_SIZE).
void node_keyword_of(int controlId, char* buffer);
void node_display_of(int controlId, char* buffer);
// The display text of a keyword of that combo.
std::string node_display_text(int controlId, const char* keyword);

// --- The parameter record --------------------------------------------------------------

struct NodePipe {
    float od = 0.0f;
    float wall = 0.0f;
    float angle = 0.0f;  // BranchAngle_i, degrees
    float displacement = 0.0f;
    float offset = 0.0f;
    float rotation = 0.0f;  // degrees
};

struct NodeParams {
    bool mitered = false;
    int jointCount = 0;           // "JointCount" as stored
    std::vector<NodePipe> pipes;  // indexes 0 .. min(JointCount, limit) - 1
    float miterAngle = 0.0f;      // mitered only
    std::string units;
    std::string throughSurface, primaryBevel, secondaryBevel;  // keywords as stored
};
// Pipes read into the record at most: more than any joint that passes
// validation has, so a count read from a file cannot make the record huge.
inline constexpr int NODE_RECORD_PIPES = NODE_MAX_BLOCKS + 1;

NodeParams node_read_params(JointWindow* joint);
const NodeParams& node_params(JointWindow* joint);

// --- Dialog, validation, report -------------------------------------------------------

// Fills every control of the dialog from the parameters.
void node_initgui(JointWindow* joint, HWND dialog);
// Fills and shows the block of pipe i.
void node_initbranch(JointWindow* joint, HWND dialog, int pipe);
// Frees the row-button bitmaps node_initgui loaded for the dialog; the
// module procedure calls it when the dialog is destroyed.
void node_dialog_destroyed(HWND dialog);

// The answer to WM_USER_VALIDATE (request: component | VALIDATE_QUIET).
int node_validate(JointWindow* joint, int request);
// The label lines of component c.
void node_report(JointWindow* joint, PrintLayout* layout, unsigned component);

// --- Procedure, branch editing, views and 3D model -----------------------------------

// WM_COMMAND of the dialog: 1 when the control is the node's own.
int node_command(JointWindow* joint, HWND dialog, WPARAM wParam);
// WM_USER_SETUNITS (2022 inches, anything else millimetres): 0 when "Units"
// already holds the asked units, else 1.
int node_setunits(JointWindow* joint, HWND dialog, WPARAM wParam);

// The branch list. Each answers whether it changed the list. Add appends a
// branch (copying the previous branch's size, and with copyPlacement also
// its angle, displacement, rotation and offset); delete removes branch i
// (1 .. JointCount - 1, never the last one left); move swaps the six
// values of branches h - 1 and h (2 <= h < JointCount). recreate posts the
// dialog's re-creation for the new count.
bool node_add_branch(JointWindow* joint, bool copyPlacement);
bool node_delete_branch(JointWindow* joint, int branch, bool recreate);
bool node_swap_branches(JointWindow* joint, int h, bool recreate);

// WM_USER_DECLAREPRINTPATHS for path set s (every component), with the
// render rows of the display set.
void node_declare_paths(JointWindow* joint, int set);

// The axial ranges of the 3D tubes, from the box of the display set's cut
// lines: the header's, the second header piece's end and the range the
// branches share (before the builder widens any of them).
struct NodeTubeRanges {
    float headerStart = 0.0f, headerEnd = 0.0f;
    float secondEnd = 0.0f;
    float branchStart = 0.0f, branchEnd = 0.0f;
};
NodeTubeRanges node_tube_ranges(JointWindow* joint);
// WM_USER_BUILD3D: one tube per component without an error of its own,
// placed into the joint frame, with labels and axes while annotating.
void node_build3d(JointWindow* joint, WPARAM wParam);
