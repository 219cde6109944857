// The branch plate class's plate types: which components each has, their
// names, internal ids and path modes. The names and path modes take the
// plate type regardless of letter case; the ids take it exactly, so a type
// that differs in case has names but no component with a template.
#include "modules/branch/branch.h"

#include <cctype>
#include <cstring>

#include "app/joint/joint_window.h"
#include "geometry/path_kinds.h"

// Maps a plate type to a fixed list of components, then answers questions about a component by its
// position in that list. The type's position here is shared by the display names, LAYOUTS and the
// type tests below, so a new or moved type must change all of them together. Exact lookups can
// fail with -1, while lookups regardless of case fall back to the first type.
const char* const PLATE_TYPES[PLATE_TYPE_COUNT] = {"singlebent", "splitbent", "twostraight", "threestraight"};
const char* const PLATE_TYPE_DISPLAYS[PLATE_TYPE_COUNT] = {"Single Bent", "Split Bent", "Two Straight",
                                                           "Three Straight"};

namespace {

struct PlateComponent {
    const char* name;
    int id;
};

struct PlateLayout {
    const PlateComponent* components;
    int count;
};

// An entry's position is its component index; each list starts with header and branch, so those
// two keep indices 0 and 1 in each type.
const PlateComponent SINGLE[] = {{"header", 0}, {"branch", 1}, {"plate", PLATE_ID_SINGLE_PLATE},
                                 {"form", PLATE_ID_SINGLE_FORM}};
const PlateComponent SPLIT[] = {{"header", 0},           {"branch", 1},
                                {"plate A", PLATE_ID_SPLIT_A}, {"form A", PLATE_ID_FORM_A},
                                {"plate B", PLATE_ID_SPLIT_B}, {"form B", PLATE_ID_FORM_B}};
const PlateComponent TWO[] = {{"header", 0}, {"branch", 1}, {"plate A", PLATE_ID_STRAIGHT_A},
                              {"plate B", PLATE_ID_STRAIGHT_B}};
const PlateComponent THREE[] = {{"header", 0},
                                {"branch", 1},
                                {"plate A", PLATE_ID_STRAIGHT_A},
                                {"plate B", PLATE_ID_STRAIGHT_B},
                                {"saddle", PLATE_ID_SADDLE}};
// The counts are written by hand and bound each lookup, so they must equal the array lengths.
const PlateLayout LAYOUTS[PLATE_TYPE_COUNT] = {{SINGLE, 4}, {SPLIT, 6}, {TWO, 4}, {THREE, 5}};

bool equalsNoCase(const char* a, const char* b)
{
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // True only if both strings ended together: "split" against "splitbent" stops at the null and
    // compares it with 'b', giving false.
    return *a == *b;
}

// The exact position of the joint's plate type; -1 when none.
int exactIndex(JointWindow* joint)
{
    const std::string& type = branch_params(joint).plateType;
    for (int i = 0; i < PLATE_TYPE_COUNT; ++i)
        if (type == PLATE_TYPES[i])
            return i;
    return -1;
}

bool isPlate(JointWindow* joint)
{
    return branch_class_of(joint->moduleClass()) == BranchClass::Plate;
}

}  // namespace

int branch_platetypeindex(const char* text)
{
    // Null and unknown text both give 0, the single bent type, so the result can index LAYOUTS
    // unchecked.
    if (!text)
        return 0;
    for (int i = 0; i < PLATE_TYPE_COUNT; ++i)
        if (equalsNoCase(text, PLATE_TYPES[i]))
            return i;
    return 0;
}

// Counts from 1: "threestraight" gives 4, and an unmatched type gives 1, the same as "singlebent".
int branch_platetype(JointWindow* joint)
{
    const int i = exactIndex(joint);
    return i < 0 ? 1 : i + 1;
}

// Outside the plate class the index is its own id; within it, -1 means no such component, which
// branch_platerenderviews skips.
int branch_componentid(JointWindow* joint, int index)
{
    if (!isPlate(joint))
        return index;
    const int type = exactIndex(joint);
    if (type < 0 || index < 0 || index >= LAYOUTS[type].count)
        return -1;
    return LAYOUTS[type].components[index].id;
}

// The reverse of branch_componentid: for "twostraight", PLATE_ID_STRAIGHT_B gives index 3, while
// PLATE_ID_SADDLE gives -1.
int branch_componentindex(JointWindow* joint, int id)
{
    if (!isPlate(joint))
        return id;
    const int type = exactIndex(joint);
    if (type < 0)
        return -1;
    for (int i = 0; i < LAYOUTS[type].count; ++i)
        if (LAYOUTS[type].components[i].id == id)
            return i;
    return -1;
}

const char* branch_platecomponentname(JointWindow* joint, int index)
{
    const PlateLayout& layout = LAYOUTS[branch_platetypeindex(branch_params(joint).plateType.c_str())];
    // Null marks an index past the type's last component.
    return index >= 0 && index < layout.count ? layout.components[index].name : nullptr;
}

// On false, mode is left untouched, so the caller must not rely on it. The end matters only for
// the single bent plate.
bool branch_platepathmode(JointWindow* joint, int index, int end, int* mode)
{
    const int type = branch_platetypeindex(branch_params(joint).plateType.c_str());
    if (index < 0 || index >= LAYOUTS[type].count)
        return false;
    if (index == 0)
        *mode = PM_HOLECUT;
    else if (index == 1)
        *mode = PM_ENDCUT;
    else if (type == 0 && index == 2 && end == 0)
        *mode = PM_HOLECUT;  // the single bent plate has the branch's hole
    else
        *mode = PM_PLUGCUT;
    return true;
}
