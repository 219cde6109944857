// What the rolling offset module is: its descriptor, parameters, components,
// dialog controls and keyword table.
#include "modules/pipe/offset.h"

#include <cstring>
#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

namespace {

// Values are text even where they are numbers. "thumb" names the same id, 108, as thumbnailId in
// offset_frame, so change the two together.
const InfoEntry info[] = {
    {"num", "1"},
    {"name", "Rolling Offset"},
    {"class", "offset"},
    {"category", "joint"},
    {"menu", "&Rolling Offset"},
    {"description", "creates a rolling offset or jog between two parallel pipes"},
    {"version", "1.0"},
    {"thumb", "108"},
    {"dlgname", "IDD_DLG_OFFSET"},
};

// offset_read_params looks these up by the exact strings, so a rename must be made there too. The
// defaults give d = 5 from Roll 3 and Set 4, and with Run 6 a travel of about 7.81, beta of about
// 39.8 degrees and a miter of about 70.1. Units has no control, hence the -1.
const ParamDecl params[] = {
    {"JointName", OFFSET_IDC_NAME, "Rolling Offset", PV_TEXT, 0, CK_EDIT},
    {"MainOD", OFFSET_IDC_OD, "4", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", OFFSET_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Run", OFFSET_IDC_RUN, "6", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Set", OFFSET_IDC_SET, "4", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Roll", OFFSET_IDC_ROLL, "3", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Units", -1, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", OFFSET_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

// The position is the component number: OFFSET_TRAVEL is 0 and OFFSET_ENDS is 1, so the order must
// not change.
const KitComponent components[] = {
    {"travel", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"ends", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
};

const SizeCombo sizeCombos[] = {{"MainOD", "MainThick"}};
const int unitLabels[] = {OFFSET_IDC_OD_UNITS, OFFSET_IDC_WALL_UNITS, OFFSET_IDC_RUN_UNITS, OFFSET_IDC_SET_UNITS,
                          OFFSET_IDC_ROLL_UNITS};
// The same five names carry PF_LENGTH in params, and unitLabels follows this order; a new length
// belongs in all three.
const char* const lengths[] = {"MainOD", "MainThick", "Run", "Set", "Roll"};

const KeywordTable& bevelTable()
{
    // Built on the first call and kept, because the frame stores its address.
    static const KeywordTable table = bevel_keyword_table(OFFSET_IDC_BEVEL);
    return table;
}

}  // namespace

const ModuleFrame& offset_frame()
{
    // Holds pointers to the arrays above, so they need static lifetime. keywordCount is 1 because
    // keywords points to a single table, not an array.
    static const ModuleFrame frame{
        .params = params,
        .paramCount = static_cast<int>(std::size(params)),
        .components = components,
        .componentCount = static_cast<int>(std::size(components)),
        .nameEditId = OFFSET_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = &bevelTable(),
        .keywordCount = 1,
        .unitLabels = unitLabels,
        .unitLabelCount = static_cast<int>(std::size(unitLabels)),
        .lengths = lengths,
        .lengthCount = static_cast<int>(std::size(lengths)),
        .iconId = 406,
        .thumbnailId = 108,
        .pictureId = 107,
        .construction = offset_construction,
    };
    return frame;
}

// For example, variant 1 with "num" gives "1", but with "name" or a null key it gives an empty
// string.
const char* offset_info(int variant, const char* key)
{
    // Variant 0 is the only one; "num" counts the variants for any of them.
    if (variant != 0 && !(key && std::strcmp(key, "num") == 0))
        return "";
    return kit_info(info, key);
}

// Declares the same table the frame carries, so both agree on names and defaults.
int offset_getgui(ParamMap* map, const char*)
{
    kit_declare_params(map, params, static_cast<int>(std::size(params)));
    return 0;
}

int offset_getdlg(void*, const char*, int, int)
{
    return 1;
}
