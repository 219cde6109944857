// What the segmented turn and helix module is: its two descriptors, the
// parameters of each class, its components, dialog controls and keyword
// table, one module frame per class.
#include "modules/pipe/segturn.h"

#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "geometry/path_kinds.h"
#include "modules/kit/module_kit.h"

namespace {

// Two module classes, a flat turn and a helix, share one set of code, and their info, parameters,
// lengths and picture numbers are set apart here as tables. segturn_frame picks the frame of a
// class, and segturn_getgui declares that frame's parameters into a map under the names
// segturn_read_params later asks for. Components, size combo, unit labels and bevel keywords serve
// both frames. The frames hold pointers into these tables, which are static and so last as long as
// the program.
const InfoEntry turnInfo[] = {
    {"num", "2"},
    {"name", "Segmented Turn"},
    {"class", "segturn"},
    {"category", "joint"},
    {"menu", "&Segmented Turn"},
    {"description", "a slow turn from segments of straight pipe"},
    {"version", "1.0"},
    {"thumb", "112"},
    {"dlgname", "IDD_DLG_SEGTURN"},
};

// The class text "helix" is also compared in segturn_getgui and segturn_read_params, so the three
// must change together. The dialog is the same as the turn's; segturn_initgui shows or hides the
// rise row by class.
const InfoEntry helixInfo[] = {
    {"num", "2"},
    {"name", "Segmented Helix"},
    {"class", "helix"},
    {"category", "joint"},
    {"menu", "Segmented &Helix"},
    {"description", "a slow spiral turn made from a series of segments of straight pipe"},
    {"version", "1.0"},
    {"thumb", "114"},
    {"dlgname", "IDD_DLG_SEGTURN"},
};

// For variants other than 0 and 1: of the keys in the two tables above, "num" alone is listed.
const InfoEntry otherInfo[] = {{"num", "2"}};

// With these defaults 90 degrees over 6 joints is 15 degrees a joint, so each cut is mitred by
// 7.5. The radius 8 passes segturn_validate, which wants at least half the diameter, here 3. Units
// has no control of its own, hence the -1.
const ParamDecl turnParams[] = {
    {"JointName", SEGTURN_IDC_NAME, "Segmented Turn", PV_TEXT, 0, CK_EDIT},
    {"MainOD", SEGTURN_IDC_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", SEGTURN_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"CurveRadius", SEGTURN_IDC_RADIUS, "8", PV_REAL, PF_LENGTH, CK_EDIT},
    {"CurveAngle", SEGTURN_IDC_ANGLE, "90", PV_REAL, 0, CK_EDIT},
    {"NumSegments", SEGTURN_IDC_JOINTS, "6", PV_INT, 0, CK_EDIT},
    {"Units", -1, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", SEGTURN_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

// The turn's parameters and Rise, which segturn_read_params reads for the helix alone. By default
// each of the 6 steps turns 60 degrees and climbs 10 / 6, about 1.67.
const ParamDecl helixParams[] = {
    {"JointName", SEGTURN_IDC_NAME, "Segmented Helix", PV_TEXT, 0, CK_EDIT},
    {"MainOD", SEGTURN_IDC_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", SEGTURN_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"CurveRadius", SEGTURN_IDC_RADIUS, "8", PV_REAL, PF_LENGTH, CK_EDIT},
    {"CurveAngle", SEGTURN_IDC_ANGLE, "360", PV_REAL, 0, CK_EDIT},
    {"NumSegments", SEGTURN_IDC_JOINTS, "6", PV_INT, 0, CK_EDIT},
    {"Units", -1, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", SEGTURN_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"Rise", SEGTURN_IDC_RISE, "10", PV_REAL, PF_LENGTH, CK_EDIT},
};

// The half segments have no template: they are trimmed from the segment's lines.
const KitComponent components[] = {
    {"pipe", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
    {"-", COMPONENT_PIPE, PM_ENDCUT, 0, "MainOD", "MainID", "MainThick"},
    {"-", COMPONENT_PIPE, PM_ENDCUT, 0, "MainOD", "MainID", "MainThick"},
};

const SizeCombo sizeCombos[] = {{"MainOD", "MainThick"}};
// Used for the flat turn too: its dialog also holds the rise units label, though hidden.
const int turnUnitLabels[] = {SEGTURN_IDC_OD_UNITS, SEGTURN_IDC_WALL_UNITS, SEGTURN_IDC_RADIUS_UNITS,
                              SEGTURN_IDC_RISE_UNITS};
// The parameters flagged PF_LENGTH in turnParams; angle and joint count have no length unit. A new
// length parameter needs an entry in both places.
const char* const turnLengths[] = {"MainOD", "MainThick", "CurveRadius"};
const char* const helixLengths[] = {"MainOD", "MainThick", "CurveRadius", "Rise"};

// Built at the first call and then kept, because both frames store its address.
const KeywordTable& bevelTable()
{
    static const KeywordTable table = bevel_keyword_table(SEGTURN_IDC_BEVEL);
    return table;
}

}  // namespace

const ModuleFrame& segturn_frame(bool helix)
{
    // The first call builds both frames, whichever class it asks for. They are static, so the
    // returned reference stays valid.
    static const ModuleFrame turn{
        .params = turnParams,
        .paramCount = static_cast<int>(std::size(turnParams)),
        .components = components,
        .componentCount = static_cast<int>(std::size(components)),
        .nameEditId = SEGTURN_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = &bevelTable(),
        .keywordCount = 1,
        .unitLabels = turnUnitLabels,
        .unitLabelCount = static_cast<int>(std::size(turnUnitLabels)),
        .lengths = turnLengths,
        .lengthCount = static_cast<int>(std::size(turnLengths)),
        .iconId = 409,
        .thumbnailId = 112,
        .pictureId = 111,
        .construction = segturn_construction,
    };
    static const ModuleFrame spiral{
        .params = helixParams,
        .paramCount = static_cast<int>(std::size(helixParams)),
        .components = components,
        .componentCount = static_cast<int>(std::size(components)),
        .nameEditId = SEGTURN_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = &bevelTable(),
        .keywordCount = 1,
        .unitLabels = turnUnitLabels,
        .unitLabelCount = static_cast<int>(std::size(turnUnitLabels)),
        .lengths = helixLengths,
        .lengthCount = static_cast<int>(std::size(helixLengths)),
        .iconId = 410,
        .thumbnailId = 114,
        .pictureId = 113,
        .construction = segturn_construction,
    };
    return helix ? spiral : turn;
}

const char* segturn_info(int variant, const char* key)
{
    switch (variant) {
    case 0:
        return kit_info(turnInfo, key);
    case 1:
        return kit_info(helixInfo, key);
    default:
        return kit_info(otherInfo, key);
    }
}

int segturn_getgui(ParamMap* map, const char* classKey)
{
    // A null key, or any text but exactly "helix", selects the flat turn.
    const bool helix = classKey && std::string(classKey) == "helix";
    const ModuleFrame& frame = segturn_frame(helix);
    kit_declare_params(map, frame.params, frame.paramCount);
    return 0;
}

int segturn_getdlg(void*, const char*, int, int)
{
    return 1;
}
