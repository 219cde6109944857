// The node's answers to the host: component names, path modes, parameter
// names and the computed inside diameter, templates, shapes, bitmaps, the
// unit change and the branch table dropped on a change.
#include "node_fixture.h"

#include <string>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/pipe_params.h"
#include "geometry/shape_params.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"

namespace {

// Puts the host's questions to the module by calling the joint's message procedure directly and
// compares what comes back through lParam or the return value. The two helpers start from an empty
// text and a zero, so a message that writes nothing reads as "" or 0. Tests first bring the joint
// into a state, by setting parameters as text, adding messages or filling the branch table, and
// then ask, since the answers depend on that state. Most run on the plain node, variant 0; where
// the two variants differ, the mitered node, variant 1, is asked too.
std::string textAnswer(JointWindow* joint, UINT message, WPARAM wParam)
{
    char text[PARAM_NAME_ANSWER_SIZE] = {};
    joint->proc(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(text));
    return text;
}

// The answer is 0 both when the module writes zero and when it writes nothing.
int intAnswer(JointWindow* joint, UINT message, WPARAM wParam)
{
    int answer = 0;
    joint->proc(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// Pipe i's six values as text.
void setPipe(JointWindow* joint, int i, const char* od, const char* wall)
{
    const std::string n = std::to_string(i);
    joint->paramS(("OD_" + n).c_str(), od, 0);
    joint->paramS(("Wall_" + n).c_str(), wall, 0);
    // The first letter singles out the branch angle, which gets 60; the other three families get
    // 0.
    for (const char* family : {"BranchAngle_", "Displacement_", "Offset_", "Rotation_"})
        joint->paramS((family + n).c_str(), family[0] == 'B' ? "60" : "0", 0);
}

}  // namespace

TEST_F(NodeTest, ComponentsOfBothVariantsWithThreePipes)
{
    struct Row {
        int c;
        const char* name;
        int end0, end1;  // path modes
        const char* od;
        const char* inside;
        int type;
    };
    // The last row asks for a component one past the end: its names are empty and its type 0, but
    // the path modes are still answered as for a branch.
    const Row node[] = {
        {0, "header", PM_HOLECUT, PM_HOLECUT, "OD_0", "ID_0", COMPONENT_PIPE},
        {1, "branch 1", PM_ENDCUT, PM_HOLECUT, "OD_1", "ID_1", COMPONENT_PIPE},
        {2, "branch 2", PM_ENDCUT, PM_HOLECUT, "OD_2", "ID_2", COMPONENT_PIPE},
        {3, "", PM_ENDCUT, PM_HOLECUT, "", "", 0},
    };
    // Both headers are made of pipe 0, so from component 1 on component c uses pipe c - 1, and
    // three pipes give four components.
    const Row mitered[] = {
        {0, "header 1", PM_ENDCUT, PM_HOLECUT, "OD_0", "ID_0", COMPONENT_PIPE},
        {1, "header 2", PM_ENDCUT, PM_HOLECUT, "OD_0", "ID_0", COMPONENT_PIPE},
        {2, "branch 1", PM_ENDCUT, PM_HOLECUT, "OD_1", "ID_1", COMPONENT_PIPE},
        {3, "branch 2", PM_ENDCUT, PM_HOLECUT, "OD_2", "ID_2", COMPONENT_PIPE},
        {4, "", PM_ENDCUT, PM_HOLECUT, "", "", 0},
    };
    for (int variant : {0, 1}) {
        JointWindow* j = makeJoint(variant);
        // Pipe 2 gets its values before the count takes it in.
        setPipe(j, 2, "3", "0.25");
        set("JointCount", "3");
        // The two tables differ in length, so each is copied into a vector to give the conditional
        // one type.
        for (const Row& r : variant ? std::vector<Row>(std::begin(mitered), std::end(mitered))
                                    : std::vector<Row>(std::begin(node), std::end(node))) {
            SCOPED_TRACE(std::to_string(variant) + " component " + std::to_string(r.c));
            EXPECT_EQ(textAnswer(j, WM_USER_GET_COMPONENTNAME, r.c), r.name);
            EXPECT_EQ(intAnswer(j, WM_USER_GET_PATHMODE, static_cast<WPARAM>(r.c)), r.end0);
            // The end goes in the high word and the component in the low one: end 1 of component 2
            // is 0x10002.
            EXPECT_EQ(intAnswer(j, WM_USER_GET_PATHMODE, static_cast<WPARAM>(r.c) | (1u << 16)), r.end1);
            EXPECT_EQ(textAnswer(j, WM_USER_GET_ODPARAM, r.c), r.od);
            // The wall question is answered with the name of the computed inside diameter, not
            // with Wall_n.
            EXPECT_EQ(textAnswer(j, WM_USER_GET_WALLPARAM, r.c), r.inside);
            EXPECT_EQ(intAnswer(j, WM_USER_GET_COMPONENTTYPE, r.c), r.type);
        }
    }
}

TEST_F(NodeTest, InsideDiameterIsTheDifferenceInDoublePrecision)
{
    JointWindow* j = makeJoint(0);
    // The inside diameter is 4.5 - 2 * 0.237 = 4.026; worked in double precision it prints without
    // a tail of rounding digits.
    setPipe(j, 2, "4.5", "0.237");
    set("JointCount", "3");
    EXPECT_EQ(textAnswer(j, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("ID_2")), "4.026");
    EXPECT_EQ(textAnswer(j, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("ID_0")), "4");
    // Any other name leaves the answer alone.
    char untouched[ANSWER_TEXT_SIZE] = "kept";
    j->proc(nullptr, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>("OD_2"), reinterpret_cast<LPARAM>(untouched));
    EXPECT_STREQ(untouched, "kept");
}

TEST_F(NodeTest, TemplatesNeedTwoPipesAndNoErrorOfTheWholeComponent)
{
    JointWindow* j = makeJoint(0);
    EXPECT_EQ(intAnswer(j, WM_USER_HASTEMPLATE, 1), 1);
    // The low byte is the component number plus one, so 2 means component 1. The 0x200 narrows the
    // error to one end, which leaves the template available; the next code lacks it and takes the
    // template away.
    j->messages.add(0x8202, "an end of branch 1");  // component 1, end 1
    EXPECT_EQ(intAnswer(j, WM_USER_HASTEMPLATE, 1), 1);
    j->messages.add(0x8002, "branch 1 as a whole");
    EXPECT_EQ(intAnswer(j, WM_USER_HASTEMPLATE, 1), 0);
    // The error belongs to component 1 alone, so the header keeps its template until an error for
    // all components arrives.
    EXPECT_EQ(intAnswer(j, WM_USER_HASTEMPLATE, 0), 1);
    j->messages.add(ML_ERROR_ALL, "every component");
    EXPECT_EQ(intAnswer(j, WM_USER_HASTEMPLATE, 0), 0);

    // With the messages gone, only the pipe count can withhold the template.
    j->messages.clear();
    set("JointCount", "1");
    EXPECT_EQ(intAnswer(j, WM_USER_HASTEMPLATE, 0), 0);
}

TEST_F(NodeTest, ShapesBitmapsTabsAndExplode)
{
    for (int variant : {0, 1}) {
        JointWindow* j = makeJoint(variant);
        PipeParams shape(nullptr, 0);
        // Component 2 of the mitered node and component 1 of the plain one are both the first
        // branch, so the same radius and wall are expected.
        j->proc(nullptr, WM_USER_GET_SHAPEPARAMS, variant ? 2 : 1, reinterpret_cast<LPARAM>(&shape));
        EXPECT_FLOAT_EQ(shape.radius1, 2.0f);  // OD_1 4
        EXPECT_FLOAT_EQ(shape.thickness, 0.5f);
        EXPECT_EQ(shape.component, variant ? 2 : 1);
        j->proc(nullptr, WM_USER_GET_SHAPEPARAMS, 1, 0);  // no shape: nothing happens

        // The ids are written out as numbers, so a change in the resource numbering shows up here.
        const int icon = variant ? 433 : 432, thumb = variant ? 148 : 143, picture = variant ? 147 : 142;
        EXPECT_EQ(intAnswer(j, WM_USER_GET_BITMAPID, BITMAPID_ICON), icon);
        EXPECT_EQ(intAnswer(j, WM_USER_GET_BITMAPID, BITMAPID_THUMBNAIL), thumb);
        EXPECT_EQ(intAnswer(j, WM_USER_GET_BITMAPID, BITMAPID_PROMPT), picture);
        EXPECT_EQ(intAnswer(j, WM_USER_GET_BITMAPID, BITMAPID_PROMPT_LARGE), 0);
        EXPECT_EQ(textAnswer(j, WM_USER_GET_SCROLLMODE, 0), "v");
        EXPECT_EQ(intAnswer(j, WM_USER_GET_VIEWTABS, 0), VT_PROMPT | VT_TEMPLATES | VT_3D);
        EXPECT_EQ(intAnswer(j, WM_USER_CANEXPLODE, 0), 1);
    }
}

TEST_F(NodeTest, KeywordTranslationOfTheConstructionCombos)
{
    JointWindow* j = makeJoint(0);
    // The buffer works both ways: it carries the keyword in and the display text out, and the
    // second message turns that text back into the keyword.
    char text[ANSWER_TEXT_SIZE] = "bevelcut";
    j->proc(nullptr, WM_USER_GET_DISPLAYTEXT, NODE_IDC_PRIMARY, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, node_display_text(NODE_IDC_PRIMARY, "bevelcut").c_str());
    j->proc(nullptr, WM_USER_GET_KEYWORD, NODE_IDC_PRIMARY, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "bevelcut");
}

TEST_F(NodeTest, UnitChangeConvertsEveryLengthOfEveryPipe)
{
    JointWindow* j = makeJoint(0);
    set("OD_0", "4.500");
    set("Displacement_0", "2");  // the header's displacement and offset have no control
    set("Offset_0", "-1");
    set("Offset_1", "0.5");

    // Already in inches: nothing changes.
    EXPECT_EQ(j->proc(nullptr, WM_USER_SETUNITS, 2022, 0), 0);
    // The trailing zeros show that the text was left as it stood, not converted and written again.
    EXPECT_STREQ(j->getS("OD_0"), "4.500");
    EXPECT_STREQ(j->getS("Units"), "in");

    // The return value tells whether anything was converted: 1 here, 0 when the units already
    // match.
    EXPECT_EQ(j->proc(nullptr, WM_USER_SETUNITS, 2023, 0), 1);
    EXPECT_STREQ(j->getS("Units"), "mm");
    struct Row {
        const char* name;
        const char* text;
    };
    // Lengths are multiplied by 25.4 and written with two decimals, 4.5 giving 114.30 and -1
    // giving -25.40; the angle and the rotation keep their text.
    for (const Row& r : {Row{"OD_0", "114.30"}, Row{"Wall_0", "12.70"}, Row{"Displacement_0", "50.80"},
                         Row{"Offset_0", "-25.40"}, Row{"OD_1", "101.60"}, Row{"Offset_1", "12.70"},
                         Row{"BranchAngle_1", "45"}, Row{"Rotation_1", "0"}})
        EXPECT_STREQ(j->getS(r.name), r.text) << r.name;

    EXPECT_EQ(j->proc(nullptr, WM_USER_SETUNITS, 2022, 0), 1);
    // Converting back writes three decimals, so a displacement entered as "2" returns as "2.000":
    // the value survives, the original spelling does not.
    EXPECT_STREQ(j->getS("OD_0"), "4.500");
    EXPECT_STREQ(j->getS("Displacement_0"), "2.000");
}

TEST_F(NodeTest, ParameterChangeEmptiesTheBranchTable)
{
    JointWindow* j = makeJoint(1);
    // The table has to be filled first, or finding it empty after the change would prove nothing.
    node_branchtable(j);
    ASSERT_EQ(node_table(j)->count(), 2);
    j->proc(nullptr, WM_USER_PARAMSCHANGED, 0, 0);
    EXPECT_EQ(node_table(j)->count(), 0);
    set("BranchAngle_1", "30");
    node_branchtable(j);
    // The refilled table holds the new angle in radians, 30 degrees being about 0.5236.
    EXPECT_NEAR(node_table(j)->points[1]->z, 30 * NODE_PI / 180, 1e-6);
}
