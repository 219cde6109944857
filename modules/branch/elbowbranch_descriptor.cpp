// What the elbow branch module is: the descriptors of its three classes,
// their parameters, the one component, dialog controls and keyword table.
#include "modules/branch/elbowbranch.h"

#include <cstring>
#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

namespace {

// The "class" value is also what elbowbranch_variant_of compares: this one equals neither of its
// two strings and so falls through to End, while a misspelt side or inside key would silently do
// the same. The "thumb" text repeats the thumbnail number handed to makeFrame, so the two change
// together.
const InfoEntry endInfo[] = {
    {"name", "Elbow Branch"},
    {"class", "elbowbranch"},
    {"category", "joint"},
    {"menu", "&Elbow Branch"},
    {"description", "a pipe extents from an elbow, positioned relative to an open end of the elbow"},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_ELBOWBRANCH"},
    {"thumb", "118"},
};
const InfoEntry sideInfo[] = {
    {"name", "Elbow Side Branch"},
    {"class", "elbowsidebranch"},
    {"category", "joint"},
    {"menu", "Elbow &Side Branch"},
    {"description", "a pipe extents out of the side of an elbow, positioned relative to the centerline of the elbow"},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_ELBOWBRANCH"},
    {"thumb", "120"},
};
const InfoEntry insideInfo[] = {
    {"name", "Elbow Inside Branch"},
    {"class", "elbowinsidebranch"},
    {"category", "joint"},
    {"menu", "Elbow &Inside Branch"},
    {"description", "a pipe extents in from the side of an elbow, positioned relative to the centerline of the elbow"},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_ELBOWBRANCH"},
    {"thumb", "152"},
};

// The last row has no trailing comma, so each use supplies it. The radius must be a string
// literal, as the other defaults are.
#define SIZE_ROWS(radius)                                                                        \
    {"MainOD", ELBOWBRANCH_IDC_MAIN_OD, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},                  \
        {"MainThick", ELBOWBRANCH_IDC_MAIN_WALL, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},       \
        {"ElbowOD", ELBOWBRANCH_IDC_ELBOW_OD, "8", PV_REAL, PF_LENGTH, CK_SIZECOMBO},            \
        {"ElbowRadius", ELBOWBRANCH_IDC_RADIUS, radius, PV_REAL, PF_LENGTH, CK_EDIT}
// Units has no control: its id of -1 makes elbowbranch_initgui pass over it and write the text to
// the unit labels instead.
#define CLOSING_ROWS                                                                     \
    {"Units", -1, "in", PV_TEXT, 0, CK_NONE},                                            \
        {"PrimaryBevel", ELBOWBRANCH_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO}

// elbowbranch_read_params fetches these rows by name, so a renamed row must be renamed there and
// in the length list too.
const ParamDecl endParams[] = {
    {"JointName", ELBOWBRANCH_IDC_NAME, "Elbow Branch", PV_TEXT, 0, CK_EDIT},
    SIZE_ROWS("8"),
    {"AxialOffset", ELBOWBRANCH_IDC_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"LateralOffset", ELBOWBRANCH_IDC_LATERAL, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    CLOSING_ROWS,
};
// RadialOffset sits in the same edit control as the other classes' AxialOffset;
// elbowbranch_initgui changes the label beside it.
const ParamDecl sideParams[] = {
    {"JointName", ELBOWBRANCH_IDC_NAME, "Elbow Side Branch", PV_TEXT, 0, CK_EDIT},
    SIZE_ROWS("8"),
    {"RadialOffset", ELBOWBRANCH_IDC_OFFSET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    CLOSING_ROWS,
};
// With these defaults every surface line meets the elbow: in elbowbranch_hit R + y runs from 13 -
// 8 - 3 = 2 to 8, while the inner wall C is never below 13 - 4 = 9. At angle 0 the depth is
// sqrt(81 - 64), about 4.12.
const ParamDecl insideParams[] = {
    {"JointName", ELBOWBRANCH_IDC_NAME, "Elbow Inside Branch", PV_TEXT, 0, CK_EDIT},
    SIZE_ROWS("13"),
    {"AxialOffset", ELBOWBRANCH_IDC_OFFSET, "-8", PV_REAL, PF_LENGTH, CK_EDIT},
    {"LateralOffset", ELBOWBRANCH_IDC_LATERAL, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    CLOSING_ROWS,
};
#undef SIZE_ROWS
#undef CLOSING_ROWS

// The elbow is no component: it is only drawn as scene part 1, and shapeOf gives any index but 0 a
// zero size.
const KitComponent components[] = {
    {"pipe", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
};

// The elbow's diameter is picked from the same size list but has no wall list.
const SizeCombo sizeCombos[] = {{"MainOD", "MainThick"}, {"ElbowOD", nullptr}};
// All three frames share this list and use a leading run of it, so the lateral label must stay
// last for the side's count of 5 to drop it.
const int endUnitLabels[] = {ELBOWBRANCH_IDC_MAIN_OD_UNITS,  ELBOWBRANCH_IDC_MAIN_WALL_UNITS,
                             ELBOWBRANCH_IDC_ELBOW_OD_UNITS, ELBOWBRANCH_IDC_RADIUS_UNITS,
                             ELBOWBRANCH_IDC_OFFSET_UNITS,   ELBOWBRANCH_IDC_LATERAL_UNITS};
// Serves both end and inside, which declare the same PF_LENGTH names.
const char* const endLengths[] = {"MainOD", "MainThick", "ElbowOD", "ElbowRadius", "LateralOffset", "AxialOffset"};
const char* const sideLengths[] = {"MainOD", "MainThick", "ElbowOD", "ElbowRadius", "RadialOffset"};

// Built on the first call and kept, because the frames store its address.
const KeywordTable& bevelTable()
{
    static const KeywordTable table = bevel_keyword_table(ELBOWBRANCH_IDC_BEVEL);
    return table;
}

// The array sizes are deduced, so the counts follow the tables. The frame keeps pointers to the
// arrays, which must therefore have static storage; unitLabels is a count and may not exceed the
// six entries of endUnitLabels.
template <std::size_t P, std::size_t L>
ModuleFrame makeFrame(const ParamDecl (&params)[P], const char* const (&lengths)[L], int unitLabels, int icon,
                      int thumbnail, int picture)
{
    return ModuleFrame{
        .params = params,
        .paramCount = static_cast<int>(P),
        .components = components,
        .componentCount = static_cast<int>(std::size(components)),
        .nameEditId = ELBOWBRANCH_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = &bevelTable(),
        .keywordCount = 1,
        .unitLabels = endUnitLabels,
        .unitLabelCount = unitLabels,
        .lengths = lengths,
        .lengthCount = static_cast<int>(L),
        .iconId = icon,
        .thumbnailId = thumbnail,
        .pictureId = picture,
        .construction = elbowbranch_construction,
    };
}

const ParamDecl* paramsOf(ElbowVariant v, int* count)
{
    switch (v) {
    case ElbowVariant::Side:
        *count = static_cast<int>(std::size(sideParams));
        return sideParams;
    case ElbowVariant::Inside:
        *count = static_cast<int>(std::size(insideParams));
        return insideParams;
    default:
        *count = static_cast<int>(std::size(endParams));
        return endParams;
    }
}

}  // namespace

// The first call builds all three frames, whichever is asked for; the returned reference stays
// valid for later calls.
const ModuleFrame& elbowbranch_frame(ElbowVariant variant)
{
    // The side has no lateral row: its unit labels stop before 1216.
    static const ModuleFrame end = makeFrame(endParams, endLengths, 6, 415, 118, 117);
    static const ModuleFrame side = makeFrame(sideParams, sideLengths, 5, 416, 120, 119);
    static const ModuleFrame inside = makeFrame(insideParams, endLengths, 6, 435, 152, 151);
    switch (variant) {
    case ElbowVariant::Side:
        return side;
    case ElbowVariant::Inside:
        return inside;
    default:
        return end;
    }
}

// "num" is answered before the variant is looked at, so it works for any number; it must match the
// count of cases below. A null key skips the comparison and goes on to kit_info.
const char* elbowbranch_info(int variant, const char* key)
{
    if (key && std::strcmp(key, "num") == 0)
        return "3";
    switch (variant) {
    case 0:
        return kit_info(endInfo, key);
    case 1:
        return kit_info(sideInfo, key);
    case 2:
        return kit_info(insideInfo, key);
    default:
        return "";
    }
}

// A null or unknown class key declares the end branch's parameters.
int elbowbranch_getgui(ParamMap* map, const char* classKey)
{
    int count = 0;
    const ParamDecl* decls = paramsOf(elbowbranch_variant_of(classKey), &count);
    kit_declare_params(map, decls, count);
    return 0;
}

int elbowbranch_getdlg(void*, const char*, int, int)
{
    return 1;
}
