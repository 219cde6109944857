// What the bevel module is: its two descriptors, the parameters both
// classes declare, the components, dialog controls and keyword tables.
#include "modules/pipe/bevel.h"

#include <cstring>
#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"

namespace {

// Answers for variant 0 of bevel_info. The "thumb" number is the thumbnail id that bevel_frame
// passes for the same class, so the two have to change together; the cone's 139 is paired in the
// same way.
const InfoEntry bevelInfo[] = {
    {"name", "Bevel"},
    {"class", "bevel"},
    {"category", "joint"},
    {"menu", "&Bevel"},
    {"description", "the end of a pipe is cut to match a flat surface"},
    {"version", "1.0"},
    {"thumb", "123"},
    {"dlgname", "IDD_DLG_BEVEL"},
};

const InfoEntry coneInfo[] = {
    {"name", "Cone Bevel"},
    {"class", "conebevel"},
    {"category", "joint"},
    {"menu", "&Cone Bevel"},
    {"description", "the end of a cone is cut to match a flat surface"},
    {"version", "1.0"},
    {"thumb", "139"},
    {"dlgname", "IDD_DLG_CONEBEVEL"},
};

constexpr int NO_CONTROL = 1024;  // no control has it

// Both classes declare all twelve; the pipe's dialog has no controls for
// the cone's second diameter, length and origin.
#define BEVEL_PARAMS(name)                                                             \
    {                                                                                  \
        {"JointName", BEVEL_IDC_NAME, name, PV_TEXT, 0, CK_EDIT},                      \
        {"MainOD", BEVEL_IDC_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},               \
        {"MainOD2", BEVEL_IDC_OD2, "3", PV_REAL, PF_LENGTH, CK_SIZECOMBO},             \
        {"MainLen", BEVEL_IDC_LENGTH, "8", PV_REAL, PF_LENGTH, CK_EDIT},               \
        {"MainOrg", BEVEL_IDC_ORIGIN, "2", PV_REAL, PF_LENGTH, CK_EDIT},               \
        {"MainThick", BEVEL_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},        \
        {"PlateThick", BEVEL_IDC_PLATE, "0.5", PV_REAL, PF_LENGTH, CK_EDIT},           \
        {"Theta", BEVEL_IDC_ANGLE, "70", PV_REAL, 0, CK_EDIT},                         \
        {"ThroughSurface", BEVEL_IDC_SURFACE, "surface", PV_TEXT, 0, CK_KEYCOMBO},     \
        {"Units", NO_CONTROL, "in", PV_TEXT, 0, CK_NONE},                              \
        {"PrimaryBevel", BEVEL_IDC_PRIMARY_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO}, \
        {"SecondaryBevel", BEVEL_IDC_SECONDARY_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO}, \
    }

// One macro makes both lists, so they have the same length and order and differ only in the
// default joint name. bevel_getgui relies on this when it counts one list for both classes.
const ParamDecl bevelParams[] = BEVEL_PARAMS("Bevel Joint");
const ParamDecl coneParams[] = BEVEL_PARAMS("Cone Bevel Joint");
#undef BEVEL_PARAMS

// The row number is the component number, BEVEL_PIPE then BEVEL_PLATE, so the order is fixed. The
// plate has no diameter to name and gives its thickness for both remaining sizes.
const KitComponent bevelComponents[] = {
    {"pipe", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"plate", COMPONENT_PLATE, PM_HOLECUT, 1, nullptr, "PlateThick", "PlateThick"},
};
const KitComponent coneComponents[] = {
    {"cone", COMPONENT_CONE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"plate", COMPONENT_PLATE, PM_HOLECUT, 1, nullptr, "PlateThick", "PlateThick"},
};

const SizeCombo bevelSizes[] = {{"MainOD", "MainThick"}};
const SizeCombo coneSizes[] = {{"MainOD", "MainThick"}, {"MainOD2", nullptr}};  // no wall list of its own
const int bevelUnitLabels[] = {BEVEL_IDC_OD_UNITS, BEVEL_IDC_WALL_UNITS, BEVEL_IDC_PLATE_UNITS};
const int coneUnitLabels[] = {BEVEL_IDC_OD_UNITS,    BEVEL_IDC_WALL_UNITS, BEVEL_IDC_PLATE_UNITS,
                              BEVEL_IDC_UNITS4, BEVEL_IDC_UNITS5,     BEVEL_IDC_UNITS6};
// "Theta" and the keywords are never converted.
const char* const bevelLengths[] = {"MainOD", "MainThick", "PlateThick"};
// These are the six parameters declared with PF_LENGTH. A new length for the cone needs both that
// flag and an entry here, or it would keep its old number when the units change.
const char* const coneLengths[] = {"MainOD", "MainOD2", "MainLen", "MainOrg", "MainThick", "PlateThick"};

// Parallel to the keywords by position, and the position is also the block of BEVEL_CONSTRUCTION:
// row 1, "On Far Surface", leads to entries 12 to 23. Reordering the texts alone would make the
// dialog show one cut and build another.
const char* const SURFACE_DISPLAYS[BEVEL_SURFACE_ROWS] = {"On Surface", "On Far Surface", "All the Way Through"};

const KeywordTable* keywordTables()
{
    // Static because the frames keep the returned pointer; built on the first call and shared by
    // both classes. The count of three is repeated by hand in makeFrame.
    static const KeywordTable tables[] = {
        KeywordTable{BEVEL_IDC_SURFACE, THROUGH_SURFACE_KEYWORDS, SURFACE_DISPLAYS, BEVEL_SURFACE_ROWS},
        bevel_choice_table(BEVEL_IDC_PRIMARY_BEVEL),
        bevel_choice_table(BEVEL_IDC_SECONDARY_BEVEL),
    };
    return tables;
}

// The array sizes are deduced from the arguments, so those counts follow the lists when an entry
// is added. The components arrive as a plain pointer and the keywords from a function, so their
// counts are literals to be kept in step. The arrays must outlive the frame, which refers to them
// without owning them.
template <std::size_t P, std::size_t S, std::size_t U, std::size_t L>
ModuleFrame makeFrame(const ParamDecl (&params)[P], const KitComponent* components, const SizeCombo (&sizes)[S],
                      const int (&labels)[U], const char* const (&lengths)[L], int icon, int thumbnail, int picture)
{
    return ModuleFrame{
        .params = params,
        .paramCount = static_cast<int>(P),
        .components = components,
        .componentCount = 2,
        .nameEditId = BEVEL_IDC_NAME,
        .sizeCombos = sizes,
        .sizeComboCount = static_cast<int>(S),
        .keywords = keywordTables(),
        .keywordCount = 3,
        .unitLabels = labels,
        .unitLabelCount = static_cast<int>(U),
        .lengths = lengths,
        .lengthCount = static_cast<int>(L),
        .iconId = icon,
        .thumbnailId = thumbnail,
        .pictureId = picture,
        .construction = bevel_construction,
        .templatesNeedNoError = true,
    };
}

}  // namespace

// Both frames are built on the first call, whichever class is asked for, and last until the
// program ends, so callers may keep the reference. They share bevel_construction, which reads the
// class's parameters from the joint.
const ModuleFrame& bevel_frame(bool cone)
{
    static const ModuleFrame pipe =
        makeFrame(bevelParams, bevelComponents, bevelSizes, bevelUnitLabels, bevelLengths, 421, 123, 122);
    static const ModuleFrame conical =
        makeFrame(coneParams, coneComponents, coneSizes, coneUnitLabels, coneLengths, 430, 139, 138);
    return cone ? conical : pipe;
}

const char* bevel_info(int variant, const char* key)
{
    // Tested before the variant, so the class count is given for any variant number, even 5, for
    // which other keys give an empty string. A third class needs this number raised as well as its
    // own branch below.
    if (key && std::strcmp(key, "num") == 0)
        return "2";
    if (variant == 0)
        return kit_info(bevelInfo, key);
    if (variant == 1)
        return kit_info(coneInfo, key);
    return "";
}

int bevel_getgui(ParamMap* map, const char* classKey)
{
    // A null key, or any key but "conebevel", selects the pipe's declarations.
    const bool cone = classKey && std::strcmp(classKey, "conebevel") == 0;
    const ParamDecl* decls = cone ? coneParams : bevelParams;
    kit_declare_params(map, decls, static_cast<int>(std::size(bevelParams)));
    return 0;
}

// Leaves the buffer untouched for both classes. Unlike the node's dialog, which grows with its
// branches, these have a fixed set of controls and are named under "dlgname".
int bevel_getdlg(void*, const char*, int, int)
{
    return 1;
}
