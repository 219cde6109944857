// What the wye module is: its descriptors (wye and cross), the parameters of
// each class, the components, dialog controls and keyword table.
#include "modules/branch/wye.h"

#include <cstring>
#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

namespace {

// Describes the wye, the cross and the wye with crotch plates to the host as constant tables. A
// class key goes through wye_class_of to wye_frame, which picks one ModuleFrame bundling the
// parameters, components, controls and length names of that class. wye_getgui declares the
// parameters from that frame, while wye_info answers from the descriptor tables by variant number.
// The frames hold pointers into these tables, so the tables must live as long as the program.
const InfoEntry wyeInfo[] = {
    {"num", "2"},
    {"name", "Wye"},
    {"class", "wye"},
    {"category", "joint"},
    {"menu", "&Wye"},
    {"description", "three same sized pipes are joined at their ends to form a 'Y'"},
    {"thumb", "127"},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_WYE"},
};

// The "thumb" number here and in wyeInfo matches the thumbnail id given to the class's frame in
// wye_frame; change them together.
const InfoEntry crossInfo[] = {
    {"num", "2"},
    {"name", "Cross"},
    {"class", "cross"},
    {"category", "joint"},
    {"menu", "&Cross"},
    {"description", "four pipe ends come together at equal intervals"},
    {"thumb", "130"},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_CROSS"},
};

constexpr int UNITS_NO_CONTROL = 1024;  // no dialog control has it

// Each row gives name, control, default text, value type, flags and control kind. "Theta" carries
// no PF_LENGTH, since an angle must not change with the units.
const ParamDecl wyeParams[] = {
    {"JointName", WYE_IDC_NAME, "Wye Joint", PV_TEXT, 0, CK_EDIT},
    {"MainOD", WYE_IDC_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", WYE_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Theta", WYE_IDC_ANGLE, "45", PV_REAL, 0, CK_EDIT},
    {"Units", UNITS_NO_CONTROL, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", WYE_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

// The cross keeps its angle at 90 degrees, hidden: never shown or saved.
const ParamDecl crossParams[] = {
    {"JointName", WYE_IDC_NAME, "Cross Joint", PV_TEXT, 0, CK_EDIT},
    {"MainOD", WYE_IDC_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", WYE_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Theta", WYE_IDC_ANGLE, "90", PV_REAL, PF_HIDDEN, CK_NONE},
    {"Units", UNITS_NO_CONTROL, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", WYE_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

// The plate thickness is no length by its flags, yet a unit change converts it.
const ParamDecl plateParams[] = {
    {"JointName", WYE_IDC_NAME, "Wye with Crotch Plate Joint", PV_TEXT, 0, CK_EDIT},
    {"MainOD", WYE_IDC_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", WYE_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Theta", WYE_IDC_ANGLE, "45", PV_REAL, 0, CK_EDIT},
    {"PlateThick", WYE_IDC_PLATE_THICK, ".5", PV_REAL, 0, CK_EDIT},
    {"PlateLength", WYE_IDC_PLATE_LENGTH, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"CrotchLength", WYE_IDC_CROTCH_LENGTH, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"PlateWidth", WYE_IDC_PLATE_WIDTH, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"PlateRadius", WYE_IDC_PLATE_RADIUS, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"PostDiam", WYE_IDC_POST_DIAM, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Units", UNITS_NO_CONTROL, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", WYE_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

// One entry serves all four pipe ends, which are cut alike.
const KitComponent crossComponents[] = {
    {"pipe", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
};
// The plates have no name (so the host shows no tab for them), are cut
// as plugs, and have no diameter: their size questions answer "zero".
const KitComponent plateComponents[] = {
    {"trunk", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"branch", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"", COMPONENT_PLATE, PM_PLUGCUT, 1, nullptr, nullptr, nullptr},
    {"", COMPONENT_PLATE, PM_PLUGCUT, 1, nullptr, nullptr, nullptr},
};

// Pairs the diameter's list with the wall's; all three frames share it.
const SizeCombo sizeCombos[] = {{"MainOD", "MainThick"}};
const int pipeUnitLabels[] = {WYE_IDC_WALL_UNITS, WYE_IDC_OD_UNITS};
const char* const pipeLengths[] = {"MainOD", "MainThick"};
// "PlateThick" is listed here although plateParams gives it no PF_LENGTH flag, so the flags alone
// cannot stand in for this list.
const char* const plateLengths[] = {"MainOD",     "MainThick",   "PlateThick", "PlateLength",
                                    "CrotchLength", "PlateWidth", "PlateRadius", "PostDiam"};

const KeywordTable& bevelTable()
{
    // Built on the first call and then kept, because the frames store its address.
    static const KeywordTable table = bevel_keyword_table(WYE_IDC_BEVEL);
    return table;
}

// Fills in what the three classes have in common: the name control, size lists, bevel table and
// construction function. Only pointers are stored, so the arrays passed in must have static
// storage; a local array would leave the frame dangling.
ModuleFrame frameOf(const ParamDecl* params, int paramCount, const KitComponent* components, int componentCount,
                    const int* labels, int labelCount, const char* const* lengths, int lengthCount, int icon,
                    int thumbnail, int picture)
{
    // Designated initializers must follow the order in which ModuleFrame declares its members.
    return ModuleFrame{
        .params = params,
        .paramCount = paramCount,
        .components = components,
        .componentCount = componentCount,
        .nameEditId = WYE_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = &bevelTable(),
        .keywordCount = 1,
        .unitLabels = labels,
        .unitLabelCount = labelCount,
        .lengths = lengths,
        .lengthCount = lengthCount,
        .iconId = icon,
        .thumbnailId = thumbnail,
        .pictureId = picture,
        .construction = wye_construction,
    };
}

}  // namespace

WyeClass wye_class_of(const char* classKey)
{
    // strcmp must not be given a null pointer, so a missing key is sorted out first.
    if (!classKey)
        return WyeClass::Other;
    if (std::strcmp(classKey, "wye") == 0)
        return WyeClass::Wye;
    if (std::strcmp(classKey, "cross") == 0)
        return WyeClass::Cross;
    if (std::strcmp(classKey, "wyeplate") == 0)
        return WyeClass::Plate;
    return WyeClass::Other;
}

const ModuleFrame& wye_frame(WyeClass cls)
{
    // All three frames are built on the first call, whichever class is asked for, and the returned
    // reference stays valid afterwards. The component count is a literal 2 here because the table
    // also holds the plates.
    static const ModuleFrame wye =
        frameOf(wyeParams, static_cast<int>(std::size(wyeParams)), plateComponents, 2, pipeUnitLabels,
                static_cast<int>(std::size(pipeUnitLabels)), pipeLengths, static_cast<int>(std::size(pipeLengths)),
                425, 127, 128);
    static const ModuleFrame cross =
        frameOf(crossParams, static_cast<int>(std::size(crossParams)), crossComponents,
                static_cast<int>(std::size(crossComponents)), pipeUnitLabels,
                static_cast<int>(std::size(pipeUnitLabels)), pipeLengths, static_cast<int>(std::size(pipeLengths)),
                426, 130, 131);
    static const ModuleFrame plate =
        frameOf(plateParams, static_cast<int>(std::size(plateParams)), plateComponents,
                static_cast<int>(std::size(plateComponents)), WYEPLATE_UNIT_LABELS,
                static_cast<int>(std::size(WYEPLATE_UNIT_LABELS)), plateLengths,
                static_cast<int>(std::size(plateLengths)), 437, 156, 155);
    switch (cls) {
    case WyeClass::Wye:
        return wye;
    case WyeClass::Plate:
        return plate;
    // Other lands here as well, so an unknown class gets a usable frame, the cross's, rather than
    // none.
    default:
        return cross;
    }
}

const char* wye_info(int variant, const char* key)
{
    // Answered before the variant is looked at, so the count can be had with any variant number.
    // It covers variants 0 and 1; the crotch plate has no descriptor. Another descriptor means
    // changing this text, both "num" rows and the tests below.
    if (key && std::strcmp(key, "num") == 0)
        return "2";
    if (variant == 0)
        return kit_info(wyeInfo, key);
    if (variant == 1)
        return kit_info(crossInfo, key);
    // Variant 2, for instance, gets an empty string for "name", not a null pointer.
    return "";
}

int wye_getgui(ParamMap* map, const char* classKey)
{
    // A null or unknown class key declares the cross's six parameters, with "Theta" hidden at 90.
    const ModuleFrame& frame = wye_frame(wye_class_of(classKey));
    kit_declare_params(map, frame.params, frame.paramCount);
    return 0;
}

int wye_getdlg(void*, const char*, int, int)
{
    // The same answer whatever the arguments, none of which is read; the dialog names are in the
    // "dlgname" rows above.
    return 1;
}
