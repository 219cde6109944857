// The node's descriptor, the parameters it declares, its families, its
// components and its construction keywords.
#include "node_fixture.h"

#include <cstdio>
#include <climits>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "modules/node/node.h"

// The key match is exact and case-sensitive: "name" is answered while "Name" gets an empty string,
// as does a key the module has no answer for, such as "icon". Variant 0 is the plain node and
// variant 1 the mitered one.
TEST(NodeDescriptor, AnswersEveryKeyOfBothVariants)
{
    struct Row {
        const char* key;
        const char* node;
        const char* mitered;
    };
    // EXPECT_STREQ treats a null pointer and "" as different, so the two empty rows require a real
    // empty string, not null.
    const Row rows[] = {
        {"num", "1", "1"},
        {"name", "Node", "Mitered Node"},
        {"class", "node", "miterednode"},
        {"category", "joint", "joint"},
        {"menu", "&Node", "&Mitered Node"},
        {"description", "multiple branch joints at same location on header pipe, as in a truss structure",
         "multiple branch joints intersect a mitered joint, as in a truss structure"},
        {"thumb", "143", "148"},
        {"version", "1.0", "1.0"},
        {"dlgname", "DYNAMIC_ASK", "DYNAMIC_ASK"},
        {"hasscroll", "v", "v"},
        {"Name", "", ""},
        {"icon", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(node_info(0, r.key), r.node) << r.key;
        EXPECT_STREQ(node_info(1, r.key), r.mitered) << r.key;
    }
    // "num" does not look at the variant; every other key of an unknown one is empty.
    EXPECT_STREQ(node_info(5, "num"), "1");
    EXPECT_STREQ(node_info(5, "name"), "");
    EXPECT_STREQ(node_info(-1, "class"), "");
    // A null key is valid input and must be answered before any comparison reads it.
    EXPECT_STREQ(node_info(0, nullptr), "");
    // The answer is constant text that outlives the call.
    const char* thumb = node_info(1, "thumb");
    // This asks for the other variant's "143". If the answers shared one buffer, the pointer kept
    // from the first call would now read "143" instead of "148".
    node_info(0, "thumb");
    EXPECT_STREQ(thumb, "148");
}

// The joint declares its parameters in makeJoint, so the checks read them before anything is set.
// Variant 1 must add exactly one parameter, the miter angle, to those of variant 0.
TEST_F(NodeTest, DeclaresTheTableOfParameters)
{
    // One declared parameter: its lookup name, control id, default text, and its type, flag and
    // control kind constants.
    struct Expected {
        const char* name;
        int id;
        const char* text;
        int type, flags, kind;
    };
    // A numbered parameter's id is its family's base plus the pipe index, so OD_0 is 6000 and OD_1
    // is 6001. Defaults may differ by index: the outside diameter is 5 for pipe 0 and 4 for pipe
    // 1, the branch angle 0 and 45. An id of -1 goes with parameters that have no control kind.
    const std::vector<Expected> table = {
        {"JointName", 1025, "Node Joint", PV_TEXT, 0, CK_EDIT},
        {"OD_0", 6000, "5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"Wall_0", 7000, ".5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"Displacement_0", 3000, "0", PV_REAL, PF_LENGTH, CK_EDIT},
        {"Offset_0", 5000, "0", PV_REAL, PF_LENGTH, CK_EDIT},
        {"Rotation_0", 4000, "0", PV_REAL, 0, CK_EDIT},
        {"BranchAngle_0", 8000, "0", PV_REAL, 0, CK_EDIT},
        {"OD_1", 6001, "4", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"Wall_1", 7001, ".5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"Displacement_1", 3001, "0", PV_REAL, PF_LENGTH, CK_EDIT},
        {"Offset_1", 5001, "0", PV_REAL, PF_LENGTH, CK_EDIT},
        {"Rotation_1", 4001, "0", PV_REAL, 0, CK_EDIT},
        {"BranchAngle_1", 8001, "45", PV_REAL, 0, CK_EDIT},
        {"Units", 1024, "in", PV_TEXT, 0, CK_NONE},
        {"ThroughSurface", 1107, "surface", PV_TEXT, 0, CK_KEYCOMBO},
        {"PrimaryBevel", 1027, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
        {"SecondaryBevel", 1028, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
        {"JointCount", -1, "2", PV_INT, 0, CK_NONE},
        {"V_SCROLL_POS", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
        {"holevalid", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
        {"EndMissesMitered", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
    };
    makeJoint(0);
    // The table holds 21 different names. Finding each of them in a map of 21 entries leaves no
    // room for an undeclared extra, so a new parameter needs both a row and a new count.
    EXPECT_EQ(joint->paramMap.size(), 21u);
    EXPECT_EQ(joint->param("MiterAngle"), nullptr);
    for (const Expected& e : table) {
        const Param* p = joint->param(e.name);
        // A missing parameter ends the test here, because the checks below read through the
        // pointer.
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->controlId, e.id) << e.name;
        EXPECT_STREQ(p->value, e.text) << e.name;
        EXPECT_STREQ(p->original, e.text) << e.name;
        EXPECT_EQ(p->type, e.type) << e.name;
        EXPECT_EQ(p->flags, e.flags) << e.name;
        EXPECT_EQ(p->controlKind, e.kind) << e.name;
        EXPECT_EQ(p->changed, 0) << e.name;
        // A freshly declared parameter counts as dirty although its value still equals the
        // original and changed is 0.
        EXPECT_EQ(p->dirty, 1) << e.name;
    }

    makeJoint(1);
    EXPECT_EQ(joint->paramMap.size(), 22u);
    const Param* miter = joint->param("MiterAngle");
    ASSERT_NE(miter, nullptr);
    EXPECT_EQ(miter->controlId, 1104);
    EXPECT_STREQ(miter->value, "130");
    EXPECT_EQ(miter->type, PV_REAL);
    EXPECT_EQ(miter->controlKind, CK_EDIT);

    // Only the whole key "miterednode" declares the miter angle.
    ParamMap map;
    // The local map starts empty, so its 21 entries come from this call alone. "mitered" is only
    // the beginning of the full key and gets the plain node's set.
    node_getgui(&map, "mitered");
    EXPECT_EQ(map.size(), 21u);
    EXPECT_EQ(node_getgui(&map, "miterednode"), 0);
}

// Declaration covers only pipe indices 0 and 1. Higher indices come into being when a value is
// set, and must then pick up id and flags from their family.
TEST_F(NodeTest, FamiliesReadFromAFileTakeTheirControlIdsFromIndexZero)
{
    makeJoint(0);
    // As the joint file reader sets what it reads.
    set("JointCount", "4");
    // A count of 4 means pipes 0 to 3, so indices 2 and 3 are the ones that have to be created
    // here.
    for (int i = 2; i <= 3; ++i)
        for (const NodeFamily& f : NODE_FAMILIES)
            joint->paramS((f.prefix + std::to_string(i)).c_str(), "1", PARAM_SET_QUIET);
    for (const NodeFamily& f : NODE_FAMILIES) {
        const Param* p = joint->param((std::string(f.prefix) + "3").c_str());
        ASSERT_NE(p, nullptr) << f.prefix;
        // For the outside diameter this is 6000 + 3 = 6003, the same rule the declared entries
        // follow.
        EXPECT_EQ(p->controlId, f.idBase + 3) << f.prefix;
    }
    // The length flag comes along with the id: a diameter has it, a rotation does not.
    EXPECT_EQ(joint->param("OD_3")->flags, PF_LENGTH);
    EXPECT_EQ(joint->param("Rotation_3")->flags, 0);
    EXPECT_EQ(node_params(joint.get()).pipes.size(), 4u);
    // The text "1" stored above has to come through as the number in the last pipe, which shows
    // that the created parameters are read like declared ones.
    EXPECT_FLOAT_EQ(node_params(joint.get()).pipes[3].od, 1.0f);
}

// Component and pipe numbers agree for the plain node but are shifted by one for the mitered node,
// whose header is two components. Code that mixes the two numberings reads the wrong pipe.
TEST(NodeComponents, PipesAndNamesOfBothVariants)
{
    // node: component c is pipe c.
    EXPECT_EQ(node_component_count(false, 4), 4);
    // The last entry is one past the last component, which must give an empty name.
    const std::vector<std::string> node = {"header", "branch 1", "branch 2", "branch 3", ""};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(node_component_name(false, 4, c), node[static_cast<size_t>(c)]) << c;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(node_pipe_of(false, c), c);

    // mitered: both header pieces are pipe 0, then component c is branch c - 1.
    EXPECT_EQ(node_component_count(true, 4), 5);
    const std::vector<std::string> mitered = {"header 1", "header 2", "branch 1", "branch 2", "branch 3", ""};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(node_component_name(true, 4, c), mitered[static_cast<size_t>(c)]) << c;
    // Component 4 of a mitered node is pipe 3, while components 0 and 1 share pipe 0.
    const int pipes[] = {0, 0, 1, 2, 3};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(node_pipe_of(true, c), pipes[c]) << c;
    EXPECT_EQ(node_component_name(true, 4, -1), "");

    // The mitered node stops one pipe earlier, so its components fit the
    // host's 69 template tabs.
    EXPECT_EQ(node_max_pipes(false), 69);
    EXPECT_EQ(node_component_count(false, node_max_pipes(false)), 69);
    EXPECT_EQ(node_max_pipes(true), 68);
    // The second header piece takes one component: 68 pipes give 68 + 1 = 69.
    EXPECT_EQ(node_component_count(true, node_max_pipes(true)), 69);

    // Counts at the ends of the int range neither overflow nor go below none.
    EXPECT_EQ(node_component_count(true, INT_MAX), INT_MAX);
    // A negative count is treated as no pipes. At the other end, INT_MAX stays as it is because
    // adding the second header piece would overflow.
    EXPECT_EQ(node_component_count(false, INT_MIN), 0);
    // Component 5 of a mitered node is branch 5 - 1 = 4, and a huge pipe count must not disturb
    // the range check.
    EXPECT_EQ(node_component_name(true, INT_MAX, 5), "branch 4");
}

// Each translation searches only the rows that belong to the given control, so the same text can
// succeed in one combo and fall back in another.
TEST(NodeKeywords, TranslateWithinEachCombosRows)
{
    struct Case {
        UINT message;
        int control;
        const char* in;
        const char* out;
    };
    // A text outside the combo's rows gives that combo's default: "bevelcut" for 1027 and
    // "surface" for 1107, or their display texts in the other direction. For 1104, which has no
    // rows, the keyword becomes empty but a display text stays untouched.
    const Case cases[] = {
        {WM_USER_GET_KEYWORD, 1028, "Hand Beveled", "handbevel"},
        {WM_USER_GET_KEYWORD, 1027, "No Cut", "none"},
        {WM_USER_GET_KEYWORD, 1027, "Aligned", "bevelcut"},  // not one of the bevel rows
        {WM_USER_GET_KEYWORD, 1107, "Aligned", "aligned"},
        {WM_USER_GET_KEYWORD, 1107, "On Far Outside Wall", "faroutsidewall"},
        {WM_USER_GET_KEYWORD, 1107, "Bevel Cut", "surface"},
        {WM_USER_GET_KEYWORD, 1104, "Bevel Cut", ""},
        {WM_USER_GET_DISPLAYTEXT, 1107, "through", "All the Way Through"},
        {WM_USER_GET_DISPLAYTEXT, 1107, "insidepipe", "Inside Header"},
        {WM_USER_GET_DISPLAYTEXT, 1107, "none", "On Surface"},
        {WM_USER_GET_DISPLAYTEXT, 1027, "perpcut", "Perpendicular Cut"},
        {WM_USER_GET_DISPLAYTEXT, 1028, "none", "No Cut"},
        {WM_USER_GET_DISPLAYTEXT, 1028, "aligned", "Bevel Cut"},
        {WM_USER_GET_DISPLAYTEXT, 1104, "through", "through"},  // left as it is
    };
    for (const Case& c : cases) {
        // The text is replaced in place and the functions get no length, so the buffer needs the
        // full answer size, not just room for the input.
        char buffer[ANSWER_TEXT_SIZE] = {};
        std::snprintf(buffer, sizeof buffer, "%s", c.in);
        if (c.message == WM_USER_GET_KEYWORD)
            node_keyword_of(c.control, buffer);
        else
            node_display_of(c.control, buffer);
        EXPECT_STREQ(buffer, c.out) << c.control << " " << c.in;
    }
}
