// What the cone branch module is: its three descriptors, the parameters of
// each class, the components, dialog controls and keyword tables.
#include "modules/cone/conebranch.h"

#include <cstring>
#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"

namespace {

// conebranch_info hands this table to kit_info as variant 0. The "class" text is the same key that
// cone_class_of and conebranch_getgui compare against, so changing it here alone would make the
// branch fall through to the other classes. "thumb" repeats as text the 135 that conebranch_frame
// passes as a number.
const InfoEntry branchInfo[] = {
    {"name", "Cone Branch"},
    {"class", "conebranch"},
    {"category", "joint"},
    {"menu", "&Cone Branch"},
    {"description", "a header pipe or cone intersected at an angle with a branch pipe or cone"},
    {"version", "1.0"},
    {"thumb", "135"},
    {"dlgname", "IDD_DLG_CONEBRANCH"},
};

const InfoEntry miterInfo[] = {
    {"name", "Cone Miter"},
    {"class", "conemiter"},
    {"category", "joint"},
    {"menu", "&Cone Miter"},
    {"description", "one cone or pipe connects end to end with another cone or pipe"},
    {"version", "1.0"},
    {"thumb", "141"},
    {"dlgname", "IDD_DLG_CONEMITER"},
};

// The "class" text here is compared nowhere in cone_class_of: the interference is what remains
// once the branch and miter keys have failed to match.
const InfoEntry interferenceInfo[] = {
    {"name", "Cone Interference"},
    {"class", "coneinterference"},
    {"category", "joint"},
    {"menu", "&Cone Interference"},
    {"description", "a second pipe or cone passes at an angle with a primary pipe or cone"},
    {"version", "1.0"},
    {"thumb", "137"},
    {"dlgname", "IDD_DLG_CONEINTERFERENCE"},
};

// The declaration of "conebranch", in table order.
const ParamDecl branchParams[] = {
    {"JointName", CONE_IDC_NAME, "Cone Branch Joint", PV_TEXT, 0, CK_EDIT},
    {"MainOD", CONE_IDC_MAIN_OD, "7", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainOD2", CONE_IDC_MAIN_OD2, "4", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainLen", CONE_IDC_MAIN_LEN, "8", PV_REAL, PF_LENGTH, CK_EDIT},
    {"MainThick", CONE_IDC_MAIN_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainOrg", CONE_IDC_MAIN_ORG, "2", PV_REAL, PF_LENGTH, CK_EDIT},
    {"BranchOD", CONE_IDC_BRANCH_OD, "5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"BranchOD2", CONE_IDC_BRANCH_OD2, "3", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"BranchLen", CONE_IDC_BRANCH_LEN, "6", PV_REAL, PF_LENGTH, CK_EDIT},
    {"BranchOrg", CONE_IDC_BRANCH_ORG, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"BranchThick", CONE_IDC_BRANCH_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Theta", CONE_IDC_THETA, "60", PV_REAL, 0, CK_EDIT},
    {"Offset", CONE_IDC_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"VerticalOffset", CONE_IDC_VERTICAL_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"ThroughSurface", CONE_IDC_SURFACE, "surface", PV_TEXT, 0, CK_KEYCOMBO},
    {"Units", CONE_IDC_UNITS, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", CONE_IDC_PRIMARY_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"SecondaryBevel", CONE_IDC_SECONDARY_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"headCT_E", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
    {"miterpredata", -1, "0", PV_TEXT, PF_HIDDEN, CK_NONE},
    {"transneg", -1, "0", PV_TEXT, PF_HIDDEN, CK_NONE},
    {"transpos", -1, "0", PV_TEXT, PF_HIDDEN, CK_NONE},
};

// The declaration of "conemiter" and "coneinterference".
const ParamDecl miterParams[] = {
    {"JointName", CONE_IDC_NAME, "Cone Miter Joint", PV_TEXT, 0, CK_EDIT},
    {"MainOD", CONE_IDC_MAIN_OD, "3", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainOD2", CONE_IDC_MAIN_OD2, "5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainLen", CONE_IDC_MAIN_LEN, "8", PV_REAL, PF_LENGTH, CK_EDIT},
    {"MainThick", CONE_IDC_MAIN_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainOrg", CONE_IDC_MAIN_ORG, "6", PV_REAL, PF_LENGTH, CK_EDIT},
    {"BranchOD", CONE_IDC_BRANCH_OD, "5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"BranchOD2", CONE_IDC_BRANCH_OD2, "3", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"BranchLen", CONE_IDC_BRANCH_LEN, "8", PV_REAL, PF_LENGTH, CK_EDIT},
    {"BranchOrg", CONE_IDC_BRANCH_ORG, "2", PV_REAL, PF_LENGTH, CK_EDIT},
    {"BranchThick", CONE_IDC_BRANCH_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Theta", CONE_IDC_THETA, "30", PV_REAL, 0, CK_EDIT},
    {"Offset", CONE_IDC_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"VerticalOffset", CONE_IDC_VERTICAL_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"ThroughSurface", CONE_IDC_SURFACE, "surface", PV_TEXT, PF_HIDDEN, CK_KEYCOMBO},
    {"Simplify", CONE_IDC_SIMPLIFY, "0", PV_INT, 0, CK_CHECKBOX},
    {"Units", CONE_IDC_UNITS, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", CONE_IDC_PRIMARY_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"SecondaryBevel", CONE_IDC_SECONDARY_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"headCT_E", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
    {"miterpredata", -1, "0", PV_TEXT, PF_HIDDEN, CK_NONE},
    {"transneg", -1, "0", PV_TEXT, PF_HIDDEN, CK_NONE},
    {"transpos", -1, "0", PV_TEXT, PF_HIDDEN, CK_NONE},
};

// The path mode of the header is the module's own answer (from "headCT_E").
const KitComponent branchComponents[] = {
    {"header", COMPONENT_CONE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"branch", COMPONENT_CONE, PM_ENDCUT, 1, "BranchOD", "BranchID", "BranchThick"},
};
// The interference uses these names too, because it shares the miter's frame. The order is fixed:
// index 0 is the component cut with r1 on shape 0 in conebranch_dopoint, index 1 the one cut with
// r2 on shape 1.
const KitComponent miterComponents[] = {
    {"primary", COMPONENT_CONE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"secondary", COMPONENT_CONE, PM_ENDCUT, 1, "BranchOD", "BranchID", "BranchThick"},
};

// The two first diameters fill their walls; the second diameters have lists of their own.
const SizeCombo sizeCombos[] = {
    {"MainOD", "MainThick"}, {"BranchOD", "BranchThick"}, {"MainOD2", nullptr}, {"BranchOD2", nullptr}};
// Twelve dialog items, as many as there are converted lengths below; conebranch_initgui writes the
// "Units" text into each of them.
const int unitLabels[] = {1204, 1205, 1206, 1207, 1208, 1227, 1228, 1229, 1230, 1231, 1232, 1233};
// "Theta" is never converted.
const char* const lengths[] = {"MainOD",  "MainOD2",   "MainLen",     "MainThick", "MainOrg", "BranchOD",
                               "BranchOD2", "BranchLen", "BranchOrg", "BranchThick", "Offset",  "VerticalOffset"};

// The order follows the dialog's three keyword lists: header bevel, branch bevel, branch end.
// makeFrame states the count as a literal 3, so a table added here has to be counted there as
// well.
const KeywordTable* keywordTables()
{
    // Static, because the frame holds on to the returned pointer after this function has ended;
    // the tables are built once, on the first call.
    static const KeywordTable tables[] = {
        bevel_choice_table(CONE_IDC_PRIMARY_BEVEL),
        bevel_choice_table(CONE_IDC_SECONDARY_BEVEL),
        through_surface_table(CONE_IDC_SURFACE),
    };
    return tables;
}

// Fills in what the classes share and takes as arguments only what differs. The last three
// arguments are all plain ints, so swapping icon, thumbnail and picture would compile without
// complaint.
ModuleFrame makeFrame(const ParamDecl* params, int paramCount, const KitComponent* components, int icon,
                      int thumbnail, int picture)
{
    // Designated initializers must follow the order in which ModuleFrame declares its members. The
    // list counts come from std::size and follow their arrays, while the two components and three
    // keyword tables are literals to be kept in step by hand.
    return ModuleFrame{
        .params = params,
        .paramCount = paramCount,
        .components = components,
        .componentCount = 2,
        .nameEditId = CONE_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = keywordTables(),
        .keywordCount = 3,
        .unitLabels = unitLabels,
        .unitLabelCount = static_cast<int>(std::size(unitLabels)),
        .lengths = lengths,
        .lengthCount = static_cast<int>(std::size(lengths)),
        .iconId = icon,
        .thumbnailId = thumbnail,
        .pictureId = picture,
        .construction = conebranch_construction,
    };
}

}  // namespace

// Turns the class key into the enum on which the cutting code branches. There is no error result:
// a null or unknown key gives Interference, just as conebranch_getgui gives such a key the miter's
// parameters.
ConeClass cone_class_of(const char* classKey)
{
    // The null test comes first because strcmp may not be given a null pointer.
    if (classKey && std::strcmp(classKey, "conebranch") == 0)
        return ConeClass::Branch;
    if (classKey && std::strcmp(classKey, "conemiter") == 0)
        return ConeClass::Miter;
    return ConeClass::Interference;
}

// There are two frames for three classes. The interference takes the miter's, which fits because
// conebranch_getgui declares miterParams for both; giving it parameters of its own would need a
// third frame here and a third case there.
const ModuleFrame& conebranch_frame(ConeClass cls)
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and callers need not copy the frame.
    static const ModuleFrame branch =
        makeFrame(branchParams, static_cast<int>(std::size(branchParams)), branchComponents, 428, 135, 134);
    static const ModuleFrame miter =
        makeFrame(miterParams, static_cast<int>(std::size(miterParams)), miterComponents, 431, 141, 140);
    return cls == ConeClass::Branch ? branch : miter;
}

// Answers one key for one of the variants 0 to 2. "num" is tested before the switch, so it gets
// the same answer whatever the variant, even one out of range; a null key passes that test and
// goes on to kit_info.
const char* conebranch_info(int variant, const char* key)
{
    if (key && std::strcmp(key, "num") == 0)
        return "2";
    switch (variant) {
    case 0:
        return kit_info(branchInfo, key);
    case 1:
        return kit_info(miterInfo, key);
    case 2:
        return kit_info(interferenceInfo, key);
    default:
        // An unknown variant gives an empty string, not null, so the result can be read as text
        // without a check.
        return "";
    }
}

// Declares the parameters for a class key. The branch shows "ThroughSurface" and has no
// "Simplify"; the other classes hide the first and add the second. The test has to agree with
// cone_class_of, or a joint would be declared with one table and cut under the rules of another.
int conebranch_getgui(ParamMap* map, const char* classKey)
{
    if (classKey && std::strcmp(classKey, "conebranch") == 0)
        kit_declare_params(map, branchParams, static_cast<int>(std::size(branchParams)));
    else
        kit_declare_params(map, miterParams, static_cast<int>(std::size(miterParams)));
    return 0;
}

// Ignores its arguments and gives the same answer for the three classes; the dialog resource of
// each is named by "dlgname" in its info table.
int conebranch_getdlg(void*, const char*, int, int)
{
    return 1;
}
