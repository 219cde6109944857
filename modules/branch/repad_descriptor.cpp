// What the reinforcing pad module is: its descriptor, parameters,
// components, dialog controls and keyword tables.
#include "modules/branch/repad.h"

#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

namespace {

// Describes the pad to the shared kit through constant tables: repad_frame gathers the parameters,
// components, combos, keywords and unit labels into one record, while repad_info and repad_getgui
// answer from the descriptor and parameter tables directly. Parameter names and keywords tie these
// tables to the rest of the pad, which looks them up and compares them as literal strings. The
// record holds pointers to the tables, so they need static storage.
const InfoEntry repadInfo[] = {
    {"num", "1"},
    {"name", "Reinforcing Pad"},
    {"class", "repad"},
    {"category", "joint"},
    {"menu", "&Reinforcing Pad"},
    {"description", "adds a reinforcement pad to a branch joint"},
    {"thumb", "163"},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_REPAD"},
};

// repad_read_params asks for these names as spelled here, so a renamed row has to change there
// too. LengthA extends the pad beyond the hole at maxX and LengthB at minX, except that the
// "constant" shape uses Width at both ends. A Radius of 0 gives the rectangle sharp corners.
// OtherJoint has no control; repad_make_hidden_joint writes the hidden joint's name into it.
const ParamDecl repadParams[] = {
    {"JointName", REPAD_IDC_NAME, "Reinforcing Pad Joint", PV_TEXT, 0, CK_EDIT},
    {"HeaderOD", REPAD_IDC_HEADER_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"BranchOD", REPAD_IDC_BRANCH_OD, "4", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", REPAD_IDC_THICKNESS, ".5", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Theta", REPAD_IDC_THETA, "45", PV_REAL, 0, CK_EDIT},
    {"Offset", REPAD_IDC_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Width", REPAD_IDC_WIDTH, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"LengthA", REPAD_IDC_LENGTH_A, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"LengthB", REPAD_IDC_LENGTH_B, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Shape", REPAD_IDC_SHAPE, "rectangle", PV_TEXT, 0, CK_KEYCOMBO},
    {"Radius", REPAD_IDC_RADIUS, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Material", REPAD_IDC_MATERIAL, "flat", PV_TEXT, 0, CK_KEYCOMBO},
    {"Units", REPAD_IDC_UNITS, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", REPAD_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"OtherJoint", -1, "00", PV_TEXT, PF_HIDDEN, CK_NONE},
};

// Component 0's type, diameter and wall follow "Material": the pad answers
// them itself; the frame keeps the names and which has a template.
const KitComponent repadComponents[] = {
    {"pad", COMPONENT_PIPE, PM_HOLECUT, 1, nullptr, nullptr, nullptr},
    {"-", COMPONENT_PIPE, PM_HOLECUT, 0, "MainOD", "MainID", "MainThick"},
};

// Both diameters take a chosen or typed size; neither has a wall list.
const SizeCombo sizeCombos[] = {{"HeaderOD", nullptr}, {"BranchOD", nullptr}};

// repad_genpath2d compares "Shape" with these exact words. Each entry pairs by position with
// SHAPE_DISPLAYS, so both arrays keep one order and length.
const char* const SHAPE_KEYWORDS[] = {"rectangle", "constant", "flow"};
const char* const SHAPE_DISPLAYS[] = {"Rectangle", "Constant", "Flow"};
// The choice sets the template's y scale in materialTransform: "pad" leaves it alone, while "flat"
// at the default sizes gives 3.25 / 3.5, about 0.929.
const char* const MATERIAL_KEYWORDS[] = {"flat", "header", "pad"};
const char* const MATERIAL_DISPLAYS[] = {"Flat", "Header Diam", "Pad Diam"};

const KeywordTable* keywordTables()
{
    // Static, so the returned pointer stays good after the call. The pointer carries no length, so
    // keywordCount in repad_frame has to be kept equal to the number of rows here.
    static const KeywordTable tables[] = {
        {REPAD_IDC_SHAPE, SHAPE_KEYWORDS, SHAPE_DISPLAYS, 3},
        {REPAD_IDC_MATERIAL, MATERIAL_KEYWORDS, MATERIAL_DISPLAYS, 3},
        bevel_keyword_table(REPAD_IDC_BEVEL),
    };
    return tables;
}

// The same eight quantities in the same order as the names in lengths, which are also the
// parameters flagged PF_LENGTH.
const int unitLabels[] = {REPAD_IDC_HEADER_OD_UNITS, REPAD_IDC_BRANCH_OD_UNITS, REPAD_IDC_OFFSET_UNITS,
                          REPAD_IDC_THICKNESS_UNITS, REPAD_IDC_WIDTH_UNITS,     REPAD_IDC_LENGTH_A_UNITS,
                          REPAD_IDC_LENGTH_B_UNITS,  REPAD_IDC_RADIUS_UNITS};
// "Theta" is never converted.
const char* const lengths[] = {"HeaderOD", "BranchOD", "Offset", "MainThick",
                               "Width",    "LengthA",  "LengthB", "Radius"};

}  // namespace

const ModuleFrame& repad_frame()
{
    static const ModuleFrame frame{
        .params = repadParams,
        .paramCount = static_cast<int>(std::size(repadParams)),
        .components = repadComponents,
        .componentCount = static_cast<int>(std::size(repadComponents)),
        .nameEditId = REPAD_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = keywordTables(),
        .keywordCount = 3,
        .unitLabels = unitLabels,
        .unitLabelCount = static_cast<int>(std::size(unitLabels)),
        .lengths = lengths,
        .lengthCount = static_cast<int>(std::size(lengths)),
        .iconId = 439,
        .thumbnailId = 163,
        .pictureId = 162,
        .construction = nullptr,  // the pad reads "PrimaryBevel" itself
    };
    return frame;
}

const char* repad_info(int, const char* key)
{
    return kit_info(repadInfo, key);
}

int repad_getgui(ParamMap* map, const char*)
{
    kit_declare_params(map, repadParams, static_cast<int>(std::size(repadParams)));
    return 0;
}

int repad_getdlg(void*, const char*, int, int)
{
    return 1;
}
