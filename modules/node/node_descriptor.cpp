// What the node module is: its descriptor for both classes, the parameters
// it declares, its per-pipe families and how its pipes give components.
#include "modules/node/node.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "app/joint/joint_window.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

namespace {

// Looked up by key through node_info. There is no "num" row because node_info answers that key
// itself.
const InfoEntry nodeInfo[] = {
    {"name", "Node"},
    {"class", "node"},
    {"category", "joint"},
    {"menu", "&Node"},
    {"description", "multiple branch joints at same location on header pipe, as in a truss structure"},
    {"thumb", "143"},
    {"version", "1.0"},
    {"dlgname", "DYNAMIC_ASK"},
    {"hasscroll", "v"},
};

// Holds the same keys as nodeInfo. The "class" value has to stay equal to the string
// node_class_is_mitered compares with, and its first letter is what node_is_mitered tests.
const InfoEntry miteredInfo[] = {
    {"name", "Mitered Node"},
    {"class", "miterednode"},
    {"category", "joint"},
    {"menu", "&Mitered Node"},
    {"description", "multiple branch joints intersect a mitered joint, as in a truss structure"},
    {"thumb", "148"},
    {"version", "1.0"},
    {"dlgname", "DYNAMIC_ASK"},
    {"hasscroll", "v"},
};

// Declaration order; MiterAngle (row 7) only for the mitered node.
const ParamDecl params[] = {
    {"JointName", NODE_IDC_NAME, "Node Joint", PV_TEXT, 0, CK_EDIT},
    {"OD_0", NODE_ID_OD, "5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Wall_0", NODE_ID_WALL, ".5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Displacement_0", NODE_ID_DISPLACEMENT, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Offset_0", NODE_ID_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Rotation_0", NODE_ID_ROTATION, "0", PV_REAL, 0, CK_EDIT},
    {"BranchAngle_0", NODE_ID_ANGLE, "0", PV_REAL, 0, CK_EDIT},
    {"MiterAngle", NODE_IDC_MITER_ANGLE, "130", PV_REAL, 0, CK_EDIT},
    {"OD_1", NODE_ID_OD + 1, "4", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Wall_1", NODE_ID_WALL + 1, ".5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Displacement_1", NODE_ID_DISPLACEMENT + 1, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Offset_1", NODE_ID_OFFSET + 1, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Rotation_1", NODE_ID_ROTATION + 1, "0", PV_REAL, 0, CK_EDIT},
    {"BranchAngle_1", NODE_ID_ANGLE + 1, "45", PV_REAL, 0, CK_EDIT},
    {"Units", NODE_UNITS_ID, "in", PV_TEXT, 0, CK_NONE},
    {"ThroughSurface", NODE_IDC_THROUGH, "surface", PV_TEXT, 0, CK_KEYCOMBO},
    {"PrimaryBevel", NODE_IDC_PRIMARY, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"SecondaryBevel", NODE_IDC_SECONDARY, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"JointCount", -1, "2", PV_INT, 0, CK_NONE},
    {"V_SCROLL_POS", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
    {"holevalid", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
    {"EndMissesMitered", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
};
// An index into params, counted from 0 at JointName. A row added or removed above MiterAngle must
// change this number too, or node_getgui would leave out the wrong parameter for the plain node.
constexpr int MITER_ANGLE_ROW = 7;

// The tab view records of the host: at most this many template tabs.
constexpr int HOST_TEMPLATE_TABS = 69;

}  // namespace

// Pipe i's parameter is the prefix followed by i, and its control is the base id plus i: pipe 1
// has "OD_1" at NODE_ID_OD + 1, as in the rows of params.
const NodeFamily NODE_FAMILIES[NODE_FAMILY_COUNT] = {
    {"OD_", NODE_ID_OD},
    {"Wall_", NODE_ID_WALL},
    {"BranchAngle_", NODE_ID_ANGLE},
    {"Displacement_", NODE_ID_DISPLACEMENT},
    {"Offset_", NODE_ID_OFFSET},
    {"Rotation_", NODE_ID_ROTATION},
};

// A variant other than 0 or 1 gives an empty string, not null, except for "num", which is "1"
// whatever the variant.
const char* node_info(int variant, const char* key)
{
    if (key && std::strcmp(key, "num") == 0)
        return "1";  // before the variant is looked at
    if (variant == 0)
        return kit_info(nodeInfo, key);
    if (variant == 1)
        return kit_info(miteredInfo, key);
    return "";
}

// Passes the rows on one at a time, so that one can be left out while the others keep the table's
// order.
int node_getgui(ParamMap* map, const char* classKey)
{
    const bool mitered = node_class_is_mitered(classKey);
    for (int i = 0; i < static_cast<int>(std::size(params)); ++i)
        if (i != MITER_ANGLE_ROW || mitered)
            kit_declare_params(map, &params[i], 1);
    return 0;
}

// Needs the whole key to match; a null key counts as the plain node.
bool node_class_is_mitered(const char* classKey)
{
    return classKey && std::strcmp(classKey, "miterednode") == 0;
}

// Decides by the first letter alone: "miterednode" against "node". A further class whose key began
// with m would be taken for mitered.
bool node_is_mitered(JointWindow* joint)
{
    return joint->moduleClass()[0] == 'm';
}

// Both limits come to 69 components: 69 pipes for a node, or 68 pipes and the second header for a
// mitered one.
int node_max_pipes(bool mitered)
{
    // A node has one component per pipe, a mitered node one more.
    return mitered ? HOST_TEMPLATE_TABS - 1 : HOST_TEMPLATE_TABS;
}

// With a jointCount of 2 this gives 2 components, or 3 when mitered. A negative count is taken as
// 0, which still leaves a mitered node 1.
int node_component_count(bool mitered, int jointCount)
{
    // No count beyond the largest int: the mitered node's extra component
    // must not overflow it.
    jointCount = std::clamp(jointCount, 0, std::numeric_limits<int>::max() - 1);
    return mitered ? jointCount + 1 : jointCount;
}

// For a mitered node with a jointCount of 2, components 0, 1 and 2 are "header 1", "header 2" and
// "branch 1"; a plain node has "header" and "branch 1".
std::string node_component_name(bool mitered, int jointCount, int component)
{
    if (component < 0 || component >= node_component_count(mitered, jointCount))
        return "";
    if (!mitered)
        return component == 0 ? "header" : "branch " + std::to_string(component);
    if (component <= 1)
        return component == 0 ? "header 1" : "header 2";
    // Two headers come first, so component 2 is branch 1.
    return "branch " + std::to_string(component - 1);
}
