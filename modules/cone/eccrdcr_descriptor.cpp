// What the eccentric reducer module is: its descriptor, parameters, its one
// component and dialog controls.
#include "modules/cone/eccrdcr.h"

#include <cstring>
#include <iterator>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

const int ECCRDCR_UNIT_LABELS[ECCRDCR_UNIT_LABEL_COUNT] = {1204, 1205, 1206, 1207, 1208, 1227};

namespace {

const InfoEntry info[] = {
    {"num", "1"},
    {"name", "Eccentric Reducer"},
    {"class", "eccrdcr"},
    {"category", "sheet"},
    {"menu", "&Eccentric Reducer"},
    {"description", "a templage for an eccentric reducer"},
    {"version", "1.0"},
    {"thumb", "167"},
    {"dlgname", "IDD_DLG_ECCRDCR"},
};

const ParamDecl params[] = {
    {"JointName", ECCRDCR_IDC_NAME, "Eccentric Reducer", PV_TEXT, 0, CK_EDIT},
    {"MainOD", ECCRDCR_IDC_OD, "3", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainOD2", ECCRDCR_IDC_OD2, "5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", ECCRDCR_IDC_WALL, "0.5", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Run", ECCRDCR_IDC_RUN, "6", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Set", ECCRDCR_IDC_SET, "4", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Roll", ECCRDCR_IDC_ROLL, "3", PV_REAL, PF_LENGTH, CK_EDIT},
    {"NumberOfBreaks", ECCRDCR_IDC_BREAKS, "0", PV_INT, 0, CK_EDIT},
    {"Units", -1, "in", PV_TEXT, 0, CK_NONE},
};

// The plate's outside diameter is "zero", so its inside diameter "MainID"
// is minus two walls.
const KitComponent components[] = {
    {"reducer", COMPONENT_PLATE, PM_PLUGCUT, 1, "zero", "MainID", "MainThick"},
};

// The diameters are typed: no size list is filled, and the wall is an edit,
// so the wall steps of the first combo find no list.
const SizeCombo sizeCombos[] = {{"MainOD", "MainThick"}, {"MainOD2", nullptr}};
const char* const lengths[] = {"MainOD", "MainOD2", "Run", "Set", "Roll", "MainThick"};

}  // namespace

const ModuleFrame& eccrdcr_frame()
{
    static const ModuleFrame frame{
        .params = params,
        .paramCount = static_cast<int>(std::size(params)),
        .components = components,
        .componentCount = static_cast<int>(std::size(components)),
        .nameEditId = ECCRDCR_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = nullptr,
        .keywordCount = 0,
        .unitLabels = ECCRDCR_UNIT_LABELS,
        .unitLabelCount = ECCRDCR_UNIT_LABEL_COUNT,
        .lengths = lengths,
        .lengthCount = static_cast<int>(std::size(lengths)),
        .iconId = 441,
        .thumbnailId = 167,
        .pictureId = 166,
        .construction = nullptr,
    };
    return frame;
}

const char* eccrdcr_info(int variant, const char* key)
{
    if (key && std::strcmp(key, "num") == 0)
        return "1";
    return variant == 0 ? kit_info(info, key) : "";
}

int eccrdcr_getgui(ParamMap* map, const char*)
{
    kit_declare_params(map, params, static_cast<int>(std::size(params)));
    return 0;
}

int eccrdcr_getdlg(void*, const char*, int, int)
{
    return 1;
}
