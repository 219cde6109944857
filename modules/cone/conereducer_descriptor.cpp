// What the cone reducer module is: its descriptor, parameters, components
// and dialog controls, and its GenPath, which only checks for the children.
#include "modules/cone/conereducer.h"

#include <iterator>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

// The array's declared size comes from CONEREDUCER_UNIT_LABEL_COUNT, and the frame below passes
// that same constant as the count. Ids beyond the count fail to compile, but too few would leave
// zeros at the end that are still counted, so the constant and the list must change together.
const int CONEREDUCER_UNIT_LABELS[CONEREDUCER_UNIT_LABEL_COUNT] = {1204, 1205, 1206, 1207, 1208, 1227, 1228, 1229};

namespace {

const InfoEntry info[] = {
    {"num", "1"},
    {"name", "Cone Reducer"},
    {"class", "conereducer"},
    {"category", "joint"},
    {"menu", "&Cone Reducer"},
    {"description", "eccentric or concentric reducer assembly"},
    {"thumb", ""},
    {"version", "1.0"},
    {"dlgname", "IDD_DLG_CONEREDUCER"},
    {"hasscroll", " "},
};

// "E0T" and "E1T" are angles in radians, though declared as lengths.
const ParamDecl params[] = {
    {"JointName", CONEREDUCER_IDC_NAME, "Echo", PV_TEXT, 0, CK_EDIT},
    {"Pipe1OD", CONEREDUCER_IDC_PIPE1OD, "2", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Pipe1Thick", CONEREDUCER_IDC_PIPE1THICK, "0.1", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"ConeThick", CONEREDUCER_IDC_CONETHICK, "0.2", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Run", CONEREDUCER_IDC_RUN, "2", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Pipe2OD", CONEREDUCER_IDC_PIPE2OD, "4", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Pipe2Thick", CONEREDUCER_IDC_PIPE2THICK, "0.1", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Set", CONEREDUCER_IDC_SET, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Roll", CONEREDUCER_IDC_ROLL, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Units", 109, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", CONEREDUCER_IDC_BEVEL, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    {"E0Z", 800, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"E0T", 801, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"E1Z", 900, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"E1T", 901, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"rotJN_SECangR", 0, "0", PV_REAL, PF_HIDDEN, CK_NONE},
    {"Thetar", 0, "0", PV_REAL, PF_HIDDEN, CK_NONE},
};

// The position in this table is the component number used throughout the module: 0 is pipe 1, 1
// the cone, 2 pipe 2. Reordering the rows would break the name, type and shape tables in the
// procedure and the component tests in the point functions. The three ID names and "ConeOD" are
// not declared in params; the procedure computes them on request.
const KitComponent components[] = {
    {"Pipe 1", COMPONENT_PIPE, PM_ENDCUT, 1, "Pipe1OD", "Pipe1ID", "Pipe1Thick"},
    {"Cone", COMPONENT_CONE, PM_ENDCUT, 1, "ConeOD", "ConeID", "ConeThick"},
    {"Pipe 2", COMPONENT_PIPE, PM_ENDCUT, 1, "Pipe2OD", "Pipe2ID", "Pipe2Thick"},
};

// Each pair ties a diameter to its wall thickness by parameter name, so both names must match rows
// in params that are declared as size combos.
const SizeCombo sizeCombos[] = {{"Pipe1OD", "Pipe1Thick"}, {"Pipe2OD", "Pipe2Thick"}};
const KeywordTable keywords[] = {bevel_keyword_table(CONEREDUCER_IDC_BEVEL)};
// Converted on a unit change. "E0Z" and "E1Z" are positions along the axis
// and go with the other lengths; the two tilts are angles and keep their texts.
const char* const lengths[] = {"Pipe1OD", "Pipe1Thick", "ConeThick", "Run", "Pipe2OD",
                               "Pipe2Thick", "Set", "Roll", "E0Z", "E1Z"};

}  // namespace

// The frame is built on the first call and the same object is returned from then on. It holds bare
// pointers to the tables above, which is sound because those have static storage. Designated
// initializers must follow the member order of ModuleFrame.
const ModuleFrame& conereducer_frame()
{
    static const ModuleFrame frame{
        .params = params,
        .paramCount = static_cast<int>(std::size(params)),
        .components = components,
        .componentCount = static_cast<int>(std::size(components)),
        .nameEditId = CONEREDUCER_IDC_NAME,
        .sizeCombos = sizeCombos,
        .sizeComboCount = static_cast<int>(std::size(sizeCombos)),
        .keywords = keywords,
        .keywordCount = static_cast<int>(std::size(keywords)),
        .unitLabels = CONEREDUCER_UNIT_LABELS,
        .unitLabelCount = CONEREDUCER_UNIT_LABEL_COUNT,
        .lengths = lengths,
        .lengthCount = static_cast<int>(std::size(lengths)),
        .iconId = 442,
        .thumbnailId = 169,
        .pictureId = 168,
        .construction = nullptr,
    };
    return frame;
}

// A variant other than 0 gets an empty string, not a null pointer.
const char* conereducer_info(int variant, const char* key)
{
    return variant == 0 ? kit_info(info, key) : "";
}

// Only the rows of params are declared here, with their default texts.
int conereducer_getgui(ParamMap* map, const char*)
{
    kit_declare_params(map, params, static_cast<int>(std::size(params)));
    return 0;
}

int conereducer_getdlg(void*, const char*, int, int)
{
    return 1;
}

// No path is built here: a missing child is both recorded as a message and returned as the error
// code, and 0 means both children exist.
int conereducer_genpath(JointWindow* joint, int, int, int, int)
{
    // Both start null so that a child that is not found fails the test below.
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    if (first && second)
        return 0;
    joint->messages.add(CONEREDUCER_INIT_ERROR, CONEREDUCER_INIT_ERROR_TEXT);
    return CONEREDUCER_INIT_ERROR;
}
