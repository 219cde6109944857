// The union joint: it has no surface of its own but lays the cut lines of
// other open joints onto the template of one component of a base joint.
// Block 0 names the base joint and component; every further block names a
// joint, one of its components, and how its lines are placed (displacement
// along the axis, rotation or on a plate a shift, reversal). Its dialog has
// one block per further joint and is written at run time.
#pragma once

#include <string>
#include <vector>

#include "app/host/module_entry_declarations.h"
#include "platform/wintypes.h"

class JointWindow;
class ParamMap;
class PrintLayout;
class ShapeParams;

DECLARE_MODULE_ENTRY_POINTS(union);

// --- Controls ----------------------------------------------------------------------

inline constexpr int UNION_IDC_NAME = 1025;
inline constexpr int UNION_IDC_ADD = 1102;
inline constexpr int UNION_IDC_SIMPLIFY = 1103;
// Per block i (block 0 has only the joint and component combos).
inline constexpr int UNION_ID_CLOSE = 2000;
inline constexpr int UNION_ID_DISPLACEMENT = 3000;
inline constexpr int UNION_ID_ROTATION = 4000;
inline constexpr int UNION_ID_REVERSE = 5000;
inline constexpr int UNION_ID_JOINT = 6000;
inline constexpr int UNION_ID_COMPONENT = 7000;
inline constexpr int UNION_ID_ROTATION_UNITS = 9000;
inline constexpr int UNION_ID_ROTATION_LABEL = 10000;
inline constexpr int UNION_ID_DISPLACEMENT_UNITS = 11000;
inline constexpr int UNION_ID_ORIENTATION_LABEL = 12000;
inline constexpr int UNION_ID_DISPLACED_LABEL = 13000;

// The most further blocks the dialog shows: the dialog template's
// coordinates are unsigned 16-bit dialog units, and the height 75 + 100 n
// and the last row at 100 n + 51 fit up to this count. "Add Joint" stops
// there.
inline constexpr int UNION_MAX_BLOCKS = 654;
// The most further blocks a union holds: block numbers run up to 999 (the
// controls of block n have ids base + n, 1000 apart). A file may bring
// them all; the blocks past the dialog's are kept, gathered, reported and
// saved as any other, they only have no controls.
inline constexpr int UNION_MAX_FILE_BLOCKS = 999;
// Notification code of a close command the union sends itself: the block
// goes without the dialog being made again.
inline constexpr int UNION_QUIET_CLOSE = 14444;
// Refused when the count asks for more further blocks than a union holds.
inline constexpr const char* UNION_TOO_MANY_BLOCKS =
    "Too many joint blocks: a union holds at most 999 further joints.";
// Posted for a block that names a union joint (possible only through a file).
inline constexpr const char* UNION_NAMES_UNION = " is a union joint and cannot be joined into a union.";

// --- Parameters ----------------------------------------------------------------------

// Makes one record (changed 0, dirty 1) unless the map holds one of that name.
void union_defineparam(ParamMap* map, const char* name, int controlId, const char* defaultText, int type,
                       int controlKind, int flags);
// The five records of block count - 1.
void union_addjointblock(JointWindow* joint, int count);
// The name of block i's parameter of that prefix ("Joint_", "Joint_JN_", ...).
std::string union_name(const char* prefix, int i);

struct UnionBlock {
    std::string joint;      // "Joint_n"
    std::string component;  // "Joint_JN_n"
    float displacement = 0.0f;
    float rotation = 0.0f;
    int orientation = 0;
};

struct UnionParams {
    std::string units;  // "Units"
    int jointCount = 0;
    int simplify = 0;
    float mainOd = 0.0f;
    float mainOd2 = 0.0f;
    float mainId = 0.0f;
    std::vector<UnionBlock> blocks;  // 0 .. min(JointCount, UNION_MAX_FILE_BLOCKS + 1) - 1
};
UnionParams union_read_params(JointWindow* joint);
const UnionParams& union_params(JointWindow* joint);

// --- Joints the blocks name ----------------------------------------------------------

// The open joint of that name, or null for an empty name or none.
JointWindow* union_find(const std::string& name);
// Whether the joint may be named by a block: open, of no host, not a union.
bool union_joinable(JointWindow* other);
// The base joint and its component index (-1 none); null when not open or
// when it is a union.
JointWindow* union_base(JointWindow* joint, int* component);

// --- Dialog -------------------------------------------------------------------------------

void union_initgui(JointWindow* joint, HWND dialog);
void union_filljointblock(JointWindow* joint, JointWindow* other, HWND dialog, int block, int known);

// --- Shapes and points ----------------------------------------------------------------

// Copies component c of base as the union's base component (c = -1: nothing).
void union_setbasejoint(JointWindow* joint, JointWindow* base, int c);
// 0 no fit, 1 fits, 2 fits as a cone laid the other way round.
int union_matchshapes(const ShapeParams* a, const ShapeParams* b, float s, float t);
// WM_USER_GET_SHAPEPARAMS.
void union_fillshape(JointWindow* joint, int component, ShapeParams* shape);

// --- Validation, report, lines -----------------------------------------------------------

int union_validate(JointWindow* joint, unsigned request);
void union_report(JointWindow* joint, PrintLayout* layout);
// WM_USER_DECLAREPRINTPATHS for path set s.
void union_declareprint(JointWindow* joint, int set);
void union_declarerender(JointWindow* joint);
void union_build3d(JointWindow* joint, WPARAM wParam);
// A block's rotation as placed: a plate's shift as it is; otherwise brought
// into (-180, 180] and turned into the arc length on a diameter of od.
float union_roll(float rotation, int componentType, float od);
