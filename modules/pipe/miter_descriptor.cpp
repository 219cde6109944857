// What the miter module is: its descriptor, parameters, component, dialog
// controls and keyword table.
#include "modules/pipe/miter.h"

#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

namespace {

// Describes the miter to the shared helpers as constant tables, gathered by address into one frame
// that is built on first use. The same parameter table serves the frame and miter_getgui, so a row
// added there reaches both. Tables refer to parameters by their name strings, so a renamed
// parameter must be changed in each of them. The thumb text here repeats the number in the frame's
// thumbnailId.
const InfoEntry info[] = {
    {"num", "1"},
    {"name", "Miter"},
    {"class", "miter"},
    {"category", "joint"},
    {"menu", "&Miter"},
    {"description", "ends of two pipes are butted together at a specified angle"},
    {"thumb", "126"},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_MITER"},
};

const ParamDecl params[] = {
    {"JointName", MITER_IDC_NAME, "Miter Joint", PV_TEXT, 0, CK_EDIT},
    {"MainOD", MITER_IDC_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", MITER_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Theta", MITER_IDC_ANGLE, "120", PV_REAL, 0, CK_EDIT},
    {"Units", 1024, "in", PV_TEXT, 0, CK_NONE},  // 1024: no control has it
    {"PrimaryBevel", MITER_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

const KitComponent components[] = {
    {"pipe", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
};

// Pairs the two size parameters by name; both names must match rows of params.
const SizeCombo sizeCombos[] = {{"MainOD", "MainThick"}};
const int unitLabels[] = {MITER_IDC_WALL_UNITS, MITER_IDC_OD_UNITS};
const char* const lengths[] = {"MainOD", "MainThick"};

// The static local gives the table a lasting address, which the frame keeps; a temporary would
// leave that pointer dangling.
const KeywordTable& bevelTable()
{
    static const KeywordTable table = bevel_keyword_table(MITER_IDC_BEVEL);
    return table;
}

}  // namespace

const ModuleFrame& miter_frame()
{
    // Initialized once, on the first call, and returned by reference afterwards. Since keywords
    // points at a single table, keywordCount must stay 1 unless bevelTable is replaced by an
    // array.
    static const ModuleFrame frame{
        .params = params,
        .paramCount = static_cast<int>(std::size(params)),
        .components = components,
        .componentCount = static_cast<int>(std::size(components)),
        .nameEditId = MITER_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = &bevelTable(),
        .keywordCount = 1,
        .unitLabels = unitLabels,
        .unitLabelCount = static_cast<int>(std::size(unitLabels)),
        .lengths = lengths,
        .lengthCount = static_cast<int>(std::size(lengths)),
        .iconId = 424,
        .thumbnailId = 126,
        .pictureId = 125,
        .construction = miter_construction,
    };
    return frame;
}

const char* miter_info(int, const char* key)
{
    return kit_info(info, key);
}

int miter_getgui(ParamMap* map, const char*)
{
    // Passing std::size keeps the count in step with the table when rows are added or removed.
    kit_declare_params(map, params, static_cast<int>(std::size(params)));
    return 0;
}

int miter_getdlg(void*, const char*, int, int)
{
    return 1;
}
