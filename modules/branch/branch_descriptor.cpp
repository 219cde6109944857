// What the branch module is: its two descriptors, the parameters of each
// class, the components, dialog controls and keyword tables.
#include "modules/branch/branch.h"

#include <cstring>
#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"

namespace {

// The "class" text is the key branch_class_of compares against, so the two must change together.
// "thumb" repeats as text the thumbnail id 102 that branch_frame passes to makeFrame.
const InfoEntry branchInfo[] = {
    {"name", "Branch"},
    {"class", "branch"},
    {"category", "joint"},
    {"menu", "&Branch"},
    {"description", "a header pipe intersected at an angle with a branch pipe"},
    {"version", "1.0"},
    {"thumb", "102"},
    {"dlgname", "IDD_DLG_BRANCH"},
};

// Here too "class" must match branch_class_of, and "thumb" the thumbnail id 416 in branch_frame.
const InfoEntry interferenceInfo[] = {
    {"name", "Interference"},
    {"class", "interference"},
    {"category", "joint"},
    {"menu", "&Interference"},
    {"description", "a second notched pipe passes near a primary pipe at an angle"},
    {"version", "1.0"},
    {"thumb", "416"},
    {"dlgname", "IDD_DLG_INTERFERENCE"},
};

// The rows every class declares before and after its own.
const ParamDecl sizeParams[] = {
    {"MainOD", BRANCH_IDC_MAIN_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", BRANCH_IDC_MAIN_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"BranchOD", BRANCH_IDC_BRANCH_OD, "4", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"BranchThick", BRANCH_IDC_BRANCH_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Theta", BRANCH_IDC_THETA, "45", PV_REAL, 0, CK_EDIT},
};
// Only the branch class declares "ThroughSurface", which is why branch_construction uses surface 0
// for the other classes.
const ParamDecl branchRows[] = {
    {"ThroughSurface", BRANCH_IDC_SURFACE, "surface", PV_TEXT, 0, CK_KEYCOMBO},
    {"Offset", BRANCH_IDC_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
};
// With the default BranchOD of 4 this offset is exactly half the diameter. The test in
// branch_build3d, 2 - 4 / 2 < 0, then fails, and the notched pipe is set aside by 6 + 4 = 10
// instead of the primary being moved along its axis.
const ParamDecl interferenceRows[] = {
    {"Offset", BRANCH_IDC_OFFSET, "2", PV_REAL, PF_LENGTH, CK_EDIT},
};
// "Units" is a parameter without a control, hence CK_NONE; it still needs its row to be declared
// with a default.
const ParamDecl closingParams[] = {
    {"Units", BRANCH_IDC_UNITS, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", BRANCH_IDC_PRIMARY_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"SecondaryBevel", BRANCH_IDC_SECONDARY_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

// The whole declaration of a class, for the frame.
const ParamDecl branchParams[] = {
    {"JointName", BRANCH_IDC_NAME, "Branch Joint", PV_TEXT, 0, CK_EDIT},
    sizeParams[0], sizeParams[1], sizeParams[2], sizeParams[3], sizeParams[4],
    branchRows[0], branchRows[1],
    closingParams[0], closingParams[1], closingParams[2],
};
// The rows are copied from the shared arrays, so a changed default reaches both this list and
// branch_getgui. A row added to a shared array reaches branch_getgui by itself but must be listed
// here by its index.
const ParamDecl interferenceParams[] = {
    {"JointName", BRANCH_IDC_NAME, "Interference Joint", PV_TEXT, 0, CK_EDIT},
    sizeParams[0], sizeParams[1], sizeParams[2], sizeParams[3], sizeParams[4],
    interferenceRows[0],
    closingParams[0], closingParams[1], closingParams[2],
};
// Kept on its own because both plateParams and branch_getgui need it.
const ParamDecl plateName = {"JointName", BRANCH_IDC_NAME, "Branch Plate Joint", PV_TEXT, 0, CK_EDIT};
// The branch plate's own, after "Theta" and before "Units".
const ParamDecl plateRows[] = {
    {"PlateThick", BRANCH_IDC_PLATE_THICK, ".25", PV_REAL, PF_LENGTH, CK_EDIT},
    {"PlateType", BRANCH_IDC_PLATE_TYPE, "singlebent", PV_TEXT, 0, CK_KEYCOMBO},
    {"db", BRANCH_IDC_PLATE_A, "2", PV_REAL, PF_LENGTH, CK_EDIT},
    {"dw", BRANCH_IDC_PLATE_B, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"dt", BRANCH_IDC_PLATE_WIDTH, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"PlateRadius", BRANCH_IDC_PLATE_RADIUS, ".5", PV_REAL, PF_LENGTH, CK_EDIT},
    {"PostDiam", BRANCH_IDC_POST_DIAM, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"FormPad", BRANCH_IDC_FORM_PAD, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"FormFlatA", BRANCH_IDC_FORM_FLAT_A, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"FormFlatB", BRANCH_IDC_FORM_FLAT_B, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"SaddleGap", BRANCH_IDC_SADDLE_GAP, ".128", PV_REAL, PF_LENGTH, CK_EDIT},
    {"PlateBevel", BRANCH_IDC_PLATE_BEVEL, "perpcut", PV_TEXT, 0, CK_KEYCOMBO},
};
// One name, five sizes, twelve plate rows and three closing rows make 21. The plate class has
// neither "Offset" nor "ThroughSurface".
const ParamDecl plateParams[] = {
    plateName,    sizeParams[0],    sizeParams[1],    sizeParams[2],    sizeParams[3],    sizeParams[4],
    plateRows[0], plateRows[1],     plateRows[2],     plateRows[3],     plateRows[4],     plateRows[5],
    plateRows[6], plateRows[7],     plateRows[8],     plateRows[9],     plateRows[10],    plateRows[11],
    closingParams[0], closingParams[1], closingParams[2],
};

// Position in the array is the component number used throughout the module, so the header must
// stay at 0 and the branch at 1. The branch plate's frame uses the same two entries; its plate
// pieces are named by branch_platecomponentname.
const KitComponent branchComponents[] = {
    {"header", COMPONENT_PIPE, PM_HOLECUT, 1, "MainOD", "MainID", "MainThick"},
    {"branch", COMPONENT_PIPE, PM_ENDCUT, 1, "BranchOD", "BranchID", "BranchThick"},
};
// Both pipes are hole cuts, unlike the branch class, where the second pipe is cut at its end.
const KitComponent interferenceComponents[] = {
    {"primary", COMPONENT_PIPE, PM_HOLECUT, 1, "MainOD", "MainID", "MainThick"},
    {"notched", COMPONENT_PIPE, PM_HOLECUT, 1, "BranchOD", "BranchID", "BranchThick"},
};

// Each pair ties an outside diameter to its wall. All three frames can share it because every
// class declares sizeParams.
const SizeCombo sizeCombos[] = {{"MainOD", "MainThick"}, {"BranchOD", "BranchThick"}};
const int unitLabels[] = {BRANCH_IDC_MAIN_WALL_UNITS, BRANCH_IDC_BRANCH_OD_UNITS, BRANCH_IDC_BRANCH_WALL_UNITS,
                          BRANCH_IDC_OFFSET_UNITS, BRANCH_IDC_MAIN_OD_UNITS};
// The plate dialog's units labels: the four size rows, then the plate rows.
const int plateUnitLabels[] = {1204, 1205, 1206, 1207, 1208, 1227, 1228, 1229,
                               1230, 1231, 1232, 1233, 1234, 1235};
// "Theta" is never converted.
const char* const lengths[] = {"MainOD", "MainThick", "BranchOD", "BranchThick", "Offset"};
// These fourteen names are the PF_LENGTH rows of plateParams: four sizes and ten plate rows.
// "PlateType" and "PlateBevel" hold keywords and stay out. A new length row needs its name here as
// well.
const char* const plateLengths[] = {"MainOD",      "MainThick", "BranchOD", "BranchThick", "PlateThick",
                                    "db",          "dw",        "dt",       "PlateRadius", "PostDiam",
                                    "FormPad",     "FormFlatA", "FormFlatB", "SaddleGap"};

// The array is static because the frames keep the pointer after the call returns. Only a pointer
// comes back, so the caller must give the count: 3 for the branch, 2 for the interference.
// "ThroughSurface" therefore has to stay last.
const KeywordTable* keywordTables()
{
    static const KeywordTable tables[] = {
        bevel_choice_table(BRANCH_IDC_PRIMARY_BEVEL),
        bevel_choice_table(BRANCH_IDC_SECONDARY_BEVEL),
        through_surface_table(BRANCH_IDC_SURFACE),
    };
    return tables;
}

// Four tables, matching the keywordCount of 4 that branch_frame sets by hand. A table added here
// is not seen until that number grows too.
const KeywordTable* plateKeywordTables()
{
    static const KeywordTable tables[] = {
        bevel_choice_table(BRANCH_IDC_PRIMARY_BEVEL),
        bevel_choice_table(BRANCH_IDC_SECONDARY_BEVEL),
        bevel_choice_table(BRANCH_IDC_PLATE_BEVEL),
        {BRANCH_IDC_PLATE_TYPE, PLATE_TYPES, PLATE_TYPE_DISPLAYS, PLATE_TYPE_COUNT},
    };
    return tables;
}

// Fills in what the classes share: two components, the name edit, the size combos and the
// construction lookup. The frame holds pointers, not copies, so the arrays handed in must live as
// long as it does.
ModuleFrame makeFrame(const ParamDecl* params, int paramCount, const KitComponent* components, int keywordCount,
                      int icon, int thumbnail, int picture)
{
    return ModuleFrame{
        .params = params,
        .paramCount = paramCount,
        .components = components,
        .componentCount = 2,
        .nameEditId = BRANCH_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = keywordTables(),
        .keywordCount = keywordCount,
        .unitLabels = unitLabels,
        .unitLabelCount = static_cast<int>(std::size(unitLabels)),
        .lengths = lengths,
        .lengthCount = static_cast<int>(std::size(lengths)),
        .iconId = icon,
        .thumbnailId = thumbnail,
        .pictureId = picture,
        .construction = branch_construction,
    };
}

void declare(ParamMap* map, const ParamDecl* decls, int count)
{
    kit_declare_params(map, decls, count);
}

}  // namespace

// The comparison is exact, letter case included. Null and unknown keys give Other, which is no
// error: branch_frame treats it as the branch, and branch_getgui declares only the shared rows for
// it.
BranchClass branch_class_of(const char* classKey)
{
    // Must come first, since strcmp may not be given a null pointer.
    if (!classKey)
        return BranchClass::Other;
    if (std::strcmp(classKey, "branch") == 0)
        return BranchClass::Branch;
    if (std::strcmp(classKey, "interference") == 0)
        return BranchClass::Interference;
    if (std::strcmp(classKey, "branchplate") == 0)
        return BranchClass::Plate;
    return BranchClass::Other;
}

// The first call builds all three frames, whichever class is asked for. Later calls return
// references to the same objects, which stay valid until the program ends.
const ModuleFrame& branch_frame(BranchClass cls)
{
    // The interference has no "ThroughSurface" combo: its keyword tables
    // stop before that one.
    static const ModuleFrame branch = makeFrame(branchParams, static_cast<int>(std::size(branchParams)),
                                                branchComponents, 3, 400, 102, 401);
    static const ModuleFrame interference =
        makeFrame(interferenceParams, static_cast<int>(std::size(interferenceParams)), interferenceComponents, 2,
                  411, 416, 415);
    // The plate's prompt picture follows its plate type: the module answers it.
    static const ModuleFrame plate = [] {
        // The keyword count 0 is only a starting value. The lines below replace the keyword
        // tables, units labels and lengths with the plate's own, while the rest stays as makeFrame
        // set it.
        ModuleFrame f = makeFrame(plateParams, static_cast<int>(std::size(plateParams)), branchComponents, 0, 438,
                                  161, 0);
        f.keywords = plateKeywordTables();
        f.keywordCount = 4;
        f.unitLabels = plateUnitLabels;
        f.unitLabelCount = static_cast<int>(std::size(plateUnitLabels));
        f.lengths = plateLengths;
        f.lengthCount = static_cast<int>(std::size(plateLengths));
        return f;
    }();
    // Other is not singled out and ends up with the branch's frame.
    if (cls == BranchClass::Plate)
        return plate;
    return cls == BranchClass::Interference ? interference : branch;
}

// Answers one descriptor value as text, with variant 0 for the branch and 1 for the interference.
// Any other variant yields an empty string, not null.
const char* branch_info(int variant, const char* key)
{
    // Tested before the variant, so the number of descriptors can be asked for with any variant.
    // It must grow if another descriptor is added.
    if (key && std::strcmp(key, "num") == 0)
        return "2";
    if (variant == 0)
        return kit_info(branchInfo, key);
    if (variant == 1)
        return kit_info(interferenceInfo, key);
    return "";
}

// Declares the rows in the order of the frame lists: name, sizes, the class's own, closing rows.
// The totals must agree with those lists: 1 + 5 + 2 + 3 = 11 for the branch, 10 for the
// interference and 21 for the plate.
int branch_getgui(ParamMap* map, const char* classKey)
{
    const BranchClass cls = branch_class_of(classKey);
    // Every arm names an existing row, so the reference binds without a copy and its address can
    // be passed on as an array of one. Other takes the plate's default name.
    const ParamDecl& name = cls == BranchClass::Branch         ? branchParams[0]
                            : cls == BranchClass::Interference ? interferenceParams[0]
                                                               : plateName;
    declare(map, &name, 1);
    declare(map, sizeParams, static_cast<int>(std::size(sizeParams)));
    if (cls == BranchClass::Branch)
        declare(map, branchRows, static_cast<int>(std::size(branchRows)));
    if (cls == BranchClass::Interference)
        declare(map, interferenceRows, static_cast<int>(std::size(interferenceRows)));
    if (cls == BranchClass::Plate)
        declare(map, plateRows, static_cast<int>(std::size(plateRows)));
    // Declared last for every class, so the class's own rows fall between "Theta" and "Units".
    declare(map, closingParams, static_cast<int>(std::size(closingParams)));
    return 0;
}
