// What the dead end cap module is: its descriptor, parameters, components,
// dialog controls and keyword table.
#include "modules/pipe/endcap.h"

#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

namespace {

// Describes the end cap as constant tables, which endcap_frame gathers into one record for the
// shared kit helpers. The tables refer to one another by parameter name, so a name has to be
// spelled alike wherever it appears. The entry points at the end give the host the same data:
// descriptor values by key and the parameter declarations.
const InfoEntry info[] = {
    {"num", "1"},
    {"name", "Dead End Cap"},
    {"class", "endcap"},
    {"category", "joint"},
    {"menu", "&Dead End Cap"},
    {"description", "a pipe section is used to create an end cap"},
    {"thumb", "133"},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_ENDCAP"},
};

// Defaults are text in the default unit, inches: pipe and cap both start at 6 outside diameter
// with a 0.5 wall.
const ParamDecl params[] = {
    {"JointName", ENDCAP_IDC_NAME, "End Cap Joint", PV_TEXT, 0, CK_EDIT},
    {"MainOD", ENDCAP_IDC_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", ENDCAP_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"CapOD", ENDCAP_IDC_CAP_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"CapThick", ENDCAP_IDC_CAP_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Units", 1024, "in", PV_TEXT, 0, CK_NONE},  // 1024: no control has it
    {"PrimaryBevel", ENDCAP_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

// Position is the component number, so the order must match ENDCAP_PIPE and ENDCAP_CAP, which also
// index the construction table.
const KitComponent components[] = {
    {"pipe", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"cap", COMPONENT_PIPE, PM_PLUGCUT, 1, "CapOD", "CapID", "CapThick"},
};

const SizeCombo sizeCombos[] = {{"MainOD", "MainThick"}, {"CapOD", "CapThick"}};
const int unitLabels[] = {ENDCAP_IDC_WALL_UNITS, ENDCAP_IDC_OD_UNITS, ENDCAP_IDC_CAP_OD_UNITS,
                          ENDCAP_IDC_CAP_WALL_UNITS};
// The same four parameters that carry PF_LENGTH above.
const char* const lengths[] = {"MainOD", "MainThick", "CapOD", "CapThick"};

const KeywordTable& bevelTable()
{
    // Built on the first call and kept until exit, so the pointer the frame stores stays valid.
    static const KeywordTable table = bevel_keyword_table(ENDCAP_IDC_BEVEL);
    return table;
}

}  // namespace

const ModuleFrame& endcap_frame()
{
    // The frame holds pointers into the tables above, not copies. The counts come from the arrays
    // and follow when a row is added; keywordCount is written by hand because bevelTable returns a
    // single table.
    static const ModuleFrame frame{
        .params = params,
        .paramCount = static_cast<int>(std::size(params)),
        .components = components,
        .componentCount = static_cast<int>(std::size(components)),
        .nameEditId = ENDCAP_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = &bevelTable(),
        .keywordCount = 1,
        .unitLabels = unitLabels,
        .unitLabelCount = static_cast<int>(std::size(unitLabels)),
        .lengths = lengths,
        .lengthCount = static_cast<int>(std::size(lengths)),
        .iconId = 427,
        .thumbnailId = 133,
        .pictureId = 132,
        .construction = endcap_construction,
    };
    return frame;
}

const char* endcap_info(int, const char* key)
{
    return kit_info(info, key);
}

int endcap_getgui(ParamMap* map, const char*)
{
    // Declares from the array the frame also points to, so the two cannot differ.
    kit_declare_params(map, params, static_cast<int>(std::size(params)));
    return 0;
}

int endcap_getdlg(void*, const char*, int, int)
{
    return 1;
}
